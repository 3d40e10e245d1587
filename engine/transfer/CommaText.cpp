#include "engine/transfer/CommaText.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cstdint>

namespace vimo::transfer {

std::u16string toCommaText(const std::vector<std::u16string>& items) {
    if (items.size() == 1 && items[0].empty())
        return u"\"\"";
    std::u16string r;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            r += u',';
        const std::u16string& s = items[i];
        bool quote = false;
        for (char16_t c : s)
            if (c <= u' ' || c == u'"' || c == u',')
                quote = true;
        if (!quote) {
            r += s;
            continue;
        }
        r += u'"';
        for (char16_t c : s) {
            if (c == u'"')
                r += u'"';
            r += c;
        }
        r += u'"';
    }
    return r;
}

std::vector<std::u16string> fromCommaText(std::u16string_view text) {
    std::vector<std::u16string> r;
    size_t p = 0;
    const size_t n = text.size();
    auto skipBlanks = [&] {
        while (p < n && text[p] >= 1 && text[p] <= u' ')
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::u16string s;
        if (text[p] == u'"') {
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        s += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text[p++];
            }
        } else {
            while (p < n && text[p] > u' ' && text[p] != u',')
                s += text[p++];
        }
        r.push_back(std::move(s));
        skipBlanks();
        if (p < n && text[p] == u',') {
            if (p + 1 == n)
                r.emplace_back();
            ++p;
            skipBlanks();
        } else if (p < n && text[p] != u'"' && !(text[p] > u' ')) {
            ++p;
        }
    }
    return r;
}

bool tryStrToInt(std::u16string_view text, int64_t& value) {
    size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == u'-' || text[p] == u'+'))
        negative = text[p++] == u'-';
    if (p == text.size() || text.size() - p > 18)
        return false;
    int64_t v = 0;
    for (; p < text.size(); ++p) {
        if (text[p] < u'0' || text[p] > u'9')
            return false;
        v = v * 10 + (text[p] - u'0');
    }
    value = negative ? -v : v;
    return true;
}

bool strToBool(std::u16string_view text) {
    const std::u16string lower = toLowerPl(text);
    if (lower == u"true")
        return true;
    if (lower == u"false")
        return false;
    int64_t v = 0;
    if (tryStrToInt(text, v))
        return v != 0;
    throw PolishError(u"\"" + std::u16string(text) +
                      u16("\" nie jest prawidłową wartością logiczną."));
}

} // namespace vimo::transfer
