/*
 * Holds small independent text helpers: padding, trimming, name and value splitting, integer
 * reading, line wrapping, link handling and shortening for messages. They take views and return
 * new strings, so the input is not changed. The padding variants all end in PadLeft, and the two
 * integer readers share scanInt, differing in what they do when it reports a bad character. Many
 * of the searches rely on npos being the largest size_t, so a missing character compares as lying
 * after every real position.
 */
#include "base/text/StringRoutines.h"

#include <string>

namespace vimo {
namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Shared reader of StrToIntVal and TryStrToIntVal; `bad` tells whether it stopped early.
int64_t scanInt(std::u16string_view s, bool& bad, bool& negative) {
    size_t i = 0;
    bad = false;
    negative = false;
    // The order is fixed: spaces, one sign, then the base prefix. "-$1F" is therefore read, while
    // "$-1F" stops at the minus.
    while (i < s.size() && s[i] == u' ')
        ++i;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    int base = 10;
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // No digits at all, as in "", "-" or "0x", counts as bad.
    if (i == s.size()) {
        bad = true;
        return 0;
    }
    // Unsigned, so a number too long for 64 bits wraps instead of overflowing a signed type.
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const int d =
            base == 16 ? hexDigit(s[i]) : (s[i] >= u'0' && s[i] <= u'9' ? s[i] - u'0' : -1);
        if (d < 0) {
            // The digits before the bad character are still returned: "12a" gives 12 with bad set.
            bad = true;
            return static_cast<int64_t>(v);
        }
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    return static_cast<int64_t>(v);
}

} // namespace

std::u16string PadLeft(char16_t fill, std::u16string_view text, int32_t length) {
    std::u16string out(text);
    // The comparison is signed, so a negative length leaves the text as it is; as an unsigned size
    // it would look enormous.
    if (static_cast<int64_t>(out.size()) < length)
        out.insert(0, static_cast<size_t>(length) - out.size(), fill);
    return out;
}

std::u16string ZeroPadLeft(std::u16string_view text, int32_t length) {
    return PadLeft(u'0', text, length);
}

std::u16string PadLeftWide(std::u16string_view text, int32_t length) {
    return PadLeft(u' ', text, length);
}

std::u16string PadLeftChar(std::u16string_view text, int32_t length, char16_t fill) {
    return PadLeft(fill, text, length);
}

std::u16string TrimCharSet(std::u16string_view text, std::u16string_view chars) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && chars.find(text[b]) != std::u16string_view::npos)
        ++b;
    // Stopping at b makes a text of nothing but trimmed characters come out empty.
    while (e > b && chars.find(text[e - 1]) != std::u16string_view::npos)
        --e;
    return std::u16string(text.substr(b, e - b));
}

std::u16string GetNamePart(std::u16string_view text) {
    // Without "=" the count is npos, and substr then takes the whole text.
    return std::u16string(text.substr(0, text.find(u'=')));
}

std::u16string GetValuePart(std::u16string_view text) {
    const size_t p = text.find(u'=');
    return p == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(p + 1));
}

int32_t StrToIntVal(std::u16string_view text) {
    bool bad = false;
    bool negative = false;
    const int64_t v = scanInt(text, bad, negative);
    // The sign is dropped on this path: "-12x" gives 12, while "-12" gives -12.
    if (bad)
        return static_cast<int32_t>(v);
    return static_cast<int32_t>(negative ? -v : v);
}

bool TryStrToIntVal(std::u16string_view text, int64_t& value) {
    bool bad = false;
    bool negative = false;
    const int64_t v = scanInt(text, bad, negative);
    // Leaves value untouched on failure.
    if (bad)
        return false;
    value = negative ? -v : v;
    return true;
}

std::u16string RemoveSpaces(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u' ' && c != u'\u00A0')
            out += c;
    return out;
}

std::u16string RemoveChar(std::u16string_view text, char16_t c) {
    std::u16string out;
    for (char16_t ch : text)
        if (ch != c)
            out += ch;
    return out;
}

std::u16string WrapTextLines(std::u16string_view text, int32_t n) {
    std::u16string s(text);
    // Also keeps zero away from the division below.
    if (n <= 1)
        return s;
    // Taken once from the original length; the breaks put in later do not change it.
    const int64_t lineLength = static_cast<int64_t>(s.size()) / n;
    // Positions below are 1-based, as the breaking rule is stated on character positions.
    auto spaceAtOrAfter = [&s](int64_t from) -> int64_t {
        // Returns 0 for no space, which cannot be mistaken for a position because those start at
        // 1.
        const size_t p = s.find(u' ', static_cast<size_t>(from - 1));
        return p == std::u16string::npos ? 0 : static_cast<int64_t>(p) + 1;
    };
    int64_t start = 1;
    for (int32_t breaks = 0; breaks < n - 1; ++breaks) {
        const int64_t target = start + lineLength;
        if (static_cast<int64_t>(s.size()) <= target || spaceAtOrAfter(start) == 0)
            break;
        // c becomes the last space at or before the target and b the first one after it. In "aaa
        // bbb ccc" with n = 2, lineLength is 5, the target 6, c 4 and b 8; both are 2 away, the
        // tie goes to c, and the lines are "aaa" and "bbb ccc".
        int64_t c = 0;
        for (int64_t p = target; p >= start; --p)
            if (p <= static_cast<int64_t>(s.size()) && s[static_cast<size_t>(p - 1)] == u' ') {
                c = p;
                break;
            }
        int64_t b = spaceAtOrAfter(target + 1);
        // No space up to the target, so the first one beyond it is used. It exists, because the
        // check at the top of the loop found a space from start on.
        if (c == 0) {
            c = b;
            b = spaceAtOrAfter(c + 1);
        }
        // Moves the break forward when c would leave a line under about two thirds of the length
        // and the next space is more than a full length away.
        while (b != 0 && b - c > lineLength && c - start < (lineLength / 3) * 2) {
            c = b;
            b = spaceAtOrAfter(b + 1);
        }
        const int64_t at = (b != 0 && b - target < target - c) ? b : c;
        s.replace(static_cast<size_t>(at - 1), 1, u"\r\n");
        // The space became two characters, so the next line starts two positions after it.
        start = at + 2;
    }
    return s;
}

std::u16string StripUrlAnchor(std::u16string_view link) {
    const size_t hash = link.find(u'#');
    if (hash == std::u16string_view::npos)
        return std::u16string(link);
    const size_t query = link.find(u'?');
    // Cuts at whichever mark comes first, so "a?x#y" gives "a". A link with "?" but no "#" was
    // already returned whole above.
    return std::u16string(link.substr(0, query < hash ? query : hash));
}

std::u16string GetUrlAnchor(std::u16string_view link) {
    const size_t hash = link.find(u'#');
    const size_t query = link.find(u'?');
    if (hash == std::u16string_view::npos || query < hash)
        return {};
    const size_t end = link.find(u'?', hash);
    // Leaves out both marks: in "page#part?x" they stand at 4 and 9, which gives 4 characters,
    // "part".
    return std::u16string(link.substr(
        hash + 1, end == std::u16string_view::npos ? std::u16string_view::npos : end - hash - 1));
}

std::u16string MailToLink(std::u16string_view address, std::u16string_view subject,
                          std::u16string_view body) {
    auto encode = [](std::u16string_view t) {
        std::u16string out;
        for (char16_t c : t) {
            if (c == u'\n')
                out += u"%0A";
            else if (c == u' ')
                out += u"%20";
            else if (c != u'\r')
                out += c;
        }
        return out;
    };
    std::u16string link = u"mailto:" + std::u16string(address);
    // A body without a subject still gets an empty "?subject=", because the "&body=" part needs a
    // first parameter before it.
    if (!subject.empty() || !body.empty())
        link += u"?subject=" + encode(subject);
    if (!body.empty())
        link += u"&body=" + encode(body);
    return link;
}

std::u16string ShortenedForMessage(std::u16string_view text) {
    constexpr size_t kShown = 60;
    if (text.size() <= kShown)
        return std::u16string(text);
    size_t shown = kShown;
    // Never half a character: a pair of surrogates stays whole or goes.
    if (text[shown - 1] >= 0xD800 && text[shown - 1] <= 0xDBFF)
        --shown;
    std::u16string out(text.substr(0, shown));
    out += u"… (";
    // Counts the UTF-16 units of the whole text, not of the part shown.
    for (char c : std::to_string(text.size()))
        out += static_cast<char16_t>(c);
    out += u" znaków)";
    return out;
}

bool CharInList(char16_t c, std::u16string_view list) {
    return list.find(c) != std::u16string_view::npos;
}

bool SameStrArrays(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b) {
    // Equal only with the same strings in the same order.
    return a == b;
}

} // namespace vimo
