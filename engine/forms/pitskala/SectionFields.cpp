#include "engine/forms/pitskala/SectionFields.h"
#include "engine/core/EngineYear.h"

#include "engine/forms/pitskala/EmploymentCosts.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

using namespace pitskala_nodes;

void TKwotaKrajZagr::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    SetNullableValue(A(pitskala::domesticAndForeign(Pit36(this), K(FKraj), K(FZagr))));
}

namespace pitskala_nodes {

pitskala::Kwota Limit(const TFormNode* ANode, int32_t AKind) {
    const Extended v = ANode->GlobalSettings()->LimitPodatkowy(AKind, TaxYear());
    // "No limit" is the largest extended value; no amount of a return comes near this bound.
    constexpr Extended kNoLimit = 1e14L;
    if (v >= kNoLimit)
        return static_cast<pitskala::Kwota>(kNoLimit) * Amount::kScale;
    return Amount::fromExtended(v).raw;
}

std::u16string LimitText(const TFormNode* ANode, int32_t AKind) {
    return ANode->GlobalSettings()->LimitPodatkowyAsText(AKind, TaxYear());
}

} // namespace pitskala_nodes

} // namespace vimo
