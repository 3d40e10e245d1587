/*
 * Judges single answers from the values passed in, without reaching into the form, though the year
 * range also follows the configured tax year.
 */
#include "engine/forms/pitskala/ExemptionChecks.h"

#include "engine/core/EngineYear.h"
namespace pitskala {

ExemptionYearFinding checkExemptionYear(bool pit36, bool fiveYearBoxTicked, std::optional<int> year,
                                        bool checkAllErrors) {
    if (!pit36 || !fiveYearBoxTicked)
        return ExemptionYearFinding::None;
    // Reported even without checkAllErrors; only the range test waits for that flag.
    if (!year)
        return ExemptionYearFinding::YearMissing;
    // The five years before the tax year.
    if (checkAllErrors && (*year > vimo::TaxYear() - 1 || *year < vimo::TaxYear() - 5))
        return ExemptionYearFinding::OutsideFiveYears;
    return ExemptionYearFinding::None;
}

bool countsAsSpouseData(const SpouseFieldState& f) {
    const bool filled = f.isYesNo ? f.yesNoValue : !f.empty;
    if (!filled)
        return false;
    // An empty result field was already refused above, so a lock alone does not count.
    if (f.isResultField)
        return f.shortLock || f.calcLock;
    return true;
}

} // namespace pitskala
