/*
 * Converts integers, floating numbers, amounts, logical values and dates to text and back. Decimal
 * numbers go through the dec helpers, while integers and dates are taken apart here. Separators
 * and the short date format come from one shared settings object, read at each call, so a change
 * to it affects the next conversion. Text that cannot be read gives an empty optional rather than
 * an exception. Dates are day numbers, and both directions pass through a pair of calendar helpers
 * that count from 1970-01-01.
 */
#include "engine/core/NumberFormat.h"

#include "engine/core/DecimalText.h"

#include <cmath>
#include <limits>
#include <vector>

namespace vimo {

TFormatSettings& EngineFormatSettings() noexcept {
    // The object is built on the first call, so it can be used even while other static objects are
    // being set up.
    static TFormatSettings settings;
    return settings;
}

std::optional<Extended> TextToFloat(std::u16string_view text, char16_t decimalSeparator) {
    auto d = dec::parse(text, decimalSeparator);
    if (!d)
        return std::nullopt;
    Extended v = dec::toExtended(*d);
    // A number too large for the type is refused instead of being passed on as infinity.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<Extended> TextToFloat(std::u16string_view text) {
    return TextToFloat(text, EngineFormatSettings().DecimalSeparator);
}

std::optional<Extended> TextToFloatLenient(std::u16string_view text) {
    if (auto v = TextToFloat(text))
        return v;
    // The set separator has priority and the other one is tried only after a failure. With a comma
    // set, "1.5" is read on this second attempt.
    return TextToFloat(text, EngineFormatSettings().DecimalSeparator == u'.' ? u',' : u'.');
}

std::optional<int32_t> TextToInt(std::u16string_view text) {
    size_t i = 0, n = text.size();
    // Spaces are skipped only in front; one at the end fails as a non-digit.
    while (i < n && text[i] == u' ')
        ++i;
    bool neg = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        neg = text[i] == u'-';
        ++i;
    }
    if (i >= n)
        return std::nullopt;
    int64_t v = 0;
    for (; i < n; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        v = v * 10 + (text[i] - u'0');
        // Stopping here keeps the 64-bit sum from overflowing however long the text is. 2147483648
        // itself must pass, since with a minus it is the smallest valid number; without one the
        // range test below refuses it.
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (neg)
        v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

namespace {
std::optional<Amount> amountOf(std::optional<dec::Decimal> d) {
    if (!d)
        return std::nullopt;
    // Amounts hold four decimals and ties go to the even neighbour: 0.00005 becomes 0 and 0.00015
    // becomes 0.0002.
    auto raw = dec::toScaled(*d, 4, dec::Mode::HalfEven);
    if (!raw)
        return std::nullopt;
    return Amount::fromRaw(*raw);
}
} // namespace

std::optional<Amount> TextToAmount(std::u16string_view text) {
    return amountOf(dec::parse(text, EngineFormatSettings().DecimalSeparator));
}

std::optional<Amount> TextToAmountLenient(std::u16string_view text) {
    if (auto a = TextToAmount(text))
        return a;
    return amountOf(
        dec::parse(text, EngineFormatSettings().DecimalSeparator == u'.' ? u',' : u'.'));
}

std::optional<bool> TextToBool(std::u16string_view text) {
    std::u16string lower;
    for (char16_t c : text)
        lower.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
    if (lower == u"true")
        return true;
    if (lower == u"false")
        return false;
    // Numbers count as true unless zero. Text that is no 32-bit integer gets a second chance as a
    // float, so "0.5" is true when the separator is a dot.
    if (auto i = TextToInt(text))
        return *i != 0;
    if (auto f = TextToFloat(text))
        return *f != 0;
    return std::nullopt;
}

std::u16string BoolToText(bool value) {
    return value ? u"true" : u"false";
}

std::u16string FloatToTextDecimals(Extended value, int maxDecimals) {
    return dec::toFixed(dec::fromExtended(value, 15), 0, maxDecimals,
                        EngineFormatSettings().DecimalSeparator);
}

std::u16string FloatToTextMinMax(Extended value, int minDecimals, int maxDecimals) {
    return dec::toFixed(dec::fromExtended(value, 15), minDecimals, maxDecimals,
                        EngineFormatSettings().DecimalSeparator);
}

std::u16string IntToText(int64_t value) {
    std::string s = std::to_string(value);
    // Digits and the minus sign are ASCII, so widening each byte is enough.
    return std::u16string(s.begin(), s.end());
}

// ---- dates ----

namespace {
constexpr int64_t kUnixEpochDay = 25569; // 1970-01-01 as a day number

int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before a month counted from March: 0 for March, 155 / 5 = 31 for
    // April, 308 / 5 = 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A cycle of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 2000-03-01 the cycle is 5 and the day in it 0, giving 730485 - 719468 = 11017.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // The shift makes the division round down for negative days too.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460, a 29 February, gives 1459 / 365 =
    // 3 and so stays in year 3 instead of opening year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::vector<std::u16string_view> splitBy(std::u16string_view s, char16_t sep) {
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        // Empty parts are kept, so "1--2" gives three and smallNumber then refuses the middle one.
        // The views point into the caller's text.
        parts.push_back(
            s.substr(start, p == std::u16string_view::npos ? s.size() - start : p - start));
        if (p == std::u16string_view::npos)
            break;
        start = p + 1;
    }
    return parts;
}

std::optional<int> smallNumber(std::u16string_view s) {
    // Four digits at most also rule out overflow. Signs and spaces are refused.
    if (s.empty() || s.size() > 4)
        return std::nullopt;
    int v = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return v;
}

void appendNumber(std::u16string& out, int v, int width) {
    std::u16string s = IntToText(v);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), u'0');
    out += s;
}
} // namespace

inline namespace engine_dates {

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // On failure out is left untouched; EncodeDate relies on this to return 0 for an impossible
    // date.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    int maxDay = dim[month - 1] + (month == 2 && leap(year) ? 1 : 0);
    if (day > maxDay)
        return false;
    out = static_cast<TDateTime>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kUnixEpochDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime d = 0;
    TryEncodeDate(year, month, day, d);
    return d;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
    // Rounding down drops the time of day correctly before day 0 as well: -0.25 belongs to day -1,
    // while a plain cast would give 0.
    civilFromDays(static_cast<int64_t>(std::floor(date)) - kUnixEpochDay, year, month, day);
}

} // namespace engine_dates

std::u16string DateToText(TDateTime date) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    const TFormatSettings& fs = EngineFormatSettings();
    std::u16string fmt = fs.ShortDateFormat.empty() ? u"yyyy-MM-dd" : fs.ShortDateFormat;
    std::u16string out;
    for (size_t i = 0; i < fmt.size();) {
        char16_t c = fmt[i];
        char16_t lc = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
        size_t run = 1;
        // Equal letters form one run whatever their case, and its length picks the width: 5 March
        // 2024 under "d.MM.yy" becomes "5.03.24".
        while (i + run < fmt.size()) {
            char16_t n = fmt[i + run];
            char16_t ln = (n >= u'A' && n <= u'Z') ? static_cast<char16_t>(n + 32) : n;
            if (ln != lc)
                break;
            ++run;
        }
        if (lc == u'd')
            appendNumber(out, d, run >= 2 ? 2 : 1);
        else if (lc == u'm')
            appendNumber(out, m, run >= 2 ? 2 : 1);
        else if (lc == u'y')
            appendNumber(out, run <= 2 ? y % 100 : y, run <= 2 ? 2 : 4);
        else if (c == u'/')
            out.append(run, fs.DateSeparator ? fs.DateSeparator : u'-');
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

std::optional<TDateTime> TextToDate(std::u16string_view text) {
    TDateTime out = 0;
    // "yyyy-MM-dd" is accepted whatever the engine's format.
    auto iso = splitBy(text, u'-');
    // The four-digit first part keeps "05-03-2024" out of this branch. A text of this shape that
    // is no real date still goes on to the set format.
    if (iso.size() == 3 && iso[0].size() == 4) {
        auto y = smallNumber(iso[0]), m = smallNumber(iso[1]), d = smallNumber(iso[2]);
        if (y && m && d && TryEncodeDate(*y, *m, *d, out))
            return out;
    }
    const TFormatSettings& fs = EngineFormatSettings();
    if (fs.ShortDateFormat.empty() || fs.DateSeparator == 0)
        return std::nullopt;
    // Order of day, month and year as the short date format has them.
    std::u16string order;
    for (char16_t c : fs.ShortDateFormat) {
        char16_t lc = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
        // Only the first appearance of each letter counts, so "dd.MM.yyyy" gives "dmy".
        if ((lc == u'd' || lc == u'm' || lc == u'y') && order.find(lc) == std::u16string::npos)
            order.push_back(lc);
    }
    if (order.size() != 3)
        return std::nullopt;
    auto parts = splitBy(text, fs.DateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    int y = 0, m = 0, d = 0;
    for (size_t i = 0; i < 3; ++i) {
        auto v = smallNumber(parts[i]);
        if (!v)
            return std::nullopt;
        if (order[i] == u'd')
            d = *v;
        else if (order[i] == u'm')
            m = *v;
        else {
            // The length of the text decides, not the number: "49" becomes 2049 and "50" becomes
            // 1950, while "0049" stays year 49.
            y = *v;
            if (parts[i].size() <= 2)
                y += y < 50 ? 2000 : 1900;
        }
    }
    if (!TryEncodeDate(y, m, d, out))
        return std::nullopt;
    return out;
}

} // namespace vimo
