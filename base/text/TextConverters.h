#pragma once

#include "base/text/DateText.h"

#include <cstdint>
#include <string>

namespace vimo {

// A number read from a text, cached until the text changes. FErr: 0 after a good reading,
// 1 after a text that is not a number (the value is then 0).
class TFormula {
public:
    void SetFormula(const std::u16string& text);
    const std::u16string& Formula() const noexcept { return FFormula; }
    long double ResultValue();
    int32_t FErr = 0;

private:
    std::u16string FFormula;
    long double FResultValue = 0;
    bool FComputed = false;
};

// A date read from a text after FDateFormat, cached until the text changes; FErr as above.
class TDateAnalyze {
public:
    std::u16string FDateFormat;
    std::u16string FDateSeparator;
    int32_t FErr = 0;

    void SetDateText(const std::u16string& text);
    const std::u16string& DateText() const noexcept { return FDateText; }
    TDateTime ResultValue();

private:
    std::u16string FDateText;
    TDateTime FResultValue = 0;
    bool FComputed = false;
};

// Locale-independent decimal conversion: optional sign, "." as decimal separator, optional
// exponent, nothing else. False for any other text.
bool TryPlainTextToFloat(std::u16string_view text, long double& value);

} // namespace vimo
