/*
 * Carries amounts from a person's PIT/ZG and PIT/M annexes into fields of the return and reports
 * where the two disagree. TZagrPITZG serves many fields with one body: flags read with Has() pick
 * the guards in its calculation, the extra checks and the wording, and Zrodlo() names the annex
 * field to add. Calculation, error checks and the value-differs message are separate entry points
 * that share the helpers for finding the person's annexes. Sums stay empty when no annex holds an
 * amount.
 */
#include "engine/forms/pitskala/ForeignSubFields.h"

#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Null when the form, the column or the annex container is missing. The calculation then leaves
// the value alone, while the message treats it like an empty list.
TPIT36_VimoM* ForeignPersonM(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    TFormulKogoData* column = Column(ANode);
    if (!form || !column || !form->VimoM)
        return nullptr;
    return form->VimoM->VimoMOsoby(column->KogoDane());
}

// The spouse column gets value-differs messages only in a joint return.
bool MessagesInColumn(const TFormNode* ANode) {
    TFormulKogoData* column = Column(ANode);
    // A field without a column counts as the taxpayer's, so its messages are not suppressed.
    if (!column || column->PodatnikOnForm())
        return true;
    TPITSkala* form = Form(ANode);
    return form && form->WypelnianiePolMalzonkaDozwolone();
}

std::unique_ptr<TError> PitzgDiffers(TPoleFormularza* AField, bool ARevenue) {
    const std::u16string w = PersonWord(AField);
    TPIT36_VimoZG* list = PersonZG(AField);
    // A missing list and an empty one both mean that the annex has to be attached, so they are
    // tested before the choice between revenue and costs.
    if (!list || list->Count() == 0) {
        return MakeError(errHigh, komunikat::NieZalaczonoZalacznikaOwPIT,
                         {w, AField->NumerPola(), w, w});
    }
    if (ARevenue) {
        return MakeError(errHigh, komunikat::PrzychodPrzeniesionyZPITZG,
                         {AField->NumerPola(), w, w});
    }
    return MakeError(errHigh, komunikat::KosztyPrzeniesioneZPITZG, {AField->NumerPola(), w, w});
}

} // namespace

void TZagrPITZG::DoCalculate() {
    // The base runs first, and each early return below keeps the value it left.
    TKwota2Nieujemna::DoCalculate();
    if (Has(zfCalcPassOnly) && !GlobalSettings()->Calculation())
        return;
    // The pass was tested earlier, so a field with zfCalcPassOnly is not emptied outside the
    // calculation pass either.
    if (!Pit36(this)) {
        if (Has(zfEmptiedOnPit37))
            SetNullableValue(std::nullopt);
        return;
    }
    // Only rule N blocks the calculation; rule S shows up in CheckErrors() alone.
    if (Has(zfSpouseRuleN) && !ColumnAllowed(this))
        return;
    TPIT36_VimoZG* list = PersonZG(this);
    // No list keeps the present value, whereas a list without annexes goes on and empties it.
    if (!list)
        return;
    // Starts empty so that a given 0 differs from nothing given: annexes with 100, nothing and 50
    // give 150, and annexes without amounts give empty.
    std::optional<Amount> sum;
    for (int32_t i = 0; i < list->Count(); ++i) {
        if (auto v = Zrodlo(*list->Item(i))->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    }
    SetNullableValue(sum);
}

void TZagrPITZG::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if ((Has(zfSpouseRuleS) || Has(zfSpouseRuleN)) && !ColumnAllowed(this)) {
        if (TPITSkala* form = Form(this))
            form->AddSpouseDataMessage(this);
    }
    // Fields with this flag get the PIT/ZG message here, because ValueNotEqualMessage() returns
    // the general one for them.
    if (Has(zfGenericMessageToo) && ToRecalculate() && Pit36(this) && MessagesInColumn(this))
        AddErr(PitzgDiffers(this, Has(zfRevenue)));
    if (Has(zfPITBAgreement) && CheckAllErrors() && ColumnAllowed(this))
        CheckAgreementWithPITB();
}

// The foreign business totals of PIT/ZG and of the person's first PIT/B must agree; an absent
// amount agrees only with another absent one.
void TZagrPITZG::CheckAgreementWithPITB() {
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !form->VimoB)
        return;
    TPIT36_VimoB* list = form->VimoB->VimoBOsoby(column->KogoDane());
    std::optional<Amount> b;
    if (list->Count() > 0) {
        TPITB* pitb = list->Item(0);
        // The cast gives both branches a common pointer type, which the conditional operator
        // needs.
        b = (Has(zfRevenue)
                 ? static_cast<TPFKwotowe*>(
                       pitb->PITB_LaczneKwoty->PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych)
                 : pitb->PITB_LaczneKwoty->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty)
                ->NullableValue();
    }
    // Optionals are compared, so a 0 here against no PIT/B at all is reported as a difference.
    if (NullableValue() == b)
        return;
    AddErr(errHigh, Msg(Has(zfRevenue) ? komunikat::SumyPrzychodowUzyskanychZZagranicy
                                       : komunikat::SumyKosztowUzyskaniaPrzychodowZ));
}

std::unique_ptr<TError> TZagrPITZG::ValueNotEqualMessage() {
    if (Has(zfGenericMessageToo))
        return TKwota2Nieujemna::ValueNotEqualMessage();
    if (!MessagesInColumn(this) || (Has(zfNoMessageOnPit37) && !Pit36(this)))
        return nullptr;
    return PitzgDiffers(this, Has(zfRevenue));
}

bool TZagrPITZG::ZmiennaFormularza() const {
    return Has(zfAlwaysVariable) || Pit36(this);
}

void TPIT36_ppE2PrzychInneZrodla::CheckErrors() {
    TZagrPITZG::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !CheckAllErrors() || !Pit36(this))
        return;
    if (!column->PodatnikOnForm() && !form->WypelnianiePolMalzonkaDozwolone())
        return;
    auto* inne = dynamic_cast<TPIT36PIT37_InneZrodla*>(column);
    auto* sections = form->CzytajDodatkoweInformacje();
    auto* info = sections ? sections->DodatkoweInformacjeOsoby(column->KogoDane()) : nullptr;
    // Goes on only if the person has marked that the revenue comes solely from foreign pensions.
    if (!inne || !info || !info->PIT36_InfDodat_PrzychWylacznieZEmerZagr->Value())
        return;
    auto* przych = inne->PIT36PIT37_PrzychInneZrodla;
    // One filled field of the four is enough to stay silent; the bare Empty() tests this field,
    // the second of them.
    if (!przych->PIT36_ppE1PrzychInneZrodla->Empty() || !Empty() ||
        !przych->PIT36_ppE3PrzychInneZrodla->Empty() ||
        !przych->PIT36_ppE4PrzychInneZrodla->Empty())
        return;
    // The message sits on the fourth field but cites the numbers of all four and of the mark that
    // requires them.
    przych->PIT36_ppE4PrzychInneZrodla->AddErr(
        errMid, Msg(komunikat::WPozLubNieWpisano),
        {przych->PIT36_ppE1PrzychInneZrodla->NumerPola(), NumerPola(),
         przych->PIT36_ppE3PrzychInneZrodla->NumerPola(),
         przych->PIT36_ppE4PrzychInneZrodla->NumerPola(),
         info->PIT36_InfDodat_PrzychWylacznieZEmerZagr->NumerPola()});
}

void TPIT36_ZalMaloletnichDzieci::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    // Outside the calculation pass, or on another return, the amount stays as it was.
    if (!GlobalSettings()->Calculation() || !Pit36(this))
        return;
    TPIT36_VimoM* list = ForeignPersonM(this);
    if (!list)
        return;
    std::optional<Amount> sum;
    for (int32_t i = 0; i < list->Count(); ++i) {
        if (auto v = list->Item(i)->PITM_RazemZal->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    }
    SetNullableValue(sum);
}

std::unique_ptr<TError> TPIT36_ZalMaloletnichDzieci::ValueNotEqualMessage() {
    // Silent where the calculation doesn't apply, so a kept value isn't compared with the annexes.
    if (!MessagesInColumn(this) || !Pit36(this))
        return nullptr;
    const std::u16string w = PersonWord(this);
    TPIT36_VimoM* list = ForeignPersonM(this);
    if (!list || list->Count() == 0) {
        return MakeError(errHigh, komunikat::NieZalaczonoZalacznikaPITM, {w, NumerPola(), w, w});
    }
    return MakeError(errHigh, komunikat::DoPozZostaniePrzeniesionaKwotaNaleznej,
                     {NumerPola(), w, w});
}

bool TPIT36_ZalMaloletnichDzieci::ZmiennaFormularza() const {
    return Pit36(this);
}

} // namespace vimo
