/*
 * Connects form fields with calculations that work on plain values. The computing helpers read the
 * fields as nullable amounts, pass them to an overload of the same name and store the answer in a
 * result field. The checking helpers test which fields are filled and attach errors or information
 * to the field concerned. Input fields may often be missing, and the small predicates at the top
 * decide what that means; result fields must exist.
 */
#include "engine/core/RuleFieldHelpers.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/GlobalSettings.h"
#include "engine/core/TaxLimits.h"

namespace vimo {

namespace {

// A missing field reads as no value, so forms lacking an optional input can share the same
// calculation.
OptionalAmount nullable(TPFKwotowe* field) {
    return field ? field->NullableValue() : std::nullopt;
}
bool filled(TPFKwotowe* field) {
    return field && !field->Empty();
}
// A missing field is neither filled nor empty. A check that adds an error to a field found empty
// therefore knows the field exists, which replacing this test with a negated filled() would break.
bool empty(TPoleFormularza* field) {
    return field && field->Empty();
}

TaxLimitOfKind limitsOf(TGlobalSettings& settings) {
    // The closure keeps a reference to the settings, so it must not outlive them; here it is used
    // only within the call it is passed to. The tax year is read at each query.
    return [&settings](int32_t kind) { return settings.LimitPodatkowy(kind, TaxYear()); };
}

TFormatArgs texts(std::initializer_list<std::u16string> values) {
    TFormatArgs args;
    for (const std::u16string& value : values)
        args.emplace_back(value);
    return args;
}

// Messages of the calculation catalogue used here.
enum : int {
    kPodanoPrzychodBezKosztow = 10,
    kPodanoKosztyBezPrzychodu = 13,
    kPodanoPrzychodBezZaliczki = 14,
    kPodanoKwoteBezPrzychodu = 15,
    kBrakIlosciStosunkowPracy = 429,
    kBrakInformacjiODojezdzie = 430,
    kBrakInformacjiORozlace = 431,
    kDwaPodpolaKosztow50 = 439,
};

} // namespace

EmploymentCount EmploymentCostsChoices::Count() const {
    // The choice field itself is asked first, so its items count only when it is not empty. A
    // field that is filled but has neither item chosen also gives None.
    if (!ilosc || ilosc->Empty())
        return EmploymentCount::None;
    if (jeden && jeden->Value())
        return EmploymentCount::One;
    if (wiele && wiele->Value())
        return EmploymentCount::Several;
    return EmploymentCount::None;
}

Commuting EmploymentCostsChoices::Dojazd() const {
    if (!dojazd || dojazd->Empty())
        return Commuting::None;
    // If both items were set, the one with commuting would win.
    if (zDojazdem && zDojazdem->Value())
        return Commuting::With;
    if (bezDojazdu && bezDojazdu->Value())
        return Commuting::Without;
    return Commuting::None;
}

void AmountAboveLimit(TPFKwotowe* source, TPFKwotowe* target, Amount limit) {
    // The arguments are an optional amount and a limit, so this picks the overload for values and
    // does not call itself. Both fields are used without a null test.
    target->SetNullableValue(AmountAboveLimit(source->NullableValue(), limit));
}

void NetIncomeWithGreaterDeduction(const EmploymentIncomeFields& f, TPFKwotowe* result) {
    // The values are matched by position and share one type, so a swapped pair would still
    // compile. Keep them in the order of EmploymentIncomeInput.
    result->SetNullableValue(NetIncomeWithGreaterDeduction(EmploymentIncomeInput{
        nullable(f.revenue), nullable(f.enteredCosts), nullable(f.ticketCosts),
        nullable(f.costsAfterLimit), nullable(f.costs50), nullable(f.revenue50),
        nullable(f.authorsCosts)}));
}

void LimitEmploymentCosts(const EmploymentCostsChoices& choices, TGlobalSettings& settings,
                          TPFKwotowe* costsAfterLimit, TPFKwotowe* enteredCosts) {
    // Unlike the two functions below, this one reads enteredCosts directly, so that field must
    // exist here.
    costsAfterLimit->SetNullableValue(LimitEmploymentCosts(
        choices.Dojazd(), choices.Count(), enteredCosts->NullableValue(), limitsOf(settings)));
}

bool EmploymentCostsExceedLimit(const EmploymentCostsChoices& choices, TGlobalSettings& settings,
                                TPFKwotowe* costsAfterLimit, TPFKwotowe* ticketCosts,
                                TPFKwotowe* enteredCosts) {
    // The overload takes entered costs, ticket costs and costs after the limit, the reverse of
    // this function's own parameters. All three have one type, so the compiler would not notice a
    // mix-up.
    return EmploymentCostsExceedLimit(choices.Dojazd(), choices.Count(), nullable(enteredCosts),
                                      nullable(ticketCosts), nullable(costsAfterLimit),
                                      limitsOf(settings));
}

void CheckEmploymentCostsLimit(const EmploymentCostsChoices& choices, TGlobalSettings& settings,
                               TPoleFormularza* messageField, TPFKwotowe* costsAfterLimit,
                               TPFKwotowe* ticketCosts, TPFKwotowe* enteredCosts) {
    const auto text = EmploymentCostsLimitInfo(choices.Dojazd(), choices.Count(),
                                               nullable(enteredCosts), nullable(ticketCosts),
                                               nullable(costsAfterLimit), limitsOf(settings));
    // No text means nothing to report, and messageField is then not touched.
    if (text)
        messageField->AddInfo(TUserMsg{*text, {}});
}

void CheckEmploymentCountGiven(bool check, TPFKwotowe* enteredCosts, TPFEnum* ilosc) {
    // Costs were entered but the number of employments was not. A form without that choice gets no
    // error, because empty() is false for a missing field.
    if (check && filled(enteredCosts) && empty(ilosc))
        ilosc->AddErr(errMid, UserMsgObliczen(kBrakIlosciStosunkowPracy));
}

void CheckCommutingInfoGiven(bool check, TPFKwotowe* enteredCosts, TPFEnum* dojazd) {
    if (check && filled(enteredCosts) && empty(dojazd))
        dojazd->AddErr(errMid, UserMsgObliczen(kBrakInformacjiODojezdzie));
}

void CheckSeparationAllowanceInfoGiven(bool check, TPFKwotowe* enteredCosts, TPFEnum* rozlaka,
                                       TEnumItem* zDojazdem) {
    // The question about the separation allowance arises only once the commuting item is chosen.
    if (check && filled(enteredCosts) && zDojazdem && zDojazdem->Value() && empty(rozlaka))
        rozlaka->AddErr(errMid, UserMsgObliczen(kBrakInformacjiORozlace));
}

void CheckCosts50ProcExclusive(TPFKwotowe* authorsCosts, TPFKwotowe* costs50,
                               TPoleFormularza* positionField) {
    // An error needs both subfields filled; either one alone is accepted.
    if (!filled(authorsCosts) || !filled(costs50))
        return;
    const std::u16string position = positionField->NumerPola();
    // Both subfields are reported under one position, so its number is passed twice.
    costs50->AddErr(errLow, UserMsgObliczen(kDwaPodpolaKosztow50), texts({position, position}));
}

void CheckRevenueGiven(bool check, bool collectedByPayer, TPFKwotowe* revenue, TPFKwotowe* advance,
                       TPFKwotowe* costs) {
    if (!check || !empty(revenue))
        return;
    // Costs take precedence: when both costs and an advance are given without revenue, only the
    // message about costs appears.
    if (filled(costs)) {
        revenue->AddErr(errLow, UserMsgObliczen(kPodanoKosztyBezPrzychodu));
        return;
    }
    // Requires a costs field that exists and is empty. Without one this check stays silent about
    // the advance, and CheckPensionRevenueGiven, which takes no costs, covers that case.
    if (empty(costs) && filled(advance))
        revenue->AddErr(errLow, UserMsgObliczen(kPodanoKwoteBezPrzychodu),
                        texts({std::u16string(AdvanceWording(collectedByPayer))}));
}

void CheckCostsGiven(bool check, TPFKwotowe* costs, TPFKwotowe* revenue) {
    // The opposite case to CheckRevenueGiven: revenue is filled and costs are not, and the error
    // goes to the costs field.
    if (check && empty(costs) && filled(revenue))
        costs->AddErr(errLow, UserMsgObliczen(kPodanoPrzychodBezKosztow));
}

void CheckPensionRevenueGiven(bool check, bool collectedByPayer, TPFKwotowe* revenue,
                              TPFKwotowe* advance) {
    if (check && empty(revenue) && filled(advance))
        revenue->AddErr(errLow, UserMsgObliczen(kPodanoKwoteBezPrzychodu),
                        texts({std::u16string(AdvanceWording(collectedByPayer))}));
}

void CheckAdvanceGiven(bool check, bool collectedByPayer, TPFKwotowe* advance,
                       TPFKwotowe* revenue) {
    // Also leaves when the advance field is missing, so it can be used without a null test below.
    if (!check || !empty(advance) || !filled(revenue))
        return;
    const std::u16string wording(AdvanceWording(collectedByPayer));
    advance->AddErr(errLow, UserMsgObliczen(kPodanoPrzychodBezZaliczki), texts({wording, wording}));
}

void ComputeIncome(TPFKwotowe* revenue, TPFKwotowe* costs, TPFKwotowe* income) {
    // Either operand may be missing, but the income field must exist.
    income->SetNullableValue(ComputeIncome(nullable(revenue), nullable(costs)));
}

void ComputeLoss(TPFKwotowe* costs, TPFKwotowe* revenue, TPFKwotowe* loss) {
    // Costs come first here, the reverse of ComputeIncome.
    loss->SetNullableValue(ComputeLoss(nullable(costs), nullable(revenue)));
}

void AddDeductionSourceInfo(bool reducedByRowsAbove, TPoleFormularza* deduction,
                            DeductionMainForm mainForm, bool taxpayer) {
    const CatalogText* message = DeductionSourceInfoMessage(mainForm, reducedByRowsAbove);
    // Without a message for this form and situation, the deduction field is left as it is.
    if (!message)
        return;
    const TUserMsg record{std::u16string(message->Def), std::u16string(message->Tul)};
    const std::u16string person(PersonWord(taxpayer));
    // The PIT-28 message takes only the position, while the others take the person before and
    // after it.
    if (mainForm == DeductionMainForm::PIT28) {
        deduction->AddInfo(record, texts({deduction->NumerPola()}));
        return;
    }
    deduction->AddInfo(record, texts({person, deduction->NumerPola(), person}));
}

void AddDeductionLimitInfo(bool reducedByRowsAbove, TPoleFormularza* deduction,
                           DeductionMainForm mainForm, bool taxpayer,
                           const std::u16string& position1, const std::u16string& position2) {
    const CatalogText* message = DeductionLimitInfoMessage(mainForm, reducedByRowsAbove);
    if (!message)
        return;
    const TUserMsg record{std::u16string(message->Def), std::u16string(message->Tul)};
    const std::u16string person(PersonWord(taxpayer));
    // Each form's message has its own argument list: three for PIT-28, five for PIT-36 and four
    // for PIT-37, which leaves position2 out. Changing a catalogue text means changing its list
    // here as well.
    switch (mainForm) {
    case DeductionMainForm::PIT28:
        deduction->AddInfo(record, texts({deduction->NumerPola(), position1, position2}));
        return;
    case DeductionMainForm::PIT36:
        deduction->AddInfo(record,
                           texts({person, deduction->NumerPola(), person, position1, position2}));
        return;
    case DeductionMainForm::PIT37:
        deduction->AddInfo(record, texts({person, deduction->NumerPola(), person, position1}));
        return;
    case DeductionMainForm::Other:
        return;
    }
}

} // namespace vimo
