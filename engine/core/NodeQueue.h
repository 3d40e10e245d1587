#pragma once

// TNodeQueue: an ordered set of nodes (each held once, in the order added) with cheap
// membership tests, removal anywhere and removal of the first entry. The changed-node sets
// of the context and of the change-registering nodes are kept in it.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace vimo {

class TFormNode;

class TNodeQueue {
public:
    bool Contains(const TFormNode* ANode) const { return pos_.count(ANode) != 0; }
    // False when the node is held already.
    bool Append(TFormNode* ANode);
    bool Remove(const TFormNode* ANode);
    TFormNode* Front();
    TFormNode* PopFront();
    bool Empty() const noexcept { return pos_.empty(); }
    size_t Size() const noexcept { return pos_.size(); }
    void Clear();
    std::vector<TFormNode*> ToVector() const;

    // Positions for a sweep that sees entries appended later but skips removed ones.
    size_t BeginPos() const noexcept { return head_; }
    size_t EndPos() const noexcept { return items_.size(); }
    TFormNode* At(size_t APos) const noexcept {
        return APos < items_.size() ? items_[APos] : nullptr;
    }

private:
    void Compact();
    std::vector<TFormNode*> items_;
    size_t head_ = 0;
    std::unordered_map<const TFormNode*, size_t> pos_;
};

} // namespace vimo
