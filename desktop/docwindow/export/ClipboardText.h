#pragma once

// The clipboard texts of the document window, as plain C++: the set text of "Do schowka" (the
// data file's dedication line, then the set's data blocks), the field-values text of "Kopiuj
// dane", what "Ze schowka" and "Wklej dane" make of a text, and the pasting of values without
// field symbols.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::docwindow {

// The first line of a set text.
inline constexpr std::u16string_view kClipboardDedication = u"VIMO2016NG_2_0";

// "Ze schowka": the set's lines after the dedication line, or the message why the text is
// refused ("Nie ma danych w schowku!", "Dane w schowku nie są przeznaczone dla tego
// programu!"); the dedication line is compared with case.
struct TSetClipboardRead {
    bool Ok = false;
    formdoc::TStrings Lines;
    std::u16string Message;
};
TSetClipboardRead ReadSetClipboardText(std::u16string_view text);

// "Wklej dane": a text of field values starts with "[FORMULDATA]" (any case); for any other
// text the refusal message, which tells a set text of "Do schowka" from anything else.
struct TPasteCheck {
    bool Ok = false;
    formdoc::TStrings Lines;
    std::u16string Message;
};
TPasteCheck CheckPasteText(std::u16string_view text);

// Values without symbols: line i goes to the field-list line first + i ("<field>=" + the
// line's value part); a line beyond the list becomes empty and loads nothing.
formdoc::TStrings MapValuesToFields(const formdoc::TStrings& lines,
                                    const formdoc::TStrings& fieldList, int32_t first);

} // namespace vimo::docwindow
