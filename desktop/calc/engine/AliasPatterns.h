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

} // namespace vimo::calc
