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

} // namespace

TNodePool::~TNodePool() {
    for (void* chunk : FChunks) {
        VIMO_UNPOISON(chunk, kChunkBytes);
        ::operator delete(chunk);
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
        auto* chunk = static_cast<char*>(::operator new(kChunkBytes));
        VIMO_POISON(chunk, kChunkBytes);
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
