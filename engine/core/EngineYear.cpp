#include "engine/core/EngineYear.h"

namespace vimo {

namespace {

constexpr YearProfile kProfile2016{2016, true, true, true, true, true, true};
// The previous-year engine serves the importer: no annexes of the later form versions, no
// register of public-benefit organisations, no e-filing, no calculation-tree view and neither
// the 1 % designation nor PITWZ; its persons hold no transfer container (the set carries).
constexpr YearProfile kProfile2015{2015, false, false, false, false, false, false};

} // namespace

const YearProfile& YearProfileOf(int32_t year) {
    return year == 2015 ? kProfile2015 : kProfile2016;
}

const YearProfile& EngineYear() {
    return YearProfileOf(LinkedTaxYear());
}

} // namespace vimo
