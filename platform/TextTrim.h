#pragma once

// Trimming a text's ends. Two rules are used across the program: the blanks and control
// characters (everything up to U+0020, as the original data texts, settings and layouts were
// trimmed) and the spaces alone (U+0020, where a tab or a line break is part of the value).

#include <string>
#include <string_view>

namespace vimo {

// The text without the characters up to U+0020 at either end.
std::u16string_view trimmedView(std::u16string_view text) noexcept;
std::u16string trimmed(std::u16string_view text);
// The text without the spaces (U+0020) at either end; tabs and line breaks stay.
std::u16string_view trimmedSpacesView(std::u16string_view text) noexcept;
std::u16string trimmedSpaces(std::u16string_view text);

} // namespace vimo
