#pragma once

#include <string>
#include <string_view>

namespace vimo {

// UTF-8 <-> UTF-16. Invalid input sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Windows-1250 (Central European) <-> UTF-16, from our own table. Characters with no
// Windows-1250 byte become '?'.
std::u16string cp1250ToUtf16(std::string_view bytes);
// The same into out, whose room is used again (for texts converted piece by piece).
void cp1250ToUtf16(std::string_view bytes, std::u16string& out);
std::string utf16ToCp1250(std::u16string_view text);
// True when every character of the text has a Windows-1250 byte.
bool isCp1250Representable(std::u16string_view text) noexcept;

// Lower/upper case of ASCII letters and of the letters of code page 1250.
char16_t toLowerPl(char16_t c) noexcept;
char16_t toUpperPl(char16_t c) noexcept;
std::u16string toLowerPl(std::u16string_view text);
std::u16string toUpperPl(std::u16string_view text);
// Equal texts, letter case aside: the letters above (toUpperPl and toLowerPl fold alike).
bool sameTextPl(std::u16string_view a, std::u16string_view b) noexcept;
// Equal texts, the case of ASCII letters aside; every other character compares as it is.
bool sameTextAscii(std::u16string_view a, std::u16string_view b) noexcept;

// Shorthand for building UTF-16 texts from UTF-8 literals.
inline std::u16string u16(std::string_view utf8) {
    return utf8ToUtf16(utf8);
}

} // namespace vimo
