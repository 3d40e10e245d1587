/*
 * Builds one person's employment row, calculates its costs, income and loss, and checks that
 * answers and amounts agree. The entered costs pass through the capped field, which picks a limit
 * from the answers; the cost total then takes the larger of that and the tickets, and income and
 * loss are worked out from the row's revenues and costs. Fields reach one another through their
 * common section node, so the child pointers set in InitializeChilds must be in place before
 * anything is calculated or checked. The checks written here attach messages to fields and set no
 * amounts.
 */
#include "engine/forms/pitskala/EmploymentSection.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentCosts.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/SourceIncome.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Common start of the row's captions; it ends with a line break, so the name of the column follows
// on a line of its own.
const std::u16string kS =
    u"Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej, a także "
    u"zasiłki pieniężne z ubezpieczenia społecznego wypłacone przez zakład pracy\r\n";

// Finds the row by walking up from a field, which lets sibling fields read each other without
// holding pointers across the tree.
TDochodyStosunekPracy* Section(const TFormNode* ANode) {
    return ANode->FindParent<TDochodyStosunekPracy>();
}

// Goes up to the row and down again, so it works both for the answers themselves and for the
// capped field beside them. Gives null when the node has no row above it.
TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* Answers(const TFormNode* ANode) {
    TDochodyStosunekPracy* s = Section(ANode);
    return s ? s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf : nullptr;
}

// Keeps "not answered" apart from both answers, because the limit choice treats a missing answer
// differently from "one employment". Once the choice is not empty, whatever is not "several" is
// read as one.
std::optional<pitskala::IloscSP> Ilosc(TPIT36PIT37_ppKosztySPIloscSP* AChoice) {
    if (AChoice->Empty())
        return std::nullopt;
    return AChoice->ZWieluSP->Value() ? pitskala::IloscSP::ZWieluSP : pitskala::IloscSP::ZJednegoSP;
}

// A missing answer stays absent instead of becoming "no commuting": with the number of employments
// also missing, absent leads to kind 9, while "no commuting" leads to no limit at all.
std::optional<pitskala::InfoDojazd> Dojazd(TPIT36PIT37_ppKosztySPInfoDojazd* AChoice) {
    if (AChoice->Empty())
        return std::nullopt;
    return AChoice->ZDojazdem->Value() ? pitskala::InfoDojazd::ZDojazdem
                                       : pitskala::InfoDojazd::BezDojazdu;
}

// Wording of the advance for message parameters, which differs between a PIT-36 and a PIT-37. It
// is shared by the check for a missing revenue and the check for a missing advance.
std::u16string AdvanceWord(const TFormNode* ANode) {
    return Pit36(ANode) ? u"należnej zaliczki" : u"zaliczki pobranej przez płatnika";
}

// Follows the path from a PIT/ZG annex to its own set of the same three answers. Every link is
// dereferenced without a test, so the annex must have its whole subtree built.
TPITZG_ppBKosztySPBezAutorskDodatkInf* ZGAnswers(TPITZG* AZalacznik) {
    return AZalacznik->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc
        ->PITZG_ppBKosztySPBezAutorskDodatkInf;
}

// The first PIT/ZG annex of the person whose answer is the stronger one, when this answer is
// the weaker one: errMid on the choice with the annex field's position first.
template <class Pick>
void CheckAgainstPITZG(TPFEnum* AChoice, bool AWeakerHere, Pick APick, int AText) {
    // The comparison applies to a PIT-36 only, and only when this return gives the weaker answer;
    // a stronger answer here cannot be contradicted by an annex.
    if (!Pit36(AChoice) || AChoice->Empty() || !AWeakerHere)
        return;
    TPIT36_VimoZG* list = PersonZG(AChoice);
    if (!list)
        return;
    for (int32_t i = 0; i < list->Count(); ++i) {
        // APick returns the annex field when it holds the stronger answer and null otherwise, so
        // one loop serves all three questions.
        TPoleFormularza* stronger = APick(ZGAnswers(list->Item(i)));
        if (stronger == nullptr)
            continue;
        // Stops at the first contradicting annex: if the second and third of three annexes both
        // disagree, only the second is reported, and the choice gets one message.
        AChoice->AddErr(errMid, Msg(AText), {stronger->NumerPola(), AChoice->NumerPola()});
        return;
    }
}

// The answers matter only for the entered standard costs, so the questions are demanded when that
// field is filled, not when just tickets or authors' costs are.
bool EnteredCostsGiven(const TFormNode* ANode) {
    TDochodyStosunekPracy* s = Section(ANode);
    return s && !s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->Empty();
}

} // namespace

void TPIT36PIT37_PrzychSP::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    SetCaption(kS + u"Przychód");
    PIT36PIT37_ppPrzychSPKraj = CreateChild<TPIT36PIT37_ppPrzychSPKraj>(
        true, std::u16string(u"Przychód - uzyskany na terytorium RP"));
    PIT36_ppPrzychSPZagr = CreateChild<TPIT36_ppPrzychSPZagr>(
        true, std::u16string(u"Przychód - uzyskany z zagranicy wykazany w informacji PIT/ZG"));
    // Hands the base class the two children that make up the amount; they are assigned after both
    // have been created. The other composites of this row do the same.
    FKraj = PIT36PIT37_ppPrzychSPKraj;
    FZagr = PIT36_ppPrzychSPZagr;
}

void TPIT36PIT37_PrzychSP::CheckErrors() {
    TKwotaKrajZagr::CheckErrors();
    TDochodyStosunekPracy* s = Section(this);
    // Goes on only when both revenue fields of the row are empty; either one filled is enough to
    // justify costs and an advance.
    if (!s || !CheckAllErrors() || !Empty() || !s->PIT36PIT37_PrzychSP50ProcKoszty->Empty())
        return;
    // Costs are looked at before the advance, and the return below keeps it to one message: with
    // costs of 500 and an advance of 100 but no revenue, only the costs are reported.
    if (!s->PIT36PIT37_KosztySP->Empty() || !s->PIT36PIT37_KosztySP50Proc->Empty()) {
        PIT36PIT37_ppPrzychSPKraj->AddErr(errLow, Msg(komunikat::PodanoKosztyUzyskaniaPrzychoduA));
        return;
    }
    // Reached when the row has no costs, so the advance is the only amount that stands without a
    // revenue.
    if (!s->PIT36PIT37_ZalSP->Empty()) {
        PIT36PIT37_ppPrzychSPKraj->AddErr(errLow, Msg(komunikat::PodanoKwoteANiePodano),
                                          {AdvanceWord(this)});
    }
}

void TPIT36PIT37_PrzychSP50ProcKoszty::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    const std::u16string t = u"Przychód, do którego stosuje się 50% koszty uzyskania przychodów "
                             u"na podstawie art. 22 ust. 9 pkt 3 ustawy";
    SetCaption(kS + t);
    PIT36PIT37_ppPrzychSP50ProcKosztyKraj = CreateChild<TPIT36PIT37_ppPrzychSP50ProcKosztyKraj>(
        true, t + u" - uzyskany na terytorium RP");
    PIT36_ppPrzychSP50ProcKosztyZagr = CreateChild<TPIT36_ppPrzychSP50ProcKosztyZagr>(
        true, t + u" - uzyskany z zagranicy wykazany w informacji PIT/ZG");
    FKraj = PIT36PIT37_ppPrzychSP50ProcKosztyKraj;
    FZagr = PIT36_ppPrzychSP50ProcKosztyZagr;
}

void TPIT36PIT37_ppKosztySPIloscSP::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoSP = AddEnum<TZJednegoSP>();
    ZJednegoSP->SetCaption(u"Z jednego stosunku pracy");
    ZWieluSP = AddEnum<TZWieluSP>();
    ZWieluSP->SetCaption(u"Z wielu stosunków pracy");
}

void TPIT36PIT37_ppKosztySPIloscSP::CheckErrors() {
    TPFEnum::CheckErrors();
    // An unanswered question is an error only once standard costs have been entered, because the
    // answer is needed to choose their limit.
    if (CheckAllErrors() && EnteredCostsGiven(this) && Empty()) {
        AddErr(errMid, Msg(komunikat::NieOkreslonoCzyKosztyUzyskania));
    }
    // "One employment" is the weaker answer here: an annex that says "several" contradicts it,
    // since the answers of a PIT-36 cover Poland and abroad together.
    CheckAgainstPITZG(
        this, !Empty() && ZJednegoSP->Value(),
        [](TPITZG_ppBKosztySPBezAutorskDodatkInf* z) -> TPoleFormularza* {
            return z->KosztySPIloscSP->ZWieluSP->Value() ? z->KosztySPIloscSP : nullptr;
        },
        komunikat::PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoWiele);
}

void TPIT36PIT37_ppKosztySPInfoDojazd::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BezDojazdu = AddEnum<TBezDojazdu>();
    BezDojazdu->SetCaption(u"Bez dojazdu z innej miejscowości");
    ZDojazdem = AddEnum<TZDojazdem>();
    ZDojazdem->SetCaption(u"Dojazd z innej miejscowości");
}

void TPIT36PIT37_ppKosztySPInfoDojazd::CheckErrors() {
    TPFEnum::CheckErrors();
    if (CheckAllErrors() && EnteredCostsGiven(this) && Empty())
        AddErr(errMid, Msg(komunikat::NieOkreslonoCzyBylDojazd));
    // "No commuting" is the weaker answer, contradicted by the first annex that declares
    // commuting. This runs whether or not costs were entered.
    CheckAgainstPITZG(
        this, !Empty() && BezDojazdu->Value(),
        [](TPITZG_ppBKosztySPBezAutorskDodatkInf* z) -> TPoleFormularza* {
            return z->KosztySPInfoDojazd->ZDojazdem->Value() ? z->KosztySPInfoDojazd : nullptr;
        },
        komunikat::PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoZ);
}

void TPIT36PIT37_ppKosztySPDodatekZaRozlake::InitializeChilds() {
    TPFEnum::InitializeChilds();
    NieBylWyplDodatekZaRozlake = AddEnum<TNieBylWyplDodatekZaRozlake>();
    NieBylWyplDodatekZaRozlake->SetCaption(u"Nie był wypłacany dodatek za rozłąkę");
    BylWyplDodatekZaRozlake = AddEnum<TBylWyplDodatekZaRozlake>();
    BylWyplDodatekZaRozlake->SetCaption(u"Był wypłacany dodatek za rozłąkę");
}

void TPIT36PIT37_ppKosztySPDodatekZaRozlake::CheckErrors() {
    TPFEnum::CheckErrors();
    TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* answers = Answers(this);
    // The question about the separation allowance is demanded only of a person who commutes; with
    // "no commuting" or no answer about commuting it may stay empty. The null test must come
    // first, as the last condition reads through the pointer.
    if (answers && CheckAllErrors() && EnteredCostsGiven(this) && Empty() &&
        answers->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem->Value())
        AddErr(errMid, Msg(komunikat::NieOkreslonoCzyBylWyplacany));
    // "Not paid" is the weaker answer, contradicted by an annex that says the allowance was paid.
    CheckAgainstPITZG(
        this, !Empty() && NieBylWyplDodatekZaRozlake->Value(),
        [](TPITZG_ppBKosztySPBezAutorskDodatkInf* z) -> TPoleFormularza* {
            return z->KosztySPDodatekZaRozlake->BylWyplDodatekZaRozlake->Value()
                       ? z->KosztySPDodatekZaRozlake
                       : nullptr;
        },
        komunikat::PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoByl);
}

void TPIT36PIT37_ppKosztySPBezAutorskDodatkInf::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36PIT37_ppKosztySPIloscSP = CreateChild<TPIT36PIT37_ppKosztySPIloscSP>();
    PIT36PIT37_ppKosztySPInfoDojazd = CreateChild<TPIT36PIT37_ppKosztySPInfoDojazd>();
    PIT36PIT37_ppKosztySPDodatekZaRozlake = CreateChild<TPIT36PIT37_ppKosztySPDodatekZaRozlake>();
}

void TPIT36PIT37_ppKosztySPBezAutorskDodatkInf::DoCalculate() {
    TFormNode::DoCalculate();
    // The caption depends on the kind of return, so it is set at each calculation instead of once
    // when the node is built. Only a PIT-36 mentions income from abroad.
    SetCaption(Pit36(this) ? u"Informacje (łącznie z Polski i zagranicy) dotyczące kosztów "
                             u"uzyskania przychodów"
                           : u"Informacje dotyczące kosztów uzyskania przychodów");
}

void TPIT36PIT37_ppKosztySPAutorskie::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    const std::u16string t =
        u" (art. 22 ust. 9 pkt 3 ustawy) z tytułu korzystania przez twórców z praw autorskich i "
        u"artystów wykonawców z praw pokrewnych, w rozumieniu odrębnych przepisów, lub "
        u"rozporządzania przez nich tymi prawami";
    PIT36PIT37_ppKosztySPAutorskieKraj = CreateChild<TPIT36PIT37_ppKosztySPAutorskieKraj>(
        true, u"Faktycznie poniesione koszty uzyskania przychodów z Polski" + t);
    PIT36_ppKosztySPAutorskieZagr = CreateChild<TPIT36_ppKosztySPAutorskieZagr>(
        true, u"Faktycznie poniesione koszty uzyskania przychodów z zagranicy" + t);
    // These actual costs are added on top of whichever of the capped costs and the tickets is
    // used; they are not subject to the cap.
    FKraj = PIT36PIT37_ppKosztySPAutorskieKraj;
    FZagr = PIT36_ppKosztySPAutorskieZagr;
}

void TPIT36PIT37_ppKosztySPBilety::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    const std::u16string t =
        u" (udokumentowane wyłącznie imiennymi biletami okresowymi) na dojazd do zakładu lub "
        u"zakładów pracy środkami transportu autobusowego, kolejowego, promowego lub komunikacji "
        u"miejskiej";
    PIT36PIT37_ppKosztySPKrajBilety =
        CreateChild<TPIT36PIT37_ppKosztySPKrajBilety>(true, u"Wydatki z Polski" + t);
    PIT36PIT37_ppKosztySPZagrBilety =
        CreateChild<TPIT36PIT37_ppKosztySPZagrBilety>(true, u"Wydatki z zagranicy" + t);
    // The sum of both parts competes with the capped costs as one amount, so domestic and foreign
    // tickets are not compared separately.
    FKraj = PIT36PIT37_ppKosztySPKrajBilety;
    FZagr = PIT36PIT37_ppKosztySPZagrBilety;
}

void TPIT36PIT37_ppKosztySPKw::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    PIT36PIT37_ppKosztySPKwKraj = CreateChild<TPIT36PIT37_ppKosztySPKwKraj>(
        true, std::u16string(u"Koszty uzyskania przychodów z Polski"));
    PIT36_ppKosztySPKwZagr = CreateChild<TPIT36_ppKosztySPKwZagr>(
        true, std::u16string(u"Koszty uzyskania przychodów z zagranicy"));
    // This is the amount as entered, before any limit. The capped field reads it and leaves it
    // unchanged, so the check can later compare the two.
    FKraj = PIT36PIT37_ppKosztySPKwKraj;
    FZagr = PIT36_ppKosztySPKwZagr;
}

void TPIT36PIT37_ppKosztySPKwPoLimicie::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TDochodyStosunekPracy* s = Section(this);
    if (!s)
        return;
    TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* answers = Answers(this);
    // Both answers go in as optionals, so an unanswered question reaches the rule as absent rather
    // than as a default.
    const auto kind =
        pitskala::employmentCostLimitKind(Ilosc(answers->PIT36PIT37_ppKosztySPIloscSP),
                                          Dojazd(answers->PIT36PIT37_ppKosztySPInfoDojazd));
    const pitskala::KwotaOpt entered = K(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw);
    std::optional<pitskala::Kwota> limit;
    // The limit is looked up only when there is a kind and an amount to cap. Otherwise it stays
    // absent and so does the result: entered costs with "no commuting" and no number of
    // employments give no capped amount.
    if (kind && entered)
        limit = Limit(this, *kind);
    // With a limit of 3000, entered costs of 5000 become 3000 and entered costs of 2000 stay 2000.
    SetNullableValue(A(pitskala::limitEmploymentCosts(entered, limit)));
}

void TPIT36PIT37_KosztySP::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    SetCaption(kS + u"Koszty uzyskania przychodów");
    PIT36PIT37_ppKosztySPBezAutorskDodatkInf =
        CreateChild<TPIT36PIT37_ppKosztySPBezAutorskDodatkInf>();
    PIT36PIT37_ppKosztySPAutorskie = CreateChild<TPIT36PIT37_ppKosztySPAutorskie>();
    PIT36PIT37_ppKosztySPBilety = CreateChild<TPIT36PIT37_ppKosztySPBilety>();
    PIT36PIT37_ppKosztySPKw = CreateChild<TPIT36PIT37_ppKosztySPKw>();
    PIT36PIT37_ppKosztySPKwPoLimicie = CreateChild<TPIT36PIT37_ppKosztySPKwPoLimicie>();
}

void TPIT36PIT37_KosztySP::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // When the column is not allowed, the value is left as the base calculation made it and no
    // costs are worked out.
    if (!ColumnAllowed(this))
        return;
    // Reads the capped field, not the entered one. Passing the entered amount here would let costs
    // above the limit into income and loss.
    SetNullableValue(A(pitskala::employmentCosts(K(PIT36PIT37_ppKosztySPKwPoLimicie),
                                                 K(PIT36PIT37_ppKosztySPBilety),
                                                 K(PIT36PIT37_ppKosztySPAutorskie))));
}

void TPIT36PIT37_KosztySP::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT36PIT37_ppKosztySPInfoDojazd* dojazd =
        PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPInfoDojazd;
    const pitskala::KwotaOpt entered = K(PIT36PIT37_ppKosztySPKw);
    const pitskala::KwotaOpt capped = K(PIT36PIT37_ppKosztySPKwPoLimicie);
    // Repeats the comparison made in employmentCosts, so the note about the cap appears only when
    // the capped costs were the ones used. Change both together, or the note may describe an
    // amount that is not in the total.
    if (entered && pitskala::plain(K(PIT36PIT37_ppKosztySPBilety)) <=
                       pitskala::roundToGrosz(pitskala::plain(capped))) {
        const auto kind = pitskala::employmentCostLimitKind(
            Ilosc(PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPIloscSP),
            Dojazd(dojazd));
        // Strictly greater, since costs equal to the limit were not reduced. With a limit of 3000
        // and tickets of 1000, entered costs of 5000 give the note; with tickets of 4000 they do
        // not, because the tickets were used.
        if (kind && *entered > Limit(this, *kind)) {
            PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->AddInfo(
                Msg(pitskala::employmentCapInfoPrefix(*kind) + LimitText(this, *kind) + u"."));
        }
    }
    // Commuting and a paid separation allowance together are a conflict, reported with errHigh on
    // the commuting answer. It does not depend on costs having been entered.
    if (ColumnAllowed(this) && dojazd->ZDojazdem->Value() &&
        PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPDodatekZaRozlake
            ->BylWyplDodatekZaRozlake->Value()) {
        dojazd->AddErr(errHigh, Msg(komunikat::PoniewazBylWyplacanyDodatekZa));
    }
}

void TPIT36PIT37_KosztySP50Proc::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    SetCaption(kS +
               u"Koszty uzyskania przychodu odliczane na podstawie art. 22 ust. 9 pkt 3 ustawy, "
               u"tj. z tytułu korzystania przez twórców z praw autorskich i artystów wykonawców z "
               u"praw pokrewnych, w rozumieniu odrębnych przepisów, lub rozporządzania przez nich "
               u"tymi prawami");
    const std::u16string t =
        u"Koszty uzyskania przychodu odliczane na podstawie art. 22 ust. 9 pkt 3 ustawy - "
        u"poniesione w celu osiągnięcia przychodów z ";
    PIT36PIT37_ppKosztySP50ProcKraj =
        CreateChild<TPIT36PIT37_ppKosztySP50ProcKraj>(true, t + u"kraju");
    PIT36_ppKosztySP50ProcZagr = CreateChild<TPIT36_ppKosztySP50ProcZagr>(
        true, t + u"zagranicy wykazanych w informacji PIT/ZG");
    FKraj = PIT36PIT37_ppKosztySP50ProcKraj;
    FZagr = PIT36_ppKosztySP50ProcZagr;
}

void TPIT36PIT37_KosztySP50Proc::CheckErrors() {
    TKwotaKrajZagr::CheckErrors();
    TDochodyStosunekPracy* s = Section(this);
    if (!s || Empty())
        return;
    TPIT36PIT37_ppKosztySPAutorskie* autorskie =
        s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPAutorskie;
    // The same authors' rights costs may be claimed either as actual costs or as 50% costs, so
    // filling both is reported. The check looks at the domestic and foreign parts together but
    // places the message on the domestic 50% field.
    if (!autorskie->Empty()) {
        PIT36PIT37_ppKosztySP50ProcKraj->AddErr(
            errLow, Msg(komunikat::NalezyWypelnicTylkoJednaPozycje),
            {autorskie->PIT36PIT37_ppKosztySPAutorskieKraj->NumerPola(), NumerPola()});
    }
    TPITSkala* form = Form(this);
    if (!form || !form->DochodyPrawa)
        return;
    // Takes the rights row of the same person, so that one spouse's costs do not affect the check
    // of the other's.
    TPIT36PIT37_Prawa* prawa = form->DochodyPrawa->DochodyOsoby(s->KogoDane());
    // The limit is compared here only while the person has no 50% costs in the rights section;
    // with such costs this row's amount alone would not be the whole sum.
    if (!prawa->PIT36PIT37_KosztyPrawa50Proc->Empty())
        return;
    // An amount exactly at the limit passes; the message appears only above it.
    if (pitskala::plain(K(this)) <= Limit(this, 5))
        return;
    PIT36PIT37_ppKosztySP50ProcKraj->AddErr(errLow,
                                            Msg(komunikat::PrzekroczonoLimit50ProcKosztowPkt3),
                                            {LimitText(this, 5), NumerPola()});
}

void TPIT36PIT37_DochodSP::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TDochodyStosunekPracy* s = Section(this);
    // Income and loss come from one function given the two revenues and the two costs of the row.
    // The loss field makes the same call, so both must keep the same inputs or they would describe
    // different rows.
    const auto r = pitskala::sourceIncomeLoss(
        {K(s->PIT36PIT37_PrzychSP), K(s->PIT36PIT37_PrzychSP50ProcKoszty)},
        {K(s->PIT36PIT37_KosztySP), K(s->PIT36PIT37_KosztySP50Proc)});
    SetNullableValue(A(r.income));
}

void TPIT36PIT37_StrataSP::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TDochodyStosunekPracy* s = Section(this);
    const auto r = pitskala::sourceIncomeLoss(
        {K(s->PIT36PIT37_PrzychSP), K(s->PIT36PIT37_PrzychSP50ProcKoszty)},
        {K(s->PIT36PIT37_KosztySP), K(s->PIT36PIT37_KosztySP50Proc)});
    // Takes the other half of the result that the income field uses.
    SetNullableValue(A(r.loss));
}

void TDochodyStosunekPracy::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // Created before the income and loss fields that read them; those fields dereference the
    // section's pointers when they calculate.
    PIT36PIT37_PrzychSP = CreateChild<TPIT36PIT37_PrzychSP>();
    PIT36PIT37_PrzychSP50ProcKoszty = CreateChild<TPIT36PIT37_PrzychSP50ProcKoszty>();
    PIT36PIT37_KosztySP = CreateChild<TPIT36PIT37_KosztySP>();
    PIT36PIT37_KosztySP50Proc = CreateChild<TPIT36PIT37_KosztySP50Proc>();
    PIT36PIT37_DochodSP = CreateChild<TPIT36PIT37_DochodSP>(true, kS + u"Dochód");
    PIT36PIT37_StrataSP = CreateChild<TPIT36PIT37_StrataSP>(true, kS + u"Strata");
    PIT36PIT37_ZalSP = CreateChild<TPIT36PIT37_ZalSP>();
}

void TDochodyStosunekPracy::CheckErrors() {
    TFormulKogoData::CheckErrors();
    if (!CheckAllErrors() || !PIT36PIT37_ZalSP->Empty())
        return;
    // The reverse of the check on the revenue field: this one needs a revenue without an advance,
    // that one needs both revenues empty, so the two do not report the same row together.
    if (PIT36PIT37_PrzychSP->Empty() && PIT36PIT37_PrzychSP50ProcKoszty->Empty())
        return;
    const std::u16string w = AdvanceWord(this);
    // The wording is passed twice because the message takes it as two parameters.
    PIT36PIT37_ZalSP->AddErr(errLow, Msg(komunikat::PodanoPrzychodANiePodano), {w, w});
}

} // namespace vimo
