#pragma once

// The shared rule routines over the fields of the calling form: they read the fields, use the
// value routines of RuleHelpers.h and write the result or raise the catalogue message.

#include "engine/core/RuleHelpers.h"

namespace vimo {

class TEnumItem;
class TGlobalSettings;
class TPFEnum;
class TPFKwotowe;
class TPoleFormularza;

// The answers of the employee-costs questions as the choice fields hold them.
struct EmploymentCostsChoices {
    TPFEnum* ilosc = nullptr;       // number of employments
    TPFEnum* dojazd = nullptr;      // commuting
    TEnumItem* jeden = nullptr;     // one employment
    TEnumItem* wiele = nullptr;     // several employments
    TEnumItem* zDojazdem = nullptr; // with commuting
    TEnumItem* bezDojazdu = nullptr;

    EmploymentCount Count() const;
    Commuting Dojazd() const;
};

// target := the part of the source above the limit (empty source: empty target).
void AmountAboveLimit(TPFKwotowe* source, TPFKwotowe* target, Amount limit);

struct EmploymentIncomeFields {
    TPFKwotowe* revenue = nullptr;
    TPFKwotowe* enteredCosts = nullptr;
    TPFKwotowe* ticketCosts = nullptr;
    TPFKwotowe* costsAfterLimit = nullptr;
    TPFKwotowe* costs50 = nullptr;
    TPFKwotowe* revenue50 = nullptr;
    TPFKwotowe* authorsCosts = nullptr;
};
void NetIncomeWithGreaterDeduction(const EmploymentIncomeFields& fields, TPFKwotowe* result);

// costsAfterLimit := the entered costs capped by the limit of the year 2016 that the answers
// name (the set's own limits table through its context).
void LimitEmploymentCosts(const EmploymentCostsChoices& choices, TGlobalSettings& settings,
                          TPFKwotowe* costsAfterLimit, TPFKwotowe* enteredCosts);
bool EmploymentCostsExceedLimit(const EmploymentCostsChoices& choices, TGlobalSettings& settings,
                                TPFKwotowe* costsAfterLimit, TPFKwotowe* ticketCosts,
                                TPFKwotowe* enteredCosts);
// Information message on `messageField` when the entered costs were capped.
void CheckEmploymentCostsLimit(const EmploymentCostsChoices& choices, TGlobalSettings& settings,
                               TPoleFormularza* messageField, TPFKwotowe* costsAfterLimit,
                               TPFKwotowe* ticketCosts, TPFKwotowe* enteredCosts);

// errMid on the choice when costs are entered and the question is not answered.
void CheckEmploymentCountGiven(bool check, TPFKwotowe* enteredCosts, TPFEnum* ilosc);
void CheckCommutingInfoGiven(bool check, TPFKwotowe* enteredCosts, TPFEnum* dojazd);
void CheckSeparationAllowanceInfoGiven(bool check, TPFKwotowe* enteredCosts, TPFEnum* rozlaka,
                                       TEnumItem* zDojazdem);
// errLow on the 50 % costs when both kinds of author's-rights costs are filled.
void CheckCosts50ProcExclusive(TPFKwotowe* authorsCosts, TPFKwotowe* costs50,
                               TPoleFormularza* positionField);

// PIT/M consistency (errLow, only with the check flag). `collectedByPayer` picks the advance
// wording; `advance` may be nullptr.
void CheckRevenueGiven(bool check, bool collectedByPayer, TPFKwotowe* revenue, TPFKwotowe* advance,
                       TPFKwotowe* costs);
void CheckCostsGiven(bool check, TPFKwotowe* costs, TPFKwotowe* revenue);
void CheckPensionRevenueGiven(bool check, bool collectedByPayer, TPFKwotowe* revenue,
                              TPFKwotowe* advance);
void CheckAdvanceGiven(bool check, bool collectedByPayer, TPFKwotowe* advance, TPFKwotowe* revenue);

void ComputeIncome(TPFKwotowe* revenue, TPFKwotowe* costs, TPFKwotowe* income);
void ComputeLoss(TPFKwotowe* costs, TPFKwotowe* revenue, TPFKwotowe* loss);

// Information on a capped PIT/O deduction naming the position it was taken from.
void AddDeductionSourceInfo(bool reducedByRowsAbove, TPoleFormularza* deduction,
                            DeductionMainForm mainForm, bool taxpayer);
// Information on a donation capped at 6 %: the positions of the revenue or income it was
// measured against (PIT-28: total revenue and art. 17 revenue; PIT-36: the person's income and
// minors' income; PIT-37: the person's income, second position unused).
void AddDeductionLimitInfo(bool reducedByRowsAbove, TPoleFormularza* deduction,
                           DeductionMainForm mainForm, bool taxpayer,
                           const std::u16string& position1, const std::u16string& position2);

} // namespace vimo
