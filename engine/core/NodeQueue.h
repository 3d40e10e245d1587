#pragma once

// TNodeQueue: an ordered set of nodes (each held once, in the order added) with cheap
// membership tests, removal anywhere and removal of the first entry. The changed-node sets
// of the context and of the change-registering nodes are kept in it.

#include <cstddef>
#include <vector>

namespace vimo {

class TFormNode;

class TNodeQueue {
public:
    bool Contains(const TFormNode* ANode) const noexcept { return find(ANode) != kNone; }
    // False when the node is held already.
    bool Append(TFormNode* ANode);
    bool Remove(const TFormNode* ANode);
    TFormNode* Front();
    TFormNode* PopFront();
    bool Empty() const noexcept { return count_ == 0; }
    size_t Size() const noexcept { return count_; }
    void Clear();
    std::vector<TFormNode*> ToVector() const;

    // Positions for a sweep that sees entries appended later but skips removed ones.
    size_t BeginPos() const noexcept { return head_; }
    size_t EndPos() const noexcept { return items_.size(); }
    TFormNode* At(size_t APos) const noexcept {
        return APos < items_.size() ? items_[APos] : nullptr;
    }

private:
    // The index from node to its position is an open-addressing table kept in one block (linear
    // probing, at most half full, removal by shifting back): every node registered as changed
    // passes through two of these queues, and a node-based hash map allocated and freed an entry
    // each time.
    struct Slot {
        const TFormNode* node = nullptr;
        size_t pos = 0;
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t homeOf(const TFormNode* ANode) const noexcept;
    size_t find(const TFormNode* ANode) const noexcept;
    void insert(const TFormNode* ANode, size_t APos);
    void eraseAt(size_t ASlot) noexcept;
    void Compact();

    std::vector<TFormNode*> items_;
    size_t head_ = 0;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

} // namespace vimo
