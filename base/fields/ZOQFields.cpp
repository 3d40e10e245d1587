/*
 * Turns typed text and raw numbers into field values and back into the texts a view shows. Number
 * text goes through EvaluateMathExpression, then SetAsFloat rounds and stores the result, and only
 * then is the typed text kept as the formula and the OnCalc handler run, because SetAsFloat
 * empties the formula. The currency field puts its own checks around that path, and these can
 * change the decimals, the formats and the error. Date and time fields keep their previous value
 * when a text is refused with a PolishError.
 */
#include "base/fields/ZOQFields.h"

#include "base/formula/MathExpression.h"
#include "platform/PolishError.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>

namespace vimo::fields {

namespace {

// Used both for parsing typed numbers and for printing, so the text of a value can be typed back
// in.
constexpr char16_t kDecSeparator = u',';

// Widens char by char, so it suits only ASCII text such as printed numbers.
std::u16string ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// The value with the given decimals (all that matter when negative), comma as separator.
std::u16string numberText(long double v, int32_t decimals) {
    char buf[64];
    if (decimals >= 0) {
        std::snprintf(buf, sizeof buf, "%.*Lf", decimals, v);
    } else {
        std::snprintf(buf, sizeof buf, "%.10Lf", v);
        std::string s = buf;
        // The ten printed decimals guarantee a point, so the stripping stops there and never eats
        // zeros of the whole part: 100.0000000000 becomes 100, and 12.5000000000 becomes 12.5.
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        std::snprintf(buf, sizeof buf, "%s", s.c_str());
    }
    std::u16string out = ascii(buf);
    for (char16_t& c : out)
        if (c == u'.')
            c = kDecSeparator;
    // A small negative such as -0.3 prints as "-0" with no decimals; the sign is dropped.
    if (out == u"-0")
        out = u"0";
    return out;
}

bool hasSeparator(std::u16string_view text) {
    return text.find(u',') != std::u16string_view::npos ||
           text.find(u'.') != std::u16string_view::npos;
}

std::u16string twoDigits(int32_t n) {
    return std::u16string(1, static_cast<char16_t>(u'0' + n / 10 % 10)) +
           static_cast<char16_t>(u'0' + n % 10);
}

// Comparison key for the null date: both sides of that comparison are built here, so they match by
// calendar day and ignore the time of day.
std::u16string ymd(TDateTime d) {
    int32_t y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return ascii(std::to_string(y)) + u"-" + twoDigits(m) + u"-" + twoDigits(day);
}

} // namespace

long double RoundFieldValue(long double value, int32_t decimals, TRoundType type) {
    if (type == rt_None)
        return value;
    // With decimals 2 the scale is 100; with -1 it is 0.1, so under rt_Round 127 becomes 12.7,
    // then 13, then 130.
    const long double scale = std::pow(10.0L, static_cast<long double>(decimals));
    long double scaled = value * scale;
    // Returns before the four-place clean-up, which could lift a value over the next step:
    // 1.9999999 at two decimals is 199.99999 and gives 1.99, where the clean-up would make it 200.
    if (type == rt_Trunc)
        return std::trunc(scaled) / scale;
    // A first rounding to four places, ties to even, takes away the representation error of
    // a value like 1.005.
    const int previous = std::fegetround();
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back for the caller. For 1.005 at two decimals, a scaled 100.49999999999999
    // becomes 100.5, and rt_Round then gives 1.01.
    std::fesetround(FE_TONEAREST);
    scaled = std::nearbyint(scaled * 10000.0L) / 10000.0L;
    std::fesetround(previous);
    if (type == rt_Round)
        return std::round(scaled) / scale;
    const long double whole = std::trunc(scaled);
    const long double fraction = std::fabs(scaled - whole);
    if (fraction < 1e-9L)
        return whole / scale;
    // rt_RoundUp moves away from zero on both sides: 1.231 at two decimals gives 1.24, and -1.231
    // gives -1.24. Fractions under the tolerance above count as already whole.
    return (scaled < 0 ? whole - 1 : whole + 1) / scale;
}

// ----- float

TZOQFloatField::TZOQFloatField() = default;

void TZOQFloatField::setError(TFloatFieldErrType kind, TErrorRange range,
                              std::u16string_view text) {
    err = kind;
    FErrorRange = range;
    FErrorText = text;
}

void TZOQFloatField::Clear() {
    FValue.reset();
    FFormulaText.clear();
    resetError();
}

void TZOQFloatField::storeRounded(long double value) {
    if (RoundDec && RoundType != rt_None)
        value = RoundFieldValue(value, FDecimal, RoundType);
    FValue = value;
}

// Drops the formula, since a number set directly has none. Code that wants to keep a formula must
// assign it after this call.
void TZOQFloatField::SetAsFloat(long double value) {
    FFormulaText.clear();
    storeRounded(value);
}

// Runs the handler on a copy of the formula. If the handler calls SetAsFloat, FFormulaText is
// emptied, and the comparison at the end puts the copy back, with any change the handler made. A
// handler that calls SetAsString with a non-empty text while AutoCalc is on gets called again from
// inside itself.
void TZOQFloatField::doCalc() {
    if (!OnCalc)
        return;
    // Read before the call because the handler can alter err; an error that stood beforehand is
    // set again afterwards.
    const bool had = err != ffet_none;
    std::u16string formula = FFormulaText;
    OnCalc(this, formula, had);
    if (had) {
        err = ffet_formula;
        FErrorRange = er_High;
    }
    if (formula != FFormulaText)
        FFormulaText = formula;
}

void TZOQFloatField::SetAsString(std::u16string_view text) {
    if (text.empty()) {
        Clear();
        return;
    }
    // Both modes evaluate the text the same way. Without AutoCalc a failure throws before anything
    // is changed and no formula is kept; with AutoCalc a failure is recorded in the field and the
    // text stays available for correction.
    const TMathResult r = EvaluateMathExpression(text, kDecSeparator);
    if (!AutoCalc) {
        if (!r.Ok)
            throw PolishError(u"\"" + std::u16string(text) + u"\" nie jest prawidłową liczbą.");
        resetError();
        SetAsFloat(r.Value);
        return;
    }
    if (r.Ok) {
        resetError();
        SetAsFloat(r.Value);
    } else {
        // A failed formula stores 0 and not null, so IsNull is false and AsFloat gives 0.
        SetAsFloat(0);
        setError(ffet_formula, er_High, formulaError());
    }
    FFormulaText = text;
    doCalc();
}

std::u16string TZOQFloatField::valueText() const {
    return FValue ? numberText(*FValue, FDecimal) : std::u16string();
}

// After "2+3" with AutoCalc and two decimals, this returns "2+3" while DisplayText returns "5,00".
std::u16string TZOQFloatField::EditText() const {
    if (AutoCalc && !FFormulaText.empty())
        return FFormulaText;
    return valueText();
}

std::u16string TZOQFloatField::DisplayText() const {
    if (AutoCalc && err == ffet_formula && AlwaysVisibleIncorrectFormula && !FFormulaText.empty())
        return FFormulaText;
    return valueText();
}

// ----- currency

TZOQCurrencyField::TZOQCurrencyField() {
    // The Polish currency has two decimals.
    FDecimal = 2;
}

// Rebuilds only the formats whose automatic flag is on; switching a flag off leaves the last
// format in place. Two decimals with the symbol give ",#0.00 zł". AddCurrSymbol is a plain member,
// so a change to it shows only after the next call of a setter that ends here.
void TZOQCurrencyField::applyFormats() {
    if (FCurrAutoDisplayFormat) {
        if (FDecimal < 0)
            FDisplayFormat.clear();
        else
            FDisplayFormat = FDecimal == 0
                                 ? u",#0"
                                 : u",#0." + std::u16string(static_cast<size_t>(FDecimal), u'0');
        if (AddCurrSymbol)
            FDisplayFormat += u" zł";
    }
    if (FCurrAutoEditFormat) {
        if (FDecimal < 0)
            FEditFormat.clear();
        else
            FEditFormat = FDecimal == 0
                              ? u"#0"
                              : u"#0." + std::u16string(static_cast<size_t>(FDecimal), u'0');
    }
}

void TZOQCurrencyField::SetCurrAutoDisplayFormat(bool v) {
    FCurrAutoDisplayFormat = v;
    applyFormats();
}

void TZOQCurrencyField::SetCurrAutoEditFormat(bool v) {
    FCurrAutoEditFormat = v;
    applyFormats();
}

void TZOQCurrencyField::SetDecimal(int32_t v) {
    FDecimal = v;
    applyFormats();
}

// FOldDecimal is -1 until decimals first turn up in a whole-złoty field, then 0. With FDecimal 0,
// "12,50" switches to two decimals and sets the er_Low error; a later "12" has no separator and
// brings FDecimal back to 0. FOldDecimal staying 0 is what keeps a second "12,50" flagged while
// FDecimal is 2.
void TZOQCurrencyField::wholeZlotyCheck(std::u16string_view text, bool fromFloat) {
    if ((FDecimal != 0 && FOldDecimal != 0) || !hasSeparator(text)) {
        if (FOldDecimal != -1 && FOldDecimal != FDecimal) {
            SetDecimal(FOldDecimal);
            if (fromFloat && err == ffet_currformat)
                resetError();
        }
        return;
    }
    // Decimals given to a whole-złoty amount: shown with two decimals and flagged.
    FOldDecimal = 0;
    if (FDecimal != 2)
        SetDecimal(2);
    setError(ffet_currformat, er_Low, u"Należy wpisać kwotę zaokrągloną do pełnych złotych.");
}

void TZOQCurrencyField::SetAsFloat(long double value) {
    TZOQFloatField::SetAsFloat(value);
    // The checks look at the value after rounding, and the small tolerance keeps calculation noise
    // around zero from counting as negative.
    const long double stored = FValue.value_or(0);
    if (!AcceptNegative) {
        if (stored < -0.000001L)
            setError(ffet_negative, er_Mid, u"Kwota nie powinna być ujemna.");
        else if (err == ffet_negative)
            resetError();
    } else if (FCurrAutoDisplayFormat && FCurrAutoEditFormat) {
        // The base call has just emptied FFormulaText, so the check sees the stored value with all
        // its decimals: 12.5 has a separator, 12 has none. With AcceptNegative on, a typed "12,00"
        // is therefore flagged by the text check and cleared again here.
        wholeZlotyCheck(FFormulaText + numberText(stored, -1), true);
    }
}

void TZOQCurrencyField::SetAsString(std::u16string_view text) {
    if (text.empty()) {
        Clear();
        return;
    }
    const TMathResult r = EvaluateMathExpression(text, kDecSeparator);
    if (!AutoCalc) {
        if (!r.Ok)
            throw PolishError(u"\"" + std::u16string(text) + u"\" nie jest prawidłową kwotą.");
        resetError();
        SetAsFloat(RoundFieldValue(r.Value, 4, rt_Round));
        return;
    }
    if (r.Ok) {
        resetError();
        // Must come before SetAsFloat, which rounds to FDecimal: for "12,50" in a whole-złoty
        // field with rt_Round, the check first raises FDecimal to 2, otherwise 13 would be stored.
        if (FCurrAutoDisplayFormat && FCurrAutoEditFormat)
            wholeZlotyCheck(text, false);
        SetAsFloat(RoundFieldValue(r.Value, 4, rt_Round));
    } else {
        // Calls the base version so that the negative and whole-złoty checks do not run on the
        // substitute 0.
        TZOQFloatField::SetAsFloat(0);
        setError(ffet_formula, er_High, formulaError());
    }
    FFormulaText = text;
    doCalc();
}

// ----- date and time

void TZOQDateTimeField::SetNullDateValue(std::u16string_view text) {
    int32_t parts[3] = {0, 0, 0};
    size_t i = 0;
    bool ok = !text.empty();
    for (int n = 0; n < 3 && ok; ++n) {
        const size_t start = i;
        // At most six digits per part, which keeps the sum within int32_t. Parts are read as year,
        // month, day.
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - start < 6)
            parts[n] = parts[n] * 10 + (text[i++] - u'0');
        ok = i > start;
        if (ok && n < 2) {
            ok = i < text.size();
            // Any single character passes as the separator, so "2016/2/3" and "2016-2-3" are
            // equal.
            ++i;
        }
    }
    ok = ok && i == text.size();
    TDateTime d = 0;
    if (ok) {
        try {
            d = EncodeDate(parts[0], parts[1], parts[2]);
        } catch (const PolishError&) {
            ok = false;
        }
    }
    if (!ok)
        throw PolishError(u"Nieprawidłowa data");
    // Stored in the form ymd gives, so Text can compare strings; a refused text leaves the old
    // null date.
    FNullDateValue = ymd(d);
}

// An empty NullDateText switches the placeholder off, and a missing value then gives an empty
// text.
std::u16string TZOQDateTimeField::Text() const {
    if (!NullDateText.empty() && (!Value || (holdsDate() && ymd(*Value) == FNullDateValue)))
        return NullDateText;
    return valueText();
}

void TZOQDateField::SetAsString(std::u16string_view text) {
    if (text.empty()) {
        Value.reset();
        return;
    }
    try {
        Value = DateTextToDate(text, ShortDateFormat);
    } catch (const PolishError&) {
        throw PolishError(u"Błąd daty ! Wpisz datę w formacie: " + std::u16string(ShortDateFormat) +
                          u".");
    }
}

std::u16string TZOQDateField::valueText() const {
    if (!Value)
        return {};
    int32_t y = 0, m = 0, d = 0;
    DecodeDate(*Value, y, m, d);
    return twoDigits(d) + u"-" + twoDigits(m) + u"-" + ascii(std::to_string(y));
}

void TZOQTimeField::SetAsString(std::u16string_view text) {
    if (text.empty()) {
        Value.reset();
        return;
    }
    int32_t h = -1, m = -1;
    const size_t colon = text.find(u':');
    auto number = [](std::u16string_view s, int32_t& out) {
        if (s.empty() || s.size() > 2)
            return false;
        out = 0;
        for (char16_t c : s) {
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    if (colon == std::u16string_view::npos || !number(text.substr(0, colon), h) ||
        !number(text.substr(colon + 1), m) || h > 23 || m > 59)
        throw PolishError(u"Wpisany tekst nie jest prawidłowym czasem. Wpisz czas w formacie: " +
                          std::u16string(ShortTimeFormat) + u".");
    // Kept as a fraction of a day: 07:30 is 450 minutes, 0.3125. One-digit parts are accepted, so
    // "7:5" reads as 07:05.
    Value = (h * 60 + m) / 1440.0;
}

std::u16string TZOQTimeField::valueText() const {
    if (!Value)
        return {};
    // Rounds to the nearest minute because most fractions are inexact; the remainder drops whole
    // days and turns a value rounded up to 1440 into 00:00.
    const int32_t minutes = static_cast<int32_t>(std::lround(*Value * 1440.0)) % 1440;
    return twoDigits(minutes / 60) + u":" + twoDigits(minutes % 60);
}

} // namespace vimo::fields
