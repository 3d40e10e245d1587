#pragma once

#include "engine/core/GlobalSettings.h"

namespace vimo {

// The calculation context of a set of forms of the year: the base context with the year's
// tax-limits table.
class TPITGlobalSettings : public TGlobalSettings {
public:
    // Throws PolishError "Nierozpoznany rodzaj limitu" for a kind outside 1..31.
    Extended LimitPodatkowy(int32_t pLimit, int32_t pRok) override;
    std::u16string LimitPodatkowyAsText(int32_t pLimit, int32_t pRok) override;
};

} // namespace vimo
