#include "engine/core/NodePool.h"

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

// The chunks of this thread's pools that went, kept for its next pools: a host that makes and
// frees sets one after another takes the same memory again, still in the processor's caches,
// instead of giving every chunk back to the general allocator and asking for it again. A chunk
// is plain memory, so nothing in it can go stale. In a build with the address sanitizer a kept
// chunk stays poisoned until a block of it is handed out again: a node used after its tree went
// is caught until a later tree of the thread takes its chunk.
class TChunkCache {
public:
    // 4 MiB: a taxpayer's set of a return, its PIT/O and three PIT-11 takes about 33 chunks, a
    // PIT-37 alone about 14.
    static constexpr size_t kChunks = 64;

    TChunkCache() = default;
    TChunkCache(const TChunkCache&) = delete;
    TChunkCache& operator=(const TChunkCache&) = delete;
    ~TChunkCache() {
        for (size_t i = 0; i < FCount; ++i) {
            VIMO_UNPOISON(FChunks[i], TNodePool::kChunkBytes);
            ::operator delete(FChunks[i]);
        }
        FCount = 0;
        // A pool that goes later while the thread ends gives its chunks back itself.
        FClosed = true;
    }

    void* Take() noexcept { return FCount ? FChunks[--FCount] : nullptr; }
    // False when full (or the thread is ending): the caller frees the chunk.
    bool Keep(void* AChunk) noexcept {
        if (FClosed || FCount == kChunks)
            return false;
        FChunks[FCount++] = AChunk;
        return true;
    }

private:
    void* FChunks[kChunks];
    size_t FCount = 0;
    bool FClosed = false;
};

thread_local TChunkCache tChunkCache;

} // namespace

TNodePool::~TNodePool() {
    if (FChunks.empty())
        return;
    TChunkCache& cache = tChunkCache;
    // Kept last first, so that the next pool takes them in the order this one did (measured:
    // fewer misses of the second-level cache than the other order or the general allocator).
    for (auto it = FChunks.rbegin(); it != FChunks.rend(); ++it) {
        void* chunk = *it;
        VIMO_POISON(chunk, kChunkBytes);
        if (!cache.Keep(chunk)) {
            VIMO_UNPOISON(chunk, kChunkBytes);
            ::operator delete(chunk);
        }
    }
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
        FChunks.reserve(FChunks.size() + 1);
        auto* chunk = static_cast<char*>(tChunkCache.Take());
        if (!chunk) {
            chunk = static_cast<char*>(::operator new(kChunkBytes));
            VIMO_POISON(chunk, kChunkBytes);
        }
        FChunks.push_back(chunk);
        FCursor = chunk;
        FLimit = chunk + kChunkBytes;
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
