#include "engine/core/PositionNumbers.h"

#include <atomic>
#include <functional>
#include <unordered_map>

namespace vimo {

namespace {

std::atomic<TNumerPolaWgSciezki> gLookup{nullptr};
std::atomic<uint64_t> gVersion{0};

} // namespace

void RejestrujNumeryPolWgSciezki(TNumerPolaWgSciezki ALookup) noexcept {
    gLookup.store(ALookup);
    gVersion.fetch_add(1);
}

uint64_t WersjaNumerowPol() noexcept {
    return gVersion.load();
}

namespace {

// The numbers a thread was given by the lookup now registered: rules ask the same few paths at
// every calculation, and a search of the maps by path costs far more than the caption it goes
// into. Empty answers are asked again (a path may be unknown only while the maps are built).
struct TTransparentHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view AText) const noexcept {
        return std::hash<std::u16string_view>{}(AText);
    }
};

struct TKnownNumbers {
    uint64_t version = 0;
    std::unordered_map<std::u16string, std::u16string, TTransparentHash, std::equal_to<>> numbers;
};

// True while the lookup answers on this thread.
thread_local bool gAnswering = false;

} // namespace

bool NumeryPolWTrakcieOdpowiedzi() noexcept {
    return gAnswering;
}

std::u16string NumerPolaWgSciezki(std::u16string_view AAnalytic) {
    bool& answering = gAnswering;
    static thread_local TKnownNumbers known;
    // The version first: a registration stores its lookup before it moves the version.
    const uint64_t version = gVersion.load();
    const TNumerPolaWgSciezki lookup = gLookup.load();
    if (!lookup || answering || AAnalytic.empty())
        return {};
    if (known.version != version) {
        known.numbers.clear();
        known.version = version;
    }
    if (auto it = known.numbers.find(AAnalytic); it != known.numbers.end())
        return it->second;
    answering = true;
    std::u16string number;
    try {
        number = lookup(AAnalytic);
    } catch (...) {
        // A caption without its number is better than a failed calculation.
        number.clear();
    }
    answering = false;
    if (!number.empty())
        known.numbers.emplace(std::u16string(AAnalytic), number);
    return number;
}

} // namespace vimo
