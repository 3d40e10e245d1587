/*
 * Holds one process-wide lookup in an atomic pointer and answers path queries through it, turning
 * an exception into an empty text.
 */
#include "engine/core/PositionNumbers.h"

#include <atomic>

namespace vimo {

namespace {

std::atomic<TNumerPolaWgSciezki> gLookup{nullptr};

} // namespace

void RejestrujNumeryPolWgSciezki(TNumerPolaWgSciezki ALookup) noexcept {
    gLookup.store(ALookup);
}

TNumerPolaWgSciezki ZarejestrowaneNumeryPolWgSciezki() noexcept {
    return gLookup.load();
}

std::u16string NumerPolaWgSciezki(std::u16string_view AAnalytic) {
    // Per thread, so a nested query gets an empty text while other threads can still ask.
    static thread_local bool answering = false;
    const TNumerPolaWgSciezki lookup = gLookup.load();
    if (!lookup || answering || AAnalytic.empty())
        return {};
    answering = true;
    std::u16string number;
    try {
        number = lookup(AAnalytic);
    } catch (...) {
        // A caption without its number is better than a failed calculation.
        number.clear();
    }
    // Reached after an exception too; otherwise this thread would get empty texts from then on.
    answering = false;
    return number;
}

} // namespace vimo
