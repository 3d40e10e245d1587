#pragma once

// The list of checked item texts a checked combo box shows: texts joined by "," in the order
// they were checked, kept below 1256 characters. Plain C++, so the rules are tested without a
// screen.

#include <string>
#include <string_view>

namespace vimo::widgets {

enum TQuoteStyle { qsNone, qsSingle, qsDouble };

// What adding a text did.
enum class TCheckedAdd { Added, AlreadyThere, NoRoom };

// Appends the text unless it is an entry already or the list would reach 1256 characters.
TCheckedAdd AddCheckedText(std::u16string& list, std::u16string_view text);
// Cuts the first entry equal to the text; false when it is not there (an empty list never has
// it).
bool RemoveCheckedText(std::u16string& list, std::u16string_view text);
// The list with every entry quoted: 'a','b' or "a","b"; an empty list stays empty.
std::u16string QuotedCheckedText(std::u16string_view list, TQuoteStyle style);

// The message shown when the list has no room for one more text.
inline constexpr std::u16string_view kNoRoomForChecks = u"Brak miejsca na więcej zaznaczeń.";

} // namespace vimo::widgets
