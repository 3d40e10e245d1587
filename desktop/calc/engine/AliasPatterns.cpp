/*
 * Converts between numbered alias patterns and the symbols they stand for. Formatting substitutes
 * the placeholders; the reverse cuts the fixed text off both ends of the subject and parses the
 * digits left, or formats candidates one by one when the pattern does not allow that.
 */
#include "desktop/calc/engine/AliasPatterns.h"

#include "platform/TextCodec.h"

namespace vimo::calc {

namespace {

// Where the first "%" followed by the letter (either case) stands; npos for none.
size_t findPlaceholder(std::u16string_view s, char16_t letter) {
    // The bound i + 1 keeps the look at the next character inside the text, also for an empty text
    // or a trailing "%". The letter must be passed in lower case.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == u'%' && (s[i + 1] == letter || s[i + 1] == toUpperPl(letter)))
            return i;
    return std::u16string_view::npos;
}

void replaceFirst(std::u16string& s, char16_t letter, std::u16string_view with) {
    if (const size_t at = findPlaceholder(s, letter); at != std::u16string_view::npos)
        s.replace(at, 2, with);
}

} // namespace

std::u16string FormatAliasPattern(std::u16string_view pattern, int n) {
    std::u16string s(pattern);
    replaceFirst(s, u'n', utf8ToUtf16(std::to_string(n)));
    // 64 + n is a capital letter only for n from 1 to 26 (65 is "A", 90 is "Z").
    replaceFirst(s, u's', std::u16string(1, static_cast<char16_t>(64 + n)));
    return s;
}

std::u16string FormatFirstNumberPattern(std::u16string_view pattern, int n) {
    std::u16string s(pattern);
    replaceFirst(s, u'n', utf8ToUtf16(std::to_string(n)));
    return s;
}

int AliasPatternNumber(std::u16string_view pattern, std::u16string_view subject, int maxN) {
    const size_t at = findPlaceholder(pattern, u'n');
    // Without "%n", or with "%s" beside it, there are no plain digits to cut out, so each n is
    // tried. A pattern without placeholders that equals the subject answers 1.
    if (at == std::u16string_view::npos ||
        findPlaceholder(pattern, u's') != std::u16string_view::npos) {
        for (int n = 1; n <= maxN; ++n)
            if (subject == FormatAliasPattern(pattern, n))
                return n;
        return 0;
    }
    const std::u16string_view head = pattern.substr(0, at), tail = pattern.substr(at + 2);
    // Requiring at least one character between head and tail keeps the two from overlapping and
    // makes digits.front() below valid. For "PITB_Z%n" and "PITB_Z12" the digits are "12".
    if (subject.size() <= head.size() + tail.size() || !subject.starts_with(head) ||
        !subject.ends_with(tail))
        return 0;
    const std::u16string_view digits =
        subject.substr(head.size(), subject.size() - head.size() - tail.size());
    // Decimal as FormatAliasPattern writes it: no sign, no leading zero.
    if (digits.size() > 9 || digits.front() == u'0')
        return 0;
    // At most nine digits get here, so n cannot exceed 999999999 and fits a 32-bit int.
    int n = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n <= maxN ? n : 0;
}

} // namespace vimo::calc
