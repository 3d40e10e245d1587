#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// The text preceded by fill characters up to the length; unchanged when not shorter.
std::u16string PadLeft(char16_t fill, std::u16string_view text, int32_t length);
std::u16string ZeroPadLeft(std::u16string_view text, int32_t length);
// Spaces up to the length.
std::u16string PadLeftWide(std::u16string_view text, int32_t length);
// (length - current length) copies of the character, when that is at least 1.
std::u16string PadLeftChar(std::u16string_view text, int32_t length, char16_t fill);

// Removes the given characters from both ends.
std::u16string TrimCharSet(std::u16string_view text, std::u16string_view chars);

// Before / after the first "=" (the whole text / empty when there is none).
std::u16string GetNamePart(std::u16string_view text);
std::u16string GetValuePart(std::u16string_view text);

// Reads like the classic number scanner: leading spaces, sign, decimal or hexadecimal after
// "$", "x", "X" or "0x". Never fails: on a bad character the value read so far is returned,
// without its sign.
int32_t StrToIntVal(std::u16string_view text);
// The same reading, but false on any bad character (and on an empty number).
bool TryStrToIntVal(std::u16string_view text, int64_t& value);

std::u16string RemoveSpaces(std::u16string_view text); // U+0020 and U+00A0
std::u16string RemoveChar(std::u16string_view text, char16_t c);

// Breaks the text into at most n lines at spaces, each about length/n long.
std::u16string WrapTextLines(std::u16string_view text, int32_t n);

// "page.htm#part?x" -> "page.htm"; the whole link when it has no "#".
std::u16string StripUrlAnchor(std::u16string_view link);
// The text after the first "#" up to the first "?"; empty without "#" or with "?" before it.
std::u16string GetUrlAnchor(std::u16string_view link);
// The "mailto:" link of a mail with a subject and a body (line feed -> %0A, space -> %20,
// carriage returns dropped).
std::u16string MailToLink(std::u16string_view address, std::u16string_view subject,
                          std::u16string_view body);

// A text from data as a message quotes it: whole up to 60 characters, else its first 60, "…"
// and its length ("… (10485760 znaków)"), so a message stays one readable line whatever the
// data holds.
std::u16string ShortenedForMessage(std::u16string_view text);

// Small containers.
bool CharInList(char16_t c, std::u16string_view list);
bool SameStrArrays(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b);

} // namespace vimo
