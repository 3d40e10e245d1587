/*
 * Builds and checks two sections that exist once per person: the declaration of art. 29 ust. 4 and
 * the additional information with its boxes and exemption year. Every check finds its column and
 * its return by walking up from the field, and does nothing when either is absent. Fields compare
 * themselves with their neighbours in the same column and with the revenue sections of the same
 * person. The comparison with the PIT/Z annexes stands apart in CheckExemptionArt44Ust7a, which
 * the return calls for one column at a time.
 */
#include "engine/forms/pitskala/AdditionalInfo.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ExemptionChecks.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// The message is added just for a column that is not the taxpayer's on the form, and only while
// the return does not allow the spouse's fields to be filled in.
void SpouseRule(TPoleFormularza* AField) {
    TFormulKogoData* column = Column(AField);
    TPITSkala* form = Form(AField);
    if (column && form && !column->PodatnikOnForm() && !form->WypelnianiePolMalzonkaDozwolone())
        form->AddSpouseDataMessage(AField);
}

// "podatnika"/"małżonka" by the section's place on the form.
std::u16string ColumnWord(const TFormNode* ANode) {
    TFormulKogoData* column = Column(ANode);
    return column && column->PodatnikOnForm() ? u"podatnika" : u"małżonka";
}

// True as soon as one revenue field of the person outside the E1 to E4 sub-fields is filled. It
// follows AKogo, the person, and not the column's place on the form. The sections are used without
// a null check, so they must all have been created.
bool OtherRevenue(TPITSkala* AForm, TKogoDane AKogo) {
    auto* sp = AForm->DochodyStosunekPracy->DochodyOsoby(AKogo);
    auto* dg = AForm->DochodyDG->DochodyOsoby(AKogo);
    auto* dspr = AForm->DochodyDSPR->DochodyOsoby(AKogo);
    auto* prawa = AForm->DochodyPrawa->DochodyOsoby(AKogo);
    auto* inne = AForm->DochodyInneZrodla->DochodyOsoby(AKogo);
    // Other sources are listed by their domestic and foreign sub-fields, not by the whole
    // composite field. A filled E1 to E4 sub-field therefore does not count as other revenue, and
    // the foreign pension check can look at those separately.
    const TFormNode* fields[] = {
        sp->PIT36PIT37_PrzychSP,
        sp->PIT36PIT37_PrzychSP50ProcKoszty,
        AForm->DochodyEmerytura->DochodyOsoby(AKogo)->PIT36PIT37_PrzychEmer,
        dg->PIT36_PrzychDG,
        dspr->PIT36_PrzychDSPR,
        AForm->DochodyDzialOsob->DochodyOsoby(AKogo)->PIT36PIT37_PrzychDzialOsob,
        AForm->DochodyNajem->DochodyOsoby(AKogo)->PIT36_PrzychNajem,
        prawa->PIT36PIT37_PrzychPrawa,
        prawa->PIT36PIT37_PrzychPrawa50ProcKoszty,
        AForm->DochodyOdplatZbycInnychRzeczy->DochodyOsoby(AKogo)
            ->PIT36_PrzychOdplatZbycInnychRzeczy,
        inne->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla,
        inne->PIT36PIT37_PrzychInneZrodla->PIT36_ppZagrPrzychInneZrodla,
    };
    for (const TFormNode* f : fields) {
        if (!const_cast<TFormNode*>(f)->Empty())
            return true;
    }
    return false;
}

} // namespace

// The caption names the person by KogoDane(). For a value other than kdPod or kdMal it stays
// empty.
void TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    std::u16string caption;
    if (KogoDane() == kdPod)
        caption = u"w sposób przewidziany w art. 29 ust. 4 ustawy - podatnik";
    else if (KogoDane() == kdMal)
        caption = u"w sposób przewidziany w art. 29 ust. 4 ustawy - małżonek";
    PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy = CreateChild<TPFLogiczne>(true, caption);
}

void TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika::CheckErrors() {
    TFormulKogoData::CheckErrors();
    SpouseRule(PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy);
}

void TInfDodatBox::CheckErrors() {
    TPFLogiczne::CheckErrors();
    SpouseRule(this);
}

// Works in both directions, on a PIT-36 only. A ticked box next to other revenue is reported at
// once. An unticked box is reported only when all errors are asked for, there is no other revenue
// and at least one of E1 to E4 is filled: with E2 alone filled, the message asks about the box.
void TPIT36_InfDodat_PrzychWylacznieZEmerZagr::CheckErrors() {
    TInfDodatBox::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !Pit36(this))
        return;
    const TKogoDane kogo = column->KogoDane();
    const bool other = OtherRevenue(form, kogo);
    if (other && Value()) {
        AddErr(errLow, Msg(komunikat::NiepotrzebnieZaznaczonoKwadratWPoz),
               {NumerPola(), ColumnWord(this)});
        return;
    }
    if (other || Value() || !CheckAllErrors())
        return;
    auto* p = form->DochodyInneZrodla->DochodyOsoby(kogo)->PIT36PIT37_PrzychInneZrodla;
    if (p->PIT36_ppE1PrzychInneZrodla->Empty() && p->PIT36_ppE2PrzychInneZrodla->Empty() &&
        p->PIT36_ppE3PrzychInneZrodla->Empty() && p->PIT36_ppE4PrzychInneZrodla->Empty())
        return;
    AddErr(errLow, Msg(komunikat::NieZaznaczonoKwadratuWPozChociaz),
           {NumerPola(), ColumnWord(this)});
}

// The exemption used this year and the one used in an earlier year exclude each other; ticking
// both is the graver finding, errMid. The conflict is reported on this box, as the class of the
// other box adds no check of its own. A year typed without this box ticked gets errLow.
void TPIT36_InfDodat_5LatZwolnienieArt44Ust7a::CheckErrors() {
    TInfDodatBox::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !Pit36(this) || !form->DodatkoweInformacje)
        return;
    auto* info = form->DodatkoweInformacje->DodatkoweInformacjeOsoby(column->KogoDane());
    if (info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->Value() && Value()) {
        AddErr(errMid, Msg(komunikat::ZaznaczonoKwadratyWPozI),
               {info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->NumerPola(), NumerPola()});
        return;
    }
    if (!info->PIT36_RokZwolnieniaArt44Ust7a->Empty() && !Value()) {
        AddErr(errLow, Msg(komunikat::NieZaznaczonoKwadratuWPozAlbo),
               {NumerPola(), info->PIT36_RokZwolnieniaArt44Ust7a->NumerPola()});
    }
}

// The flag is cleared after the base step, so whatever the base leaves there does not last and the
// year keeps counting as typed.
void TPIT36_RokZwolnieniaArt44Ust7a::AfterCalculate() {
    TPFNumeryczne::AfterCalculate();
    SetIsResultField(false);
}

// This field is not a TInfDodatBox, so it has to apply the spouse rule itself. The decision on the
// year is left to checkExemptionYear; this method gathers its inputs and turns the finding into a
// message.
void TPIT36_RokZwolnieniaArt44Ust7a::CheckErrors() {
    TPFNumeryczne::CheckErrors();
    SpouseRule(this);
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !form->DodatkoweInformacje)
        return;
    auto* info = form->DodatkoweInformacje->DodatkoweInformacjeOsoby(column->KogoDane());
    TPFLogiczne* box = info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a;
    // An empty year goes in as nullopt, because 0 is within the field's range and could not stand
    // for a missing year.
    const std::optional<int> year = Empty() ? std::nullopt : std::optional<int>(Value());
    switch (pitskala::checkExemptionYear(Pit36(this), box->Value(), year, CheckAllErrors())) {
    case pitskala::ExemptionYearFinding::None:
        return;
    case pitskala::ExemptionYearFinding::YearMissing:
        AddErr(errLow, Msg(komunikat::NieWypelnionoPozAlboW),
               {NumerPola(), box->NumerPola(), ColumnWord(this)});
        return;
    case pitskala::ExemptionYearFinding::OutsideFiveYears:
        // The sentence needs the Polish word in two cases, for example "podatnika" and "podatnik".
        AddErr(errLow, Msg(komunikat::ZwolnienieOKtorymMowaW),
               {ColumnWord(this), column->PodatnikOnForm() ? std::u16string(u"podatnik")
                                                           : std::u16string(u"małżonek")});
        return;
    }
}

void TDodatkoweInformacjePodatnika::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_InfDodat_PrzychWylacznieZEmerZagr = CreateChild<TPIT36_InfDodat_PrzychWylacznieZEmerZagr>(
        true, std::u16string(u"uzyskiwał przychody wyłącznie z emerytury - renty zagranicznej"));
    PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1 =
        CreateChild<TPIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1>(
            true, std::u16string(u"był obowiązany do sporządzania dokumentacji, o której mowa w "
                                 u"art. 25a ust. 1 ustawy"));
    PIT36_InfDodat_RokZwolnienieArt44Ust7a = CreateChild<TPIT36_InfDodat_RokZwolnienieArt44Ust7a>(
        true, std::u16string(u"korzysta, w roku podatkowym, za który składane jest zeznanie, ze "
                             u"zwolnienia na podstawie art. 44 ust. 7a ustawy"));
    PIT36_InfDodat_5LatZwolnienieArt44Ust7a = CreateChild<TPIT36_InfDodat_5LatZwolnienieArt44Ust7a>(
        true,
        std::u16string(u"korzystał, w jednym z pięciu lat poprzedzających rok, za który "
                       u"składane jest zeznanie, ze zwolnienia na podstawie art. 44 ust. 7a "
                       u"ustawy i w roku podatkowym, za który składane jest zeznanie, dokonuje "
                       u"doliczenia na podstawie art. 44 ust. 7f ustawy"));
    // The word in this caption is chosen once, when the field is created. ColumnWord, in contrast,
    // asks for the column's place each time a check runs.
    PIT36_RokZwolnieniaArt44Ust7a = CreateChild<TPIT36_RokZwolnieniaArt44Ust7a>(
        true, u"Rok (w którym " + std::u16string(PodatnikOnForm() ? u"podatnik" : u"małżonek") +
                  u" korzystał ze zwolnienia na podstawie art. 44 ust. 7a ustawy)");
}

// AForm must be a TPITSkala, since the cast is not checked. The messages land on the two exemption
// boxes and not on the annexes.
void CheckExemptionArt44Ust7a(TFormNode* AForm, TKogoDane AColumn) {
    auto* form = static_cast<TPITSkala*>(AForm);
    TDodatkoweInformacjeMalzonkow* sections = form->CzytajDodatkoweInformacje();
    if (!sections || !form->VimoZ)
        return;
    auto* info = sections->GetDodatkoweInformacje(AColumn);
    TPIT36_VimoZ* list = form->VimoZ->GetVimoZ(AColumn);
    const std::u16string w = AColumn == kdPod ? u"podatnika" : u"małżonka";
    TPFLogiczne* y = info->PIT36_InfDodat_RokZwolnienieArt44Ust7a;
    TPFLogiczne* f = info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a;
    // With no annex for this person, each ticked box gets its own message, even when not all
    // errors are asked for. Two ticked boxes give two messages.
    if (list->Count() == 0) {
        const int text = komunikat::ZaznaczonoKwadratWPozA;
        if (y->Value())
            y->AddErr(errLow, Msg(text), {y->NumerPola(), w});
        if (f->Value())
            f->AddErr(errLow, Msg(text), {f->NumerPola(), w});
        return;
    }
    if (!form->CheckAllErrors())
        return;
    // Only the first annex is examined. A message needs both of its sections empty and both boxes
    // unticked; filling one section or ticking one box is enough to avoid it. The single message
    // sits on the current-year box but names both positions.
    TPITZ* pitz = list->Item(0);
    if (pitz->PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej->DeepEmpty() &&
        pitz->PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy->DeepEmpty() && !y->Value() &&
        !f->Value()) {
        y->AddErr(errLow, Msg(komunikat::NieZaznaczonoKwadratuWPozLub),
                  {y->NumerPola(), f->NumerPola(), w});
    }
}

} // namespace vimo
