#pragma once

// TNodePool: the memory of the nodes of one tree. A tree of a few thousand nodes is made and
// freed as a whole, and the general allocator spends more on nodes of a few hundred bytes than
// on anything else of a tree: the pool cuts blocks from large chunks in steps of 16 bytes and
// keeps the blocks of freed nodes for nodes of the same size. Its chunks go when the pool goes
// (to the thread's next pool, or back to the general allocator), so it must outlive every node
// it gave memory to (the context of a tree, which the root owns).
//
// Every block starts with a header naming its pool, so a node is given back to the pool it came
// from; blocks too large for the pool, and nodes made with no pool, come from the general
// allocator with the same header. In a build with the address sanitizer a freed block is
// poisoned and never handed out again, so that a node used after it went is still caught.

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VIMO_NODE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIMO_NODE_POOL_ASAN 1
#endif
#endif

namespace vimo {

class TNodePool {
public:
    TNodePool() = default;
    TNodePool(const TNodePool&) = delete;
    TNodePool& operator=(const TNodePool&) = delete;
    ~TNodePool();

    // An object of ASize bytes, aligned as the general allocator aligns, from APool when given
    // (nullptr: from the general allocator).
    static void* Allocate(TNodePool* APool, size_t ASize);
    // Gives back what Allocate returned (nullptr is ignored).
    static void Release(void* AObject) noexcept;

    // The pool takes memory in chunks of this size. The chunks of a pool that goes are kept for
    // the next pools of the same thread, up to a few, rather than given back.
    static constexpr size_t kChunkBytes = 64 * 1024;
    // Bytes the pool holds in chunks (for tests and measurements).
    size_t ChunkBytes() const noexcept { return FChunks.size() * kChunkBytes; }
#ifdef VIMO_NODE_POOL_ASAN
    static constexpr bool ReusesFreedBlocks = false;
#else
    static constexpr bool ReusesFreedBlocks = true;
#endif

private:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargestPooled = 2048;
    static constexpr size_t kClasses = kLargestPooled / kGrain + 1;

    void* take(size_t AClass);
    void give(void* ABlock, size_t AClass) noexcept;

    // Freed blocks by size class (the first word of a freed block links the next one).
    void* FFree[kClasses] = {};
    char* FCursor = nullptr;
    char* FLimit = nullptr;
    std::vector<void*> FChunks;
};

} // namespace vimo
