#pragma once

#include "platform/Bstr.h"

#include <cstdint>
#include <string>
#include <string_view>

// The text and code-table helpers the program offers to modules that load it. Plain C
// functions under the binding rule of exports, so they can be exported as they are.
// Visible from the program's library: they are its exports.
#pragma GCC visibility push(default)
extern "C" {
// N in Roman numerals; empty for zero and negative numbers.
BSTR IntToRoman(int32_t N);
// Text normalised by Kind (1 digits only, 2 date separators, 3 the 9th character, 4 telephone
// number, 5 separators removed, 6 the first non-digit moved to column 4); *Ok becomes 1.
BSTR FormatujTekst(int32_t Kind, const char16_t* Text, uint8_t* Ok);
// Characters Index..Last of the short string S (a length byte and up to 255 bytes) into
// Result, a short string of 256 bytes the caller provides.
void FormatTekst(const uint8_t* S, uint8_t Index, uint8_t Last, uint8_t* Result);
// The table of Kind as text: one line per row (description "=" flag character code, CR LF),
// ended by a zero character, in a zero-filled block the caller frees with free(). Null when
// the kind has no table.
char16_t* DajTabWyboru(int32_t Kind);
// 1 when some row of Kind has Code (leading spaces of the row's code ignored, a code starting
// with "-" counted as empty; letter case counts).
uint8_t CzyJestKod(int32_t Kind, const char16_t* Code);
// The description of the first row whose code is Code; empty when none.
BSTR DajOpisKodu(int32_t Kind, const char16_t* Code);
}
#pragma GCC visibility pop

namespace vimo {

std::u16string intToRoman(int32_t n);
std::u16string formatujTekst(int32_t kind, std::u16string_view text);
std::string formatTekst(std::string_view s, uint8_t index, uint8_t last);

} // namespace vimo
