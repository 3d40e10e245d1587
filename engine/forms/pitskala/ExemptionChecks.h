#pragma once

#include <optional>

// Findings on the additional information of a person about the exemption of art. 44 ust. 7a.
namespace pitskala {

enum class ExemptionYearFinding { None, YearMissing, OutsideFiveYears };

// The year of the exemption, judged on a PIT-36 when the five-year box is ticked. Years 2011 to
// 2015 are the five years before the tax year 2016.
ExemptionYearFinding checkExemptionYear(bool pit36, bool fiveYearBoxTicked, std::optional<int> year,
                                        bool checkAllErrors);

// Whether a field of a spouse column counts as spouse data: a yes/no box only when ticked, any
// other field when filled; a computed value only when the user's value was kept over it.
struct SpouseFieldState {
    bool isYesNo = false;
    bool yesNoValue = false;
    bool empty = true;
    bool isResultField = false;
    bool shortLock = false;
    bool calcLock = false;
};

bool countsAsSpouseData(const SpouseFieldState& f);

} // namespace pitskala
