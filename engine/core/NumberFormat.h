#pragma once

// The number and date format of the engine (the "process's number format" of the rules and
// the engine's own date format that the host sets), with the conversions between numbers,
// dates and their texts that fields, sum lists and saved trees use.

#include "engine/core/Amount.h"

#include <optional>
#include <string>
#include <string_view>

namespace vimo {

// Days since 1899-12-30, the fractional part being the time of day.
using TDateTime = double;

struct TFormatSettings {
    char16_t DecimalSeparator = u',';
    char16_t ThousandSeparator = u'\u00A0';
    // The engine's date format; empty until the host sets it (SetDateFormatSettings).
    char16_t DateSeparator = 0;
    std::u16string ShortDateFormat;
    std::u16string CurrencyString = u"zł";
};

// The engine's one format object; one thread uses the engine at a time.
TFormatSettings& EngineFormatSettings() noexcept;

// Number text -> floating-point, with the engine's decimal separator: optional spaces, sign,
// digits with one decimal separator, optional exponent. No thousands separators.
std::optional<Extended> TextToFloat(std::u16string_view text);
std::optional<Extended> TextToFloat(std::u16string_view text, char16_t decimalSeparator);
// Whole-number text (optional sign, decimal digits) that fits 32 bits.
std::optional<int32_t> TextToInt(std::u16string_view text);
// Text -> Amount: TextToFloat then the nearest four-decimal value; nothing when the text is not
// a number or the amount does not fit.
std::optional<Amount> TextToAmount(std::u16string_view text);
// Like TextToAmount, but accepts the decimal point too: saved files may come from a process
// with another separator.
std::optional<Amount> TextToAmountLenient(std::u16string_view text);
std::optional<Extended> TextToFloatLenient(std::u16string_view text);
// "true"/"false" in any letter case, or a number (0 meaning false).
std::optional<bool> TextToBool(std::u16string_view text);
std::u16string BoolToText(bool value);

// Shortest text of the value with at most maxDecimals decimals, trailing zeros dropped
// ("0.####" style), with the engine's decimal separator.
std::u16string FloatToTextDecimals(Extended value, int maxDecimals);
// As FloatToTextDecimals but keeps at least minDecimals decimals ("0.00##").
std::u16string FloatToTextMinMax(Extended value, int minDecimals, int maxDecimals);
std::u16string IntToText(int64_t value);

// Calendar dates. EncodeDate answers 0 for a date that does not exist. The desktop library has
// a Delphi-style EncodeDate of its own that throws instead; the inline namespace keeps the two
// apart where one program links both.
inline namespace engine_dates {
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
} // namespace engine_dates
// The date in the engine's short date format (ISO "yyyy-MM-dd" while none is set).
std::u16string DateToText(TDateTime date);
// A date in the form "yyyy-MM-dd", or in the engine's short date format.
std::optional<TDateTime> TextToDate(std::u16string_view text);

} // namespace vimo
