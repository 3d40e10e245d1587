/*
 * Arithmetic on amounts that may be empty: a missing part is read as 0 only after an input with
 * nothing filled has been told apart.
 */
#include "engine/forms/inforeturn/InfoReturnAmounts.h"

namespace vimo {

OptAmount SumaWypelnionych(std::initializer_list<OptAmount> parts) {
    OptAmount sum;
    for (const OptAmount& part : parts) {
        if (part)
            sum = sum.value_or(0) + *part;
    }
    return sum;
}

OptAmount RoznicaNieujemna(OptAmount revenue, OptAmount costs) {
    if (!revenue && !costs)
        return std::nullopt;
    const int64_t r = revenue.value_or(0);
    const int64_t k = costs.value_or(0);
    // Costs of 1,500 against a revenue of 1,000 give 0 here; NadwyzkaLubPusta leaves the same pair
    // empty.
    return k <= r ? r - k : 0;
}

OptAmount NadwyzkaLubPusta(OptAmount from, OptAmount less) {
    if (!from && !less)
        return std::nullopt;
    const int64_t a = from.value_or(0);
    const int64_t b = less.value_or(0);
    if (b > a)
        return std::nullopt;
    return a - b;
}

} // namespace vimo
