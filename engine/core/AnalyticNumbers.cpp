/*
 * Keeps one process-wide function pointer that answers the number lookups.
 */
#include "engine/core/AnalyticNumbers.h"

#include <atomic>

namespace vimo {

namespace {

std::atomic<TAnalyticNumberLookup>& Lookup() {
    static std::atomic<TAnalyticNumberLookup> lookup{nullptr};
    return lookup;
}

} // namespace

void SetAnalyticNumberLookup(TAnalyticNumberLookup ALookup) noexcept {
    Lookup().store(ALookup);
}

std::u16string AnalyticFieldNumber(std::u16string_view AAnalytic) {
    // Read once into a local, so a removal in another thread cannot null it between test and call.
    const TAnalyticNumberLookup lookup = Lookup().load();
    return lookup ? lookup(AAnalytic) : std::u16string();
}

} // namespace vimo
