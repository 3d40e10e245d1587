/*
 * Reads, prints and negates the tagged value that the evaluator passes around. The readers test
 * the stored alternative with get_if and differ on a mismatch: asInt64 yields 0, while asFloat and
 * asText throw std::invalid_argument.
 */
#include "base/formula/FormulaValue.h"

#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <cstdio>
#include <stdexcept>

namespace vimo {

int64_t TValue::asInt64() const noexcept {
    if (const auto* i = std::get_if<int32_t>(&v))
        return *i;
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    return 0;
}

long double TValue::asFloat() const {
    if (isInteger())
        return static_cast<long double>(asInt64());
    if (const auto* f = std::get_if<long double>(&v))
        return *f;
    throw std::invalid_argument("value is not a number");
}

const std::u16string& TValue::asText() const {
    if (const auto* s = std::get_if<std::u16string>(&v))
        return *s;
    throw std::invalid_argument("value is not a text");
}

std::u16string TValue::toText() const {
    // The case numbers are positions in Storage, so reordering its alternatives silently changes
    // what is printed.
    switch (v.index()) {
    case 1:
        return std::get<bool>(v) ? u"True" : u"False";
    case 2:
    case 3:
        return utf8ToUtf16(std::to_string(asInt64()));
    case 4: {
        char buf[64];
        // Up to 18 significant digits without trailing zeros: 0.5 prints as "0.5", while 1e20
        // takes exponent form.
        FormatC(buf, sizeof buf, "%.18Lg", std::get<long double>(v));
        return utf8ToUtf16(buf);
    }
    case 5:
        return std::get<std::u16string>(v);
    default:
        return {};
    }
}

TValue TValue::timesSign(int sign) const {
    if (sign >= 0)
        return *this;
    // Negating through unsigned avoids signed overflow: 5 becomes -5, and the lowest int32_t wraps
    // back to itself.
    if (const auto* i = std::get_if<int32_t>(&v))
        return TValue(static_cast<int32_t>(0u - static_cast<uint32_t>(*i)));
    if (const auto* i = std::get_if<int64_t>(&v))
        return TValue(static_cast<int64_t>(0ull - static_cast<uint64_t>(*i)));
    if (const auto* f = std::get_if<long double>(&v))
        return TValue(-*f);
    return *this;
}

} // namespace vimo
