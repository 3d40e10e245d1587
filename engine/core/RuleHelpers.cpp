/*
 * Works out the values and message texts that the form rules share: identifier formats, country
 * lookups, employee cost limits, income and loss. The routines mostly take amounts as optionals
 * and keep an empty field distinct from 0, reading it as 0 only inside a sum or comparison. For
 * employee costs, the two answers select a limit kind, the kind is looked up through the passed
 * limit function, and the result caps the entered costs or decides on a message. The capped costs
 * come back as an input to the later checks and the net income, so they have to be worked out
 * first.
 */
#include "engine/core/RuleHelpers.h"

#include "engine/core/TaxLimits.h"
#include "platform/TextCodec.h"

#include <array>
#include <cmath>

namespace vimo {

namespace {

struct TPanstwoSzkodliwaKonkurencjaPodatkowa2016 {
    std::string_view Name;
    std::string_view Description;
    int32_t YearFrom; // 0: open
    int32_t YearTo;   // 0: open
};

#define VIMO_COUNTRY(name)                                                                         \
    { name, name, 2016, 0 }
// The size must match the number of rows. Rows left over would be value-initialised, with an empty
// name and both years 0, and so count as valid in every year.
constexpr std::array<TPanstwoSzkodliwaKonkurencjaPodatkowa2016, 32> kHarmfulTaxCountries = {{
    VIMO_COUNTRY("Andora"),
    VIMO_COUNTRY("Anguilla"),
    VIMO_COUNTRY("Antigua i Barbuda"),
    VIMO_COUNTRY("Sint Maarten"),
    VIMO_COUNTRY("Curacao"),
    VIMO_COUNTRY("Bahamy"),
    VIMO_COUNTRY("Bahrajn"),
    VIMO_COUNTRY("Barbados"),
    VIMO_COUNTRY("Wyspy Dziewicze-W.B."),
    VIMO_COUNTRY("Wyspy Cooka"),
    VIMO_COUNTRY("Dominika"),
    VIMO_COUNTRY("Grenada"),
    VIMO_COUNTRY("Sark"),
    VIMO_COUNTRY("Hongkong"),
    VIMO_COUNTRY("Liberia"),
    VIMO_COUNTRY("Liechtenstein"),
    VIMO_COUNTRY("Makau"),
    VIMO_COUNTRY("Malediwy"),
    VIMO_COUNTRY("Wyspy Marshalla"),
    VIMO_COUNTRY("Mauritius"),
    VIMO_COUNTRY("Monako"),
    VIMO_COUNTRY("Nauru"),
    VIMO_COUNTRY("Niue"),
    VIMO_COUNTRY("Panama"),
    VIMO_COUNTRY("Samoa"),
    VIMO_COUNTRY("Seszele"),
    VIMO_COUNTRY("Saint Kitts i Nevis"),
    VIMO_COUNTRY("Saint Lucia"),
    VIMO_COUNTRY("Saint Vincent i Grenadyny"),
    VIMO_COUNTRY("Tonga"),
    VIMO_COUNTRY("Wyspy Dziewicze-USA"),
    VIMO_COUNTRY("Vanuatu"),
}};
#undef VIMO_COUNTRY

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads as a 64-bit whole number: an optional sign and digits, nothing else.
bool readsAsInt64(std::u16string_view text) {
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+'))
        text.remove_prefix(1);
    // Eighteen digits always fit in 64 bits, while nineteen may not. The emptiness test comes
    // after the sign is removed, so a lone sign is refused too.
    if (text.empty() || text.size() > 18)
        return false;
    for (char16_t c : text)
        if (!isDigit(c))
            return false;
    return true;
}

Amount plain(OptionalAmount value) {
    return value.value_or(Amount{});
}

// Rounds instead of truncating: a limit such as 1668.72 has no exact binary form, and cutting it
// off could lose the last unit of the amount.
Amount limitAsAmount(long double limit) {
    return Amount::fromRaw(std::llroundl(limit * Amount::kScale));
}

// A question left unanswered counts as one employment here, so the lower-count limit can apply
// before the form is complete.
bool oneOrNone(EmploymentCount count) {
    return count == EmploymentCount::One || count == EmploymentCount::None;
}
bool withoutOrNone(Commuting commuting) {
    return commuting == Commuting::Without || commuting == Commuting::None;
}

// The default branch serves kind 9. Kind 0 would get the same wording, so the caller must rule it
// out first.
std::u16string_view limitInfoIntro(int32_t kind) {
    switch (kind) {
    case 6:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"wielu stosunków pracy z dojazdem w wysokości ";
    case 7:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"jednego stosunku pracy z dojazdem w wysokości ";
    case 8:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"wielu stosunków pracy w wysokości ";
    default:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"jednego stosunku pracy w wysokości ";
    }
}

} // namespace

bool IsNIPFormat(std::u16string_view text) {
    if (text.size() == 10)
        return readsAsInt64(text);
    if (text.size() != 13)
        return false;
    // Positions count from 1, hence the subtraction. Indexing relies on the length of 13 checked
    // above. 123-456-78-90 has its dashes at 4, 8 and 11, and 123-45-67-890 at 4, 7 and 10.
    const auto dashesAt = [&](size_t a, size_t b, size_t c) {
        return text[a - 1] == u'-' && text[b - 1] == u'-' && text[c - 1] == u'-';
    };
    return dashesAt(4, 8, 11) || dashesAt(4, 7, 10);
}

bool IsPESELFormat(std::u16string_view text) {
    return text.size() == 11 && readsAsInt64(text);
}

// With a limit of 100, a source of 130 gives 30 and a source of exactly 100 gives 0, not empty.
OptionalAmount AmountAboveLimit(OptionalAmount source, Amount limit) {
    if (!source)
        return std::nullopt;
    if (*source <= limit)
        return Amount{};
    return *source - limit;
}

void HarmfulTaxCountries(int32_t year, std::vector<std::u16string>& list) {
    list.clear();
    for (const auto& row : kHarmfulTaxCountries) {
        // Both bounds are inclusive and 0 leaves a side open. A row from 2016 with no end matches
        // 2016 and later, but not 2015.
        if ((row.YearFrom == 0 || row.YearFrom <= year) && (row.YearTo == 0 || row.YearTo >= year))
            list.push_back(u16(row.Name));
    }
}

bool IsHarmfulTaxCountry(std::u16string_view name, int32_t year) {
    std::vector<std::u16string> list;
    HarmfulTaxCountries(year, list);
    // Both sides go through the same upper-casing, so the comparison ignores case while the whole
    // name still has to match.
    const std::u16string wanted = toUpperPl(name);
    for (const std::u16string& country : list)
        if (toUpperPl(country) == wanted)
            return true;
    return false;
}

OptionalAmount NetIncomeWithGreaterDeduction(const EmploymentIncomeInput& in) {
    // The capped costs are left out of this test, so on their own they give an empty result, not
    // 0.
    if (!in.revenue && !in.enteredCosts && !in.ticketCosts && !in.authorsCosts && !in.revenue50 &&
        !in.costs50)
        return std::nullopt;
    // Takes the greater of the two deductions, never their sum. With revenue 5000 + 1000, ticket
    // costs 1500, capped costs 1300 and 50 % costs 500, the result is 6000 - 2000 = 4000. Costs
    // above the revenue give 0.
    const Amount deduction = plain(in.ticketCosts) <= plain(in.costsAfterLimit)
                                 ? plain(in.costsAfterLimit)
                                 : plain(in.ticketCosts);
    const Amount revenue = plain(in.revenue) + plain(in.revenue50);
    const Amount costs = plain(in.authorsCosts) + deduction + plain(in.costs50);
    return revenue >= costs ? revenue - costs : Amount{};
}

// The year comes from TaxYear(), not from a constant here.
long double TaxLimit2016(int32_t kind) {
    return TaxLimitValue(kind, TaxYear());
}

// Commuting with no count is treated as one employment (7), and several employments with no
// commuting answer as without commuting (8). Two unanswered questions give 9.
int32_t EmploymentCostsLimitKind(Commuting commuting, EmploymentCount count) {
    if (commuting == Commuting::With && count == EmploymentCount::Several)
        return 6;
    if (commuting == Commuting::With && oneOrNone(count))
        return 7;
    if (count == EmploymentCount::Several && withoutOrNone(commuting))
        return 8;
    if (count == EmploymentCount::One && withoutOrNone(commuting))
        return 9;
    if (count == EmploymentCount::None && commuting == Commuting::None)
        return 9;
    // Only one pair gets here: without commuting and no count.
    return 0;
}

OptionalAmount LimitEmploymentCosts(Commuting commuting, EmploymentCount count,
                                    OptionalAmount enteredCosts, const TaxLimitOfKind& limit) {
    if (!enteredCosts)
        return std::nullopt;
    const int32_t kind = EmploymentCostsLimitKind(commuting, count);
    // Kind 0 must leave before the lookup. The result is then empty even though costs were
    // entered.
    if (kind == 0)
        return std::nullopt;
    const Amount cap = limitAsAmount(limit(kind));
    return *enteredCosts <= cap ? *enteredCosts : cap;
}

bool EmploymentCostsExceedLimit(Commuting commuting, EmploymentCount count,
                                OptionalAmount enteredCosts, OptionalAmount ticketCosts,
                                OptionalAmount costsAfterLimit, const TaxLimitOfKind& limit) {
    // Ticket costs equal to the capped costs do not stop the check; only greater ones do, because
    // they are then the deduction used.
    if (!enteredCosts || plain(ticketCosts) > plain(costsAfterLimit))
        return false;
    if (commuting == Commuting::With && oneOrNone(count))
        return *enteredCosts > limitAsAmount(limit(7));
    const bool bothMissing = count == EmploymentCount::None && commuting == Commuting::None;
    if ((count == EmploymentCount::One && withoutOrNone(commuting)) || bothMissing)
        return *enteredCosts > limitAsAmount(limit(9));
    // Several employments end here whatever the amount, as does the pair without a limit kind.
    return false;
}

std::optional<std::u16string> EmploymentCostsLimitInfo(Commuting commuting, EmploymentCount count,
                                                       OptionalAmount enteredCosts,
                                                       OptionalAmount ticketCosts,
                                                       OptionalAmount costsAfterLimit,
                                                       const TaxLimitOfKind& limit) {
    if (!enteredCosts || plain(ticketCosts) > plain(costsAfterLimit))
        return std::nullopt;
    const int32_t kind = EmploymentCostsLimitKind(commuting, count);
    // Costs exactly at the limit were not reduced, so they give no text.
    if (kind == 0 || *enteredCosts <= limitAsAmount(limit(kind)))
        return std::nullopt;
    return std::u16string(limitInfoIntro(kind)) + TaxLimitText(kind, TaxYear()) + u".";
}

// Each form has two consecutive catalogue numbers, the second for the wording about rows above:
// PIT36 gives 508, or 509 when reduced. The result points at the catalogue's own entry and is null
// for Other, so callers must test it.
const CatalogText* DeductionSourceInfoMessage(DeductionMainForm form, bool reducedByRowsAbove) {
    const int offset = reducedByRowsAbove ? 1 : 0;
    switch (form) {
    case DeductionMainForm::PIT28:
        return &KomunikatObliczen(506 + offset);
    case DeductionMainForm::PIT36:
        return &KomunikatObliczen(508 + offset);
    case DeductionMainForm::PIT37:
        return &KomunikatObliczen(510 + offset);
    case DeductionMainForm::Other:
        break;
    }
    return nullptr;
}

// Same pairing as for the source messages, with numbers starting at 497; PIT37 gives 501 or 502.
const CatalogText* DeductionLimitInfoMessage(DeductionMainForm form, bool reducedByRowsAbove) {
    const int offset = reducedByRowsAbove ? 1 : 0;
    switch (form) {
    case DeductionMainForm::PIT28:
        return &KomunikatObliczen(497 + offset);
    case DeductionMainForm::PIT36:
        return &KomunikatObliczen(499 + offset);
    case DeductionMainForm::PIT37:
        return &KomunikatObliczen(501 + offset);
    case DeductionMainForm::Other:
        break;
    }
    return nullptr;
}

std::u16string_view PersonWord(bool taxpayer) {
    return taxpayer ? u"podatnika" : u"małżonka";
}

std::u16string_view AdvanceWording(bool collectedByPayer) {
    return collectedByPayer ? u"zaliczki pobranej przez płatnika" : u"należnej zaliczki";
}

// Revenue 100 and costs 130 give an empty income and a loss of 30. When both are equal, income and
// loss are each 0. One filled field is enough for a result, the other reading as 0.
OptionalAmount ComputeIncome(OptionalAmount revenue, OptionalAmount costs) {
    if (!revenue && !costs)
        return std::nullopt;
    if (plain(costs) > plain(revenue))
        return std::nullopt;
    return plain(revenue) - plain(costs);
}

// Mirror of ComputeIncome with the arguments in the opposite order, costs first; both have the
// same type, so a swap would compile unnoticed.
OptionalAmount ComputeLoss(OptionalAmount costs, OptionalAmount revenue) {
    if (!revenue && !costs)
        return std::nullopt;
    if (plain(revenue) > plain(costs))
        return std::nullopt;
    return plain(costs) - plain(revenue);
}

} // namespace vimo
