#pragma once

// Plain routines of the older utility unit: format settings, variant arrays, long file names
// and system error texts.

#include "base/containers/VariantList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Number, currency, date and time settings of the process.
struct TProcessFormatSettings {
    char16_t DecimalSeparator = u',';
    char16_t ThousandSeparator = u'\u00A0';
    std::u16string CurrencyString = u"zł";
    uint8_t CurrencyFormat = 3;
    uint8_t NegCurrFormat = 8;
    uint8_t CurrencyDecimals = 2;
    char16_t DateSeparator = u'-';
    char16_t TimeSeparator = u':';
    std::u16string ShortDateFormat = u"dd-MM-yyyy";
    std::u16string LongDateFormat = u"d MMMM yyyy";
    std::u16string ShortTimeFormat = u"hh:mm";
    std::u16string LongTimeFormat = u"hh:mm:ss";
    std::u16string TimeAMString, TimePMString;
    std::array<std::u16string, 12> ShortMonthNames;
    std::array<std::u16string, 12> LongMonthNames;
    std::array<std::u16string, 7> ShortDayNames; // Sunday first
    std::array<std::u16string, 7> LongDayNames;
    int32_t TwoDigitYearCenturyWindow = 95;
};

// The process's current settings (Polish by default); the program may change them at start.
TProcessFormatSettings& ProcessFormatSettings();
void GetDefaultFormatSettings(TProcessFormatSettings& settings);

// Appends a copy of the value.
void AddVariant(const zoq::TVariant& value, std::vector<zoq::TVariant>& values);

// The name of the path's last element as the file system has it (the file systems of this
// platform keep no short names); empty when the path does not exist.
std::u16string GetLongName(std::u16string_view path);
// The path with every existing element spelled as the file system has it; elements that do
// not exist are kept as written.
std::u16string ExpandLongFileName(std::u16string_view path);

// The system's text for an error number; empty for an unknown number.
std::u16string SysErrorText(int32_t code);

} // namespace vimo
