/*
 * Fills a person's pension, business and special agriculture columns and checks them. Business
 * revenue and costs are carried over from the person's first PIT/B or, when an exemption flag is
 * set in the additional information, from the first PIT/Z; agriculture takes its figures from the
 * first PIT/DS. Fields climb to their section to read flags and neighbouring amounts, and reach
 * the annexes through the form and the person of their column. Subfields are added into revenue,
 * costs and advances, from which income and loss follow. CheckErrors reports combinations that do
 * not fit, and ValueNotEqualMessage supplies the text for a value that differs from its annex.
 */
#include "engine/forms/pitskala/PensionBusinessSections.h"

#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/RuleCaptions.h"
#include "engine/forms/pitskala/SourceIncome.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// The line break at the end puts the name of the source on a line above the name of the field in
// the captions built from these prefixes.
const std::u16string kE = u"Emerytury - renty oraz inne krajowe świadczenia, o których mowa w "
                          u"art. 34 ust. 7 ustawy\r\n";
const std::u16string kD = u"Pozarolnicza działalność gospodarcza\r\n";
const std::u16string kR = u"Działy specjalne produkcji rolnej\r\n";

// The pension check runs on both returns, so its wording has to follow the form: the advance due
// on a PIT-36, the advance withheld by the payer otherwise.
std::u16string AdvanceWord(const TFormNode* ANode) {
    return Pit36(ANode) ? u"należnej zaliczki" : u"zaliczki pobranej przez płatnika";
}

// The fields below use the result without testing it, so they may be created just inside a
// TPIT36_DG. The same holds for DSPR and its section.
TPIT36_DG* DG(const TFormNode* ANode) {
    return ANode->FindParent<TPIT36_DG>();
}
TPIT36_DSPR* DSPR(const TFormNode* ANode) {
    return ANode->FindParent<TPIT36_DSPR>();
}

// Finds the form and the person of the node's column and lets APick choose that person's annex
// list. Callers have to name TList: a lambda converts to the function pointer, but the type cannot
// be deduced from it. Null means no form, no column or no list.
template <class TList>
TList* PersonList(const TFormNode* ANode, TList* (*APick)(TPITSkala*, TKogoDane)) {
    TPITSkala* form = Form(ANode);
    TFormulKogoData* column = Column(ANode);
    if (!form || !column)
        return nullptr;
    return APick(form, column->KogoDane());
}

TPIT36_VimoB* PersonB(const TFormNode* ANode) {
    return PersonList<TPIT36_VimoB>(ANode, [](TPITSkala* f, TKogoDane k) {
        return f->VimoB ? f->VimoB->VimoBOsoby(k) : nullptr;
    });
}
TPIT36_VimoZ* PersonZ(const TFormNode* ANode) {
    return PersonList<TPIT36_VimoZ>(ANode, [](TPITSkala* f, TKogoDane k) {
        return f->VimoZ ? f->VimoZ->VimoZOsoby(k) : nullptr;
    });
}
TPIT36_VimoDS* PersonDS(const TFormNode* ANode) {
    return PersonList<TPIT36_VimoDS>(ANode, [](TPITSkala* f, TKogoDane k) {
        return f->VimoDS ? f->VimoDS->VimoDSOsoby(k) : nullptr;
    });
}

// Just the first annex of the person is read, so further ones in the list do not change the fields
// here. An absent list and an empty one both give null, which the callers treat as no annex.
// FirstZ and FirstDS work the same way.
TPITB* FirstB(const TFormNode* ANode) {
    TPIT36_VimoB* l = PersonB(ANode);
    return l && l->Count() > 0 ? l->Item(0) : nullptr;
}
TPITZ* FirstZ(const TFormNode* ANode) {
    TPIT36_VimoZ* l = PersonZ(ANode);
    return l && l->Count() > 0 ? l->Item(0) : nullptr;
}
TPITDS* FirstDS(const TFormNode* ANode) {
    TPIT36_VimoDS* l = PersonDS(ANode);
    return l && l->Count() > 0 ? l->Item(0) : nullptr;
}

// Value-differs messages are given in the spouse column only in a joint return.
bool MessagesInColumn(const TFormNode* ANode) {
    TFormulKogoData* column = Column(ANode);
    // A field outside a person's column is treated like one of the taxpayer, so its messages are
    // given.
    if (!column || column->PodatnikOnForm())
        return true;
    TPITSkala* form = Form(ANode);
    return form && form->WypelnianiePolMalzonkaDozwolone();
}

// Shared by the fields carried over from an annex. The text takes the person word in three places
// and the field number in the second one, so the order of the arguments matters.
std::unique_ptr<TError> NoAnnex(TPoleFormularza* AField, int AKomunikat) {
    const std::u16string w = PersonWord(AField);
    return MakeError(errHigh, AKomunikat, {w, AField->NumerPola(), w, w});
}

} // namespace

// ---- pensions ----

void TPIT36PIT37_DochodEmer::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* s = static_cast<TPIT36PIT37_Emer*>(Parent());
    // Pensions have no costs here, so the income is the revenue itself. The nullable value is
    // copied so that an empty revenue gives an empty income, not 0.
    SetNullableValue(s->PIT36PIT37_PrzychEmer->NullableValue());
}

void TPIT36PIT37_Emer::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36PIT37_PrzychEmer = CreateChild<TPIT36PIT37_PrzychEmer>(true, kE + u"Przychód");
    PIT36PIT37_DochodEmer = CreateChild<TPIT36PIT37_DochodEmer>(true, std::u16string(u"Dochód"));
    PIT36PIT37_ZalEmer = CreateChild<TPIT36PIT37_ZalEmer>();
}

// Revenue and advance are expected together: whichever is empty while the other is filled gets a
// low error. Both filled or both empty passes. The test is for presence, not for the amount.
void TPIT36PIT37_Emer::CheckErrors() {
    TFormulKogoData::CheckErrors();
    if (!CheckAllErrors())
        return;
    const std::u16string w = AdvanceWord(this);
    if (PIT36PIT37_ZalEmer->Empty() && !PIT36PIT37_PrzychEmer->Empty()) {
        PIT36PIT37_ZalEmer->AddErr(errLow, Msg(komunikat::PodanoPrzychodANiePodano), {w, w});
        return;
    }
    if (PIT36PIT37_PrzychEmer->Empty() && !PIT36PIT37_ZalEmer->Empty()) {
        PIT36PIT37_PrzychEmer->AddErr(errLow, Msg(komunikat::PodanoKwoteANiePodano), {w});
    }
}

// ---- business ----

bool TPIT36_DG::FlagY() {
    // Without a form or its additional information the flag counts as not set, and the business
    // figures then come from PIT/B.
    TPITSkala* form = Form(this);
    if (!form || !form->DodatkoweInformacje)
        return false;
    return form->DodatkoweInformacje->DodatkoweInformacjeOsoby(KogoDane())
        ->PIT36_InfDodat_RokZwolnienieArt44Ust7a->Value();
}

// Reads the five-year field in the same way as FlagY reads its own. Where the two lead to
// different PIT/Z fields, FlagY is tested first and wins if both are set.
bool TPIT36_DG::FlagF() {
    TPITSkala* form = Form(this);
    if (!form || !form->DodatkoweInformacje)
        return false;
    return form->DodatkoweInformacje->DodatkoweInformacjeOsoby(KogoDane())
        ->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->Value();
}

// Serves revenue and costs alike, with Revenue() choosing the amount. With no flag the domestic
// totals of PIT/B are taken, with FlagY those of PIT/Z, and with FlagF alone the PIT/Z amounts
// kept for Art44Ust7f. An absent annex gives an empty field, not 0.
void TKwotaDGZPITBLubPITZ::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this)) {
        SetNullableValue(std::nullopt);
        return;
    }
    TPIT36_DG* dg = DG(this);
    const bool y = dg->FlagY();
    const bool f = dg->FlagF();
    if (!y && !f) {
        TPITB* b = FirstB(this);
        // The cast gives both branches of the choice a common type; the revenue and costs fields
        // are of different classes.
        SetNullableValue(
            !b ? std::nullopt
               : (Revenue() ? static_cast<TPFKwotowe*>(
                                  b->PITB_LaczneKwoty->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych)
                            : b->PITB_LaczneKwoty->PITB_LaczneKoszty->PITB_ppKrajLaczneKoszty)
                     ->NullableValue());
        return;
    }
    TPITZ* z = FirstZ(this);
    if (!z) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Tested before the other flag, so with both set the general PIT/Z totals are carried over.
    if (y) {
        SetNullableValue((Revenue() ? static_cast<TPFKwotowe*>(z->PITZ_ppKrajLacznyPrzych)
                                    : static_cast<TPFKwotowe*>(z->PITZ_ppKrajLaczneKoszty))
                             ->NullableValue());
        return;
    }
    SetNullableValue((Revenue() ? static_cast<TPFKwotowe*>(z->PITZ_ppKrajLacznyPrzychArt44Ust7f)
                                : static_cast<TPFKwotowe*>(z->PITZ_ppKrajLaczneKosztyArt44Ust7f))
                         ->NullableValue());
}

// Chooses the text with the same flag test as DoCalculate, so the two have to change together or
// the message would name the wrong annex. An absent annex is reported before a differing amount,
// because the field then has no source at all. Null means that no message is given.
std::unique_ptr<TError> TKwotaDGZPITBLubPITZ::ValueNotEqualMessage() {
    if (!Pit36(this) || !MessagesInColumn(this))
        return nullptr;
    TPIT36_DG* dg = DG(this);
    const std::u16string w = PersonWord(this);
    if (!dg->FlagY() && !dg->FlagF()) {
        if (!FirstB(this))
            return NoAnnex(this, komunikat::NieZalaczonoZalacznikaPITB);
        if (Revenue()) {
            return MakeError(errHigh, komunikat::PrzychodPrzeniesionyZPITB, {NumerPola(), w, w});
        }
        return MakeError(errHigh, komunikat::KosztyPrzeniesioneZPITB, {NumerPola(), w, w});
    }
    if (!FirstZ(this))
        return NoAnnex(this, komunikat::NieZalaczonoZalacznikaPITZ);
    if (Revenue()) {
        return MakeError(errHigh, komunikat::PrzychodPrzeniesionyZPITZ, {NumerPola(), w, w});
    }
    return MakeError(errHigh, komunikat::KosztyPrzeniesioneZPITZ, {NumerPola(), w, w});
}

void TPIT36_pp2PrzychDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TFormulKogoData* column = Column(this);
    // Renews the wording for the column and leaves the amount alone. InitializeChilds of the
    // revenue builds the same sentence, so a change of the text has to be made in both places.
    UstawOpis(*this, {u"Kwoty zwiększające przychód z tytułu utraty przez ",
                      column && !column->PodatnikOnForm() ? u"małżonka" : u"podatnika",
                      u" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z "
                      u"dnia 9 listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)"});
}

// Used for both the income and the loss that follow from PIT/Z, adjusted by the foreign revenue
// and costs shown on PIT/B. Without a flag the field is emptied, since PIT/Z then plays no part in
// the business figures. In a column that is not allowed the rule stops before setting a value.
void TPIT36_DochodPITZArt44Ust7A::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this) || !ColumnAllowed(this))
        return;
    TPIT36_DG* dg = DG(this);
    const bool y = dg->FlagY();
    const bool f = dg->FlagF();
    if (!y && !f) {
        SetNullableValue(std::nullopt);
        return;
    }
    TPITB* b = FirstB(this);
    TPITZ* z = FirstZ(this);
    // PIT/B is still needed when a flag is set, for its foreign amounts. If it is absent they are
    // passed on as empty.
    const pitskala::KwotaOpt bp =
        b ? K(b->PITB_LaczneKwoty->PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych) : std::nullopt;
    const pitskala::KwotaOpt bk =
        b ? K(b->PITB_LaczneKwoty->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty) : std::nullopt;
    pitskala::KwotaOpt zd;
    pitskala::KwotaOpt zs;
    if (z) {
        // One of the flags is set at this point, so not FlagY means FlagF. Income and loss have to
        // come from the same group of PIT/Z fields.
        zd = K(y ? static_cast<TPFKwotowe*>(z->PITZ_LacznyDochod)
                 : static_cast<TPFKwotowe*>(z->PITZ_LacznyDochodArt44Ust7f));
        zs = K(y ? static_cast<TPFKwotowe*>(z->PITZ_LacznaStrata)
                 : static_cast<TPFKwotowe*>(z->PITZ_LacznaStrataArt44Ust7f));
    }
    const auto r = pitskala::pitzIncomeLoss(zd, zs, bp, bk);
    // The helper returns income and loss together; the field keeps the half that Loss() names, so
    // the two fields cannot follow different rules.
    SetNullableValue(A(Loss() ? r.loss : r.income));
}

bool TPIT36_DochodPITZArt44Ust7A::ZmiennaFormularza() const {
    return Pit36(this);
}

void TPIT36_PrzychDG::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    // The section creates this field without a caption, so it is given here.
    SetCaption(kD + u"Przychód");
    PIT36_pp1PrzychDG = CreateChild<TPIT36_pp1PrzychDG>(
        true, std::u16string(u"Przychód z pozarolniczej działalności gospodarczej uzyskany na "
                             u"terytorium RP wykazany w informacji PIT/B"));
    // Worded for its column from the start, as its rule words it: a section made after the
    // return (its PIT-36-only parts left for later) shows it before anything reads it.
    TFormulKogoData* column = Column(this);
    PIT36_pp2PrzychDG = CreateChild<TPIT36_pp2PrzychDG>(
        true, u"Kwoty zwiększające przychód z tytułu utraty przez " +
                  std::u16string(column && !column->PodatnikOnForm() ? u"małżonka" : u"podatnika") +
                  u" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia 9 "
                  u"listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)");
    PIT36_pp3PrzychDG = CreateChild<TPIT36_pp3PrzychDG>(
        true, std::u16string(u"Przychód z pozarolniczej działalności gospodarczej uzyskany z "
                             u"zagranicy (z metodą proporcjonalną) wykazany w informacji PIT/ZG "
                             u"(te same kwoty wykazane w PIT/B)"));
    PIT36_DochodPITZArt44Ust7A = CreateChild<TPIT36_DochodPITZArt44Ust7A>(
        true, std::u16string(u"Dochód wynikający z zeznania PIT/Z pomniejszony o różnicę "
                             u"przychodu z zagranicy i kosztów z zagranicy wykazanych na PIT/B"));
}

void TPIT36_PrzychDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    // PIT36_DochodPITZArt44Ust7A is also a child but stays out of the sum: it is an income, not a
    // revenue, and goes straight into the rule of PIT36_DochodDG. Parts of 10000.00, 500.00 and
    // 2000.00 give 12500.00.
    SetNullableValue(A(
        pitskala::variantSum({K(PIT36_pp1PrzychDG), K(PIT36_pp2PrzychDG), K(PIT36_pp3PrzychDG)})));
}

bool TPIT36_PrzychDG::ZmiennaFormularza() const {
    return Pit36(this);
}

void TPIT36_KosztyDG::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    SetCaption(kD + u"Koszty uzyskania przychodów");
    PIT36_pp1KosztyDG = CreateChild<TPIT36_pp1KosztyDG>(
        true, std::u16string(u"Kwota kosztów uzyskania przychodu - poniesionych w celu "
                             u"osiągnięcia przychodów uzyskanych na terytorium RP wykazane w "
                             u"informacji PIT/B"));
    PIT36_pp2KosztyDG = CreateChild<TPIT36_pp2KosztyDG>(
        true, std::u16string(u"Kwota kosztów uzyskania przychodu - poniesionych w celu "
                             u"osiągnięcia przychodów uzyskanych z zagranicy wykazanych w "
                             u"informacji PIT/ZG (te same kwoty wykazane w PIT/B)"));
    PIT36_StrataPITZArt44Ust7A = CreateChild<TPIT36_StrataPITZArt44Ust7A>(
        true, std::u16string(u"Strata wynikająca z zeznania PIT/Z pomniejszona o różnicę "
                             u"przychodu z zagranicy i kosztów z zagranicy wykazanych na PIT/B"));
}

void TPIT36_KosztyDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    // As with the revenue, the PIT/Z child is left out: PIT36_StrataPITZArt44Ust7A is a loss and
    // is read by the income rule.
    SetNullableValue(A(pitskala::variantSum({K(PIT36_pp1KosztyDG), K(PIT36_pp2KosztyDG)})));
}

bool TPIT36_KosztyDG::ZmiennaFormularza() const {
    return Pit36(this);
}

void TPIT36_DochodDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    TPIT36_DG* dg = DG(this);
    auto* p = dg->PIT36_PrzychDG;
    auto* k = dg->PIT36_KosztyDG;
    // Passes the totals and also some of their parts, because with an exemption flag the PIT/Z
    // income or loss, the foreign amounts and the increase of revenue have to be told apart.
    // Either flag switches the rule over. The order of the arguments matters, as several have the
    // same type.
    const auto r = pitskala::businessIncomeLoss(
        dg->FlagY() || dg->FlagF(), K(p), K(k), K(p->PIT36_pp2PrzychDG), K(p->PIT36_pp3PrzychDG),
        K(p->PIT36_DochodPITZArt44Ust7A), K(k->PIT36_pp2KosztyDG),
        K(k->PIT36_StrataPITZArt44Ust7A));
    SetNullableValue(A(Loss() ? r.loss : r.income));
}

void TPIT36_DochodDGZwol::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this)) {
        SetNullableValue(std::nullopt);
        return;
    }
    TPITZ* z = FirstZ(this);
    // Just FlagY brings exempt income here; with FlagF alone the field is emptied even if a PIT/Z
    // is attached. The loss rule of past years adds this amount to the business income.
    if (z && DG(this)->FlagY()) {
        SetNullableValue(z->PITZ_LacznyDochodObjetyZwolnieniem->NullableValue());
        return;
    }
    SetNullableValue(std::nullopt);
}

void TPIT36_DochodDGZwol::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!ColumnAllowed(this))
        return;
    TPIT36_DG* dg = DG(this);
    if (!dg->FlagY() || !FirstZ(this))
        return;
    // The info concerns a PIT/Z combined with foreign business amounts. If neither foreign revenue
    // nor foreign costs are filled there is nothing to tell.
    if (dg->PIT36_PrzychDG->PIT36_pp3PrzychDG->Empty() &&
        dg->PIT36_KosztyDG->PIT36_pp2KosztyDG->Empty())
        return;
    AddInfo(Msg(komunikat::WTejWersjiProgramNie),
            {dg->PIT36_DochodDG->NumerPola(), dg->PIT36_StrataDG->NumerPola(), NumerPola()});
}

std::unique_ptr<TError> TPIT36_DochodDGZwol::ValueNotEqualMessage() {
    if (!Pit36(this))
        return nullptr;
    // The absent annex is named first, as for the other amounts carried over. Otherwise the text
    // says that the exempt income will be moved into this field.
    if (!FirstZ(this))
        return NoAnnex(this, komunikat::NieZalaczonoZalacznikaPITZ);
    const std::u16string w = PersonWord(this);
    return MakeError(errHigh, komunikat::DoPozZostaniePrzeniesionaKwotaDochoduObjetego,
                     {NumerPola(), w, w});
}

void TPIT36_ZalDG::InitializeChilds() {
    TKwotaCNieujemna::InitializeChilds();
    SetCaption(kD + u"Należna zaliczka, w tym zaliczka pobrana przez płatnika");
    PIT36_pp1ZalDG = CreateChild<TPIT36_pp1ZalDG>(
        true,
        std::u16string(u"Suma należnych zaliczek\r\nUWAGA! Zaliczki z najmu i działalności gosp. "
                       u"należy wpisać jako jedną kwotę w poz. Suma należnych zaliczek lub poz. "
                       u"Najem lub dzierżawa-Należna zaliczka, w tym zaliczka pobrana przez "
                       u"płatnika - patrz objaśnienia.\r\n(wybierz właściwe podpole)"));
    TFormulKogoData* column = Column(this);
    // Holds the advances of a person using the simplified method or the exemption, in place of the
    // first subfield. The captions ask the user to choose one, and CheckErrors objects to both
    // being filled.
    PIT36_pp2ZalDG = CreateChild<TPIT36_pp2ZalDG>(
        true, u"Kwota zaliczek, jeśli " +
                  std::u16string(column && !column->PodatnikOnForm() ? u"małżonek" : u"podatnik") +
                  u" obliczał zaliczkę metodą uproszczoną lub korzystał w roku podatkowym ze "
                  u"zwolnienia (art. 44 ust. 7a ustawy)\r\n(wybierz właściwe podpole)");
}

void TPIT36_ZalDG::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    // Since just one of the two subfields is meant to be filled, the sum normally passes that one
    // on; adding them saves a choice between them.
    SetNullableValue(A(pitskala::variantSum({K(PIT36_pp1ZalDG), K(PIT36_pp2ZalDG)})));
}

void TPIT36_ZalDG::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    if (!Pit36(this))
        return;
    // Two filled subfields contradict each other, so this is reported first and the check for an
    // absent advance is not made.
    if (!PIT36_pp1ZalDG->Empty() && !PIT36_pp2ZalDG->Empty()) {
        PIT36_pp1ZalDG->AddErr(errMid, Msg(komunikat::WpisanoKwotyZaliczekObliczonychMetoda));
        return;
    }
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    // The rental section may be absent, and the check that follows is then left out, as it reads
    // the rental advance.
    if (!CheckAllErrors() || !form || !column || !form->DochodyNajem)
        return;
    TPIT36_DG* dg = DG(this);
    // The caption of PIT36_pp1ZalDG lets the user enter rental and business advances as one amount
    // in either place. A filled rental advance may therefore include the business one and silences
    // the error below.
    const bool rentalAdvance =
        !form->DochodyNajem->DochodyOsoby(column->KogoDane())->PIT36_ZalNajem->Empty();
    // The increase of revenue in PIT36_pp2PrzychDG does not count, so it alone does not ask for an
    // advance. Revenue of 10000.00 in PIT36_pp1PrzychDG with the three advance fields empty gives
    // the low error.
    const bool revenue = !dg->PIT36_PrzychDG->PIT36_pp1PrzychDG->Empty() ||
                         !dg->PIT36_PrzychDG->PIT36_pp3PrzychDG->Empty();
    if (!rentalAdvance && revenue && PIT36_pp1ZalDG->Empty() && PIT36_pp2ZalDG->Empty()) {
        PIT36_pp1ZalDG->AddErr(
            errLow, Msg(komunikat::PodanoPrzychodANiePodano),
            {std::u16string(u"należnej zaliczki"), std::u16string(u"należnej zaliczki")});
    }
}

bool TPIT36_ZalDG::ZmiennaFormularza() const {
    return Pit36(this);
}

// The creation order is the order of the fields in the form. PIT36_DochodDG and PIT36_DochodDGZwol
// carry the same caption, so code has to tell them apart by class or member.
void TPIT36_DG::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_PrzychDG = CreateChild<TPIT36_PrzychDG>();
    PIT36_KosztyDG = CreateChild<TPIT36_KosztyDG>();
    PIT36_DochodDG = CreateChild<TPIT36_DochodDG>(true, kD + u"Dochód");
    PIT36_DochodDGZwol = CreateChild<TPIT36_DochodDGZwol>(true, kD + u"Dochód");
    PIT36_StrataDG = CreateChild<TPIT36_StrataDG>(true, kD + u"Strata");
    PIT36_ZalDG = CreateChild<TPIT36_ZalDG>();
}

// ---- special agriculture ----

void TPIT36_pp3PrzychDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!ColumnAllowed(this) || !Pit36(this))
        return;
    TPITDS* ds = FirstDS(this);
    // Revenue of a person who keeps books comes from PIT/DS; with no such annex the field is
    // emptied, so an amount from an annex since removed does not stay in the sum.
    SetNullableValue(ds ? ds->PITDS_LacznyPrzych->NullableValue() : std::nullopt);
}

std::unique_ptr<TError> TPIT36_pp3PrzychDSPR::ValueNotEqualMessage() {
    if (!Pit36(this))
        return nullptr;
    // Without an annex there is no amount to compare with, so the text asks for PIT/DS instead of
    // speaking of a carried revenue.
    if (!FirstDS(this))
        return NoAnnex(this, komunikat::NieZalaczonoZalacznikaPITDS);
    const std::u16string w = PersonWord(this);
    return MakeError(errHigh, komunikat::PrzychodPrzeniesionyZPITDS, {NumerPola(), w, w});
}

void TPIT36_PrzychDSPR::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    SetCaption(kR + u"Przychód");
    TFormulKogoData* column = Column(this);
    // The captions of the three subfields name the person, so the word is settled once from the
    // column; without a column it is the taxpayer.
    const std::u16string p = column && !column->PodatnikOnForm() ? u"małżonka" : u"podatnika";
    PIT36_pp1PrzychDSPR =
        CreateChild<TPIT36_pp1PrzychDSPR>(true, u"Przychód " + p + u" nieprowadzącego ksiąg");
    PIT36_pp2PrzychDSPR = CreateChild<TPIT36_pp2PrzychDSPR>(
        true, u"Kwoty zwiększające przychód z tytułu utraty przez " + p +
                  u" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia 9 "
                  u"listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)");
    PIT36_pp3PrzychDSPR = CreateChild<TPIT36_pp3PrzychDSPR>(
        true, u"Przychód " + p + u" prowadzącego księgi wykazany w informacji PIT/DS");
}

void TPIT36_PrzychDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // A column that is not allowed is left before the sum is set, while on another return than a
    // PIT-36 the field is emptied.
    if (!ColumnAllowed(this))
        return;
    if (!Pit36(this)) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Adds revenue without books, the increase of revenue and revenue with books: 8000.00, empty
    // and 2000.00 give 10000.00.
    SetNullableValue(A(pitskala::variantSum(
        {K(PIT36_pp1PrzychDSPR), K(PIT36_pp2PrzychDSPR), K(PIT36_pp3PrzychDSPR)})));
}

bool TPIT36_PrzychDSPR::ZmiennaFormularza() const {
    return Pit36(this);
}

void TPIT36_KosztyDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!ColumnAllowed(this) || !Pit36(this))
        return;
    TPITDS* ds = FirstDS(this);
    // Costs have no subfields here: they are the total costs of the same PIT/DS that supplies the
    // revenue with books.
    SetNullableValue(ds ? ds->PITDS_LaczneKoszty->NullableValue() : std::nullopt);
}

void TPIT36_KosztyDSPR::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // In a spouse's column that is not allowed the form gives its own message about spouse data,
    // and the checks of the amount are left out.
    if (!ColumnAllowed(this)) {
        if (TPITSkala* form = Form(this))
            form->AddSpouseDataMessage(this);
        return;
    }
    if (!Pit36(this) || Empty())
        return;
    auto* p = DSPR(this)->PIT36_PrzychDSPR;
    const pitskala::KwotaOpt withoutBooks = K(p->PIT36_pp1PrzychDSPR);
    const pitskala::KwotaOpt withBooks = K(p->PIT36_pp3PrzychDSPR);
    // Costs belong to persons who keep books. Revenue without books of 8000.00 and no revenue with
    // books make filled costs an error; with 2000.00 of revenue with books the costs are accepted.
    // Empty and 0 count alike for the revenue with books.
    if (withoutBooks && *withoutBooks > 0 && pitskala::plain(withBooks) == 0) {
        AddErr(errMid, Msg(komunikat::PodatnicyNieprowadzacyKsiagNieWypelniaja), {NumerPola()});
    }
}

std::unique_ptr<TError> TPIT36_KosztyDSPR::ValueNotEqualMessage() {
    if (!Pit36(this))
        return nullptr;
    // Follows the source used in DoCalculate: the absence of PIT/DS is reported before a
    // difference in the costs.
    if (!FirstDS(this))
        return NoAnnex(this, komunikat::NieZalaczonoZalacznikaPITDS);
    const std::u16string w = PersonWord(this);
    return MakeError(errHigh, komunikat::KosztyPrzeniesioneZPITDS, {NumerPola(), w, w});
}

void TPIT36_DochodDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    TPIT36_DSPR* s = DSPR(this);
    // Works on the finished totals of revenue and costs, so both have to be calculated before it.
    // The one result holds income and loss, and Loss() decides which of them this field shows.
    const auto r = pitskala::sourceIncomeLoss({K(s->PIT36_PrzychDSPR)}, {K(s->PIT36_KosztyDSPR)});
    SetNullableValue(A(Loss() ? r.loss : r.income));
}

void TPIT36_ZalDSPR::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    if (!ColumnAllowed(this)) {
        if (TPITSkala* form = Form(this))
            form->AddSpouseDataMessage(this);
        return;
    }
    if (!CheckAllErrors() || !Pit36(this) || !Empty())
        return;
    auto* p = DSPR(this)->PIT36_PrzychDSPR;
    // Revenue with or without books asks for an advance; the increase in PIT36_pp2PrzychDSPR alone
    // does not. Unlike the business advance, this one is not silenced by a rental advance.
    if (p->PIT36_pp1PrzychDSPR->Empty() && p->PIT36_pp3PrzychDSPR->Empty())
        return;
    AddErr(errLow, Msg(komunikat::PodanoPrzychodANiePodano),
           {std::u16string(u"należnej zaliczki"), std::u16string(u"należnej zaliczki")});
}

// Creates the fields in the order of the form. The revenue gets no caption here because it sets
// its own, together with those of its subfields.
void TPIT36_DSPR::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_PrzychDSPR = CreateChild<TPIT36_PrzychDSPR>();
    PIT36_KosztyDSPR = CreateChild<TPIT36_KosztyDSPR>(true, kR + u"Koszty uzyskania przychodów");
    PIT36_DochodDSPR = CreateChild<TPIT36_DochodDSPR>(true, kR + u"Dochód");
    PIT36_StrataDSPR = CreateChild<TPIT36_StrataDSPR>(true, kR + u"Strata");
    PIT36_ZalDSPR = CreateChild<TPIT36_ZalDSPR>(
        true, kR + u"Należna zaliczka, w tym zaliczka pobrana przez płatnika");
}

} // namespace vimo
