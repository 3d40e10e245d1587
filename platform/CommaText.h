#pragma once

// Comma texts, shared by the engine and the program: the string-list reading and writing every
// part uses, and the plainer comma list of the e-filing hand-over.

#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Splits a comma text, the one reading every part shares: items are separated by commas and,
// outside double quotes, by blanks (spaces and control characters), with the blanks around a
// separator skipped; a quoted item runs to its closing quote, a doubled quote inside standing
// for one, and what follows the closing quote starts the next item; a comma at the very end
// (no blank after it) adds an empty last item. The text ends at its first zero character.
std::vector<std::u16string> SplitCommaText(std::u16string_view text);
// The same reading with another delimiter (";" in page lists) in place of the comma.
std::vector<std::u16string> SplitDelimitedText(std::u16string_view text, char16_t delimiter);
// Joins items with "," so that SplitCommaText gives them back: an item holding a blank, a
// zero, a comma or a double quote is quoted with inner quotes doubled; a list of one empty
// item is written as a pair of quotes.
std::u16string MakeCommaText(const std::vector<std::u16string>& items);
// Appends one item as MakeCommaText writes it (quoted where it must be), without the comma
// before it: for texts written item by item into one buffer.
void AppendCommaTextItem(std::u16string& out, std::u16string_view item);

// The comma list of the e-filing hand-over and its results: only commas separate and blanks
// stay in their items; a double quote at the start of an item groups up to its closing quote
// (a doubled quote inside standing for one), and what follows the closing quote up to the
// next comma belongs to the item too. An empty text has no items; the text ends at its first
// zero character.
std::vector<std::u16string> SplitCommaList(std::u16string_view text);
// Joins items with ","; an item holding a comma or a double quote is quoted with inner quotes
// doubled, blanks do not cause quoting.
std::u16string JoinCommaList(const std::vector<std::u16string>& items);

} // namespace vimo
