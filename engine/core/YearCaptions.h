#pragma once

#include <string_view>

namespace vimo {

// The stored caption a form of the class has in the engine's year. The previous year's forms
// carry their version in the caption ("PIT-28 (19)") and an empty version text; null when the
// year keeps the caption and version the rules give.
const char16_t* YearFormCaption(std::u16string_view className);

} // namespace vimo
