#pragma once

// The adding machine's items of one field: up to 99 rows of an amount text (as typed, maybe an
// expression) and a description, kept with the field as a comma text of "amount=description"
// items. Plain C++; the grid window shows them.

#include <string>
#include <string_view>
#include <vector>

namespace vimo::docwindow {

struct TAdderRow {
    std::u16string Amount;
    std::u16string Description;
};

inline constexpr int kAdderRows = 99;

// An amount text without its blanks, with "," read as ".", evaluated; an empty text is 0 and no
// error, a text that is no expression is 0 and an error.
long double AdderAmount(std::u16string_view text, bool& error);
// The rows of an item text: item i goes to row i, an empty item leaves its row empty; items
// past the last row are dropped.
std::vector<TAdderRow> LoadAddends(std::u16string_view text);
// Every row that is not empty, in row order, as "amount=description" items of a comma text.
std::u16string AddendsText(const std::vector<TAdderRow>& rows);
long double AdderSum(const std::vector<TAdderRow>& rows);
// "Kwota: abc jest nieprawidłowa. Należy poprawić lub usunąć !"
std::u16string AdderAmountMessage(std::u16string_view text);

} // namespace vimo::docwindow
