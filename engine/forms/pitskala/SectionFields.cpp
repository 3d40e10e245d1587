#include "engine/forms/pitskala/SectionFields.h"
#include "engine/core/EngineYear.h"

#include "engine/forms/pitskala/EmploymentCosts.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

using namespace pitskala_nodes;

void TKwotaKrajZagr::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The kind of return decides only whether a foreign part counts: with none (on a PIT-37 the
    // part is switched off and reads as none) the kind is not asked, and a foreign part that
    // comes later brings the rule back through its read of the part.
    const pitskala::KwotaOpt foreign = K(FZagr);
    const pitskala::KwotaOpt domestic = K(FKraj);
    SetNullableValue(
        A(foreign ? pitskala::domesticAndForeign(Pit36(this), domestic, foreign) : domestic));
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
