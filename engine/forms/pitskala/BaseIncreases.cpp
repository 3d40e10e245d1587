/*
 * Carries amounts typed for a lost relief or exemption through to the increase of the tax base and
 * the reduced losses of one person. The typed parts sum into one total, and the confirmation under
 * it decides who fills the results. On "Tak" each result field reads the typed parts and the loss
 * of its activity, runs splitPartG and stores one of the three outcomes; the base increase then
 * sums its two activity parts. Otherwise the results are left as they stand, and a low-level error
 * is raised if "Nie" is chosen and all of them are empty.
 */
#include "engine/forms/pitskala/BaseIncreases.h"

#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"

namespace pitskala {

// Amounts of 100 against a loss of 30 give an increase of 70 and a reduction of 30, with no loss
// left. Amounts of 30 against a loss of 100 give an increase of 0, a reduction of 30 and 70 of
// loss left. An amount of 0 is not the same as an absent one: with a loss of 100 it gives 0, 0 and
// 100.
CzescG splitPartG(KwotaOpt AKwoty, Kwota AStrata) {
    CzescG g;
    if (!AKwoty)
        return g;
    const Kwota amounts = *AKwoty;
    // With no loss there is nothing to reduce, so the reduction and the remaining loss stay absent
    // instead of becoming 0.
    if (AStrata <= 0) {
        g.zwiekszenie = amounts;
        return g;
    }
    g.zwiekszenie = amounts >= AStrata ? amounts - AStrata : 0;
    g.zmniejszenie = amounts >= AStrata ? AStrata : amounts;
    // The remaining loss is set only when it is above zero; amounts equal to the loss leave it
    // absent.
    if (*g.zmniejszenie < AStrata)
        g.strataPo = AStrata - *g.zmniejszenie;
    return g;
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;
using pitskala::Kwota;
using pitskala::KwotaOpt;
using pitskala::plain;

namespace {

// A missing section falls back to the taxpayer's wording.
std::u16string CaptionWord(const TFormulKogoData* ASection) {
    return ASection && !ASection->PodatnikOnForm() ? u"małżonka" : u"podatnika";
}

// Null when the node has no part G section above it; callers test for that.
TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* SekcjaG(const TFormNode* ANode) {
    return ANode->FindParent<TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby>();
}

} // namespace

bool TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby::Tak() const {
    auto* confirmation = PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan;
    return confirmation->Tak->Value();
}

// Read from its own field, because a false Tak() alone does not prove that "Nie" was chosen.
bool TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby::Nie() const {
    auto* confirmation = PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan;
    return confirmation->Nie->Value();
}

// ---- the amounts typed ----

void TPIT36_UtrataPrawDoOdliczen::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    const std::u16string p = CaptionWord(FindParent<TFormulKogoData>());
    PIT36_pp1UtrataPrawDoOdliczen = CreateChild<TPIT36_pp1UtrataPrawDoOdliczen>(
        true, u"Utrata prawa " + p + u" do odliczeń z pozarolniczej działalności gospodarczej");
    PIT36_pp2UtrataPrawDoOdliczen = CreateChild<TPIT36_pp2UtrataPrawDoOdliczen>(
        true, u"Utrata prawa " + p + u" do odliczeń z działów specjalnych produkcji rolnej");
    PIT36_pp3UtrataPrawDoOdliczen = CreateChild<TPIT36_pp3UtrataPrawDoOdliczen>(
        true, u"Utrata prawa " + p +
                  u" do zwolnienia z pozarolniczej dział. gosp. - na podst. przepisów "
                  u"wykonawczych do ustawy z dnia 20 października 1994 r. o SSE lub art. 21 ust. "
                  u"5b - 5c ustawy");
    // The question quotes this field's position number as NumerPola() gives it at creation; the
    // text is not rebuilt by the calculation below.
    PIT36_UtrataPrawDoOdliczen_DodatkDzialan =
        CreateChild<TPIT36_UtrataPrawDoOdliczen_DodatkDzialan>(
            true, u"Przy obliczaniu kwot " + p +
                      u" w części G program przyjął, że kwota wpisana "
                      u"w poz. " +
                      NumerPola() + u" dotyczy w całości przychodu " + p +
                      u" z pozarolniczej działalności gospodarczej lub działów specjalnych "
                      u"produkcji rolnej.\r\nCzy sytuacja " +
                      p + u" jest faktycznie zgodna z tym założeniem?");
}

// On a PIT-36 the total is rewritten from its three parts, so a value put directly into it does
// not survive a calculation.
void TPIT36_UtrataPrawDoOdliczen::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    SetNullableValue(
        A(pitskala::variantSum({K(PIT36_pp1UtrataPrawDoOdliczen), K(PIT36_pp2UtrataPrawDoOdliczen),
                                K(PIT36_pp3UtrataPrawDoOdliczen)})));
}

// The total may not stand beside the second part of business revenue or beside exempt income. The
// two conflicts are tested independently, so both can be reported, each with the position numbers
// of the two fields involved.
void TPIT36_UtrataPrawDoOdliczen::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!ColumnAllowed(this) || !Pit36(this) || Empty())
        return;
    TPITSkala* form = Form(this);
    const TKogoDane kogo = Person(this);
    const TUserMsg text = Msg(komunikat::NieMoznaJednoczesnieWpisacKwot);
    TFormNode* revenue = form->DochodyDG->DochodyOsoby(kogo)->PIT36_PrzychDG->PIT36_pp2PrzychDG;
    if (auto* field = dynamic_cast<TPoleFormularza*>(revenue); field && !field->Empty())
        AddErr(errMid, text, {NumerPola(), field->NumerPola()});
    if (TOdliczeniaOdDochoduOsoby* odl = OdliczeniaOsoby(this, kogo);
        odl && !odl->PIT36_DochodZwolnionyOdPodatku->Empty())
        AddErr(errMid, text, {NumerPola(), odl->PIT36_DochodZwolnionyOdPodatku->NumerPola()});
}

// Clears the result flag of the printed results whenever the answer is not "Tak", which includes
// no answer at all. The two activity parts below the base increase are not in the list.
void TPIT36_UtrataPrawDoOdliczen_DodatkDzialan::DoCalculate() {
    TPoleLogiczneTakNie::DoCalculate();
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* section = SekcjaG(this);
    if (!section || Tak->Value())
        return;
    TPoleFormularza* typed[] = {section->PIT36_KwotyWplywNaZwiekszeniePodstOpod,
                                section->PIT36_KwotyWplywNaZmniejszenieStratyDG,
                                section->PIT36_KwotyWplywNaZmniejszenieStratyDSPR,
                                section->PIT36_StrataDGPoZmniejszeniach,
                                section->PIT36_StrataDSPRPoZmniejszeniach};
    // The pointers start as null and the section creates these fields after the typed amount that
    // holds this confirmation, hence the null test.
    for (TPoleFormularza* field : typed)
        if (field && field->IsResultField())
            field->SetIsResultField(false);
}

// ---- the results ----

bool TWynikCzesciG::ZmiennaFormularza() const {
    return FWynik == TWynikG::wgZwiekszenie && Pit36(this);
}

// Each result repeats the whole split from the typed parts and the loss instead of reading a
// sibling result, so the order in which the results are calculated does not matter.
void TWynikCzesciG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!GlobalSettings()->Calculation() || !Pit36(this))
        return;
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* section = SekcjaG(this);
    // Leaving here keeps whatever value the field holds, which is what preserves typed results.
    if (!section || !section->Tak())
        return;
    TPITSkala* form = Form(this);
    const TKogoDane kogo = Person(this);
    TPIT36_UtrataPrawDoOdliczen* typed = section->PIT36_UtrataPrawDoOdliczen;
    KwotaOpt amounts;
    Kwota loss = 0;
    // Business takes the first and third typed parts, special agriculture only the second. A new
    // typed part has to be assigned to one of these branches, or it would count in the total but
    // not in the results.
    if (FDzialalnosc == TDzialalnoscG::dgBusiness) {
        amounts = pitskala::variantSum(
            {K(typed->PIT36_pp1UtrataPrawDoOdliczen), K(typed->PIT36_pp3UtrataPrawDoOdliczen)});
        loss = plain(K(form->DochodyDG->DochodyOsoby(kogo)->PIT36_StrataDG));
    } else {
        amounts = K(typed->PIT36_pp2UtrataPrawDoOdliczen);
        loss = plain(K(form->DochodyDSPR->DochodyOsoby(kogo)->PIT36_StrataDSPR));
    }
    // For example, business parts of 200 and 100 against a loss of 250 give an increase of 50, a
    // reduction of 250 and no remaining loss.
    const pitskala::CzescG g = pitskala::splitPartG(amounts, loss);
    switch (FWynik) {
    case TWynikG::wgZwiekszenie:
        SetNullableValue(A(g.zwiekszenie));
        break;
    case TWynikG::wgZmniejszenie:
        SetNullableValue(A(g.zmniejszenie));
        break;
    case TWynikG::wgStrataPo:
        SetNullableValue(A(g.strataPo));
        break;
    }
}

void TPIT36_KwotyWplywNaZwiekszeniePodstOpod::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    const std::u16string p = CaptionWord(FindParent<TFormulKogoData>());
    // Both parts hold the increase and differ only in activity, so each is set against its own
    // loss.
    PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG =
        CreateChild<TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG>(
            true,
            u"Kwoty wpływające na zwiększenie podstawy opodatkowania z pozarolniczej dział. "
            u"gospodarczej " +
                p,
            TDzialalnoscG::dgBusiness, TWynikG::wgZwiekszenie);
    PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR =
        CreateChild<TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR>(
            true,
            u"Kwoty wpływające na zwiększenie podstawy opodatkowania z działów spec. prod. "
            u"rolnej " +
                p,
            TDzialalnoscG::dgAgriculture, TWynikG::wgZwiekszenie);
}

void TPIT36_KwotyWplywNaZwiekszeniePodstOpod::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* section = SekcjaG(this);
    if (!Pit36(this) || !section || !section->Tak())
        return;
    // Surpluses are added after the split, so one activity never offsets the loss of the other:
    // business 100 with loss 40 and agriculture 50 with loss 80 give 60 + 0 = 60, not 150 - 120 =
    // 30.
    SetNullableValue(A(pitskala::variantSum({K(PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG),
                                             K(PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR)})));
}

void TPIT36_KwotyWplywNaZwiekszeniePodstOpod::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* section = SekcjaG(this);
    // The check needs an explicit "Nie"; an unanswered confirmation raises nothing here.
    if (!section || !CheckAllErrors() || !Pit36(this) || !ColumnAllowed(this) || !section->Nie())
        return;
    // One filled result, even a single one, is enough to silence the message.
    if (!Empty() || !section->PIT36_KwotyWplywNaZmniejszenieStratyDG->Empty() ||
        !section->PIT36_KwotyWplywNaZmniejszenieStratyDSPR->Empty() ||
        !section->PIT36_StrataDGPoZmniejszeniach->Empty() ||
        !section->PIT36_StrataDSPRPoZmniejszeniach->Empty())
        return;
    AddErr(
        errLow, Msg(komunikat::WPozWybranoNieWTakimPrzypadkuNalezy),
        {section->PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->NumerPola(),
         std::u16string(section->KogoDane() == kdPod ? u"podatnika" : u"małżonka")});
}

void TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // Tak() and Nie() dereference this child and its confirmation without a null test, so both
    // must exist before a result is calculated.
    PIT36_UtrataPrawDoOdliczen = CreateChild<TPIT36_UtrataPrawDoOdliczen>(
        true, std::u16string(
                  u"Utrata prawa do odliczeń z tytułu ulg inwestycyjnych lub utrata prawa do "
                  u"odliczeń związanych z nabyciem nowych technologii albo utrata prawa do "
                  u"zwolnienia na podstawie przepisów wykonawczych do ustawy z dnia 20 "
                  u"października 1994 r. o specjalnych strefach ekonomicznych (Dz. U. z 2007 r. Nr "
                  u"42, poz. 274, z późn. zm.) lub art. 21 ust. 5b - 5c ustawy"));
    PIT36_KwotyWplywNaZwiekszeniePodstOpod = CreateChild<TPIT36_KwotyWplywNaZwiekszeniePodstOpod>(
        true, std::u16string(u"Kwoty wpływające na zwiększenie podstawy opodatkowania"));
    // The activity and outcome passed to this and the following fields decide what
    // TWynikCzesciG::DoCalculate stores in them; the class name has no influence, so a swapped
    // argument would silently fill the wrong position.
    PIT36_KwotyWplywNaZmniejszenieStratyDG = CreateChild<TPIT36_KwotyWplywNaZmniejszenieStratyDG>(
        true,
        std::u16string(
            u"Kwoty wpływające na zmniejszenie straty z pozarolniczej działalności gospodarczej"),
        TDzialalnoscG::dgBusiness, TWynikG::wgZmniejszenie);
    PIT36_KwotyWplywNaZmniejszenieStratyDSPR =
        CreateChild<TPIT36_KwotyWplywNaZmniejszenieStratyDSPR>(
            true,
            std::u16string(
                u"Kwoty wpływające na zmniejszenie straty z działów specjalnych produkcji rolnej"),
            TDzialalnoscG::dgAgriculture, TWynikG::wgZmniejszenie);
    PIT36_StrataDGPoZmniejszeniach = CreateChild<TPIT36_StrataDGPoZmniejszeniach>(
        true, std::u16string(u"Strata z pozarolniczej działalności gospodarczej po zmniejszeniach"),
        TDzialalnoscG::dgBusiness, TWynikG::wgStrataPo);
    PIT36_StrataDSPRPoZmniejszeniach = CreateChild<TPIT36_StrataDSPRPoZmniejszeniach>(
        true, std::u16string(u"Strata z działów specjalnych produkcji rolnej po zmniejszeniach"),
        TDzialalnoscG::dgAgriculture, TWynikG::wgStrataPo);
}

} // namespace vimo
