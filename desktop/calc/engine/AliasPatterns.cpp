#include "desktop/calc/engine/AliasPatterns.h"

#include "platform/TextCodec.h"

namespace vimo::calc {

namespace {

void replaceFirst(std::u16string& s, char16_t letter, std::u16string_view with) {
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == u'%' && (s[i + 1] == letter || s[i + 1] == toUpperPl(letter))) {
            s.replace(i, 2, with);
            return;
        }
}

} // namespace

std::u16string FormatAliasPattern(std::u16string_view pattern, int n) {
    std::u16string s(pattern);
    replaceFirst(s, u'n', utf8ToUtf16(std::to_string(n)));
    replaceFirst(s, u's', std::u16string(1, static_cast<char16_t>(64 + n)));
    return s;
}

std::u16string FormatFirstNumberPattern(std::u16string_view pattern, int n) {
    std::u16string s(pattern);
    replaceFirst(s, u'n', utf8ToUtf16(std::to_string(n)));
    return s;
}

} // namespace vimo::calc
