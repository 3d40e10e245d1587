/*
 * Converts and compares the form model's values and texts: variants to text, case-insensitive
 * keys, strict integers, comma lists and line-break marks. The comparison and the upper-casing
 * share one character rule, so keys that compare as equal also have the same upper-cased text.
 * That rule maps one UTF-16 unit to one unit, so a folded key is as long as the key it came from,
 * which the field index entries count on.
 */
#include "desktop/formdoc/model/FormulTypes.h"

#include "platform/CommaText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <cstdio>

namespace vimo::formdoc {

// The case numbers are positions of the alternatives in TVariant, so reordering those would break
// this switch and VarIsEmpty. A double is written in the shortest form that reads back the same,
// without locale: 0.5 gives "0.5" and 1.0 gives "1".
std::u16string VarToText(const TVariant& v) {
    switch (v.index()) {
    case 2:
        return std::get<bool>(v) ? u"True" : u"False";
    case 3:
        return IntToText(std::get<int64_t>(v));
    case 4: {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(v));
        return std::u16string(buf, r.ptr);
    }
    case 5:
        return std::get<std::u16string>(v);
    default:
        return {};
    }
}

// Only the first two alternatives and an empty text are empty; false and 0 are values.
bool VarIsEmpty(const TVariant& v) {
    if (v.index() <= 1)
        return true;
    if (const auto* s = std::get_if<std::u16string>(&v))
        return s->empty();
    return false;
}

bool VarSame(const TVariant& a, const TVariant& b) {
    if (a.index() == b.index())
        return a == b;
    // Across kinds the texts decide, case included: the integer 1 equals the double 1.0 and the
    // text "1", and true equals "True" but not "true".
    return VarToText(a) == VarToText(b);
}

TVariant TextVar(std::u16string_view text) {
    return TVariant(std::u16string(text));
}

namespace {

// The form model's keys are mostly plain ASCII symbols: those are folded here, the rest by the
// Polish rule.
char16_t formulTypesUpperChar(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    return toUpperPl(c);
}

} // namespace

// Order follows the code numbers of the upper-cased characters, not the Polish alphabet. A text
// that begins another sorts before it: "ab" comes before "ABC".
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const char16_t x = formulTypesUpperChar(a[i]);
        const char16_t y = formulTypesUpperChar(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::u16string UpperText(std::u16string_view text) {
    // Keys already in capitals are copied as they are.
    size_t i = 0;
    while (i < text.size() && formulTypesUpperChar(text[i]) == text[i])
        ++i;
    std::u16string upper(text);
    for (; i < upper.size(); ++i)
        upper[i] = formulTypesUpperChar(upper[i]);
    return upper;
}

std::u16string IntToText(int64_t value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

// Only spaces around the number are skipped; "- 5", "+" and an empty text fail. On failure value
// is left as it was.
bool TryTextToInt(std::u16string_view text, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    size_t end = text.size();
    while (end > i && text[end - 1] == u' ')
        --end;
    bool negative = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= end)
        return false;
    int64_t v = 0;
    for (; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        v = v * 10 + (text[i] - u'0');
        // Stopping here keeps v far from overflow however long the text is. One past INT32_MAX is
        // let through because "-2147483648" needs it; without the minus sign the range test below
        // refuses it.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

int32_t TextToIntStrict(std::u16string_view text) {
    int32_t v = 0;
    if (TryTextToInt(text, v))
        return v;
    throw PolishError(u"\"" + std::u16string(text) +
                      u16("\" nie jest prawidłową liczbą całkowitą."));
}

std::vector<std::u16string> ParseCommaText(std::u16string_view text) {
    return SplitCommaText(text);
}

std::u16string MakeCommaText(const std::vector<std::u16string>& items) {
    // The qualified name reaches the shared function; unqualified, the call would come back to
    // this one without end.
    return ::vimo::MakeCommaText(items);
}

std::u16string CrLfToMark(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendCrLfAsMark(out, text);
    return out;
}

void AppendCrLfAsMark(std::u16string& out, std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the pair becomes a mark, so a lone CR or LF stays. "a\r\nb" becomes three
        // characters.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += kLineBreakMark;
            ++i;
            continue;
        }
        out += text[i];
    }
}

std::u16string MarkToCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // Each mark becomes a line break, even one that stood in the text before CrLfToMark, so
        // such a text does not come back unchanged.
        if (c == kLineBreakMark) {
            out += u"\r\n";
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace vimo::formdoc
