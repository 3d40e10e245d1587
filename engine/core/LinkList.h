#pragma once

// TCalcLinks: one of a node's lists of linked nodes (the nodes it reads, writes or checks and
// those that read, write or check it). Most such lists stay empty or hold one or two nodes, so
// up to two are kept inside the list itself, in the room a pointer to a block would take; a
// longer list moves to a block of its own that grows by doubling. The list is as large as a
// std::vector and answers the same element access (begin/end, size, push_back, erase, back,
// indexing), so loops over it read as over a vector.
//
// A list of a node of a tree takes its blocks from the tree's node pool (the links recorded by
// a calculation allocate thousands of small blocks a return): push_back names the pool. Every
// block, pooled or not, goes back where it came from when the list lets it go (TNodePool::Release
// reads that from the block), so the pool must outlive the list, as it outlives the node that
// holds it.

#include "engine/core/NodePool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vimo {

class TFormNode;

class TCalcLinks {
public:
    using value_type = TFormNode*;
    using size_type = size_t;
    using iterator = TFormNode**;
    using const_iterator = TFormNode* const*;

    TCalcLinks() noexcept : FInline{nullptr, nullptr} {}
    TCalcLinks(const TCalcLinks& AOther) : TCalcLinks() { assign(AOther); }
    TCalcLinks(TCalcLinks&& AOther) noexcept : TCalcLinks() { take(AOther); }
    TCalcLinks& operator=(const TCalcLinks& AOther) {
        if (this != &AOther) {
            FSize = 0;
            assign(AOther);
        }
        return *this;
    }
    TCalcLinks& operator=(TCalcLinks&& AOther) noexcept {
        if (this != &AOther) {
            release();
            take(AOther);
        }
        return *this;
    }
    ~TCalcLinks() { release(); }

    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + FSize; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + FSize; }
    TFormNode** data() noexcept { return onHeap() ? FHeap : FInline; }
    TFormNode* const* data() const noexcept { return onHeap() ? FHeap : FInline; }
    size_t size() const noexcept { return FSize; }
    size_t capacity() const noexcept { return FCapacity; }
    bool empty() const noexcept { return FSize == 0; }
    TFormNode* operator[](size_t AIndex) const noexcept { return data()[AIndex]; }
    TFormNode*& operator[](size_t AIndex) noexcept { return data()[AIndex]; }
    TFormNode* front() const noexcept { return data()[0]; }
    TFormNode* back() const noexcept { return data()[FSize - 1]; }

    // A block it needs comes from the general allocator.
    void push_back(TFormNode* ANode) {
        if (FSize == FCapacity)
            grow(FCapacity * 2, nullptr);
        data()[FSize++] = ANode;
    }
    // A block it needs comes from APool (nullptr: the general allocator).
    void push_back(TFormNode* ANode, TNodePool* APool) {
        if (FSize == FCapacity)
            grow(FCapacity * 2, APool);
        data()[FSize++] = ANode;
    }
    void reserve(size_t ACapacity) {
        if (ACapacity > FCapacity)
            grow(static_cast<uint32_t>(ACapacity), nullptr);
    }
    // Keeps the order of the rest, as a vector's erase.
    iterator erase(const_iterator APos) noexcept { return erase(APos, APos + 1); }
    iterator erase(const_iterator AFirst, const_iterator ALast) noexcept {
        TFormNode** first = begin() + (AFirst - begin());
        const size_t count = static_cast<size_t>(ALast - AFirst);
        if (count != 0) {
            std::memmove(static_cast<void*>(first), first + count,
                         static_cast<size_t>(end() - (first + count)) * sizeof(TFormNode*));
            FSize -= static_cast<uint32_t>(count);
        }
        return first;
    }
    // Keeps the block, as a vector's clear.
    void clear() noexcept { FSize = 0; }

private:
    static constexpr uint32_t kInline = 2;

    bool onHeap() const noexcept { return FCapacity > kInline; }
    void grow(uint32_t ACapacity, TNodePool* APool) {
        auto* block =
            static_cast<TFormNode**>(TNodePool::Allocate(APool, ACapacity * sizeof(TFormNode*)));
        std::memcpy(static_cast<void*>(block), data(), FSize * sizeof(TFormNode*));
        release();
        FHeap = block;
        FCapacity = ACapacity;
    }
    void release() noexcept {
        if (onHeap())
            TNodePool::Release(FHeap);
        FInline[0] = FInline[1] = nullptr;
        FCapacity = kInline;
    }
    // Into an empty list.
    void assign(const TCalcLinks& AOther) {
        reserve(AOther.FSize);
        std::memcpy(static_cast<void*>(data()), AOther.data(), AOther.FSize * sizeof(TFormNode*));
        FSize = AOther.FSize;
    }
    // Into an empty list with no block; AOther is left empty.
    void take(TCalcLinks& AOther) noexcept {
        if (AOther.onHeap()) {
            FHeap = AOther.FHeap;
        } else {
            FInline[0] = AOther.FInline[0];
            FInline[1] = AOther.FInline[1];
        }
        FCapacity = AOther.FCapacity;
        FSize = AOther.FSize;
        AOther.FCapacity = kInline;
        AOther.FSize = 0;
    }

    union {
        TFormNode* FInline[kInline];
        TFormNode** FHeap;
    };
    uint32_t FSize = 0;
    uint32_t FCapacity = kInline;
};

} // namespace vimo
