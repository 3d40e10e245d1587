#pragma once

// Numbered alias symbols of documents ("PITB_Z%n" for the n-th PIT/B of the taxpayer).

#include <string>
#include <string_view>

namespace vimo::calc {

// The first "%n" replaced by n in decimal and the first "%s" by the n-th capital letter
// (1 gives "A"); both placeholders in either letter case.
std::u16string FormatAliasPattern(std::u16string_view pattern, int n);
// Only the first "%n" (either case) replaced by n.
std::u16string FormatFirstNumberPattern(std::u16string_view pattern, int n);
// The n (1 to maxN) for which FormatAliasPattern(pattern, n) is the subject, 0 for none. A
// pattern with only "%n" is matched around its placeholder instead of formatting every n.
int AliasPatternNumber(std::u16string_view pattern, std::u16string_view subject, int maxN);

} // namespace vimo::calc
