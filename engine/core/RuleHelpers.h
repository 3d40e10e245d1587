#pragma once

#include "engine/core/Amount.h"
#include "engine/core/MessageCatalog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Routines that several forms of the year share. The value forms work on amounts, an empty
// field being an empty optional; the field forms (RuleFieldHelpers.h) read and write the
// fields of the calling form with them.

using OptionalAmount = std::optional<Amount>;

// Format tests only, no check digits: ten digits (or a 13-character NIP with dashes in the
// layouts 3-3-2-2 / 3-2-2-3), eleven digits.
bool IsNIPFormat(std::u16string_view text);
bool IsPESELFormat(std::u16string_view text);

// The part of the source above the limit: empty source gives empty, not above gives 0.
OptionalAmount AmountAboveLimit(OptionalAmount source, Amount limit);

// Countries with harmful tax competition valid in the year, in table order.
void HarmfulTaxCountries(int32_t year, std::vector<std::u16string>& list);
// The name (any letter case) is among the countries valid in the year.
bool IsHarmfulTaxCountry(std::u16string_view name, int32_t year);

// Income of employment with the greater of the capped costs and the ticket costs.
struct EmploymentIncomeInput {
    OptionalAmount revenue;
    OptionalAmount enteredCosts;
    OptionalAmount ticketCosts;
    OptionalAmount costsAfterLimit;
    OptionalAmount costs50;
    OptionalAmount revenue50;
    OptionalAmount authorsCosts;
};
OptionalAmount NetIncomeWithGreaterDeduction(const EmploymentIncomeInput& input);

// Answers of the employee-costs questions; None stands for an empty choice field.
enum class EmploymentCount : uint8_t { None, One, Several };
enum class Commuting : uint8_t { None, With, Without };

// The limit of a kind of the tax-limits table for the year 2016.
using TaxLimitOfKind = std::function<long double(int32_t kind)>;
// The engine's table itself.
long double TaxLimit2016(int32_t kind);

// Kind 6, 7, 8 or 9 of the tax-limits table that caps the employee costs; 0 when the answers
// name none (without commuting and no count given).
int32_t EmploymentCostsLimitKind(Commuting commuting, EmploymentCount count);

// The costs after the limit: the entered costs, capped by the applicable limit; empty when no
// costs are entered or no limit applies.
OptionalAmount LimitEmploymentCosts(Commuting commuting, EmploymentCount count,
                                    OptionalAmount enteredCosts,
                                    const TaxLimitOfKind& limit = TaxLimit2016);

// Whether the entered costs exceed the one-employment limit that applies (with or without
// commuting); false while the ticket costs are the greater deduction.
bool EmploymentCostsExceedLimit(Commuting commuting, EmploymentCount count,
                                OptionalAmount enteredCosts, OptionalAmount ticketCosts,
                                OptionalAmount costsAfterLimit,
                                const TaxLimitOfKind& limit = TaxLimit2016);

// The information text that the entered costs were capped ("... w wysokości 1668,72 zł."),
// or nothing when they were not.
std::optional<std::u16string> EmploymentCostsLimitInfo(Commuting commuting, EmploymentCount count,
                                                       OptionalAmount enteredCosts,
                                                       OptionalAmount ticketCosts,
                                                       OptionalAmount costsAfterLimit,
                                                       const TaxLimitOfKind& limit = TaxLimit2016);

// The return that a PIT/O deduction is capped against.
enum class DeductionMainForm : uint8_t { PIT28, PIT36, PIT37, Other };

// Messages naming the position a capped deduction was taken from; `reducedByRowsAbove` picks
// the wording "pomniejszonego o odliczenia z wierszy powyższych części B.". Null for a main
// form without such a message.
const CatalogText* DeductionSourceInfoMessage(DeductionMainForm form, bool reducedByRowsAbove);
// Messages of a donation capped at 6 %.
const CatalogText* DeductionLimitInfoMessage(DeductionMainForm form, bool reducedByRowsAbove);

// Person word of the messages about a column.
std::u16string_view PersonWord(bool taxpayer);
// Advance wording of the PIT/M messages.
std::u16string_view AdvanceWording(bool collectedByPayer);

// Income and loss of one source: income when the costs do not exceed the revenue, loss when
// the revenue does not exceed the costs, else empty. Empty values read as 0.
OptionalAmount ComputeIncome(OptionalAmount revenue, OptionalAmount costs);
OptionalAmount ComputeLoss(OptionalAmount costs, OptionalAmount revenue);

} // namespace vimo
