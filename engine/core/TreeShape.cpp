#include "engine/core/TreeShape.h"

#include <atomic>

namespace vimo {

namespace {

// Shared by every thread: a tree built in one thread may be changed or freed in another.
std::atomic<uint64_t> g_TreeShapeSerial{1};

} // namespace

uint64_t TreeShapeSerial() noexcept {
    return g_TreeShapeSerial.load(std::memory_order_acquire);
}

void TreeShapeChanged() noexcept {
    g_TreeShapeSerial.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace vimo
