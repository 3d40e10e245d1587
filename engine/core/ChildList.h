#pragma once

// TChildList: the children of a node, in the order they were added, each owned by the list.
// Nearly every node with children gets its list while its tree is built and keeps it as long
// as the tree lives, so a tree of a few thousand nodes would make hundreds of small blocks in
// the general allocator: the list takes its block from the tree's node pool instead, as the
// link lists do (push_back names the pool). It answers the element access of a vector of
// owning pointers (begin/end, size, indexing, back, pop_back, erase), so loops over it read as
// over a vector.
//
// A block goes back where it came from when the list lets it go (TNodePool::Release reads that
// from the block), so the pool must outlive the list. The root of a tree owns the context that
// holds its pool and lets it go before its own members, so the root's list names no pool.

#include "engine/core/NodePool.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace vimo {

class TFormNode;

// Frees a node the way its owner does: the children first, while the node is still whole.
struct TFormNodeDeleter {
    void operator()(TFormNode* ANode) const noexcept;
};
template <class T> using NodePtr = std::unique_ptr<T, TFormNodeDeleter>;

class TChildList {
public:
    using value_type = NodePtr<TFormNode>;
    using size_type = size_t;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    TChildList() noexcept = default;
    TChildList(const TChildList&) = delete;
    TChildList& operator=(const TChildList&) = delete;
    // Frees what it still holds, the last child first (a node frees its children itself first).
    ~TChildList() {
        while (FSize != 0)
            pop_back();
        TNodePool::Release(FItems);
    }

    iterator begin() noexcept { return FItems; }
    iterator end() noexcept { return FItems + FSize; }
    const_iterator begin() const noexcept { return FItems; }
    const_iterator end() const noexcept { return FItems + FSize; }
    size_t size() const noexcept { return FSize; }
    size_t capacity() const noexcept { return FCapacity; }
    bool empty() const noexcept { return FSize == 0; }
    value_type& operator[](size_t AIndex) noexcept { return FItems[AIndex]; }
    const value_type& operator[](size_t AIndex) const noexcept { return FItems[AIndex]; }
    value_type& back() noexcept { return FItems[FSize - 1]; }
    const value_type& back() const noexcept { return FItems[FSize - 1]; }

    // A block it needs comes from APool (nullptr: the general allocator); the first holds
    // AFirst children, each later one twice the last.
    void push_back(value_type AItem, TNodePool* APool, uint32_t AFirst = 4) {
        if (FSize == FCapacity)
            grow(FCapacity == 0 ? AFirst : FCapacity * 2, APool);
        ::new (static_cast<void*>(FItems + FSize)) value_type(std::move(AItem));
        ++FSize;
    }
    // Frees the last child (it leaves the list first, as a vector's pop_back).
    void pop_back() noexcept {
        --FSize;
        FItems[FSize].~value_type();
    }
    // Frees the child at APos; the rest keep their order.
    iterator erase(const_iterator APos) noexcept {
        iterator pos = FItems + (APos - FItems);
        for (iterator p = pos; p + 1 != end(); ++p)
            *p = std::move(*(p + 1));
        pop_back();
        return pos;
    }

private:
    void grow(uint32_t ACapacity, TNodePool* APool) {
        auto* block =
            static_cast<value_type*>(TNodePool::Allocate(APool, ACapacity * sizeof(value_type)));
        for (uint32_t i = 0; i < FSize; ++i) {
            ::new (static_cast<void*>(block + i)) value_type(std::move(FItems[i]));
            FItems[i].~value_type();
        }
        TNodePool::Release(FItems);
        FItems = block;
        FCapacity = ACapacity;
    }

    value_type* FItems = nullptr;
    uint32_t FSize = 0;
    uint32_t FCapacity = 0;
};

} // namespace vimo
