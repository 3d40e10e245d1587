/*
 * Builds the "p" lines handed to the library and takes apart the "name=value" records that come
 * back. FieldValueOf reads an item into a plain TFieldValue, which FieldLine then formats without
 * touching the item again. In the other direction DecodeHex and UpToZero recover the text of a
 * stored record, and ValueOfLine picks single values out of it. The functions share no state.
 */
#include "engine/settlement/HandOverText.h"

#include "platform/Bstr.h"
#include "platform/TextCodec.h"

namespace vimo::efiling {

using namespace dti;

namespace {

// The library reads one field per line: a CR LF pair inside a value becomes one "ţ".
std::u16string OneLine(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the pair is replaced; a CR or LF standing alone passes unchanged.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u'\u0163';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::u16string TwoDigits(int v) {
    return {char16_t(u'0' + v / 10 % 10), char16_t(u'0' + v % 10)};
}

std::u16string HandOverDate(TDateTime date) {
    // Zero stands for no date and gives an empty value, so FieldLine treats the field as having no
    // raw value.
    if (date == 0)
        return {};
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    std::u16string year = u16(std::to_string(y));
    while (year.size() < 4)
        year.insert(year.begin(), u'0');
    return TwoDigits(d) + u"-" + TwoDigits(m) + u"-" + year;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<std::u16string> FieldLine(const TFieldValue& pField, char16_t pDecimalSeparator) {
    if (pField.Type == dtt_Bool)
        return std::nullopt;
    std::u16string v;
    switch (pField.Type) {
    case dtt_Float:
    case dtt_Currency:
        v = pField.AsString;
        // Replaces the first separator only: with a comma as separator, 1234,56 becomes 1234.56.
        if (auto at = v.find(pDecimalSeparator); at != std::u16string::npos)
            v[at] = u'.';
        break;
    case dtt_DateTime:
        v = HandOverDate(pField.AsDate);
        break;
    default:
        v = pField.AsString;
        break;
    }
    const std::u16string& fv = pField.Formatted;
    std::vector<std::u16string> values;
    if (!v.empty()) {
        // Equal texts are sent once, in the formatted spelling. Otherwise both go: 1234.56 shown
        // as 1 234,56 gives the values "1234.56" and "VV=1 234,56". With nothing formatted the
        // second value is a bare "VV=".
        if (!fv.empty() && sameTextAscii(v, fv))
            values = {fv};
        else
            values = {v, u"VV=" + fv};
    } else if (!fv.empty()) {
        // Without a raw value, a text field sends its formatted text in both places, other types
        // only behind "VV=".
        if (pField.Type == dtt_Text)
            values = {fv, u"VV=" + fv};
        else
            values = {u"VV=" + fv};
    }
    // Line breaks are replaced after the comparison above and before the values are joined into
    // one line.
    for (auto& value : values)
        value = OneLine(value);
    return u"p" + pField.Symbol + u"=" + JoinCommaList(values);
}

TFieldValue FieldValueOf(IDataTransferItem* pItem) {
    TFieldValue f;
    f.Symbol = BstrHolder(pItem->GetSymbol()).str();
    f.Type = pItem->DataType();
    // A yes/no item keeps an empty AsString, since FieldLine gives no line for it.
    if (f.Type == dtt_DateTime)
        f.AsDate = pItem->GetAsDate();
    else if (f.Type != dtt_Bool)
        f.AsString = BstrHolder(pItem->GetAsString()).str();
    f.Formatted = BstrHolder(pItem->GetFormattedValue()).str();
    return f;
}

std::optional<std::u16string> ValueOfLine(std::u16string_view pText, std::u16string_view pName) {
    size_t start = 0;
    while (start <= pText.size()) {
        size_t end = pText.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos)
            end = pText.size();
        std::u16string_view line = pText.substr(start, end - start);
        // Splits at the first "=", so a value may contain more of them: "a=b=c" gives "b=c" for a.
        if (auto eq = line.find(u'=');
            eq != std::u16string_view::npos && sameTextPl(line.substr(0, eq), pName))
            return std::u16string(line.substr(eq + 1));
        if (end == pText.size())
            break;
        // Steps over one character, so a CR LF pair yields an extra empty line, which has no "="
        // and is passed over.
        start = end + 1;
    }
    return std::nullopt;
}

std::string DecodeHex(std::u16string_view pText) {
    std::string bytes;
    const size_t n = pText.size() / 2;
    bytes.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const int hi = HexDigit(pText[2 * i]);
        const int lo = HexDigit(pText[2 * i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes += char(hi * 16 + lo);
    }
    return bytes;
}

std::string UpToZero(std::string pBytes) {
    if (auto zero = pBytes.find('\0'); zero != std::string::npos)
        pBytes.resize(zero);
    return pBytes;
}

std::u16string StoredResultText(std::u16string_view pStored) {
    if (pStored.substr(0, 5) == u"Type=")
        return std::u16string(pStored);
    return cp1250ToUtf16(UpToZero(DecodeHex(pStored)));
}

} // namespace vimo::efiling
