#pragma once

#include <cstdint>
#include <string_view>

namespace vimo {

// Compares "V_a.b.c.d" version texts: -1, 0 or 1 as first is older, equal or newer; -2 when
// either does not begin with "V_" or holds a bad number. Missing numbers count as 0; each
// number is cut to 16 bits and text after the fourth number is ignored.
int32_t CompareVersionText(std::u16string_view first, std::u16string_view second);

} // namespace vimo
