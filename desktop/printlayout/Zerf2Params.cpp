/*
 * Turns the texts of XML elements into typed values and escapes texts going the other way.
 * NodeValue gathers an element's text, the comma-text or whole-text rule turns it into items, and
 * ConvertParamValue picks a strict reader by value type. The readers accept a text only when all
 * of it matches, so trailing characters or blanks make the conversion fail. Failures come back as
 * false or as an error text beside a default value. The functions keep no state between calls.
 */
#include "desktop/printlayout/Zerf2Params.h"

#include "base/text/HexText.h"
#include "base/text/MarkupEscape.h"
#include "platform/CNumbers.h"
#include "platform/CommaText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <cmath>

namespace vimo::zerf2 {

namespace {

// [+-]digits[.digits][e[+-]digits] with nothing else: the Val rules for real numbers.
bool readReal(const std::u16string& text, double& out) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Digits on both sides of the point share this count, so "5." and ".5" pass while "." alone
    // fails.
    size_t digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        size_t exp = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i, ++exp;
        if (exp == 0)
            return false;
    }
    if (i != n)
        return false;
    const std::string ascii = utf16ToUtf8(text);
    out = StrToDoubleC(ascii.c_str(), nullptr);
    // An exponent too large for a double, such as "1e999", passes the grammar but is refused here.
    return std::isfinite(out);
}

// Amounts in the user's format: a decimal comma, at most four decimals.
bool readCurrency(const std::u16string& text, int64_t& out) {
    size_t i = 0;
    const size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int64_t whole = 0;
    size_t digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        // Checked before the multiplication: whole can reach at most 900,000,000,000,009, and that
        // times 10000 plus the fraction still fits in int64_t.
        if (whole > 90'000'000'000'000)
            return false;
        whole = whole * 10 + (text[i++] - u'0');
        ++digits;
    }
    int64_t frac = 0;
    int places = 0;
    if (i < n && text[i] == u',') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            if (places == 4)
                return false;
            frac = frac * 10 + (text[i++] - u'0');
            ++places, ++digits;
        }
    }
    if (digits == 0 || i != n)
        return false;
    // Pads the fraction to four places, because the result counts ten-thousandths. "-12,5" gives
    // whole 12 and frac 5, padded to 5000, so out is -125000.
    while (places++ < 4)
        frac *= 10;
    out = (whole * 10000 + frac) * (negative ? -1 : 1);
    return true;
}

// The short date format of the program's settings: yyyy-mm-dd.
bool readDate(const std::u16string& text, double& out) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    int v[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8}, lens[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (size_t j = 0; j < lens[k]; ++j) {
            const char16_t c = text[starts[k] + j];
            if (c < u'0' || c > u'9')
                return false;
            v[k] = v[k] * 10 + (c - u'0');
        }
    const int y = v[0], m = v[1], d = v[2];
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is tested before kDays is indexed. In a leap year the comparison adds 1 to
    // February's 28.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && leap))
        return false;
    // Days from the civil date (proleptic Gregorian), then from 30 December 1899.
    const int yy = y - (m <= 2);
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    // The year is counted from March, so the leap day falls at its end and needs no special case.
    // 2000-03-01 gives era 5 and doe 0, so 11017 days since 1970 and the result 36586.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468; // since 1970-01-01
    out = static_cast<double>(days + 25569);
    return true;
}

} // namespace

std::vector<std::u16string> SplitCommaText(std::u16string_view text) {
    return ::vimo::SplitCommaText(text);
}

std::u16string QuoteCommaItem(std::u16string_view item) {
    bool needs = item.empty() || item.front() == u'"';
    // Blanks, control characters, commas and quotes would split or change the item on reading. An
    // empty item becomes "" so that it is not lost.
    for (char16_t c : item)
        if (c <= u' ' || c == u',' || c == u'"')
            needs = true;
    if (!needs)
        return std::u16string(item);
    std::u16string out = u"\"";
    for (char16_t c : item) {
        out += c;
        if (c == u'"')
            out += u'"';
    }
    return out + u"\"";
}

std::u16string WholeText(std::u16string_view text) {
    std::u16string s = trimmed(text);
    // Only the outer quotes go: blanks inside them stay and doubled inner quotes are not merged. A
    // text of one single quote is empty after this step, which is why the next test checks for
    // empty again.
    if (!s.empty() && s.front() == u'"')
        s.erase(0, 1);
    if (!s.empty() && s.back() == u'"')
        s.pop_back();
    return s;
}

bool TryStrToIntOrHexText(const std::u16string& text, int32_t& value) {
    if (text.empty())
        return false;
    return TryStrToIntOrHex(text, value);
}

void ConvertParamValue(const std::u16string& text, uint16_t valueType,
                       const std::u16string& keyName, TVariant& value, std::u16string& errText) {
    errText.clear();
    // Set before the switch, so each failing branch only has to fill errText. Callers tell a real
    // 1 from a failure by errText being empty.
    value = TVariant::Integer(1);
    switch (valueType) {
    case vtInteger: {
        int32_t v = 0;
        if (TryStrToIntOrHexText(text, v))
            value = TVariant::Integer(v);
        else
            errText = u"Nie udało się zamienić parametru o KeyName=" + keyName + u" na typ Integer";
        return;
    }
    case vtSingle:
    case vtDouble: {
        double v = 0;
        // A vtSingle value is rounded to float precision first, although it is kept in the double
        // member.
        if (readReal(text, v))
            value = {valueType, 0, valueType == vtSingle ? static_cast<float>(v) : v, {}};
        else
            errText = u"Nie udało się zamienić parametru o KeyName=" + keyName + u"na typ Float";
        return;
    }
    case vtCurrency: {
        int64_t v = 0;
        if (readCurrency(text, v))
            value = {vtCurrency, v, 0, {}};
        else
            errText =
                u"Nie udało się zamienić parametru o KeyName=" + keyName + u" na typ Currency";
        return;
    }
    case vtDate: {
        double v = 0;
        if (readDate(text, v))
            value = {vtDate, 0, v, {}};
        else
            errText = u"Nie udało się zamienić parametru o KeyName=" + keyName + u" na typ Date";
        return;
    }
    case vtBoolean: {
        const std::u16string lower = toLowerPl(text);
        // This branch has no failure: a text other than empty, "0" or "false", in any letter case,
        // counts as true.
        value = TVariant::Boolean(!(lower.empty() || lower == u"0" || lower == u"false"));
        return;
    }
    case vtString:
        value = TVariant::String(text);
        return;
    default:
        errText = u"Nie zdefiniowany typ parametru o KeyName=" + keyName;
        return;
    }
}

bool NodeValue(pugi::xml_node node, std::u16string& text) {
    if (!node.first_child())
        return false;
    std::string utf8;
    // Text and CDATA pieces are joined in document order, and other node kinds such as comments
    // are skipped. One child element makes the whole call fail, leaving the caller's text
    // untouched.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return false;
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            utf8 += c.value();
    }
    text = utf8ToUtf16(utf8);
    return true;
}

std::u16string XmlEscaped(std::u16string_view text, bool attribute) {
    return EscapeMarkup(text, attribute);
}

std::u16string ExceptionText(const std::exception& e) {
    // PolishError carries its own UTF-16 text, so it is asked first and not sent through what().
    if (auto* p = dynamic_cast<const PolishError*>(&e))
        return p->text();
    return utf8ToUtf16(e.what());
}

} // namespace vimo::zerf2
