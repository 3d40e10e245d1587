/*
 * Turns a tagged value into text by visiting the alternative it holds. Real numbers and dates are
 * printed as real numbers with the separator swapped in, so a date comes out as its day count;
 * amounts are split with integer arithmetic and lose no digits.
 */
#include "engine/transfer/TransferValue.h"

#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <cstdio>

namespace vimo::transfer {
namespace {

std::u16string realText(long double x, char16_t sep) {
    char buf[64];
    FormatC(buf, sizeof buf, "%.15Lg", x);
    std::u16string r = utf8ToUtf16(buf);
    for (auto& c : r)
        if (c == u'.')
            c = sep;
    return r;
}

std::u16string amountText(int64_t scaled, char16_t sep) {
    const bool negative = scaled < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // as signed would overflow.
    const uint64_t abs =
        negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::u16string r = utf8ToUtf16(std::to_string(abs / 10000));
    uint64_t frac = abs % 10000;
    if (frac != 0) {
        // Adding 10000 keeps leading zeros: for scaled 120500, frac is 500, 10500 gives "0500" and
        // trimming leaves "05", so the text is "12,05" with a comma.
        std::string digits = std::to_string(frac + 10000).substr(1);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        r += sep;
        r += utf8ToUtf16(digits);
    }
    return negative ? u"-" + r : r;
}

} // namespace

std::u16string variantToText(const TransferValue& value, char16_t sep) {
    struct Visitor {
        char16_t sep;
        std::u16string operator()(TransferValue::Empty) const { return {}; }
        std::u16string operator()(bool b) const { return b ? u"-1" : u"0"; }
        std::u16string operator()(int32_t i) const { return utf8ToUtf16(std::to_string(i)); }
        std::u16string operator()(long double f) const { return realText(f, sep); }
        std::u16string operator()(TransferValue::Amount a) const {
            return amountText(a.scaled, sep);
        }
        std::u16string operator()(TransferValue::Date d) const {
            return realText(static_cast<long double>(d.days), sep);
        }
        std::u16string operator()(const std::u16string& s) const { return s; }
    };
    return std::visit(Visitor{sep}, value.v);
}

} // namespace vimo::transfer
