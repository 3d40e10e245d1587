#pragma once

// What the window says when digits are typed into a position whose panel takes no amount (its
// boxes only answer a yes/no question, or its own box only shows what the answer makes the
// program compute): the amount cannot be typed there, and, where the form says, where it goes.

#include <string>
#include <string_view>

namespace vimo::calc {

// Where the amount of the position goes, in the form's words, by the document's project symbol
// and the position's number; empty when the form says nothing of it.
std::u16string WhereTypedAmountGoes(std::u16string_view projectSymbol,
                                    std::u16string_view position);
// The whole notice: that the position takes only the answer (or, computedByAnswer, that its
// own box only shows the amount its answer makes the program compute), then where the amount
// goes.
std::u16string TypedDigitsNotice(std::u16string_view projectSymbol, std::u16string_view position,
                                 bool computedByAnswer = false);

} // namespace vimo::calc
