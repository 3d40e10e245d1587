/*
 * Forwards comma-text work to the platform functions and reads whole numbers and yes/no texts;
 * strToBool tries the two words first, then falls back on tryStrToInt.
 */
#include "engine/transfer/CommaText.h"

#include "platform/CommaText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cstdint>

namespace vimo::transfer {

std::u16string toCommaText(const std::vector<std::u16string>& items) {
    return MakeCommaText(items);
}

std::vector<std::u16string> fromCommaText(std::u16string_view text) {
    return SplitCommaText(text);
}

bool tryStrToInt(std::u16string_view text, int64_t& value) {
    size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == u'-' || text[p] == u'+'))
        negative = text[p++] == u'-';
    // Rejects empty text and a lone sign; at most 18 digits, leading zeros included, always fit
    // int64_t, so the sum below cannot overflow.
    if (p == text.size() || text.size() - p > 18)
        return false;
    int64_t v = 0;
    for (; p < text.size(); ++p) {
        if (text[p] < u'0' || text[p] > u'9')
            return false;
        v = v * 10 + (text[p] - u'0');
    }
    // value is written only here, so a failed call leaves the caller's variable as it was.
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
