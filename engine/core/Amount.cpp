#include "engine/core/Amount.h"

#include "engine/core/DecimalText.h"

#include <limits>

namespace vimo {

Amount Amount::fromExtended(Extended value) {
    auto r = dec::toScaled(dec::fromExtended(value, 15), 4, dec::Mode::HalfEven);
    if (r)
        return fromRaw(*r);
    return fromRaw(value < 0 ? -std::numeric_limits<int64_t>::max()
                             : std::numeric_limits<int64_t>::max());
}

std::u16string amountToText(Amount a, char16_t decimalSeparator) {
    return dec::toFixed(dec::fromScaled(a.raw, 4), 0, 4, decimalSeparator);
}

} // namespace vimo
