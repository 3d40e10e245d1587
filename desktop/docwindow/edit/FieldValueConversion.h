#pragma once

// How a value typed or chosen in an in-place editor becomes a field's value: texts cut to the
// field's lines, amounts and numbers read as arithmetic with the field's decimal separator, bit
// groups ticked square by square. No screen is needed; the one question to the user goes
// through a callback.

#include "desktop/formdoc/model/FormulField.h"

#include <functional>
#include <string>
#include <string_view>

namespace vimo::docwindow {

// Asks the user a Yes/No question (text, title); true for Yes.
using TAskYesNo = std::function<bool(const std::u16string& text, const std::u16string& title)>;

// The text up to the first line break (CR LF, else LF, then a lone CR).
std::u16string FirstLine(std::u16string_view text);

// The decimal separator of the field's layout element, or of its main field's when it has none.
char16_t EditDecSeparator(const formdoc::TFormulField& field);

// The number of lines of the field's layout element; 0 without one.
int32_t ElementLineCount(const formdoc::TFormulField& field);

// Writes an editor's value into the field by its type. False only when the user chose to
// correct a number too large for the field (the editor then stays open); when not, the field
// keeps its previous value and the user is told so. Errors of the expression leave the typed
// text as the value and flag the field.
bool ConvertIntoField(formdoc::TFormulField& field, const formdoc::TVariant& value,
                      const TAskYesNo& ask);

// Why the text typed into the editor cannot become the field's value: an amount or number
// that is no arithmetic expression, a date that is no day of the calendar. Empty when the text
// can be taken. The editor refuses such a text where it is typed; a value read from a file
// keeps its text and the field's own error instead.
std::u16string TypedValueRefusal(formdoc::TFormulField& field, std::u16string_view text);

// A square of a bit group (Index >= 0) or a yes/no field (Index < 0) ticked or cleared.
// Ticking one square clears the others.
void ConvertCheckIntoField(formdoc::TFormulField& field, bool checked, int32_t index,
                           const TAskYesNo& ask);

} // namespace vimo::docwindow
