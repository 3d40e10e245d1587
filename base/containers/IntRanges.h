#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// "1..3,7" -> 1, 2, 3, 7; "5..3" -> 5, 4, 3. Spaces are ignored; a number that is only a
// sign raises PolishError.
std::vector<int32_t> TextToIntRanges(std::u16string_view text);
// The reverse: runs of three or more consecutive values become "first..last".
std::u16string IntRangesToText(const std::vector<int32_t>& values);

} // namespace vimo
