// Number, date and bit texts of a field, with the separators of its layout element, else of
// its document, else the Polish defaults; nothing here reads the process locale.

#include "base/text/DateText.h"
#include "base/text/NumberFormat.h"
#include "base/text/Rounding.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "platform/AmountRange.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

namespace vimo::formdoc {

namespace {

constexpr char16_t kDefaultDecSep = u',';
constexpr char16_t kDefaultThSep = u' ';
constexpr int64_t kMaxAmountUnits = 922337203685477LL; // whole units that fit in 1/10,000

struct Separators {
    char16_t dec = kDefaultDecSep;
    char16_t th = kDefaultThSep;
    uint8_t currFormat = 3;
    uint8_t negCurrFormat = 8;
};

Separators separatorsOf(const TFormulField& f) {
    Separators s;
    if (f.Source) {
        s.dec = f.Source->DecSeparator;
        s.th = f.Source->ThSeparator;
        s.currFormat = f.Source->CurrFormat;
        s.negCurrFormat = f.Source->NegCurrFormat;
    } else if (f.FormulData) {
        s.dec = f.FormulData->DefDecSeparator;
        s.th = f.FormulData->DefThSeparator;
        s.currFormat = static_cast<uint8_t>(f.FormulData->DefCurrformat);
        s.negCurrFormat = static_cast<uint8_t>(f.FormulData->DefNegCurrformat);
    }
    if (s.dec == 0)
        s.dec = kDefaultDecSep;
    return s;
}

int32_t currentYear() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_year + 1900;
}

// Two-digit years fall within the 100 years that end 4 years after the current year.
int32_t windowYear(int32_t yy) {
    const int32_t first = currentYear() - 95;
    int32_t year = first / 100 * 100 + yy;
    if (year < first)
        year += 100;
    return year;
}

bool isDigits(std::u16string_view s) {
    if (s.empty() || s.size() > 9)
        return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int32_t digitsValue(std::u16string_view s) {
    int32_t v = 0;
    for (char16_t c : s)
        v = v * 10 + (c - u'0');
    return v;
}

// Order of day, month and year in a format ("dd-mm-yyyy" -> "DMY").
std::u16string dateOrder(std::u16string_view format) {
    std::u16string order;
    for (char16_t c : format) {
        const char16_t u = toUpperPl(c);
        if ((u == u'D' || u == u'M' || u == u'Y') && order.find(u) == std::u16string::npos)
            order += u;
    }
    return order;
}

bool encode(int32_t y, int32_t m, int32_t d, TDateTime& out) {
    try {
        out = EncodeDate(y, m, d);
        return true;
    } catch (const PolishError&) {
        return false;
    }
}

bool readWithFormat(std::u16string_view text, std::u16string_view format, char16_t sep,
                    TDateTime& out) {
    std::vector<std::u16string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::u16string_view::npos ? at : at - from));
        if (at == std::u16string_view::npos)
            break;
        from = at + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (auto p : parts)
        if (!isDigits(p))
            return false;
    std::u16string order = dateOrder(format);
    if (order.size() != 3)
        order = u"DMY";
    int32_t d = 0, m = 0, y = currentYear();
    size_t k = 0;
    for (char16_t c : order) {
        if (c == u'Y' && parts.size() == 2)
            continue;
        if (k >= parts.size())
            break;
        const auto p = parts[k++];
        // A day or month of more than two digits ("012") is no day or month a date is written
        // with: its digits would be read as another.
        if (c != u'Y' && p.size() > 2)
            return false;
        const int32_t v = digitsValue(p);
        if (c == u'D')
            d = v;
        else if (c == u'M')
            m = v;
        else
            y = p.size() <= 2 ? windowYear(v) : v;
    }
    return encode(y, m, d, out);
}

// Digits typed into the cells of a date without separators ("15031985" or "150385"): two
// digits for the day and the month and four or two for the year, in the order of the format.
bool readDateDigitRun(std::u16string_view text, std::u16string_view format, TDateTime& out) {
    if ((text.size() != 8 && text.size() != 6) || !isDigits(text))
        return false;
    std::u16string order = dateOrder(format);
    if (order.size() != 3)
        order = u"DMY";
    const size_t yearDigits = text.size() - 4;
    int32_t d = 0, m = 0, y = 0;
    size_t at = 0;
    for (char16_t c : order) {
        const size_t n = c == u'Y' ? yearDigits : 2;
        const int32_t v = digitsValue(text.substr(at, n));
        at += n;
        if (c == u'D')
            d = v;
        else if (c == u'M')
            m = v;
        else
            y = yearDigits == 2 ? windowYear(v) : v;
    }
    return encode(y, m, d, out);
}

// Besides its digits a date holds only separators between day, month and year: the field's
// own and those a person types ("1.2.2016", "1/2/2016", "1 2 2016"). Any other character
// ("2)0161", "1.2.2016r") makes the text no date, never a separator.
bool dateCharacters(std::u16string_view text, char16_t own) {
    return std::all_of(text.begin(), text.end(), [own](char16_t c) {
        return (c >= u'0' && c <= u'9') || c == own || c == u'-' || c == u'.' || c == u'/' ||
               c == u' ';
    });
}

// A day number stands for a date only within the calendar the program can show.
bool dayNumberIsDate(int32_t days) {
    TDateTime first = 0, last = 0;
    return encode(1, 1, 1, first) && encode(9999, 12, 31, last) && days >= first && days <= last;
}

std::u16string twoDigits(int32_t v) {
    std::u16string s = IntToText(v);
    if (s.size() < 2)
        s.insert(0, 2 - s.size(), u'0');
    return s;
}

std::u16string formatDate(TDateTime d, std::u16string_view format) {
    if (!std::isfinite(d) || d < -693593 || d > 2958466)
        return {};
    int32_t y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    std::u16string out;
    for (size_t i = 0; i < format.size();) {
        const char16_t u = toUpperPl(format[i]);
        size_t run = 1;
        while (i + run < format.size() && toUpperPl(format[i + run]) == u)
            ++run;
        if (u == u'D') {
            out += run >= 2 ? twoDigits(day) : IntToText(day);
        } else if (u == u'M') {
            out += run >= 2 ? twoDigits(m) : IntToText(m);
        } else if (u == u'Y') {
            if (run <= 2) {
                out += twoDigits(y % 100);
            } else {
                std::u16string s = IntToText(y);
                if (s.size() < 4)
                    s.insert(0, 4 - s.size(), u'0');
                out += s;
            }
        } else {
            out.append(format.substr(i, run));
        }
        i += run;
    }
    return out;
}

// Plain digits with a decimal part; grouping of the whole part with th when not 0.
std::u16string groupDigits(std::u16string_view digits, char16_t th) {
    if (!th)
        return std::u16string(digits);
    std::u16string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += th;
        out += digits[i];
    }
    return out;
}

std::u16string withoutTrailingSpaces(std::u16string s) {
    while (!s.empty() && s.back() == u' ')
        s.pop_back();
    return s;
}

} // namespace

char16_t TFormulField::DecSeparator() const {
    return separatorsOf(*this).dec;
}
char16_t TFormulField::ThSeparator() const {
    return separatorsOf(*this).th;
}

std::u16string TFormulField::numberText(std::u16string_view value, bool sysValues, bool amount,
                                        bool whole, char16_t& decSep) const {
    Separators s = separatorsOf(*this);
    if (sysValues) {
        s.dec = u'.';
        s.th = 0;
    }
    if ((amount || whole) && s.th == s.dec)
        s.th = 0;
    decSep = s.dec;
    std::u16string t;
    for (char16_t c : value)
        if (c != u' ' && c != u'\u00A0' && !(s.th && s.th != u' ' && c == s.th))
            t += c;
    const auto isPoint = [](char16_t c) { return c == u',' || c == u'.'; };
    const size_t dec = Decimal;
    size_t replaced = std::u16string::npos;
    if (dec > 0 && t.size() > dec) {
        const size_t at = t.size() - dec - 1;
        if (isPoint(t[at]) && !isPoint(s.th ? s.th : u' ')) {
            t[at] = s.dec;
            replaced = at;
        }
    } else if (amount && t.size() >= 3 && isPoint(t[t.size() - 3])) {
        t[t.size() - 3] = s.dec;
        replaced = t.size() - 3;
    }
    // A whole number shown with places ("12,00") is its whole part when what follows the
    // separator is digits: its digits below the units are judged by the field's places. Any
    // other text after it ("12,9}") leaves no number, as in an amount.
    if (whole && replaced != std::u16string::npos) {
        const std::u16string_view places = std::u16string_view(t).substr(replaced + 1);
        int32_t v = 0;
        if (std::all_of(places.begin(), places.end(),
                        [](char16_t c) { return c >= u'0' && c <= u'9'; }) &&
            TryTextToInt(std::u16string_view(t).substr(0, replaced), v))
            t.resize(replaced);
    }
    return t;
}

int64_t TFormulField::TextToCurrency(std::u16string_view value, bool sysValues) {
    if (value.empty()) {
        SetError(fe_none);
        return 0;
    }
    char16_t dec = 0;
    const std::u16string t = numberText(value, sysValues, true, false, dec);
    // [sign] digits [dec digits], rounded to 4 decimals.
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        neg = t[i++] == u'-';
    int64_t whole = 0;
    int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool any = false;
    bool ok = true;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        any = true;
        whole = whole * 10 + (t[i] - u'0');
        if (whole > kMaxAmountUnits) {
            ok = false;
            break;
        }
    }
    if (ok && i < t.size() && t[i] == dec) {
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            any = true;
            if (fracDigits < 4) {
                frac = frac * 10 + (t[i] - u'0');
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = t[i] >= u'5';
                ++fracDigits;
            }
        }
    }
    if (!ok || !any || i != t.size()) {
        setConversionError(fe_TextNotValid);
        return 0;
    }
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    int64_t units = whole * 10000 + frac + (roundUp ? 1 : 0);
    SetError(fe_none);
    return neg ? -units : units;
}

long double TFormulField::TextToFloat(std::u16string_view value, bool sysValues) {
    if (value.empty()) {
        SetError(fe_none);
        return 0;
    }
    char16_t dec = 0;
    const std::u16string t = numberText(value, sysValues, false, false, dec);
    std::string ascii;
    bool ok = !t.empty();
    for (char16_t c : t) {
        if (c >= u'0' && c <= u'9')
            ascii += static_cast<char>(c);
        else if (c == dec)
            ascii += '.';
        else if (c == u'-' || c == u'+' || c == u'e' || c == u'E')
            ascii += static_cast<char>(c);
        else
            ok = false;
    }
    long double x = 0;
    if (ok) {
        const char* b = ascii.data();
        if (!ascii.empty() && ascii[0] == '+')
            ++b;
        const auto r = std::from_chars(b, ascii.data() + ascii.size(), x);
        ok = r.ec == std::errc() && r.ptr == ascii.data() + ascii.size() && std::isfinite(x);
    }
    if (!ok) {
        setConversionError(fe_TextNotValid);
        return 0;
    }
    SetError(fe_none);
    return x;
}

int32_t TFormulField::TextToNumber(std::u16string_view value) {
    if (value.empty()) {
        SetError(fe_none);
        return 0;
    }
    char16_t dec = 0;
    const std::u16string t = numberText(value, false, false, true, dec);
    int32_t v = 0;
    if (!TryTextToInt(t, v)) {
        setConversionError(fe_TextNotValid);
        return 0;
    }
    SetError(fe_none);
    return v;
}

char16_t TFormulField::dateSeparator() const {
    if (Source && Source->DateSeparator)
        return Source->DateSeparator;
    if (FormulData && FormulData->DefDateSeparator)
        return FormulData->DefDateSeparator;
    return u'-';
}

TDateTime TFormulField::readDate(std::u16string text, std::u16string format, char16_t sep,
                                 bool& ok) const {
    TDateTime d = 0;
    ok = readWithFormat(text, format, sep, d);
    return d;
}

namespace {

// Why a number given for a date is none, in the words a system value of it is refused with: a
// date's digits year first ("20160301") or a fraction of a day ("42430.5"). A window opening
// such a refused value reads its text again by the display form. Empty for any other text (a
// run of digits that is no date keeps the common words).
std::u16string numberThatIsNoDay(std::u16string_view text) {
    long double days = 0;
    if (!ReadPlainNumber(text, days, true))
        return {};
    TDateTime meant = 0;
    const bool yearFirst = text.size() == 8 && isDigits(text) &&
                           encode(digitsValue(text.substr(0, 4)), digitsValue(text.substr(4, 2)),
                                  digitsValue(text.substr(6, 2)), meant);
    if (!yearFirst && days == std::floor(days))
        return {};
    const std::u16string why = TFormulField::SystemDateRefusal(text, days);
    return why.empty() ? why : u16("Wprowadzona data nie jest prawidłowa. ") + why;
}

} // namespace

TDateTime TFormulField::TextToDate(std::u16string_view value) {
    if (value.empty()) {
        SetError(fe_none);
        return 0;
    }
    std::u16string format = DateFormatVisible;
    if (!Source && FormulData && !FormulData->DefDateFormat.empty())
        format = FormulData->DefDateFormat;
    const char16_t sep = dateSeparator();
    if (!dateCharacters(value, sep)) {
        setConversionError(fe_DateNotValid);
        return 0;
    }
    std::u16string text(value);
    int replacedCount = 0;
    for (char16_t& c : text)
        if (c < u'0' || c > u'9') {
            c = sep;
            ++replacedCount;
        }
    const std::u16string upper = UpperText(format);
    if (replacedCount == 1 && upper.find(u"YY") != std::u16string::npos) {
        text = u"01" + std::u16string(1, sep) + text;
        if (upper.find(u"DD") == std::u16string::npos)
            format = u"dd-" + format;
        else if (upper.find(u"MM") == std::u16string::npos)
            format = u"MM-" + format;
    }
    bool ok = false;
    TDateTime d = 0;
    if (text.size() != 4)
        d = readDate(text, format, sep, ok);
    if (!ok) {
        const std::u16string up = UpperText(format);
        const bool yearOnly = up == u"YYYY" || up == u"YY";
        if (isDigits(text) && (yearOnly || up == u"MM" || up == u"DD")) {
            const int32_t v = digitsValue(text);
            if (yearOnly)
                ok = encode(text.size() <= 2 ? windowYear(v) : v, 1, 1, d);
            else if (up == u"MM")
                ok = encode(1, v, 1, d);
            else
                ok = encode(1, 1, v, d);
        }
        if (!ok && yearOnly && !DateFormat.empty())
            d = readDate(text, DateFormat, sep, ok);
        if (!ok) {
            std::u16string shortFormat = format;
            const size_t at = UpperText(shortFormat).find(u"YYYY");
            if (at != std::u16string::npos) {
                shortFormat.replace(at, 4, u"yy");
                d = readDate(text, shortFormat, sep, ok);
            }
        }
        if (!ok) {
            ok = readDateDigitRun(text, format, d);
            // Eight digits that are a date year first too name no one day ("20071125": 20-07-1125
            // or 25-11-2007): refused with the date they name year first, as a system value of
            // such digits is.
            TDateTime yearFirst = 0;
            if (ok && text.size() == 8 &&
                encode(digitsValue(text.substr(0, 4)), digitsValue(text.substr(4, 2)),
                       digitsValue(text.substr(6, 2)), yearFirst) &&
                yearFirst != d) {
                setConversionError(fe_DateNotValid, numberThatIsNoDay(value));
                return 0;
            }
        }
        if (!ok && isDigits(text) && dayNumberIsDate(digitsValue(text))) {
            d = digitsValue(text);
            ok = true;
        }
    }
    if (!ok) {
        setConversionError(fe_DateNotValid, numberThatIsNoDay(value));
        return 0;
    }
    SetError(fe_none);
    return d;
}

std::u16string TFormulField::DateToText(TDateTime d) const {
    return formatDate(d, DateFormatVisible);
}

TBits TFormulField::TextToBits(std::u16string_view value) {
    SetError(fe_none);
    TBits bits;
    if (SameText(value, u"TRUE")) {
        bits.set(1);
        return bits;
    }
    if (SameText(value, u"FALSE"))
        return bits;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == u'1') {
            if (i <= 255)
                bits.set(i);
        } else if (value[i] != u'0') {
            setConversionError(fe_TextNotValid);
            break;
        }
    }
    return bits;
}

TBits TFormulField::TextToBitsFrom0(std::u16string_view value) {
    SetError(fe_none);
    TBits bits;
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == u'1') {
            if (i - 1 <= 255)
                bits.set(i - 1);
        } else if (value[i] != u'0') {
            setConversionError(fe_TextNotValid);
            break;
        }
    }
    return bits;
}

std::u16string TFormulField::BitsToText(const TBits& bits) {
    int last = -1;
    for (int i = 255; i >= 0; --i)
        if (bits.test(static_cast<size_t>(i))) {
            last = i;
            break;
        }
    std::u16string out;
    for (int i = 0; i <= last; ++i)
        out += bits.test(static_cast<size_t>(i)) ? u'1' : u'0';
    return out;
}

std::u16string TFormulField::FloatToText(long double x) const {
    Separators s = separatorsOf(*this);
    if (s.th == s.dec)
        s.th = u' ';
    const uint8_t decimals = Source ? Source->Decimal : Decimal;
    char buf[128];
    // A figure whose digits do not fit ("1e4000" in a decimal field) is shown with its exponent,
    // never as what the buffer held.
    const bool fits =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 13).ec == std::errc();
    if (!fits) {
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
        std::u16string t(buf, r.ptr);
        for (char16_t& c : t)
            if (c == u'.')
                c = s.dec;
        return t;
    }
    if (Decimal == 10 || decimals == 10) {
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 13);
        std::u16string t(buf, r.ptr);
        if (t.find(u'.') != std::u16string::npos) {
            while (!t.empty() && t.back() == u'0')
                t.pop_back();
            if (!t.empty() && t.back() == u'.')
                t.pop_back();
        }
        for (char16_t& c : t)
            if (c == u'.')
                c = s.dec;
        if (t == u"-0")
            t = u"0";
        return t;
    }
    const int dec = std::min<int>(Decimal, 10);
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, dec);
    const std::u16string plain(buf, r.ptr);
    const size_t point = plain.find(u'.');
    std::u16string body = groupDigits(plain.substr(0, point), s.th);
    if (point != std::u16string::npos)
        body += s.dec + plain.substr(point + 1);
    bool negative = x < 0;
    if (negative) {
        bool allZero = true;
        for (char16_t c : plain)
            if (c >= u'1' && c <= u'9')
                allZero = false;
        negative = !allZero;
    }
    if (!negative) {
        // Positive currency forms with an empty currency symbol.
        return withoutTrailingSpaces(s.currFormat == 2 ? u" " + body : body);
    }
    switch (s.negCurrFormat) {
    case 0:
    case 4:
    case 14:
    case 15:
        return withoutTrailingSpaces(u"(" + body + u")");
    case 3:
    case 6:
    case 7:
    case 10:
    case 11:
    case 13:
        return withoutTrailingSpaces(body + u"-");
    case 9:
        return withoutTrailingSpaces(u"- " + body);
    default:
        return withoutTrailingSpaces(u"-" + body);
    }
}

std::u16string TFormulField::NumberToText(int64_t n) const {
    char16_t th = u' ';
    if (Source) {
        th = Source->ThSeparator ? Source->ThSeparator : u' ';
    } else if (FormulData) {
        th = FormulData->DefThSeparator;
        if (th == FormulData->DefDecSeparator)
            th = u' ';
    }
    const std::u16string digits = IntToText(n < 0 ? -n : n);
    return withoutTrailingSpaces((n < 0 ? u"-" : u"") + groupDigits(digits, th));
}

namespace {

int32_t roundingPosition(uint8_t decimals, double step) {
    return GetDigitExponent(decimals, step);
}

} // namespace

bool TFormulField::keptPlace(int32_t& place) const {
    switch (DataType) {
    case dt_Number:
        place = 0;
        return true;
    case dt_Currency: {
        // An amount keeps four decimals of its own whatever its rounding.
        const int32_t n = Decimal == 10 ? -4 : roundingPosition(Decimal, FloatRound);
        place = n > 9 ? -4 : std::max(n, -4);
        return true;
    }
    case dt_Percent:
    case dt_Float: {
        // Free decimals are kept to the ten places of their system form.
        if (Decimal == 10) {
            place = -10;
            return true;
        }
        place = roundingPosition(Decimal, FloatRound);
        return place <= 9 && place >= -18;
    }
    default:
        return false;
    }
}

bool TFormulField::KeepsMorePlacesThan(double step) const {
    int32_t place = 0;
    if (DataType != dt_Currency || !keptPlace(place))
        return false;
    const int32_t n = roundingPosition(Decimal, step);
    return n <= 9 && n > place;
}

std::u16string TFormulField::PrecisionText() const {
    int32_t place = 0;
    if (!keptPlace(place))
        return {};
    if (DataType == dt_Number || (DataType != dt_Currency && place == 0))
        return u16("W tym polu podaje się liczbę całkowitą.");
    if (DataType == dt_Currency) {
        if (place == 0)
            return u16("W tym polu kwotę podaje się w pełnych złotych.");
        if (place == -2)
            return u16("W tym polu kwotę podaje się z dokładnością do grosza.");
        if (place == -1)
            return u16("W tym polu kwotę podaje się z dokładnością do 10 groszy.");
        int64_t step = 1;
        for (int32_t k = -4; k < place; ++k)
            step *= 10;
        return u16("W tym polu kwotę podaje się z dokładnością do ") +
               AmountText(step, DecSeparator()) + u16(" zł.");
    }
    if (place > 0) {
        std::u16string step = u"1";
        step.append(static_cast<size_t>(place), u'0');
        return u16("W tym polu liczbę podaje się z dokładnością do ") + step + u".";
    }
    static constexpr const char* kPlaces[] = {"jednego miejsca", "dwóch miejsc", "trzech miejsc",
                                              "czterech miejsc"};
    const int32_t decimals = -place;
    const std::u16string places =
        decimals <= 4 ? u16(kPlaces[decimals - 1]) : IntToText(decimals) + u16(" miejsc");
    return u16("W tym polu liczbę podaje się z dokładnością do ") + places + u16(" po przecinku.");
}

std::u16string TFormulField::PrecisionRefusal(std::u16string_view value, bool sysValues) const {
    int32_t place = 0;
    if (value.empty() || !keptPlace(place))
        return {};
    // The number as the field's own reading sees it: the decimal separator of its form, no
    // grouping; a whole number's fraction is looked at, not cut.
    char16_t dec = u'.';
    std::u16string t;
    if (sysValues) {
        for (char16_t c : value)
            if (c != u' ' && c != u'\u00A0' && c != u'\u202F')
                t += c == u',' ? u'.' : c;
    } else {
        t = numberText(value, false, DataType == dt_Currency, false, dec);
    }
    // [sign] digits [separator digits] [e|E [sign] digits] (a decimal reads the exponent, and
    // so does a system value of an amount or a whole number: "6e-3" is 0,006 there, as "0.006"
    // is).
    const auto digitsFrom = [&t](size_t& i) {
        const size_t from = i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        return from;
    };
    size_t i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const size_t wholeFrom = digitsFrom(i), wholeTo = i;
    size_t fracFrom = i, fracTo = i;
    if (i < t.size() && t[i] == dec) {
        ++i;
        fracFrom = digitsFrom(i);
        fracTo = i;
    }
    if (wholeTo == wholeFrom && fracTo == fracFrom)
        return {};
    int64_t exponent = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E') &&
        (DataType == dt_Percent || DataType == dt_Float ||
         (sysValues && (DataType == dt_Currency || DataType == dt_Number)))) {
        ++i;
        const bool negative = i < t.size() && t[i] == u'-';
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            ++i;
        const size_t from = digitsFrom(i);
        if (from == i)
            return {};
        for (size_t k = from; k < i && exponent < 100000; ++k)
            exponent = exponent * 10 + (t[k] - u'0');
        if (negative)
            exponent = -exponent;
    }
    if (i != t.size())
        return {};
    // A digit other than 0 below the last place kept; a digit's place is 0 for units, -1 for
    // tenths, moved by the exponent.
    bool dropped = false;
    for (size_t k = wholeFrom; k < wholeTo && !dropped; ++k)
        dropped = t[k] != u'0' && static_cast<int64_t>(wholeTo - 1 - k) + exponent < place;
    for (size_t k = fracFrom; k < fracTo && !dropped; ++k)
        dropped = t[k] != u'0' && -static_cast<int64_t>(k - fracFrom + 1) + exponent < place;
    return dropped ? PrecisionText() : std::u16string();
}

std::u16string TFormulField::SystemDateRefusal(std::u16string_view text, long double days) {
    TDateTime first = 0, last = 0;
    if (!encode(1, 1, 1, first) || !encode(9999, 12, 31, last))
        return {};
    if (std::isfinite(days) && days == std::floor(days) && days >= first && days <= last)
        return {};
    constexpr std::u16string_view kShown = u"dd-MM-yyyy";
    TDateTime example = 0;
    encode(2016, 3, 1, example);
    std::u16string why =
        u16("Datę w postaci systemowej podaje się numerem dnia, liczbą całkowitą od ") +
        IntToText(static_cast<int64_t>(first)) + u" (" + formatDate(first, kShown) + u16(") do ") +
        IntToText(static_cast<int64_t>(last)) + u" (" + formatDate(last, kShown) +
        u16("); np. 01-03-2016 to ") + IntToText(static_cast<int64_t>(example)) + u".";
    // Digits of a date as some programs write it, year first.
    TDateTime meant = 0;
    if (text.size() == 8 && isDigits(text) &&
        encode(digitsValue(text.substr(0, 4)), digitsValue(text.substr(4, 2)),
               digitsValue(text.substr(6, 2)), meant))
        why += u16(" Czy chodziło o ") + formatDate(meant, kShown) + u" (" +
               IntToText(static_cast<int64_t>(meant)) + u")?";
    return why;
}

namespace {

// A system number's text ("1234.49996", "1 234,49996", "1.23449996e3") as its digits: without
// leading zeros, and the place of the last one (0 units, -1 tenths, moved by the exponent).
struct NumberDigits {
    bool negative = false;
    std::string digits;
    int64_t last = 0;
};

bool numberDigitsOf(std::u16string_view text, NumberDigits& out) {
    std::u16string t;
    for (char16_t c : text)
        if (c != u' ' && c != u'\u00A0' && c != u'\u202F')
            t += c;
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    size_t i = 0;
    out = {};
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        out.negative = t[i++] == u'-';
    bool point = false;
    int64_t fractionDigits = 0;
    for (; i < t.size(); ++i) {
        if (digit(t[i])) {
            if (!out.digits.empty() || t[i] != u'0')
                out.digits += static_cast<char>(t[i]);
            else if (!point)
                continue;
            if (point)
                ++fractionDigits;
        } else if ((t[i] == u'.' || t[i] == u',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    const size_t mantissaEnd = i;
    if (!std::any_of(t.begin(), t.begin() + static_cast<ptrdiff_t>(mantissaEnd), digit))
        return false;
    int64_t exponent = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == u'-';
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            ++i;
        const size_t from = i;
        for (; i < t.size() && digit(t[i]); ++i)
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i] - u'0');
        if (from == i)
            return false;
        if (negative)
            exponent = -exponent;
    }
    if (i != t.size())
        return false;
    // Zeros after the last digit other than 0 say nothing of the figure.
    while (!out.digits.empty() && out.digits.back() == '0') {
        out.digits.pop_back();
        --fractionDigits;
    }
    out.last = exponent - fractionDigits;
    return true;
}

bool timesTen(uint64_t& v, int64_t times) {
    for (int64_t k = 0; k < times && v != 0; ++k) {
        if (v > std::numeric_limits<uint64_t>::max() / 10)
            return false;
        v *= 10;
    }
    return true;
}

// The amount in 1/10,000 zł of the digits rounded once at the place (-4 to 9): to the nearest,
// halves away from zero, up (away from zero) or cut down (toward zero). Nothing when it does not
// fit an amount.
std::optional<int64_t> amountAtPlace(const NumberDigits& d, int32_t place, bool up, bool cut) {
    const auto n = static_cast<int64_t>(d.digits.size());
    // The digits at the place and above it, and those below it.
    const int64_t kept = std::clamp<int64_t>(n + d.last - place, 0, n);
    uint64_t steps = 0;
    for (int64_t k = 0; k < kept; ++k) {
        if (steps > (std::numeric_limits<uint64_t>::max() - 9) / 10)
            return std::nullopt;
        steps = steps * 10 + static_cast<uint64_t>(d.digits[static_cast<size_t>(k)] - '0');
    }
    if (kept == n && d.last > place && !timesTen(steps, d.last - place))
        return std::nullopt;
    // What lies below the place (the digits kept none of it: zeros ended the text).
    if (kept < n && !cut) {
        const int64_t firstBelow = d.last + (n - 1 - kept);
        const char first = d.digits[static_cast<size_t>(kept)];
        bool increment = up;
        if (!up && firstBelow == place - 1)
            increment = first >= '5';
        if (increment)
            ++steps;
    }
    if (!timesTen(steps, place + 4) ||
        steps >= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    const auto amount = static_cast<int64_t>(steps);
    return d.negative ? -amount : amount;
}

} // namespace

std::optional<int64_t> TFormulField::SystemAmountOf(std::u16string_view text, long double x) const {
    // Through the four places first, 1234.49996 would be 1234.5000 and then 1 235 zł in a field
    // of whole złoty, 0.004999 would be 0,01 zł among grosze: the digits given are rounded once.
    int32_t place = 0;
    NumberDigits d;
    if (DataType == dt_Currency && keptPlace(place) && place > -4 && numberDigitsOf(text, d) &&
        d.last < -4)
        if (const std::optional<int64_t> amount = amountAtPlace(d, place, RoundToUp, TruncDec))
            return amount;
    return AmountOfNumber(x);
}

std::u16string TFormulField::AmountAsGiven(std::u16string_view text, char16_t decSep) {
    constexpr int64_t kShownDigits = 30;
    NumberDigits d;
    if (!numberDigitsOf(text, d))
        return {};
    const auto n = static_cast<int64_t>(d.digits.size());
    // The places of the highest and the lowest digit shown: the units and two decimals at least.
    const int64_t top = std::max<int64_t>(d.last + n - 1, 0);
    const int64_t bottom = std::min<int64_t>(d.last, -2);
    if (top - bottom + 1 > kShownDigits)
        return {};
    const auto digitAt = [&d, n](int64_t place) {
        const int64_t k = n - 1 - (place - d.last);
        return k >= 0 && k < n ? static_cast<char16_t>(d.digits[static_cast<size_t>(k)]) : u'0';
    };
    std::u16string out = d.negative && n > 0 ? u"-" : u"";
    for (int64_t place = top; place >= 0; --place) {
        out += digitAt(place);
        if (place > 0 && place % 3 == 0)
            out += u' ';
    }
    out += decSep;
    for (int64_t place = -1; place >= bottom; --place)
        out += digitAt(place);
    return out;
}

bool TFormulField::RoundCurrency(int64_t& curr) {
    if (Decimal == 10)
        return true;
    const int32_t n = roundingPosition(Decimal, FloatRound);
    if (n > 9)
        return true;
    // One step of rounding must still fit the amount.
    const int32_t scale = n + 4;
    if (scale > 0) {
        int64_t step = 1;
        for (int32_t k = 0; k < scale && step < INT64_MAX / 10; ++k)
            step *= 10;
        if (curr > INT64_MAX - step || curr < INT64_MIN + step) {
            setConversionError(fe_CurrNotValid);
            return false;
        }
    }
    if (n >= -4) {
        const auto digits = static_cast<int8_t>(n);
        if (TruncDec)
            curr = TruncCurrency(digits, curr);
        else if (RoundToUp)
            curr = RoundUpCurrency(digits, curr);
        else
            curr = vimo::RoundCurrency(digits, curr);
    }
    return true;
}

bool TFormulField::RoundFloat(long double& x) {
    if (Decimal == 10)
        return true;
    const int32_t n = roundingPosition(Decimal, FloatRound);
    // Beyond 18 decimals an extended value has no digits left to round.
    if (n > 9 || n < -18)
        return true;
    const long double steps = std::fabs(x) / std::pow(10.0L, static_cast<long double>(n));
    if (!std::isfinite(x) || steps >= 9.2e18L) {
        setConversionError(fe_FloatNotValid);
        return false;
    }
    const auto digits = static_cast<int8_t>(n);
    if (TruncDec)
        x = TruncNumber(digits, x);
    else if (RoundToUp)
        x = RoundUpNumber(digits, x);
    else
        x = RoundNumber(digits, x);
    return true;
}

} // namespace vimo::formdoc
