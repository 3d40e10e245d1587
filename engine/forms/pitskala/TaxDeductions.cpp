/*
 * Works out what comes off the tax of a return, and in what order the tax is used up. The
 * taxpayer's health contribution goes first, then the spouse's, then the PIT/O deductions in the
 * same order, and the housing relief takes what remains. Three free functions do the capping and
 * return the amount with a flag saying whether it was cut; the field classes collect the operands
 * from the form, store the result and turn the flag into a message. Later steps read the fields
 * written by earlier ones, so the fields have to be calculated in that order.
 */
#include "engine/forms/pitskala/TaxDeductions.h"

#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/TaxComputation.h"

namespace pitskala {

// With a tax of 1000 and 1200 typed the result is 1000 and capped; with 800 typed it is 800 and
// not capped. An amount equal to the tax passes whole, because the test is strict.
HealthDeduction healthContributionFirst(Kwota tax, KwotaOpt paid) {
    // No typed contribution gives an unset value, not a zero, and no correction flag.
    if (!paid)
        return {};
    if (tax < *paid)
        return {tax, true};
    return {paid, false};
}

// With a tax of 1000 and 700 already taken by the first column, 300 is left: a typed 400 is cut to
// 300 and flagged, a typed 300 passes whole.
HealthDeduction healthContributionSecond(Kwota tax, KwotaOpt first, KwotaOpt paid) {
    if (!paid)
        return {};
    if (tax - plain(first) >= *paid)
        return {paid, false};
    return {variantDiff(tax, first), true};
}

// With 250 left, an annex total of 400 becomes 250 and is flagged, while 250 or less passes whole.
// The comparison uses plain amounts, but the operand itself is returned, so whether it was set is
// not lost.
HealthDeduction taxDeductionFromAnnex(KwotaOpt left, KwotaOpt annex) {
    if (plain(left) >= plain(annex))
        return {annex, false};
    return {left, true};
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Tells the calculation pass from the check pass. Fields that return when this is false add
// nothing of their own during the check pass.
bool DeductionsCalcPass(const TFormNode* ANode) {
    return ANode->GlobalSettings()->Calculation();
}

TPIT36PIT37_Podatek* Podatek(TPITSkala* AForm) {
    return AForm->ObliczeniePodatku->PIT36PIT37_Podatek;
}

// Asks whether the spouse's fields may be filled in. JointTaxation below asks something else,
// namely which way of taxation is ticked.
bool Joint(TPITSkala* AForm) {
    return AForm->WypelnianiePolMalzonkaDozwolone();
}

// "Skorygowano kwotę w poz. %s do wysokości kwoty podatku z poz. %s pomniejszonej o kwoty z
// poz. %s i %s." and its spouse's form with the taxpayer's deductions among the positions.
constexpr int kOdliczeniaPodatnikaSkorygowane = 341;
// Takes five positions against four for the taxpayer's text; the argument lists in DoCalculate
// must keep that number and order.
constexpr int kOdliczeniaMalzonkaSkorygowane = 342;

// Joint taxation with a living or a deceased spouse.
bool JointTaxation(TPITSkala* AForm) {
    TPIT36PIT37_SposOpodatkowania* s = AForm->PIT36PIT37_SposOpodatkowania;
    return s->OpodatkowWspolnieZMalzonkiemZyjacym->Value() ||
           s->OpodatkowWspolnieZMalzonkiemZmarlym->Value();
}

// Also false while no way of taxation is chosen, in which case CheckErrors tests the sum of both
// columns.
bool IndividualOrSingleParent(TPITSkala* AForm) {
    TPIT36PIT37_SposOpodatkowania* s = AForm->PIT36PIT37_SposOpodatkowania;
    return !s->Empty() &&
           (s->OpodatkowIndywidualne->Value() || s->OpodatkowJakoOsSamotnieWychowDzieci->Value());
}

TPIT36_OdliczeniaOdPodatkuOsoby* Kolumna(TPITSkala* AForm, TKogoDane AKolumna) {
    return AForm->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna);
}

} // namespace

// ---- health contribution ----

void TPIT36PIT37_SkladkaZdrowotna::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    TFormulKogoData* column = Column(this);
    // The wording follows the person whose data the column holds; a field without a column gets
    // the spouse's wording.
    const std::u16string p = column && column->KogoDane() == kdPod ? u"podatnika" : u"małżonka";
    // The typed amount stays in this child, while the parent field holds the part that fits into
    // the tax. Cutting therefore does not overwrite what was typed.
    PIT36PIT37_ppSkladkaZdrowotna = CreateChild<TPIT36PIT37_ppSkladkaZdrowotna>(
        true, u"Składki na ubezpieczenie zdrowotne " + p + u"\r\n" +
                  u"Kwota składek na ubezpieczenie zdrowotne " + p +
                  u", o które zmniejsza się podatek, nie może przekroczyć 7,75% podstawy wymiaru "
                  u"tych składek.");
}

// One class serves both columns and branches on the column it sits in. There is no pass test, so
// the note about a cut amount is added in the check pass too.
void TPIT36PIT37_SkladkaZdrowotna::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column)
        return;
    TPIT36PIT37_Podatek* tax = Podatek(form);
    const pitskala::Kwota t = tax->Value().raw;
    if (column->PodatnikOnForm()) {
        const auto r = pitskala::healthContributionFirst(t, K(PIT36PIT37_ppSkladkaZdrowotna));
        SetNullableValue(A(r.value));
        if (r.capped)
            AddErr(errInfo, Msg(komunikat::SkorygowanoKwoteSkladekNaUbezpieczenie),
                   {tax->NumerPola()});
        return;
    }
    // Nothing is cleared here when the spouse's fields are not allowed; the field stays as the
    // base calculation left it.
    if (!Joint(form))
        return;
    // The spouse's limit depends on the taxpayer's result, so the first column must already be
    // calculated.
    TPIT36PIT37_SkladkaZdrowotna* first = Kolumna(form, kdPod)->PIT36PIT37_SkladkaZdrowotna;
    const auto r =
        pitskala::healthContributionSecond(t, K(first), K(PIT36PIT37_ppSkladkaZdrowotna));
    SetNullableValue(A(r.value));
    if (r.capped)
        AddErr(errInfo, Msg(komunikat::SkorygowanoKwoteSkladekNaUbezpieczenieZdrowotne),
               {tax->NumerPola(), first->NumerPola()});
}

void TPIT36PIT37_ZagraniczneSkladkaZdrowotna::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form || Empty() || !CheckAllErrors())
        return;
    TPIT36PIT37_SkladkaZdrowotna* health =
        form->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(KogoDane())
            ->PIT36PIT37_SkladkaZdrowotna;
    // The foreign contributions are a part of the deducted amount, so they are held against the
    // cut value and not the typed one. With 900 typed, a tax of 700 and 800 entered as foreign,
    // the message reports an excess of 100.
    if (Value() <= health->Value())
        return;
    const std::u16string p = PersonWord(this);
    AddErr(errMid, Msg(komunikat::ZagraniczneSkladkiNaUbezpieczenie),
           {p, health->NumerPola(), Value() - health->Value(), p});
}

// ---- deductions from tax ----

// Runs in both passes: the write of the check pass is ignored, its correction note is the one
// that stays.
void TPIT36PIT37_OdliczeniaOdPodatku::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !form->VimoO)
        return;
    const bool own = column->PodatnikOnForm();
    // The ticked way of taxation decides here, not Joint().
    if (!own && !JointTaxation(form))
        return;
    // A return without annexes clears the field, whereas annexes with no PIT/O numbered 1 among
    // them leave it untouched.
    if (form->VimoO->Count() == 0) {
        SetEmpty(true);
        return;
    }
    pito::TPITO* first = nullptr;
    // The search ends at the first match; the cast yields null for annexes of another type, which
    // are passed over.
    for (int32_t i = 0; i < form->VimoO->Count() && !first; ++i) {
        auto* annex = dynamic_cast<pito::TPITO*>(form->VimoO->GetItem(i));
        if (annex && annex->Numer() == 1)
            first = annex;
    }
    if (!first)
        return;
    pito::TOdliczeniaOdPodatkuMalzonkow* annexColumns = first->OdliczeniaOdPodatkuMalzonkow;
    const pitskala::KwotaOpt fromAnnex =
        K((own ? annexColumns->Kolumna1 : annexColumns->Kolumna2)->RazemOdliczeniaOdPodatku);
    // The taxpayer's deductions are served first; the spouse's take what is left of the tax.
    TPIT36PIT37_Podatek* tax = Podatek(form);
    TPIT36PIT37_SkladkaZdrowotna* h1 = Kolumna(form, kdPod)->PIT36PIT37_SkladkaZdrowotna;
    TPIT36PIT37_SkladkaZdrowotna* h2 = Kolumna(form, kdMal)->PIT36PIT37_SkladkaZdrowotna;
    TPIT36PIT37_OdliczeniaOdPodatku* d1 = Kolumna(form, kdPod)->PIT36PIT37_OdliczeniaOdPodatku;
    // Both health contributions come off even for the taxpayer, so the spouse's must be known
    // before either deduction. With a tax of 1000 and contributions of 300 and 200, 500 is left: a
    // taxpayer's annex total of 350 passes whole, and a spouse's 400 is cut to 150.
    pitskala::KwotaOpt left = pitskala::variantDiff(pitskala::variantDiff(K(tax), K(h1)), K(h2));
    if (!own)
        left = pitskala::variantDiff(left, K(d1));
    const pitskala::HealthDeduction r = pitskala::taxDeductionFromAnnex(left, fromAnnex);
    SetNullableValue(A(r.value));
    if (!r.capped)
        return;
    if (own)
        AddInfo(Msg(kOdliczeniaPodatnikaSkorygowane),
                {NumerPola(), tax->NumerPola(), h1->NumerPola(), h2->NumerPola()});
    else
        AddInfo(Msg(kOdliczeniaMalzonkaSkorygowane),
                {NumerPola(), tax->NumerPola(), h1->NumerPola(), h2->NumerPola(), d1->NumerPola()});
}

void TPIT36PIT37_OdliczeniaOdPodatku::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !form->VimoO)
        return;
    // Only a filled value that came from outside is checked; one written by DoCalculate has been
    // through the cap already.
    if (LastUpdateBy() != lubExternal || Empty())
        return;
    auto* pod = Kolumna(form, kdPod);
    auto* mal = Kolumna(form, kdMal);
    TPIT36PIT37_Podatek* tax = Podatek(form);
    // The ceiling for the deductions of both columns together, in plain amounts and with no floor
    // at 0.
    const Amount left = tax->Value() - pod->PIT36PIT37_SkladkaZdrowotna->Value() -
                        mal->PIT36PIT37_SkladkaZdrowotna->Value();
    // Both texts are of the highest level used here, because DoCalculate takes this amount from
    // the annex and not from the entry. Which one appears depends on whether the return has
    // annexes in its list.
    auto pitoMessage = [this, form] {
        if (form->VimoO->Count() == 0)
            AddErr(errHigh, Msg(komunikat::NieZalaczonoZalacznikaOwPITODo), {NumerPola()});
        else
            AddErr(errHigh, Msg(komunikat::DoPozZostaniePrzeniesionaKwotaOdliczenZ), {NumerPola()});
    };
    // The error lands on the spouse's field whichever column runs the test. With 500 left and
    // deductions of 350 and 200 it reports an excess of 50.
    auto jointTest = [&] {
        TPFKwotowe* d1 = pod->PIT36PIT37_OdliczeniaOdPodatku;
        TPFKwotowe* d2 = mal->PIT36PIT37_OdliczeniaOdPodatku;
        const Amount sum = d1->Value() + d2->Value();
        if (sum > left)
            d2->AddErr(errMid, Msg(komunikat::SumaOdliczenZPozIJestWiekszaOd),
                       {d1->NumerPola(), d2->NumerPola(), tax->NumerPola(),
                        pod->PIT36PIT37_SkladkaZdrowotna->NumerPola(),
                        mal->PIT36PIT37_SkladkaZdrowotna->NumerPola(), sum - left});
    };
    if (column->PodatnikOnForm()) {
        pitoMessage();
        // Without joint taxation the taxpayer's amount is measured alone; otherwise the two
        // columns share one ceiling.
        if (IndividualOrSingleParent(form)) {
            if (Value() > left)
                AddErr(errMid, Msg(komunikat::KwotaOdliczenPodatnikaZPozJest),
                       {NumerPola(), tax->NumerPola(),
                        pod->PIT36PIT37_SkladkaZdrowotna->NumerPola(),
                        mal->PIT36PIT37_SkladkaZdrowotna->NumerPola(), Value() - left});
        } else {
            jointTest();
        }
        return;
    }
    if (!IndividualOrSingleParent(form))
        jointTest();
    if (Joint(form))
        pitoMessage();
}

void TPIT36_OdliczeniaOdPodatkuOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36PIT37_SkladkaZdrowotna = CreateChild<TPIT36PIT37_SkladkaZdrowotna>(
        true, std::u16string(u"Składki na ubezpieczenie zdrowotne"));
    PIT36PIT37_ZagraniczneSkladkaZdrowotna = CreateChild<TPIT36PIT37_ZagraniczneSkladkaZdrowotna>(
        true, std::u16string(u"w tym zagraniczne, o których mowa w art. 27b ust. 1 pkt 2 ustawy"));
    PIT36PIT37_OdliczeniaOdPodatku = CreateChild<TPIT36PIT37_OdliczeniaOdPodatku>(
        true, std::u16string(u"Odliczenia od podatku - wykazane w części: odliczenia od podatku "
                             u"załącznika PIT/O"));
}

// ---- tax after deductions and housing reliefs ----

void TPIT37_PodatekPoOdliczeniach::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    // This is the PIT-37 field. The housing relief is not subtracted yet, because it is itself
    // limited by this result and comes off later, in the tax due.
    if (!form || !DeductionsCalcPass(this) || !Pit37(form))
        return;
    auto* pod = Kolumna(form, kdPod);
    auto* mal = Kolumna(form, kdMal);
    const pitskala::KwotaOpt deductions = pitskala::variantSum(
        {K(pod->PIT36PIT37_SkladkaZdrowotna), K(mal->PIT36PIT37_SkladkaZdrowotna),
         K(pod->PIT36PIT37_OdliczeniaOdPodatku), K(mal->PIT36PIT37_OdliczeniaOdPodatku)});
    SetNullableValue(A(pitskala::variantDiff(K(Podatek(form)), deductions)));
}

void TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !DeductionsCalcPass(this))
        return;
    // The cast relies on the section creating this field as its direct child; placed elsewhere in
    // the tree, the field would read a wrong type.
    auto* section = static_cast<TPIT36_OdliczeniaOdPodatku*>(Parent());
    TPFKwotowe* m = section->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku;
    if (m->Empty()) {
        SetEmpty(true);
        return;
    }
    if (Pit37(form)) {
        TPFKwotowe* after = section->PIT37_PodatekPoOdliczeniach;
        // Copies the nullable value of the smaller side, so an unset amount is not turned into a
        // zero.
        SetNullableValue(m->Value() <= after->Value() ? m->NullableValue()
                                                      : after->NullableValue());
        return;
    }
    auto* pod = Kolumna(form, kdPod);
    auto* mal = Kolumna(form, kdMal);
    // A PIT-36 works the remainder out on the spot. Its own field for the tax after deductions
    // already subtracts this relief, so reading it would be circular.
    Amount e = Podatek(form)->Value() - pod->PIT36PIT37_SkladkaZdrowotna->Value() -
               mal->PIT36PIT37_SkladkaZdrowotna->Value() -
               pod->PIT36PIT37_OdliczeniaOdPodatku->Value() -
               mal->PIT36PIT37_OdliczeniaOdPodatku->Value();
    // Deductions entered from outside can exceed the tax: 1000 less 600, 300 and 200 gives -100.
    // The floor then makes the relief 0 and not a negative amount.
    if (e < Amount())
        e = Amount();
    SetValue(m->Value() < e ? m->Value() : e);
}

void TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!DeductionsCalcPass(this))
        return;
    auto* section = static_cast<TPIT36_OdliczeniaOdPodatku*>(Parent());
    TPFKwotowe* m = section->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku;
    if (m->Empty()) {
        SetEmpty(true);
        return;
    }
    // Needs this year's relief to be calculated first. Of 1200 from PIT/D with 700 deducted now,
    // 500 passes to later years.
    SetNullableValue(A(
        pitskala::variantDiff(K(m), K(section->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat))));
}

void TPIT36_OdliczeniaOdPodatku::InitializeChilds() {
    TFormNode::InitializeChilds();
    // Created for both kinds of return; PrzelaczPolaPodatkuPIT36PIT37 switches it off on a PIT-36.
    PIT37_PodatekPoOdliczeniach =
        CreateChild<TPIT37_PodatekPoOdliczeniach>(true, std::u16string(u"Podatek po odliczeniach"));
    PIT36PIT37_OdliczeniaMieszkanioweOdPodatku =
        CreateChild<TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku>(
            true, std::u16string(u"Odliczenia od podatku wydatków mieszkaniowych - wykazane w "
                                 u"części: kwota przypadająca do odliczenia od podatku w roku "
                                 u"podatkowym załącznika PIT/D"));
    PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat =
        CreateChild<TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat>(
            true, std::u16string(u"Ulgi mieszkaniowe do odliczenia w roku podatkowym"));
    PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych =
        CreateChild<TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych>(
            true, std::u16string(u"Ulgi mieszkaniowe do odliczenia w latach następnych"));
}

} // namespace vimo
