/*
 * Converts between calendar dates, day counts and date text. A TDateTime counts days from
 * 1899-12-30; EncodeDate and DecodeDate translate it through days since 1970. DateTextToDate cuts
 * the text into numbers, deals them out in the order the pattern names them, and leaves the final
 * check to EncodeDate. DateFormatInWords works on the pattern alone and turns it into a Polish
 * hint.
 */
#include "base/text/DateText.h"

#include "platform/PolishError.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace vimo {
namespace {

bool isLeap(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t daysInMonth(int32_t y, int32_t m) {
    static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round towards zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The fraction gives the days before a month counted from March: 0 for March, (153 + 2) / 5 =
    // 31 for April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

constexpr int64_t kUnixToDelphi = 25569; // 1970-01-01 as a day count from 1899-12-30

int32_t currentYear() {
    // The clock is read in UTC, so around New Year the result can differ from the local year.
    const auto now = std::chrono::system_clock::now();
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    return static_cast<int32_t>(ymd.year());
}

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - 32 : c;
}

struct NumericField {
    int64_t value = 0;
    int32_t digits = 0;
};

// Every character that is not a digit closes a field, even an empty one: "1..2" gives 1, an empty
// field and 2. A separator at the very end adds nothing more.
std::vector<NumericField> numericFields(std::u16string_view text) {
    std::vector<NumericField> fields;
    NumericField cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool digit = c >= u'0' && c <= u'9';
        if (digit) {
            // Stops growing at nine digits at most, so a long run of digits cannot overflow, yet
            // stays large enough to be refused later. The digit count goes on regardless.
            if (cur.value < 100000000)
                cur.value = cur.value * 10 + (c - u'0');
            ++cur.digits;
        }
        if (!digit || i + 1 == text.size()) {
            fields.push_back(cur);
            cur = {};
        }
    }
    return fields;
}

size_t findNoCase(const std::u16string& s, std::u16string_view what) {
    // Adding on the left avoids wrap-around when the searched text is longer than s.
    for (size_t i = 0; i + what.size() <= s.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < what.size() && same; ++k)
            same = upperAscii(s[i + k]) == upperAscii(what[k]);
        if (same)
            return i;
    }
    return std::u16string::npos;
}

bool replaceFirstNoCase(std::u16string& s, std::u16string_view what, std::u16string_view by) {
    const size_t p = findNoCase(s, what);
    if (p == std::u16string::npos)
        return false;
    s.replace(p, what.size(), by);
    return true;
}

} // namespace

TDateTime EncodeDate(int32_t year, int32_t month, int32_t day) {
    // The month has to be tested before daysInMonth is reached, since that function uses it as an
    // array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        throw PolishError(u"Nieprawidłowa data.");
    return static_cast<TDateTime>(daysFromCivil(year, month, day) + kUnixToDelphi);
}

void DecodeDate(TDateTime date, int32_t& year, int32_t& month, int32_t& day) {
    // Drops the time of day by rounding down, which also holds for dates before 1899-12-30.
    const int64_t z = static_cast<int64_t>(std::floor(date)) - kUnixToDelphi + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
    // era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: January and February go back to the following calendar year.
    year = static_cast<int32_t>(yoe + era * 400 + (month <= 2));
}

TDateTime DateTextToDate(std::u16string_view text, std::u16string_view pattern) {
    return DateTextToDate(text, pattern, currentYear());
}

// Here today is a year, not a date; passing it in makes the reading of short years independent of
// the clock.
TDateTime DateTextToDate(std::u16string_view text, std::u16string_view pattern, int32_t today) {
    // These defaults remain only for parts the pattern does not name. A day or month that is named
    // but missing from the text becomes 0, which EncodeDate refuses.
    int64_t day = 1;
    int64_t month = 1;
    int64_t year = 1900;
    const std::vector<NumericField> fields = numericFields(text);
    size_t nextField = 0;
    char16_t letter = 0;
    int32_t run = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = upperAscii(pattern[i]);
        const bool patternLetter = c == u'D' || c == u'M' || c == u'Y';
        const bool last = i + 1 == pattern.size();
        if (patternLetter) {
            letter = c;
            ++run;
            // The last letter must fall through, because no separator follows to close its field.
            if (!last)
                continue;
        }
        const NumericField f = nextField < fields.size() ? fields[nextField++] : NumericField{};
        if (letter == u'D') {
            day = f.value;
        } else if (letter == u'M') {
            month = f.value;
        } else if (letter == u'Y') {
            year = f.value;
            // Only a "yyyy" pattern completes a short year. With today 2024 the limit is 25, so
            // "25" means 2025 while "26" means 1926; under "yy" the number is taken literally.
            if (f.digits <= 2 && run == 4) {
                const int64_t century = int64_t{today} / 100 * 100;
                year = f.value <= today % 1000 + 1 ? century + f.value : century + f.value - 100;
            }
        }
        run = 0;
    }
    // Only the upper ends are tested here. EncodeDate catches zeros and days beyond the month's
    // length, such as 31 April.
    if (year > 9999 || month > 12 || day > 31)
        throw PolishError(u"Nieprawidłowa data.");
    return EncodeDate(static_cast<int32_t>(year), static_cast<int32_t>(month),
                      static_cast<int32_t>(day));
}

std::u16string DateFormatInWords(std::u16string_view pattern, std::u16string_view separator) {
    std::u16string s(pattern);
    // Everything but lower-case d, m and y becomes the separator's first character, so
    // "dd-mm-yyyy" with "." ends as "dzień.miesiąc.rok".
    if (!separator.empty())
        for (char16_t& c : s)
            if (c != u'd' && c != u'm' && c != u'y')
                c = separator[0];
    // The order day, month, year matters: "dzień" contains no m or y and "miesiąc" no y, so later
    // searches cannot hit a word already put in.
    if (s.find(u"dd") != std::u16string::npos)
        replaceFirstNoCase(s, u"dd", u"dzień");
    else
        replaceFirstNoCase(s, u"d", u"dzień");
    if (s.find(u"mm") != std::u16string::npos)
        replaceFirstNoCase(s, u"mm", u"miesiąc");
    else
        replaceFirstNoCase(s, u"m", u"miesiąc");
    // The longest form is tried first; otherwise "yyyy" would end up as "rokyy".
    if (!replaceFirstNoCase(s, u"yyyy", u"rok") && !replaceFirstNoCase(s, u"yy", u"rok"))
        replaceFirstNoCase(s, u"y", u"rok");
    return s;
}

} // namespace vimo
