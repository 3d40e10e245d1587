#include "engine/forms/pito/PitoLimits.h"

#include "engine/core/TaxLimits.h"

namespace vimo::pito {

std::optional<Amount> LimitKwotowy(const TFormNode& ANode, int32_t ARodzaj) {
    const Extended value = ANode.GlobalSettings()->LimitPodatkowy(ARodzaj, TaxYear());
    // Anything beyond any amount a return can hold means "no limit".
    if (!(value < 1e14L) || value < 0)
        return std::nullopt;
    return Amount::fromExtended(value);
}

std::u16string LimitJakoTekst(const TFormNode& ANode, int32_t ARodzaj) {
    return ANode.GlobalSettings()->LimitPodatkowyAsText(ARodzaj, TaxYear());
}

} // namespace vimo::pito
