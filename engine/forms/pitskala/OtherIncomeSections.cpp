#include "engine/forms/pitskala/OtherIncomeSections.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/SourceIncome.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

const std::u16string kN = u"Najem lub dzierżawa\r\n";
const std::u16string kT = u"Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy\r\n";
const std::u16string kO = u"Inne źródła, niewymienione w wierszach powyższych\r\n";

// Result fields that test this write nothing of their own outside a calculation pass, so what the
// inherited step left stays in place.
bool CalcPass(const TFormNode* ANode) {
    return ANode->GlobalSettings()->Calculation();
}

} // namespace

// The sum is written on a PIT-36 only; on other returns the method ends after the inherited step.
// One empty part counts as nothing: 1,000 zł domestic and no foreign amount give 1,000 zł, while
// two empty parts give an empty field.
void TKwotaPIT36KrajZagr::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    SetNullableValue(A(pitskala::variantSum({K(FKraj), K(FZagr)})));
}

bool TKwotaPIT36KrajZagr::ZmiennaFormularza() const {
    return Pit36(this);
}

void TPIT36_PrzychNajem::InitializeChilds() {
    TKwotaPIT36KrajZagr::InitializeChilds();
    SetCaption(kN + u"Przychód");
    PIT36_ppPrzychNajem = CreateChild<TPIT36_ppPrzychNajem>(
        true, std::u16string(u"Przychód uzyskany na terytorium RP"));
    PIT36_pp1PrzychNajem = CreateChild<TPIT36_pp1PrzychNajem>(
        true, std::u16string(u"Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG"));
    // These are second pointers to the children just created. The inherited DoCalculate reads only
    // FKraj and FZagr, so they must be set before the first calculation.
    FKraj = PIT36_ppPrzychNajem;
    FZagr = PIT36_pp1PrzychNajem;
}

void TPIT36_KosztyNajem::InitializeChilds() {
    TKwotaPIT36KrajZagr::InitializeChilds();
    SetCaption(kN + u"Koszty uzyskania przychodów");
    PIT36_ppKosztyNajem = CreateChild<TPIT36_ppKosztyNajem>(
        true, std::u16string(u"Kwota kosztów uzyskania przychodu - poniesionych w celu "
                             u"osiągnięcia przychodów uzyskanych na terytorium RP"));
    PIT36_pp1KosztyNajem = CreateChild<TPIT36_pp1KosztyNajem>(
        true, std::u16string(u"Kwota kosztów uzyskania przychodu - poniesionych w celu "
                             u"osiągnięcia przychodów z zagranicy wykazanych w informacji PIT/ZG"));
    FKraj = PIT36_ppKosztyNajem;
    FZagr = PIT36_pp1KosztyNajem;
}

// Shared calculation of income and loss. Parts, supplied by the concrete field, collects the
// operands or returns false to leave the value alone. FLoss then selects which half of the one
// result is written.
void TWynikZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    std::vector<TPFKwotowe*> revenue;
    std::vector<TPFKwotowe*> costs;
    if (!Parts(revenue, costs))
        return;
    // At most two revenues and two costs are read, and a missing position becomes an absent
    // amount. A third entry from Parts would be ignored.
    pitskala::KwotaOpt r0 = revenue.size() > 0 ? K(revenue[0]) : std::nullopt;
    pitskala::KwotaOpt r1 = revenue.size() > 1 ? K(revenue[1]) : std::nullopt;
    pitskala::KwotaOpt k0 = costs.size() > 0 ? K(costs[0]) : std::nullopt;
    pitskala::KwotaOpt k1 = costs.size() > 1 ? K(costs[1]) : std::nullopt;
    const auto r = pitskala::sourceIncomeLoss({r0, r1}, {k0, k1});
    SetNullableValue(A(FLoss ? r.loss : r.income));
}

// The parameter K hides the helper K() that reads a field's amount, so this method can collect
// fields but not read them that way. The cast holds only while the field is a direct child of
// TPIT36_Najem.
bool TPIT36_DochodNajem::Parts(std::vector<TPFKwotowe*>& R, std::vector<TPFKwotowe*>& K) {
    if (!CalcPass(this) || !Pit36(this))
        return false;
    auto* s = static_cast<TPIT36_Najem*>(Parent());
    R = {s->PIT36_PrzychNajem};
    K = {s->PIT36_KosztyNajem};
    return true;
}

// Compares the rental advance with the business section of the same person. An advance in both
// places is reported and ends the method; otherwise rental revenue without business revenue and
// without an advance is reported, at the lower level.
void TPIT36_ZalNajem::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !Pit36(this) || !form->DochodyDG)
        return;
    TPIT36_DG* dg = form->DochodyDG->DochodyOsoby(column->KogoDane());
    TPFKwotowe* b = dg->PIT36_ZalDG->PIT36_pp1ZalDG;
    if (!Empty() && !b->Empty()) {
        AddErr(errMid, Msg(komunikat::KwoteZaliczekZDzialGosp),
               {PersonWord(this), dg->PIT36_ZalDG->NumerPola(), NumerPola()});
        return;
    }
    auto* najem = static_cast<TPIT36_Najem*>(Parent());
    const bool rental = !najem->PIT36_PrzychNajem->PIT36_ppPrzychNajem->Empty() ||
                        !najem->PIT36_PrzychNajem->PIT36_pp1PrzychNajem->Empty();
    const bool business = !dg->PIT36_PrzychDG->PIT36_pp1PrzychDG->Empty() ||
                          !dg->PIT36_PrzychDG->PIT36_pp3PrzychDG->Empty();
    if (CheckAllErrors() && rental && !business && Empty()) {
        AddErr(errLow, Msg(komunikat::PodanoPrzychodANiePodano),
               {std::u16string(u"należnej zaliczki"), std::u16string(u"należnej zaliczki")});
    }
}

void TPIT36_Najem::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_PrzychNajem = CreateChild<TPIT36_PrzychNajem>();
    PIT36_KosztyNajem = CreateChild<TPIT36_KosztyNajem>();
    PIT36_DochodNajem = CreateChild<TPIT36_DochodNajem>(true, kN + u"Dochód");
    PIT36_StrataNajem = CreateChild<TPIT36_StrataNajem>(true, kN + u"Strata");
    PIT36_ZalNajem = CreateChild<TPIT36_ZalNajem>(
        true, kN + u"Należna zaliczka, w tym zaliczka pobrana przez płatnika");
}

#define VIMO_RIGHTS_INIT(Name, Caption, KrajField, KrajCaption, ZagrField, ZagrCaption)            \
    void Name::InitializeChilds() {                                                                \
        TKwotaKrajZagr::InitializeChilds();                                                        \
        SetCaption(kT + Caption);                                                                  \
        KrajField = CreateChild<std::remove_pointer_t<decltype(KrajField)>>(                       \
            true, std::u16string(KrajCaption));                                                    \
        ZagrField = CreateChild<std::remove_pointer_t<decltype(ZagrField)>>(                       \
            true, std::u16string(ZagrCaption));                                                    \
        FKraj = KrajField;                                                                         \
        FZagr = ZagrField;                                                                         \
    }

// Must stay a plain string literal: some uses below join it with a following literal, which works
// only for adjacent literals.
#define VIMO_P50                                                                                       \
    u"Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie art. 22 ust. " \
    u"9 pkt 1-3 ustawy"
#define VIMO_K50 u"Koszty uzyskania przychodów odliczane na podstawie art. 22 ust. 9 pkt 1-3 ustawy"
VIMO_RIGHTS_INIT(TPIT36PIT37_PrzychPrawa50ProcKoszty, VIMO_P50,
                 PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, VIMO_P50 u" - uzyskany na terytorium RP",
                 PIT36_ppZagrPrzychPrawa50ProcKoszty,
                 VIMO_P50 u" - uzyskany z zagranicy wykazany w informacji PIT/ZG")
VIMO_RIGHTS_INIT(TPIT36PIT37_PrzychPrawa, u"Przychód", PIT36PIT37_ppKrajPrzychPrawa,
                 u"Przychód uzyskany na terytorium RP", PIT36_ppZagrPrzychPrawa,
                 u"Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG")
VIMO_RIGHTS_INIT(TPIT36PIT37_KosztyPrawa50Proc, VIMO_K50, PIT36PIT37_ppKrajKosztyPrawa50Proc,
                 VIMO_K50 u" - poniesione w celu osiągnięcia przychodów uzyskane na terytorium RP",
                 PIT36_ppZagrKosztyPrawa50Proc,
                 VIMO_K50 u" - poniesione w celu osiągnięcia przychodów z zagranicy wykazane w "
                          u"informacji PIT/ZG")
VIMO_RIGHTS_INIT(TPIT36PIT37_KosztyPrawa, u"Koszty uzyskania przychodów",
                 PIT36PIT37_ppKrajKosztyPrawa,
                 u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                 u"uzyskanych na terytorium RP",
                 PIT36_ppZagrKosztyPrawa,
                 u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                 u"z zagranicy wykazanych w informacji PIT/ZG")
#undef VIMO_P50
#undef VIMO_K50
#undef VIMO_RIGHTS_INIT

void TPIT36PIT37_PrzychPrawa50ProcKoszty::CheckErrors() {
    TKwotaKrajZagr::CheckErrors();
}
void TPIT36PIT37_PrzychPrawa::CheckErrors() {
    TKwotaKrajZagr::CheckErrors();
}
void TPIT36PIT37_KosztyPrawa::CheckErrors() {
    TKwotaKrajZagr::CheckErrors();
}

void TPIT36PIT37_KosztyPrawa50Proc::CheckErrors() {
    TKwotaKrajZagr::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (Empty() || !form || !column || !form->DochodyStosunekPracy)
        return;
    TPIT36PIT37_KosztySP50Proc* sp50 =
        form->DochodyStosunekPracy->DochodyOsoby(column->KogoDane())->PIT36PIT37_KosztySP50Proc;
    const pitskala::Kwota limit = Limit(this, 5);
    const pitskala::Kwota own = pitskala::plain(K(this));
    if (sp50->Empty()) {
        if (own <= limit)
            return;
        PIT36PIT37_ppKrajKosztyPrawa50Proc->AddErr(
            errLow, Msg(komunikat::PrzekroczonoLimit50ProcKosztowPkt1do3Kwota),
            {LimitText(this, 5), NumerPola()});
        return;
    }
    // The own amount is rounded to the grosz before the employment costs are added. If the limit
    // were 100,000 zł, an own amount of 60,000.005 zł would become 60,000.01 zł and, with 40,000
    // zł from employment, be reported. A total equal to the limit passes.
    if (pitskala::roundToGrosz(own) + pitskala::plain(K(sp50)) <= limit)
        return;
    PIT36PIT37_ppKrajKosztyPrawa50Proc->AddErr(
        errLow, Msg(komunikat::PrzekroczonoLimit50ProcKosztowPkt1do3Kwoty),
        {LimitText(this, 5), NumerPola(), sp50->NumerPola()});
}

// Unlike the rental version this has no PIT-36 test, so the form type does not stop it. Both lists
// keep the same order, ordinary rights first and the 50% pair second. The shared DoCalculate
// passes them on by position, so reorder both or neither.
bool TPIT36PIT37_DochodPrawa::Parts(std::vector<TPFKwotowe*>& R, std::vector<TPFKwotowe*>& K) {
    if (!CalcPass(this))
        return false;
    auto* s = static_cast<TPIT36PIT37_Prawa*>(Parent());
    R = {s->PIT36PIT37_PrzychPrawa, s->PIT36PIT37_PrzychPrawa50ProcKoszty};
    K = {s->PIT36PIT37_KosztyPrawa, s->PIT36PIT37_KosztyPrawa50Proc};
    return true;
}

void TPIT36PIT37_Prawa::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36PIT37_PrzychPrawa50ProcKoszty = CreateChild<TPIT36PIT37_PrzychPrawa50ProcKoszty>();
    PIT36PIT37_PrzychPrawa = CreateChild<TPIT36PIT37_PrzychPrawa>();
    PIT36PIT37_KosztyPrawa50Proc = CreateChild<TPIT36PIT37_KosztyPrawa50Proc>();
    PIT36PIT37_KosztyPrawa = CreateChild<TPIT36PIT37_KosztyPrawa>();
    PIT36PIT37_DochodPrawa = CreateChild<TPIT36PIT37_DochodPrawa>(true, kT + u"Dochód");
    PIT36PIT37_StrataPrawa = CreateChild<TPIT36PIT37_StrataPrawa>(true, kT + u"Strata");
    PIT36PIT37_ZalPrawa = CreateChild<TPIT36PIT37_ZalPrawa>();
}

void TPIT36PIT37_PrzychInneZrodla::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    SetCaption(kO + u"Przychód");
    PIT36_ppE1PrzychInneZrodla = CreateChild<TPIT36_ppE1PrzychInneZrodla>(
        true,
        std::u16string(u"Emerytury - renty zagraniczne nieubruttowione stosownie do art. 55 ust. 6 "
                       u"ustawy\r\n(prawo do emer. - renty i obowiązek podatkowy istniał w dniu 1 "
                       u"stycznia 1992 r. lub po tym dniu)\r\n(wybierz właściwe podpole)"));
    PIT36_ppE2PrzychInneZrodla = CreateChild<TPIT36_ppE2PrzychInneZrodla>(
        true, std::u16string(
                  u"Emerytury - renty zagraniczne, do których nie stosuje się art. 55 ust. 6 "
                  u"ustawy\r\n(prawo do emer. - renty i obowiązek podatkowy istniały przed dniem "
                  u"1 stycznia 1992 r.)\r\n(wybierz właściwe podpole)"));
    PIT36PIT37_ppKrajPrzychInneZrodla = CreateChild<TPIT36PIT37_ppKrajPrzychInneZrodla>();
    PIT36_ppZagrPrzychInneZrodla = CreateChild<TPIT36_ppZagrPrzychInneZrodla>(
        true, std::u16string(u"Przychody z zagranicy z innych źródeł, niewymienionych w "
                             u"wierszach powyższych i w podpolach powyższych\r\n(wybierz właściwe "
                             u"podpole)"));
    PIT36_ppE3PrzychInneZrodla = CreateChild<TPIT36_ppE3PrzychInneZrodla>();
    PIT36_ppE4PrzychInneZrodla = CreateChild<TPIT36_ppE4PrzychInneZrodla>();
}

// Off PIT-36 the field mirrors its domestic sub-field, including being empty. On a PIT-36 six
// parts are added: 2,000 zł in E1 and a domestic 500 zł give 2,500 zł, and the field is empty only
// when all six are.
void TPIT36PIT37_PrzychInneZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this)) {
        SetNullableValue(PIT36PIT37_ppKrajPrzychInneZrodla->NullableValue());
        return;
    }
    SetNullableValue(A(
        pitskala::variantSum({K(PIT36_ppE1PrzychInneZrodla), K(PIT36_ppE2PrzychInneZrodla),
                              K(PIT36PIT37_ppKrajPrzychInneZrodla), K(PIT36_ppZagrPrzychInneZrodla),
                              K(PIT36_ppE3PrzychInneZrodla), K(PIT36_ppE4PrzychInneZrodla)})));
}

void TPIT36PIT37_KosztyInneZrodla::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    SetCaption(kO + u"Koszty uzyskania przychodów");
    PIT36PIT37_ppKrajKosztyInneZrodla = CreateChild<TPIT36PIT37_ppKrajKosztyInneZrodla>();
    PIT36_ppZagrKosztyInneZrodla = CreateChild<TPIT36_ppZagrKosztyInneZrodla>(
        true, std::u16string(u"Koszty uzyskania przychodów z zagranicy z innych źródeł, "
                             u"niewymienionych w wierszach powyższych\r\n(wybierz właściwe "
                             u"podpole)"));
    FKraj = PIT36PIT37_ppKrajKosztyInneZrodla;
    FZagr = PIT36_ppZagrKosztyInneZrodla;
}

// Takes only the domestic and foreign sub-fields of revenue and costs; the four E sub-fields are
// left out here and enter the income one level up. On other returns a calculation pass clears the
// field.
void TPIT36_DochodPozostaleInneZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!CalcPass(this))
        return;
    if (!Pit36(this)) {
        SetNullableValue(std::nullopt);
        return;
    }
    // The direct parent is the income field, not the section, so the section is looked up by type
    // instead of casting Parent().
    auto* s = FindParent<TPIT36PIT37_InneZrodla>();
    auto* p = s->PIT36PIT37_PrzychInneZrodla;
    auto* k = s->PIT36PIT37_KosztyInneZrodla;
    SetNullableValue(A(pitskala::otherSourcesIncome(
        K(p->PIT36PIT37_ppKrajPrzychInneZrodla), K(p->PIT36_ppZagrPrzychInneZrodla),
        K(k->PIT36PIT37_ppKrajKosztyInneZrodla), K(k->PIT36_ppZagrKosztyInneZrodla))));
}

bool TPIT36_DochodPozostaleInneZrodla::ZmiennaFormularza() const {
    return Pit36(this);
}

void TPIT36PIT37_DochodInneZrodla::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36_DochodPozostaleInneZrodla = CreateChild<TPIT36_DochodPozostaleInneZrodla>(
        true, std::u16string(u"Dochód z wyjątkiem emerytur - rent z zagranicy"));
}

// On a PIT-36 the E amounts enter in full, with no costs taken off, and the nested field adds the
// remaining income. That field has to be calculated first, or this sum uses its earlier value.
void TPIT36PIT37_DochodInneZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* s = static_cast<TPIT36PIT37_InneZrodla*>(Parent());
    auto* p = s->PIT36PIT37_PrzychInneZrodla;
    if (!Pit36(this)) {
        const pitskala::KwotaOpt r = K(p);
        const pitskala::KwotaOpt k = K(s->PIT36PIT37_KosztyInneZrodla);
        // Income is written only while costs do not exceed revenue: 1,000 zł less 300 zł gives 700
        // zł, but costs of 1,200 zł leave the field empty. Rounding affects the comparison only;
        // nullableDiff receives the amounts as read.
        if (pitskala::plain(k) <= pitskala::roundToGrosz(pitskala::plain(r)))
            SetNullableValue(A(pitskala::nullableDiff(r, k)));
        else
            SetNullableValue(std::nullopt);
        return;
    }
    SetNullableValue(
        A(pitskala::variantSum({K(p->PIT36_ppE1PrzychInneZrodla), K(p->PIT36_ppE2PrzychInneZrodla),
                                K(p->PIT36_ppE3PrzychInneZrodla), K(p->PIT36_ppE4PrzychInneZrodla),
                                K(PIT36_DochodPozostaleInneZrodla)})));
}

// Works from the same four sub-fields as the nested income field and tells otherSourcesLoss
// whether this is a PIT-36. The E sub-fields are not passed, so they cannot change the loss.
void TPIT36PIT37_StrataInneZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!CalcPass(this))
        return;
    auto* s = static_cast<TPIT36PIT37_InneZrodla*>(Parent());
    auto* p = s->PIT36PIT37_PrzychInneZrodla;
    auto* k = s->PIT36PIT37_KosztyInneZrodla;
    SetNullableValue(A(pitskala::otherSourcesLoss(
        Pit36(this), K(p->PIT36PIT37_ppKrajPrzychInneZrodla), K(p->PIT36_ppZagrPrzychInneZrodla),
        K(k->PIT36PIT37_ppKrajKosztyInneZrodla), K(k->PIT36_ppZagrKosztyInneZrodla))));
}

// The revenue and cost fields must exist before a result field calculates, since the result fields
// reach them through this section without a null test.
void TPIT36PIT37_InneZrodla::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36PIT37_PrzychInneZrodla = CreateChild<TPIT36PIT37_PrzychInneZrodla>();
    PIT36PIT37_KosztyInneZrodla = CreateChild<TPIT36PIT37_KosztyInneZrodla>();
    PIT36PIT37_DochodInneZrodla = CreateChild<TPIT36PIT37_DochodInneZrodla>(true, kO + u"Dochód");
    PIT36PIT37_StrataInneZrodla = CreateChild<TPIT36PIT37_StrataInneZrodla>(true, kO + u"Strata");
    PIT36PIT37_ZalInneZrodla = CreateChild<TPIT36PIT37_ZalInneZrodla>();
}

void TPIT36PIT37_RazemDochody::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36PIT37_RazemPrzych =
        CreateChild<TPIT36PIT37_RazemPrzych>(true, std::u16string(u"RAZEM\r\nPrzychód"));
    PIT36PIT37_RazemKoszty = CreateChild<TPIT36PIT37_RazemKoszty>(
        true, std::u16string(u"RAZEM\r\nKoszty uzyskania przychodów"));
    PIT36PIT37_RazemDochod =
        CreateChild<TPIT36PIT37_RazemDochod>(true, std::u16string(u"RAZEM\r\nDochód"));
    PIT36PIT37_RazemZal = CreateChild<TPIT36PIT37_RazemZal>();
}

namespace {

// Finds the PIT/M list for the person whose column holds ANode. Null when no return or column is
// found, or the return has no such list; both callers test for it.
TPIT36_VimoM* PersonM(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    TFormulKogoData* column = Column(ANode);
    if (!form || !column || !form->VimoM)
        return nullptr;
    return form->VimoM->VimoMOsoby(column->KogoDane());
}

} // namespace

// Adds up the income totals of the person's PIT/M annexes. Empty totals are skipped: 1,200 zł,
// empty and 300 zł give 1,500 zł. When the list has no annex, or only empty totals, the field is
// cleared, not set to 0.
void TPIT36_DochodMaloletnichDzieci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    TPIT36_VimoM* list = PersonM(this);
    if (!list)
        return;
    std::optional<Amount> sum;
    for (int32_t i = 0; i < list->Count(); ++i) {
        if (auto v = list->Item(i)->PITM_RazemDochod->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    }
    SetNullableValue(sum);
}

// Chooses between two high-level messages by whether the person has a PIT/M annex: without one the
// missing annex is named, with one the text concerns the amount carried over from it. Null means
// no message.
std::unique_ptr<TError> TPIT36_DochodMaloletnichDzieci::ValueNotEqualMessage() {
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !Pit36(this))
        return nullptr;
    // The spouse's column gets no message while the return does not allow it to be filled.
    if (!column->PodatnikOnForm() && !form->WypelnianiePolMalzonkaDozwolone())
        return nullptr;
    const std::u16string w = PersonWord(this);
    TPIT36_VimoM* list = PersonM(this);
    if (!list || list->Count() == 0) {
        return MakeError(errHigh, komunikat::NieZalaczonoZalacznikaPITM, {w, NumerPola(), w, w});
    }
    return MakeError(errHigh, komunikat::DoPozZostaniePrzeniesionaKwotaDochoduZ,
                     {NumerPola(), w, w});
}

void TPIT36_DochodyMaloletnichDzieci::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_DochodMaloletnichDzieci = CreateChild<TPIT36_DochodMaloletnichDzieci>(
        true, std::u16string(u"Dochód - wykazany w załączniku PIT/M"));
    PIT36_ZalMaloletnichDzieci = CreateChild<TPIT36_ZalMaloletnichDzieci>(
        true, std::u16string(u"Należna zaliczka, w tym zaliczka pobrana przez płatnika - "
                             u"wykazana w załączniku PIT/M"));
}

} // namespace vimo
