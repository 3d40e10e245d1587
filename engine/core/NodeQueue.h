#pragma once

// TNodeQueue: an ordered set of nodes (each held once, in the order added) with cheap
// membership tests, removal anywhere and removal of the first entry. The changed-node sets
// of the context and of the change-registering nodes are kept in it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vimo {

class TFormNode;
class TNodeQueue;

// Where a node is held by the queues that keep their place in the node (one of each mark): a
// changed node is appended again and again to its collector's queue and its context's, and
// with its place in the node an append of a held node is one comparison.
struct TNodeQueueMarks {
    TNodeQueue* queue[2] = {nullptr, nullptr};
    uint32_t pos[2] = {0, 0};
};

class TNodeQueue {
public:
    // A queue with a mark keeps the place of each node it holds in the node (TNodeQueueMarks),
    // so its nodes must be real and outlive their place in it; a node held by another queue of
    // the same mark goes into the table as in a queue without a mark.
    static constexpr int kNoMark = -1;
    static constexpr int kContextMark = 0;
    static constexpr int kCollectorMark = 1;

    explicit TNodeQueue(int AMark = kNoMark) noexcept : mark_(AMark) {}
    TNodeQueue(const TNodeQueue&) = delete;
    TNodeQueue& operator=(const TNodeQueue&) = delete;
    ~TNodeQueue() { Clear(); }

    bool Contains(const TFormNode* ANode) const noexcept;
    // False when the node is held already.
    bool Append(TFormNode* ANode);
    bool Remove(const TFormNode* ANode);
    TFormNode* Front();
    TFormNode* PopFront();
    bool Empty() const noexcept { return count_ == 0; }
    size_t Size() const noexcept { return count_; }
    void Clear();
    // Empties the queue without giving the marked nodes their place back: only for a queue
    // whose nodes all go with it (a whole tree that goes), whose marks are never read again.
    void Abandon() noexcept;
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
    bool markedHere(const TFormNode* ANode) const noexcept;
    static TNodeQueueMarks& marksOf(const TFormNode* ANode) noexcept;

    std::vector<TFormNode*> items_;
    size_t head_ = 0;
    std::vector<Slot> slots_;
    // Nodes held in the table; count_ holds the marked ones too.
    size_t tableCount_ = 0;
    size_t count_ = 0;
    int mark_ = kNoMark;
};

} // namespace vimo
