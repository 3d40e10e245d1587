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
// An amount as the grid and its sum show it: thousands grouped, the field's decimals.
std::u16string AdderAmountText(long double amount, int decimals);
// The document name of the printed list: the file part of the title name without its
// extension, or the whole title name when that part is empty or a single blank.
std::u16string AdderDocumentName(std::u16string_view formulName);
// The printed list ("Wydruk sumatora"): the document name and the position, a table of the
// rows that are not empty (number, description, amount) and the sum line.
std::u16string AdderPrintHtml(const std::vector<TAdderRow>& rows, int decimals,
                              std::u16string_view extSymbol, std::u16string_view formulName);

} // namespace vimo::docwindow
