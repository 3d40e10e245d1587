/*
 * Works out two small values from their arguments alone: an amount limit, first rounded to one
 * percent and then cut to whole tens of grosze, and a register number padded with zeros on the
 * left.
 */
#include "engine/core/OppRules.h"

namespace vimo {

namespace {

// x / 100 in 1/10,000 units, halves to even.
int64_t divideBy100(int64_t x) {
    int64_t q = x / 100;
    const int64_t r = x % 100;
    const int64_t absR = r < 0 ? -r : r;
    // On an exact tie only an odd quotient moves: 250 gives 2, while 350 gives 4.
    if (absR > 50 || (absR == 50 && (q % 2 != 0)))
        q += x < 0 ? -1 : 1;
    return q;
}

} // namespace

int64_t oppLimitUnits(int64_t taxDueUnits) {
    constexpr int64_t tenGrosze = 1000;
    const int64_t onePercent = divideBy100(taxDueUnits);
    // 12345 units become 12000.
    return onePercent / tenGrosze * tenGrosze; // toward zero
}

std::u16string padKrs(std::u16string_view krs) {
    constexpr std::size_t width = 10;
    std::u16string result(krs);
    // Text already ten characters or longer is returned unchanged.
    if (result.size() < width)
        result.insert(0, width - result.size(), u'0');
    return result;
}

} // namespace vimo
