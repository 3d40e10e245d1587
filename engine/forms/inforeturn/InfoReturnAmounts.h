#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace vimo {

// An amount position of an information return as its rules see it: a count of 1/10,000 zł, or
// nothing when the position is empty. Empty and 0 differ on the printed form, so every rule
// keeps them apart.
using OptAmount = std::optional<int64_t>;

// Sum of the filled parts; empty when every part is empty.
OptAmount SumaWypelnionych(std::initializer_list<OptAmount> parts);

// Income from revenue and costs: empty when both are empty, otherwise revenue − costs, or 0
// when the costs exceed the revenue (empty parts read as 0).
OptAmount RoznicaNieujemna(OptAmount revenue, OptAmount costs);

// What one side exceeds the other by: empty when both are empty or when `from` is below
// `less`; otherwise from − less (equal values give 0).
OptAmount NadwyzkaLubPusta(OptAmount from, OptAmount less);

} // namespace vimo
