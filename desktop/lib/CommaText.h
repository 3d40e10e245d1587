#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Splits a comma text, the one reading every part of the program shares: items are separated
// by commas and, outside double quotes, by blanks (spaces and control characters), with the
// blanks around a separator skipped; a quoted item runs to its closing quote, a doubled quote
// inside standing for one, and what follows the closing quote starts the next item; a comma
// at the very end (no blank after it) adds an empty last item. The text ends at its first zero
// character.
std::vector<std::u16string> SplitCommaText(std::u16string_view text);
// The same reading with another delimiter (";" in page lists) in place of the comma.
std::vector<std::u16string> SplitDelimitedText(std::u16string_view text, char16_t delimiter);

} // namespace vimo
