#pragma once

// The text layout of the payment order's fixed-width boxes: long names split over two lines,
// amounts padded with asterisks, account numbers in groups and tax numbers without dashes.

#include <string>
#include <string_view>
#include <utility>

namespace vimo::calc::modules {

inline constexpr size_t kSlipLineLength = 54;
inline constexpr size_t kLookBackUSP1 = 10;
inline constexpr size_t kLookBackUSP5 = 20;

// The two lines of a text longer than the line length: before "UL." (any case) and from it;
// else broken after the blank nearest the line's end within the look-back; else hard at the
// line length. A text that fits is both parts.
std::pair<std::u16string, std::u16string> SplitSlipText(std::u16string_view text, size_t lookBack);
// Every run of CR and LF becomes one blank.
std::u16string JoinLineBreaks(std::u16string_view text);
// 2 digits and six groups of 4; the text as typed when that gives at most 10 characters.
std::u16string AccountInGroups(std::u16string_view text);
// The ten digits of a valid NIP (dashes of the 3-3-2-2 and 3-2-2-3 forms removed); empty when
// the text is not a valid NIP.
std::u16string ValidNipDigits(std::u16string_view text);
// The amount text without blanks, padded for the 12-character box.
std::u16string SlipAmountText(std::u16string_view amountText);

} // namespace vimo::calc::modules
