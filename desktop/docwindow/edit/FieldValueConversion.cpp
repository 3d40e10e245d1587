/*
 * Turns a value from an in-place editor into the content of a field, with the path chosen by the
 * field's data type. Texts, dates and yes/no values go to the field's own setters, while the
 * remaining types are evaluated as arithmetic, checked against their range and then written. The
 * outcome is left in the field itself, in its Changed mark, error state and formula, so callers
 * read those after the call. TypedValueRefusal is a check made before such a write and leaves the
 * field's error state as it found it.
 */
#include "desktop/docwindow/edit/FieldValueConversion.h"

#include "base/formula/MathExpression.h"
#include "base/program/UiServices.h"
#include "base/text/NumberFormat.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "platform/AmountRange.h"
#include "platform/TextTrim.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace vimo::docwindow {

using formdoc::TFormulField;
using formdoc::TVariant;

namespace {

bool isText(const TVariant& v) {
    return std::holds_alternative<std::u16string>(v);
}

// The amount in ten-thousandths, false beyond what an amount field holds.
bool toCurrency(long double x, int64_t& out) {
    const std::optional<int64_t> a = FieldAmountOf(x);
    // A refused amount leaves the caller's variable untouched.
    if (!a)
        return false;
    out = *a;
    return true;
}

// The range is checked after rounding: 2147483647.4 becomes 2147483647 and is taken, while
// 2147483647.5 goes to the even 2147483648 and is refused.
bool toNumber(long double x, int32_t& out) {
    // Halves go to the even neighbour: the default rounding mode of the thread.
    const int mode = std::fegetround();
    // The mode belongs to the whole thread, so it is put back right after this one rounding. Here
    // 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(x);
    std::fesetround(mode);
    if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        return false;
    out = static_cast<int32_t>(r);
    return true;
}

// A position of whole złoty, or of fewer decimals than were typed, keeps the amount as its
// layout rounds it; the person learns both amounts instead of finding the grosze gone. True
// when the field keeps another amount than the typed one.
bool tellRounded(TFormulField& field, int64_t typed) {
    // A field already flagged for its amount has that error to show, so nothing is compared.
    if (field.Error() == formdoc::fe_CurrNotValid)
        return false;
    // Read back after the write, so that the layout's rounding is included. A typed 12.50 is
    // 125000 here; if the field answers 130000, the message names both amounts.
    const int64_t kept = field.AsCurrency();
    if (kept == typed)
        return false;
    const char16_t sep = EditDecSeparator(field);
    uiServices().message(u"UWAGA !",
                         field.PrecisionText() + u" Wpisaną kwotę " + AmountText(typed, sep) +
                             u" zł zapisano jako " + AmountText(kept, sep) + u" zł.",
                         UiServices::Icon::Information);
    return true;
}

// A write that did not count as a change (the same amount again) still refreshes the field.
void forceChange(TFormulField& field) {
    if (field.IsValueChanged)
        return;
    // Both old texts are emptied before DoChanged, so whatever it reaches does not find them. A
    // formula worth keeping must therefore be set after this function.
    field.RFF->R.FFormula.clear();
    field.RFF->R.FValueVisible.clear();
    field.IsValueVisible = false;
    field.IsValueChanged = true;
    field.DoChanged();
}

// Has three outcomes: a blank text empties the field, a text that is no expression is stored as
// typed with an error, and a result is written by type. Changed is lowered before the writes, so
// that afterwards it tells the caller whether this conversion altered the field.
bool convertNumber(TFormulField& field, const TVariant& value, const TAskYesNo& ask) {
    using namespace formdoc;
    const std::u16string text = VarToText(value);
    if (trimmed(text).empty()) {
        field.SetError(fe_none);
        field.Changed = false;
        field.SetValueText(u"");
        forceChange(field);
        field.SetFormula(u"");
        return true;
    }
    field.Changed = false;
    // Further lines are ignored: "12+3" followed by a second line gives 15.
    const std::u16string line = FirstLine(text);
    const TMathResult r = EvaluateMathExpression(line, EditDecSeparator(field));
    // An overflow is a valid expression with no usable value. It goes on with held false, to the
    // question about a number that is too large.
    if (!r.Ok && !r.Overflow) {
        // The field's own reading of the text does not count: the expression decides.
        const bool hadError = field.Error() != fe_none;
        // An exception from the field's own parsing is dropped, so the error and message below are
        // set in that case too.
        try {
            field.SetValueText(line);
        } catch (...) {
        }
        if (!hadError)
            field.SetError(fe_UserTextError3);
        field.SetErrorText(r.Message);
        field.SetFormula(line);
        return true;
    }
    bool held = r.Ok;
    bool rounded = false;
    // After an overflow there is no value to write, and dt_Text leads to the empty default branch.
    switch (held ? field.DataType : dt_Text) {
    case dt_Currency: {
        int64_t c = 0;
        held = toCurrency(r.Value, c);
        if (held) {
            field.SetAsCurrency(c);
            rounded = tellRounded(field, c);
        }
        break;
    }
    case dt_Number: {
        int32_t n = 0;
        held = toNumber(r.Value, n);
        if (held)
            field.SetAsNumber(n);
        break;
    }
    // These types have no range check here; they count as too large only when the evaluator
    // reports an overflow.
    case dt_Percent:
    case dt_Float:
        field.SetAsFloat(r.Value);
        break;
    default:
        break;
    }
    if (!held) {
        const bool number = field.DataType == dt_Percent || field.DataType == dt_Float;
        const std::u16string question =
            std::u16string(number ? u"Liczba jest nieprawidłowa (zbyt duża ?)."
                                  : u"Kwota jest nieprawidłowa (zbyt duża ?).") +
            u". " + u"Czy poprawisz zapis ?";
        // Yes leaves the field unwritten and returns false, so the editor can stay open. Without a
        // callback the answer counts as No.
        if (ask && ask(question, u"UWAGA !"))
            return false;
        // Not corrected: the field keeps what it held, for a text that is no number would
        // count as nothing in every sum; the person learns that the typing was dropped.
        const std::u16string kept = trimmed(field.ValueText()).empty()
                                        ? u"Pole pozostało puste."
                                        : u"Pole zachowało poprzednią wartość.";
        uiServices().message(u"UWAGA !",
                             std::u16string(number ? u"Liczby" : u"Kwoty") +
                                 u" nie zapisano, bo jest zbyt duża. " + kept,
                             UiServices::Icon::Warning);
        return true;
    }
    // Comes before SetFormula, because it may empty the stored formula.
    forceChange(field);
    // A rounded amount is shown as kept when the editor opens again, not as typed.
    field.SetFormula(isText(value) && !rounded ? line : u"");
    return true;
}

} // namespace

// The lone CR is looked for last, inside what the other two cuts left: "a", CR, "b", LF, "c" is
// first cut after "b" and then after "a". A text without breaks comes back whole.
std::u16string FirstLine(std::u16string_view text) {
    size_t cut = text.find(u"\r\n");
    if (cut == std::u16string_view::npos)
        cut = text.find(u'\n');
    std::u16string_view s = text.substr(0, cut);
    return std::u16string(s.substr(0, s.find(u'\r')));
}

// The evaluator and the memo's separator keys both use this, so a typed amount is read with the
// character that was shown.
char16_t EditDecSeparator(const TFormulField& field) {
    if (!field.Source && field.MainField())
        return field.MainField()->DecSeparator();
    return field.DecSeparator();
}

int32_t ElementLineCount(const TFormulField& field) {
    const formdoc::TSourceElement* e = field.Source;
    return e ? e->LineCount : 0;
}

bool ConvertIntoField(TFormulField& field, const TVariant& value, const TAskYesNo& ask) {
    using namespace formdoc;
    field.SetErrorSender(&field);
    switch (field.DataType) {
    case dt_Text: {
        field.Changed = false;
        const std::u16string text = VarToText(value);
        // Cutting to one line needs a layout element. Without one the line count is 0 as well, yet
        // the text stays whole.
        if (trimmed(text).empty())
            field.SetValueText(u"");
        else if (field.Source && ElementLineCount(field) <= 1)
            field.SetValueText(FirstLine(text));
        else
            field.SetValueText(text);
        return true;
    }
    case dt_Date: {
        field.Changed = false;
        const std::u16string text = VarToText(value);
        field.SetValueText(text);
        // The typed date is kept as the formula too, which the editor prefers to the value text
        // when it is filled again.
        field.SetFormula(text);
        return true;
    }
    case dt_Bits:
    case dt_Boolean:
        field.SetError(fe_none);
        field.SetValue(value);
        return true;
    default:
        return convertNumber(field, value, ask);
    }
}

std::u16string TypedValueRefusal(TFormulField& field, std::u16string_view text) {
    using namespace formdoc;
    const std::u16string line = trimmed(FirstLine(text));
    if (line.empty())
        return {};
    switch (field.DataType) {
    case dt_Currency:
    case dt_Percent:
    case dt_Number:
    case dt_Float: {
        const TMathResult r = EvaluateMathExpression(line, EditDecSeparator(field));
        // An overflow is let through here, because the conversion itself asks about it.
        if (r.Ok || r.Overflow)
            return {};
        std::u16string why = u"Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem "
                             u"matematycznym.";
        if (!r.Message.empty())
            why += u"\n" + r.Message;
        return why + u"\n\nPopraw zapis albo naciśnij Esc, aby przywrócić poprzednią wartość.";
    }
    case dt_Date: {
        // The field's own reading decides; its error state stays as it was.
        const TFormulError error = field.Error();
        const std::u16string why = field.OwnErrorText();
        const void* sender = field.ErrorSender();
        // Called for its effect on the error state, hence the saving before and the restoring
        // after.
        field.TextToDate(line);
        const bool refused = field.Error() == fe_DateNotValid;
        field.SetError(error);
        field.SetErrorText(why);
        field.SetErrorSender(sender);
        if (!refused)
            return {};
        return u"Wprowadzona data nie jest prawidłowa.\n\nPopraw zapis albo naciśnij Esc, aby "
               u"przywrócić poprzednią wartość.";
    }
    default:
        return {};
    }
}

void ConvertCheckIntoField(TFormulField& field, bool checked, int32_t index, const TAskYesNo& ask) {
    using namespace formdoc;
    if (field.DataType != dt_Bits) {
        ConvertIntoField(field, TVariant(checked), ask);
        return;
    }
    if (index < 0) {
        field.SetValueText(checked ? u"01" : u"0");
        return;
    }
    // The set is read from the field's text, altered and written back as text. Ticking square 2
    // while square 0 is set empties the set first, so 2 alone remains; clearing a square leaves
    // the others.
    TBits bits = field.TextToBits(field.ValueText());
    if (checked) {
        bits.reset();
        if (index < static_cast<int32_t>(bits.size()))
            bits.set(static_cast<size_t>(index));
    } else if (index <= 255 && index < static_cast<int32_t>(bits.size())) {
        bits.reset(static_cast<size_t>(index));
    }
    field.SetValueText(TFormulField::BitsToText(bits));
}

} // namespace vimo::docwindow
