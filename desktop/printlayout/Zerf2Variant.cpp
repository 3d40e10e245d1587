/*
 * Converts a typed parameter value to an integer or to text, choosing the stored field by its type
 * code: Int for integers, booleans and scaled amounts, Real for floating values and dates, Str for
 * texts.
 */
#include "desktop/printlayout/Zerf2Variant.h"

#include "base/text/HexText.h"
#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace vimo::zerf2 {

namespace {
std::u16string formatted(const char* format, double v) {
    char buf[64];
    FormatC(buf, sizeof buf, format, v);
    return utf8ToUtf16(buf);
}
} // namespace

int32_t TVariant::AsInteger(bool* ok) const {
    if (ok)
        *ok = true;
    switch (Type) {
    case vtInteger:
    case vtBoolean:
        return static_cast<int32_t>(Int);
    case vtCurrency:
        // Undo the scaling and round halves away from zero: 25000 is 2.5 and gives 3.
        return static_cast<int32_t>(std::llround(static_cast<double>(Int) / 10000.0));
    case vtSingle:
    case vtDouble:
    case vtDate:
        // NaN, infinities and values too large for 32 bits are refused before the cast and end as
        // ok = false.
        if (std::isfinite(Real) && std::fabs(Real) < 2147483647.0)
            return static_cast<int32_t>(std::lround(Real));
        break;
    case vtString: {
        int32_t v = 0;
        if (TryStrToIntOrHex(Str, v))
            return v;
        break;
    }
    default:
        break;
    }
    if (ok)
        *ok = false;
    return 0;
}

std::u16string TVariant::AsString() const {
    switch (Type) {
    case vtString:
        return Str;
    case vtInteger:
        return utf8ToUtf16(std::to_string(Int));
    case vtBoolean:
        return Int ? u"True" : u"False";
    case vtCurrency:
        return formatted("%.4f", static_cast<double>(Int) / 10000.0);
    case vtSingle:
    case vtDouble:
    case vtDate:
        // A date comes out as its plain day number; a whole value has no decimals, so 2.0 gives
        // "2".
        return formatted("%.15g", Real);
    default:
        return {};
    }
}

} // namespace vimo::zerf2
