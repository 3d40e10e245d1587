#pragma once

#include <string>
#include <vector>

namespace vimo::transfer {

// The comma text of a string list and its reading: the shared rule of platform/CommaText.h
// (MakeCommaText and SplitCommaText) under the names this layer's callers use.
std::u16string toCommaText(const std::vector<std::u16string>& items);
std::vector<std::u16string> fromCommaText(std::u16string_view text);

// The standard text-to-Boolean conversion: "true"/"false" in any case, or a whole number
// (0 is False). Throws PolishError on any other text.
bool strToBool(std::u16string_view text);
// Whether text is a whole decimal number (an optional sign and digits), and its value.
bool tryStrToInt(std::u16string_view text, int64_t& value);

} // namespace vimo::transfer
