#pragma once

#include "base/formula/FormulaValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo {

enum TTypSkladnikaWzoru : uint8_t {
    sw_nil = 0,
    sw_ZnakMatematyczny = 1,
    sw_LiczbaZmiennoprzecinkowa = 2,
    sw_LiczbaCalkowita = 3,
    sw_Boolean = 4,
    sw_Tekst = 5,
    sw_Funkcja = 6,
    sw_Nawias = 7,
    sw_Czesc = 8,
    sw_Komentarz = 9,
};

enum TKuvoLIBFormulaParseError : uint8_t {
    fpe_none = 0,
    fpe_divideByZero = 1,
    fpe_WrongType = 2,
    fpe_WrongTypes = 3,
    fpe_WrongPlaceMark = 4,
    fpe_UnexpectedChar = 5,
    fpe_FloatError = 6,
    fpe_SubtractText = 7,
    fpe_MathFunctionErr = 8,
    fpe_bracketInExpectedEndOff = 9,
    fpe_TooManyDecimalSeparators = 10,
    fpe_ThousandSeparatorInWrongPlace = 11,
    fpe_WrongNamberOfParameters = 12,
    fpe_WrongTypeOfParameters = 13,
    fpe_unknownSymbol = 14,
    fpe_ResultWrongType = 15,
};

// One token of one level of a formula.
struct TSkladnikWzoru {
    std::u16string Tekst;
    TTypSkladnikaWzoru typ = sw_nil;
    TValueDynArray Values;
    int32_t txPos = 0;
    char16_t znakMat = 0;
};

class TKuvoLIBFormulaParse;

using TKuvoLIBGetValueEvent =
    std::function<void(TKuvoLIBFormulaParse& sender, const std::u16string& phrase,
                       const TValueDynArray& aParams, TValue& value, bool& handled)>;
using TKuvoLIBGetValueExtEvent =
    std::function<void(TKuvoLIBFormulaParse& sender, const std::u16string& phrase,
                       const TValueDynArray& aParams, TValueDynArray& value, bool& handled)>;

// Input separators of an evaluator; 0 means none.
struct TFormulaFormatSettings {
    char16_t DecimalSeparator = u'\u00AE';
    char16_t ThousandSeparator = u'\u00A0';
};

// Computes the value of a short formula: numbers, text literals, names answered by the
// caller's event, sqrt/sqr, brackets, arithmetic with implicit multiplication and the
// comparisons <, = and >. Failures leave a code, a Polish text and a 1-based position.
class TKuvoLIBFormulaParse {
public:
    TKuvoLIBFormulaParse();
    virtual ~TKuvoLIBFormulaParse() = default;

    void SetFormula(const std::u16string& formula);
    const std::u16string& Formula() const noexcept { return FFormula; }

    long double ResultValue();
    const TValueDynArray& Results();
    TKuvoLIBFormulaParseError ErrorCode();
    const std::u16string& ErrorText();
    int32_t ErrorPos() const noexcept { return FErrorPos; }

    virtual void Calculate();

    TFormulaFormatSettings& FormatSettings() noexcept { return FS; }
    void SetOnGetValue(TKuvoLIBGetValueEvent e) { FOnGetValue = std::move(e); }
    void SetOnGetValueExt(TKuvoLIBGetValueExtEvent e) { FOnGetValueExt = std::move(e); }

    // Records the error and aborts the running evaluation.
    [[noreturn]] void SetError(TKuvoLIBFormulaParseError code, const std::u16string& text,
                               int32_t position);

private:
    friend class FormulaLevel;

    void ensureCalculated();

    bool FCalculated = false;
    TKuvoLIBFormulaParseError FErrorCode = fpe_none;
    int32_t FErrorPos = 0;
    std::u16string FErrorText;
    std::u16string FFormula;
    TKuvoLIBGetValueEvent FOnGetValue;
    TFormulaFormatSettings FS;
    TKuvoLIBGetValueExtEvent FOnGetValueExt;
    TValueDynArray ResultValues;
};

// The message of an error code with its %s filled in.
std::u16string FormulaErrorMessage(TKuvoLIBFormulaParseError code, const std::u16string& arg = {},
                                   const std::u16string& arg2 = {});

// The evaluator shared by the whole program: "." as decimal separator, no thousands one.
TKuvoLIBFormulaParse& GetSharedFormulaParse();
// Evaluates a formula with the shared evaluator; 0 on any failure.
long double EvaluateFormula(const std::u16string& text, TKuvoLIBGetValueEvent event);

} // namespace vimo
