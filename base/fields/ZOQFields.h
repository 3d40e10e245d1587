#pragma once

// Field classes of tabular data (one per column type) that add a field-status interface: a
// float field that takes typed arithmetic, rounds on assignment and keeps an error with a Polish
// message and a severity; a currency field with the rules of amounts (no negative amounts,
// whole-złoty amounts) and automatic formats; date and time fields with a placeholder for no
// date. Plain C++: a QAbstractTableModel or any other view reads and writes them.

#include "base/text/DateText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimo::fields {

enum TRoundType { rt_None, rt_Round, rt_RoundUp, rt_Trunc };
enum TFloatFieldErrType { ffet_none, ffet_formula, ffet_negative, ffet_currformat };
enum TErrorRange { er_None, er_Info, er_Low, er_Mid, er_High };

// What a view asks of every field: the error text, the formula, the severity.
class IZOQField {
public:
    virtual std::u16string ErrorTextOf() const = 0;
    virtual std::u16string FormulaOf() const = 0;
    virtual TErrorRange ErrorRangeOf() const = 0;

protected:
    ~IZOQField() = default;
};

// The plain columns only answer the status interface.
class TZOQStringField : public IZOQField {
public:
    std::u16string ErrorTextOf() const override { return {}; }
    std::u16string FormulaOf() const override { return {}; }
    TErrorRange ErrorRangeOf() const override { return er_None; }
    std::optional<std::u16string> Value;
};
class TZOQIntegerField : public TZOQStringField {
public:
    std::optional<int32_t> IntValue;
};
class TZOQBooleanField : public TZOQStringField {
public:
    std::optional<bool> BoolValue;
};

// Rounds at the position of `decimals` (a negative count rounds to tens, hundreds ...).
long double RoundFieldValue(long double value, int32_t decimals, TRoundType type);

class TZOQFloatField : public IZOQField {
public:
    TZOQFloatField();
    virtual ~TZOQFloatField() = default;

    bool AutoCalc = false;
    bool RoundDec = true;
    TRoundType RoundType = rt_None;
    bool AlwaysVisibleIncorrectFormula = true;
    // Gets the field, the formula (which it may change) and whether the field has an error.
    std::function<void(TZOQFloatField*, std::u16string& formula, bool err)> OnCalc;

    int32_t Decimal() const noexcept { return FDecimal; }
    virtual void SetDecimal(int32_t v) { FDecimal = v; }

    // An empty text clears the field; with AutoCalc the text is arithmetic.
    virtual void SetAsString(std::u16string_view text);
    virtual void SetAsFloat(long double value);
    long double AsFloat() const { return FValue.value_or(0); }
    bool IsNull() const noexcept { return !FValue.has_value(); }
    void Clear();

    // The formula when one is kept, else the value's text.
    std::u16string EditText() const;
    // The failed formula while it is to be seen, else the value's text.
    std::u16string DisplayText() const;

    const std::u16string& AsFormula() const noexcept { return FFormulaText; }
    const std::u16string& ErrorText() const noexcept { return FErrorText; }
    TFloatFieldErrType err = ffet_none;
    TErrorRange FErrorRange = er_None;

    std::u16string ErrorTextOf() const override { return FErrorText; }
    std::u16string FormulaOf() const override { return FFormulaText; }
    TErrorRange ErrorRangeOf() const override { return FErrorRange; }

protected:
    virtual std::u16string_view formulaError() const {
        return u"Błędnie wpisana liczba lub działanie.";
    }
    void setError(TFloatFieldErrType kind, TErrorRange range, std::u16string_view text);
    void resetError() { setError(ffet_none, er_None, u""); }
    void storeRounded(long double value);
    void doCalc();
    std::u16string valueText() const;

    std::optional<long double> FValue;
    int32_t FDecimal = -1;
    std::u16string FFormulaText;
    std::u16string FErrorText;
};

class TZOQCurrencyField : public TZOQFloatField {
public:
    TZOQCurrencyField();

    bool AcceptNegative = true;
    bool AddCurrSymbol = false;
    bool CurrAutoDisplayFormat() const noexcept { return FCurrAutoDisplayFormat; }
    bool CurrAutoEditFormat() const noexcept { return FCurrAutoEditFormat; }
    void SetCurrAutoDisplayFormat(bool v);
    void SetCurrAutoEditFormat(bool v);
    const std::u16string& DisplayFormat() const noexcept { return FDisplayFormat; }
    const std::u16string& EditFormat() const noexcept { return FEditFormat; }

    void SetDecimal(int32_t v) override;
    void SetAsString(std::u16string_view text) override;
    void SetAsFloat(long double value) override;

protected:
    std::u16string_view formulaError() const override {
        return u"Błędnie wpisana kwota lub działanie.";
    }

private:
    void applyFormats();
    void wholeZlotyCheck(std::u16string_view text, bool fromFloat);
    bool FCurrAutoDisplayFormat = false;
    bool FCurrAutoEditFormat = false;
    int32_t FOldDecimal = -1;
    std::u16string FDisplayFormat;
    std::u16string FEditFormat;
};

class TZOQDateTimeField : public IZOQField {
public:
    virtual ~TZOQDateTimeField() = default;
    std::u16string NullDateText = u"<brak daty>";
    const std::u16string& NullDateValue() const noexcept { return FNullDateValue; }
    // "2016/2/3" -> "2016-02-03"; throws PolishError "Nieprawidłowa data" for anything that is
    // not a calendar date.
    void SetNullDateValue(std::u16string_view text);

    std::optional<TDateTime> Value;
    // NullDateText for no date and for the null date value, else the date's text.
    std::u16string Text() const;
    // Reads a text in the field's format; throws PolishError with the format when it cannot.
    virtual void SetAsString(std::u16string_view text) = 0;

    std::u16string ErrorTextOf() const override { return {}; }
    std::u16string FormulaOf() const override { return {}; }
    TErrorRange ErrorRangeOf() const override { return er_None; }

protected:
    virtual std::u16string valueText() const = 0;
    // A time of day lies on the zero day: only a field with a date part compares it with the
    // null date value, or every time would show as no date.
    virtual bool holdsDate() const { return true; }
    std::u16string FNullDateValue = u"1899-12-30";
};

// Dates in the short format "dd-mm-yyyy".
class TZOQDateField : public TZOQDateTimeField {
public:
    void SetAsString(std::u16string_view text) override;
    static constexpr std::u16string_view ShortDateFormat = u"dd-mm-yyyy";

protected:
    std::u16string valueText() const override;
};

// Times of day in the short format "hh:mm".
class TZOQTimeField : public TZOQDateTimeField {
public:
    void SetAsString(std::u16string_view text) override;
    static constexpr std::u16string_view ShortTimeFormat = u"hh:mm";

protected:
    std::u16string valueText() const override;
    bool holdsDate() const override { return false; }
};

} // namespace vimo::fields
