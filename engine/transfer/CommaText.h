#pragma once

#include <string>
#include <vector>

namespace vimo::transfer {

// The comma text of a string list: items separated by ",", an item quoted with '"' (quotes
// doubled) when it holds a comma, a quote or a character up to the blank.
std::u16string toCommaText(const std::vector<std::u16string>& items);
// Reads a comma text back; unquoted items also end at a blank.
std::vector<std::u16string> fromCommaText(std::u16string_view text);

// The standard text-to-Boolean conversion: "true"/"false" in any case, or a whole number
// (0 is False). Throws PolishError on any other text.
bool strToBool(std::u16string_view text);
// Whether text is a whole decimal number (an optional sign and digits), and its value.
bool tryStrToInt(std::u16string_view text, int64_t& value);

} // namespace vimo::transfer
