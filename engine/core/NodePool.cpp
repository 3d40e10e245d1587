#include "engine/core/NodePool.h"

#include <algorithm>
#include <array>
#include <new>

#ifdef VIMO_NODE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define VIMO_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VIMO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VIMO_POISON(p, n) ((void)(p), (void)(n))
#define VIMO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vimo {
namespace {

// Sits before every object; 16 bytes keep the object aligned as the block.
struct THeader {
    TNodePool* pool;
    uint64_t sizeClass;
};
static_assert(sizeof(THeader) == 16);

// The chunks of the pools that went on this thread, kept for the next pools: a host calculates
// one return after another, and each tree of a few thousand nodes takes a dozen chunks or more,
// which the general allocator would otherwise hand out and take back as large blocks at every
// tree, and the same memory, taken again, is still in the processor's caches. The cache holds a
// few trees' worth at most and frees them when its thread ends. A build with the address
// sanitizer keeps none, so that a block of a tree that went is never handed out again.
#ifndef VIMO_NODE_POOL_ASAN
class TChunkCache {
public:
    // 4 MiB: a taxpayer's set of a return, its PIT/O and three PIT-11 takes about 33 chunks, a
    // PIT-37 alone about 14.
    static constexpr size_t kMostChunks = 64;

    TChunkCache() = default;
    TChunkCache(const TChunkCache&) = delete;
    TChunkCache& operator=(const TChunkCache&) = delete;
    // A pool that goes after its thread's cache (a tree owned by an object of the thread's or
    // the program's end) frees its chunks itself.
    ~TChunkCache() {
        FClosed = true;
        while (FCount != 0)
            ::operator delete(FChunks[--FCount]);
    }
    void* Take() noexcept { return FCount != 0 ? FChunks[--FCount] : nullptr; }
    bool Keep(void* AChunk) noexcept {
        if (FClosed || FCount == FChunks.size())
            return false;
        FChunks[FCount++] = AChunk;
        return true;
    }

private:
    std::array<void*, kMostChunks> FChunks{};
    size_t FCount = 0;
    bool FClosed = false;
};

[[gnu::noinline]] TChunkCache& ChunkCache() noexcept {
    static thread_local TChunkCache cache;
    return cache;
}

void* NewChunk(size_t ABytes) {
    if (void* chunk = ChunkCache().Take())
        return chunk;
    return ::operator new(ABytes);
}
#else
void* NewChunk(size_t ABytes) {
    return ::operator new(ABytes);
}
#endif

// A new chunk of the pool whose chunks are AChunks. Apart from TNodePool::take, which then stays
// small enough to be inlined into Allocate in an -O2 build too: a chunk is wanted once in a few
// hundred blocks.
[[gnu::noinline]] char* nodePoolNewChunk(std::vector<void*>& AChunks) {
    if (AChunks.size() == AChunks.capacity())
        AChunks.reserve(std::max<size_t>(16, 2 * AChunks.size()));
    auto* chunk = static_cast<char*>(NewChunk(TNodePool::kChunkBytes));
    VIMO_POISON(chunk, TNodePool::kChunkBytes);
    AChunks.push_back(chunk);
    return chunk;
}

} // namespace

TNodePool::~TNodePool() {
#ifdef VIMO_NODE_POOL_ASAN
    for (void* chunk : FChunks) {
        VIMO_UNPOISON(chunk, kChunkBytes);
        ::operator delete(chunk);
    }
#else
    TChunkCache& cache = ChunkCache();
    // Kept last first, so that the next pool takes them in the order this one did (measured:
    // fewer misses of the second-level cache than the other order or the general allocator).
    for (auto it = FChunks.rbegin(); it != FChunks.rend(); ++it)
        if (!cache.Keep(*it))
            ::operator delete(*it);
#endif
}

void* TNodePool::Allocate(TNodePool* APool, size_t ASize) {
    const size_t sizeClass = (ASize + sizeof(THeader) + kGrain - 1) / kGrain;
    const size_t bytes = sizeClass * kGrain;
    void* block;
    if (APool && sizeClass < kClasses) {
        block = APool->take(sizeClass);
    } else {
        APool = nullptr;
        block = ::operator new(bytes);
    }
    auto* header = static_cast<THeader*>(block);
    header->pool = APool;
    header->sizeClass = sizeClass;
    return header + 1;
}

void TNodePool::Release(void* AObject) noexcept {
    if (!AObject)
        return;
    auto* header = static_cast<THeader*>(AObject) - 1;
    if (header->pool)
        header->pool->give(header, header->sizeClass);
    else
        ::operator delete(header);
}

void* TNodePool::take(size_t AClass) {
    const size_t bytes = AClass * kGrain;
    if (void* block = FFree[AClass]) {
        VIMO_UNPOISON(block, bytes);
        FFree[AClass] = *static_cast<void**>(block);
        return block;
    }
    if (static_cast<size_t>(FLimit - FCursor) < bytes) {
        // The rest of the chunk is left unused: it is less than the largest block.
        FCursor = nodePoolNewChunk(FChunks);
        FLimit = FCursor + kChunkBytes;
    }
    char* block = FCursor;
    FCursor += bytes;
    VIMO_UNPOISON(block, bytes);
    return block;
}

void TNodePool::give(void* ABlock, size_t AClass) noexcept {
#ifdef VIMO_NODE_POOL_ASAN
    (void)AClass;
    VIMO_POISON(ABlock, AClass * kGrain);
#else
    *static_cast<void**>(ABlock) = FFree[AClass];
    FFree[AClass] = ABlock;
#endif
}

} // namespace vimo
