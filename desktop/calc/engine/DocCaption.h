#pragma once

// The short user caption of a document of a return set, from its alias symbol, its form
// version, the captions of the documents it is attached to and how the spouses file.

#include <string>
#include <string_view>

namespace vimo::calc {

// Empty when no rule names the alias.
std::u16string MakeDocCaption(std::u16string_view projectSymbol, std::u16string_view alias,
                              std::u16string_view parentCaptions, bool joint, bool separately);
std::u16string FormatAlias(std::u16string_view pattern, int n);
// The ordinal prefix of the n-th numbered document: empty for 1, a word and a blank for 2 to
// 20, the number and a blank above.
std::u16string OrdinalWordM(int n);
std::u16string OrdinalWordF(int n);

} // namespace vimo::calc
