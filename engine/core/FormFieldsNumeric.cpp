/*
 * Implements fields holding floating-point numbers, percentages and money amounts. A write goes
 * through SetValue, which resets message flags, stops early during a check calculation, works out
 * whether the value changed and whether the write is blocked, then hands storing to WriteStore and
 * the events to WriteFinish. Text and variant setters only parse and then call SetValue, so they
 * follow the same path. Reads call PrepareRead before looking at the state. An amount may also
 * have a sum list, whose entries take precedence over FValue when it is read.
 */
#include "engine/core/FormFieldsNumeric.h"

#include "engine/core/CoreMessages.h"
#include "engine/core/DecimalText.h"
#include "engine/core/SumList.h"
#include "platform/PolishError.h"

#include <algorithm>
#include <cmath>

namespace vimo {
namespace {

// Used for limits in messages and also for the stored and saved texts of amounts, so changing this
// format changes saved trees too.
std::u16string limitText(Amount a) {
    return amountToText(a, EngineFormatSettings().DecimalSeparator);
}

// Full-precision text of a floating-point number for saved trees.
std::u16string floatSaveText(Extended v) {
    return dec::toFixed(dec::fromExtended(v, 15), 0, 20, EngineFormatSettings().DecimalSeparator);
}

// The tolerance grows with the larger value but never drops below 1e-16. For values around 1000000
// it is 1e-10; 0 and 5e-17 count as the same. A NaN equals nothing, not even another NaN.
bool sameDouble(Extended a, Extended b) {
    const Extended tol = std::max<Extended>(1e-16L, 1e-16L * std::max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tol;
}

} // namespace

// ---- TPFDouble ----

Extended TPFDouble::Rounded(Extended AValue) const {
    // A digit of zero, or next to it, turns rounding off and returns the value in full Extended
    // precision. With rounding on, the value passes through double.
    if (Digit() <= 1e-9)
        return AValue;
    return RoundFloat(RoundType(), static_cast<double>(AValue), Digit());
}

// Both sides are rounded first, so a difference that rounding removes is not a change.
bool TPFDouble::CompareValue(Extended V1, Extended V2) const {
    return Rounded(V1) == Rounded(V2);
}

// A disabled field reads 0 but keeps FValue, which may also carry more decimals than the rounded
// result returned here.
Extended TPFDouble::GetValue() {
    PrepareRead();
    if (!FStates.Contains(s_Enabled))
        return 0;
    return Rounded(FValue);
}

void TPFDouble::SetValue(Extended Value) {
    // Remembered before the flags are cleared, so that leaving an out-of-range state asks for a
    // new check even if the number itself is the same.
    const bool wasOutOfRange = FAddErrorOutOfRange;
    ClearMessageFlags();
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    // Compares the unrounded values. A difference too small for CompareValue still asks for an
    // error check, although it does not count as a change below.
    if (wasOutOfRange || !sameDouble(Value, FValue))
        SetToCheckErrors(true);
    const bool running = CalculationRunning();
    // Only calculated values are rounded before storing; others are kept as given and rounded on
    // each read.
    const Extended v = running ? Rounded(Value) : Value;
    // An empty field counts as changed whatever is written: storing 0 in it turns "nothing" into a
    // real 0, although FValue may already be 0.
    const bool changed = RawEmpty() || !CompareValue(v, FValue);
    // A calculation that arrives at the value already held is not treated as blocked, so
    // CommonBlocked is not asked. A write from outside asks it every time.
    const bool blocked = (running && CompareValue(v, FValue)) ? false : CommonBlocked();
    WriteStore(changed, blocked, [&] { FValue = v; });
    WriteFinish(changed, TVariant(static_cast<double>(v)), [&] {
        if (OnSetValue)
            OnSetValue(this);
    });
}

std::u16string TPFDouble::OutputFormat() {
    // Up to two decimals the mask forces two places, so 12.5 shows as 12.50; longer fractions,
    // such as 1.234, use the mask with optional places only.
    return DecimalCount(FValue) > 2 ? u"0.##############" : u"0.00#############";
}

void TPFDouble::CheckErrors() {
    TPoleFormularza::CheckErrors();
    // An empty field skips both limits, so a minimum above 0 does not complain about a blank.
    if (Empty())
        return;
    if (FValue < MinInclusive()) {
        // A limit of exactly 0 gets its own wording about the sign instead of naming the number.
        if (MinInclusive() == 0)
            AddErr(errMid, TUserMsg{u"Wartość nie może być ujemna.", {}});
        else
            AddErr(errMid, TUserMsg{u"Wartość nie może być mniejsza niż " +
                                        limitText(Amount::fromExtended(MinInclusive())) + u".",
                                    {}});
    }
    if (FValue > MaxInclusive()) {
        if (MaxInclusive() == 0)
            AddErr(errMid, TUserMsg{u"Wartość nie może być dodatnia.", {}});
        else
            AddErr(errMid, TUserMsg{u"Wartość nie może być większa od " +
                                        limitText(Amount::fromExtended(MaxInclusive())) + u".",
                                    {}});
    }
}

bool TPFDouble::GetNull() {
    PrepareRead();
    // Tests the unrounded value, so a tiny number that GetValue rounds to 0 is still not null.
    return !FStates.Contains(s_Enabled) || FValue == 0;
}

void TPFDouble::SetNull(bool Value) {
    SetNullCommon(Value, FValue != 0, [&] { FValue = 0; });
}

void TPFDouble::SetAsText(const std::u16string& Value) {
    TFormNode::SetAsText(Value);
    if (Value.empty()) {
        SetEmpty(true);
        ClearMessageFlags();
        return;
    }
    auto f = TextToFloat(Value);
    // Unparsable text leaves 0 in the field. The flag is raised after SetValue because SetValue
    // clears the message flags on entry; in the other order the error would be lost. The range
    // case below works the same way.
    if (!f) {
        SetValue(0);
        FAddErrorBadFormat = true;
        return;
    }
    // The limits are tested before rounding, and a number equal to a limit is accepted.
    if (*f < MinInclusive() || *f > MaxInclusive()) {
        SetValue(0);
        FAddErrorOutOfRange = true;
        return;
    }
    SetValue(Digit() <= 1e-9 ? *f : RoundFloat(RoundType(), static_cast<double>(*f), Digit()));
}

TVariant TPFDouble::GetAsVariant() {
    // Empty becomes an unassigned variant, which SetAsVariant turns back into empty, so a blank
    // and an entered 0 stay distinct on the way through.
    if (Empty())
        return {};
    return static_cast<double>(Value());
}

void TPFDouble::SetAsVariant(const TVariant& Value) {
    if (Value.IsUnassigned()) {
        SetEmpty(true);
        return;
    }
    SetValue(Value.ToExtended());
}

std::u16string TPFDouble::StoredValueText() const {
    return FloatToTextDecimals(FValue, 4);
}

std::u16string TPFDouble::SavedValueText() const {
    return floatSaveText(FValue);
}

void TPFDouble::LoadSavedValueText(const std::u16string& AText) {
    // Uses the same lenient parser as IsSavedValueTextValid, so a text that passes that check does
    // not throw here.
    auto f = TextToFloatLenient(AText);
    if (!f)
        throw PolishError(u"\"" + AText + u"\" nie jest poprawną liczbą.");
    SetValue(*f);
}

bool TPFDouble::IsSavedValueTextValid(const std::u16string& AText) const {
    return TextToFloatLenient(AText).has_value();
}

void TPFProcent::CheckErrors() {
    TPFDouble::CheckErrors();
    // Uses the rounded, enabled-aware value, unlike the limits in TPFDouble, which test FValue.
    // Exactly 0 and 100 are accepted.
    const Extended v = Value();
    if (v < 0 || v > 100)
        AddErr(errMid, CoreMsg(TCoreMsg::NieprawidlowyUdzialProcentowy));
}

// ---- TPFKwotowe ----

namespace {

// What an amount reads once its read is done: the sum of its sum list when that has entries,
// 0 when the field is disabled, its value otherwise.
Amount AmountRead(TSumator* ASumator, bool AEnabled, TRoundType ARound, Amount AValue,
                  double ADigit) {
    // Comes before the enabled test, so a disabled field with entries still reads their sum. That
    // sum is returned without the rounding applied to FValue.
    if (ASumator && ASumator->Count() > 0) {
        TVariant sum = ASumator->Sum();
        if (sum.IsUnassigned())
            return {};
        // Entries of the user that add up past a field's range count as nothing, as a value
        // typed beyond it does (`CheckErrors` says so).
        return ASumator->UserSumBeyondFieldRange() ? Amount() : sum.ToAmount();
    }
    if (!AEnabled)
        return {};
    return RoundCurrency(ARound, AValue, ADigit);
}

} // namespace

Amount TPFKwotowe::GetValue() {
    PrepareRead();
    return AmountRead(FSumator.get(), FStates.Contains(s_Enabled), RoundType(), FValue, Digit());
}

void TPFKwotowe::SetValue(Amount Value) {
    FAddErrorOutOfRange = false;
    const bool running = CalculationRunning();
    // While a calculation runs, the bad format mark is dropped only if calculation is switched on
    // and the field is unlocked; a locked field keeps the complaint about what was typed.
    if (!running || (FGlobalSettings->Calculation() && !ShortLock() && !CalcLock()))
        FAddErrorBadFormat = false;
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    Amount v = Value;
    // A value from outside (the user, a host, a loaded file) beyond what a field holds would
    // carry its sums past the 64 bits: it counts as nothing, and the check says why.
    const bool refused = !running && !FieldAmountFits(v.raw);
    // The write goes on with zero instead of returning, so the rejected number does not leave the
    // previous amount in place.
    if (refused)
        v = Amount();
    if (running) {
        // Only calculated results are raised to zero. A calculated -5 becomes 0 here, while a
        // typed -5 is kept for CheckErrors to compare with the minimum.
        if (NonNegative() && v < Amount())
            v = Amount();
        v = RoundCurrency(RoundType(), v, Digit());
    }
    const bool changed = RawEmpty() || v != FValue;
    const bool userItems = FSumator && FSumator->NotCalculatedExist();
    // Entries that were not calculated block any direct write. Without them, writing 100 over 100
    // passes freely, and writing 120 over 100 depends on CommonBlocked.
    const bool blocked = (v == FValue && !userItems) ? false : (CommonBlocked() || userItems);
    const bool stored = WriteStore(changed, blocked, [&] { FValue = v; });
    // A value stored from outside replaces the list. If the entries stayed, AmountRead would go on
    // returning their sum and hide the new value.
    if (stored && !running && FSumator)
        FSumator->ClearAll();
    WriteFinish(changed, TVariant(v), [&] {
        if (OnSetValue)
            OnSetValue(this);
        if (OnChange)
            OnChange(false, TVariant(FValue));
    });
    // Raised last, since the start of SetValue clears it; handlers called from WriteFinish run
    // before it is set.
    if (refused)
        FAddErrorOutOfRange = true;
}

Amount TPFKwotowe::NoInFormsValue() {
    if (!FSumator || FSumator->Count() == 0)
        return Value();
    // Leaves calculated entries out: with 100 calculated and 30 entered this gives 30, while Value
    // counts both.
    TVariant sum = FSumator->SumNotCalculated();
    return sum.IsUnassigned() ? Amount() : sum.ToAmount();
}

std::optional<Amount> TPFKwotowe::NullableValue() {
    // One read answers both the emptiness and the value (neither is answered otherwise by any
    // amount class); a second read of the same pair would find it linked and nothing to do.
    PrepareRead();
    // The empty state is tested before the sum list, so a field marked empty gives no value even
    // if its list has entries.
    if (!FStates.Contains(s_Enabled) || FStates.Contains(s_IsEmpty))
        return std::nullopt;
    return AmountRead(FSumator.get(), true, RoundType(), FValue, Digit());
}

void TPFKwotowe::SetNullableValue(std::optional<Amount> Value) {
    if (Value)
        SetValue(*Value);
    else
        SetEmpty(true);
}

void TPFKwotowe::ApplySumator() {
    // A result field may have at most one entry; a second one throws before the result mark is
    // removed below.
    if (FSumator && FSumator->Count() > 1 && IsResultField())
        throw PolishError(u"invariant: niedozwolone użycie sumatora na polu obliczanym typu " +
                          std::u16string(ClassName()));
    SetIsResultField(false);
}

void TPFKwotowe::CheckErrors() {
    TPoleFormularza::CheckErrors();
    // A sum that stopped at the ceiling instead of wrapping, or entries of the user past the
    // range, are said as a value typed past it is (unless that is said already).
    if (!OutOfRange() && !BadFormat() &&
        (FValue.Stopped() || (FSumator && FSumator->UserSumBeyondFieldRange())))
        AddErr(errHigh, TUserMsg{u"Przekroczenie zakresu ilości znaków.", {}});
    // There is no early return for an empty field as in TPFDouble, so a minimum above zero is also
    // reported on a blank amount. FValue is tested, not the sum of the list.
    if (FValue < MinInclusive()) {
        if (MinInclusive() == Amount())
            AddErr(errMid, TUserMsg{u"Kwota nie może być ujemna.", {}});
        else
            AddErr(errMid,
                   TUserMsg{u"Kwota nie może być mniejsza niż " + limitText(MinInclusive()) + u".",
                            {}});
    }
    if (FValue > MaxInclusive()) {
        if (MaxInclusive() == Amount())
            AddErr(errMid, TUserMsg{u"Kwota nie może być dodatnia.", {}});
        else
            AddErr(
                errMid,
                TUserMsg{u"Kwota nie może być większa od " + limitText(MaxInclusive()) + u".", {}});
    }
}

bool TPFKwotowe::GetNull() {
    PrepareRead();
    // Looks at FValue alone; entries in the sum list are not consulted here.
    return !FStates.Contains(s_Enabled) || FValue == Amount();
}

void TPFKwotowe::SetNull(bool Value) {
    SetNullCommon(Value, FValue != Amount(), [&] { FValue = Amount(); });
}

void TPFKwotowe::SetAsText(const std::u16string& Value) {
    TFormNode::SetAsText(Value);
    if (Value.empty()) {
        SetEmpty(true);
        ClearMessageFlags();
        return;
    }
    // Two parsers separate two errors: "abc" fails here and is marked as bad format, while a
    // number that parses but cannot become an amount fails below and is marked as out of range.
    if (!TextToFloat(Value)) {
        SetValue(Amount());
        FAddErrorBadFormat = true;
        return;
    }
    auto a = TextToAmount(Value);
    if (!a) {
        SetValue(Amount());
        FAddErrorOutOfRange = true;
        return;
    }
    SetValue(*a);
}

TVariant TPFKwotowe::GetAsVariant() {
    if (Empty())
        return {};
    return Value();
}

void TPFKwotowe::SetAsVariant(const TVariant& Value) {
    if (Value.IsUnassigned()) {
        SetEmpty(true);
        return;
    }
    SetValue(Value.ToAmount());
}

std::u16string TPFKwotowe::StoredValueText() const {
    return limitText(FValue);
}

std::u16string TPFKwotowe::SavedValueText() const {
    return limitText(FValue);
}

void TPFKwotowe::LoadSavedValueText(const std::u16string& AText) {
    auto a = TextToAmountLenient(AText);
    if (!a)
        throw PolishError(u"\"" + AText + u"\" nie jest poprawną kwotą.");
    // An amount that parses but exceeds what a field holds does not throw: outside a calculation
    // SetValue stores zero and marks it out of range.
    SetValue(*a);
}

bool TPFKwotowe::IsSavedValueTextValid(const std::u16string& AText) const {
    return TextToAmountLenient(AText).has_value();
}

} // namespace vimo
