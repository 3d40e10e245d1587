#pragma once

// A field's mask: how a value is laid into the cells of its box (a comb's groups and the
// separator cells between them, a date's digits without its separators).

#include <cstdint>
#include <string>

namespace vimo::formdoc {

class TSourceElement;

// The mask applied to a value: #1 takes the value's next character, #0 takes one and shows
// nothing (a date's own separator), any other character is a separator cell of a comb ("00-000")
// and shows itself, or `separator` when that is given. A separator the value holds at that place
// ("00-238") gives way to the cell's; a letter or digit there ("00238", "ABCDE") goes into the
// next cell, so that any text lands in the cells as the separated digits do. Right-aligned
// (align 1) value and mask are matched from their ends; centred (align 2) the value is left
// alone. What the mask has no cells for follows as it is.
std::u16string ApplyFieldMask(const std::u16string& text, const std::u16string& mask, int32_t align,
                              char16_t separator = 0);

// The mask of a comb with separator cells between its groups (a postal code's "2-3", a date's
// "2-2-4"), each separator cell holding the character the layout names; empty for any other
// element.
std::u16string CombSeparatorMask(const TSourceElement& element);

} // namespace vimo::formdoc
