/*
 * Answers both tax-limit queries of the context by handing the kind and the year on to the shared
 * limit functions.
 */
#include "engine/core/PITGlobalSettings.h"

#include "engine/core/TaxLimits.h"

namespace vimo {

Extended TPITGlobalSettings::LimitPodatkowy(int32_t pLimit, int32_t pRok) {
    return TaxLimitValue(pLimit, pRok);
}

std::u16string TPITGlobalSettings::LimitPodatkowyAsText(int32_t pLimit, int32_t pRok) {
    return TaxLimitText(pLimit, pRok);
}

} // namespace vimo
