/*
 * Works out how much of the tax a person paid abroad may be deducted on a PIT-36 under the
 * proportional method. Nodes for the separate sources take foreign revenue and costs from the
 * form's income rows. The income field adds those incomes up when the person's choice leaves that
 * to the program, and the tax field adds up the tax shown on the person's annexes. The enclosing
 * credit node then passes both, with the computed tax and the total income of the return, to
 * foreignTaxCredit. The nodes find one another through that credit node, so its children must
 * exist before any of them calculates.
 */
#include "engine/forms/pitskala/ForeignTaxCredit.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentCosts.h"
#include "engine/forms/pitskala/ForeignIncomeProgression.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/ScaleTax.h"
#include "engine/forms/pitskala/TaxComputation.h"

namespace pitskala {

namespace {
// __extension__ keeps GCC and Clang from warning about this non-standard 128-bit type under
// pedantic settings.
__extension__ typedef __int128 Wide;
} // namespace

// Takes the smaller of the tax paid and the rounded share of the computed tax. With a tax of 1000,
// a foreign income of 500 and a total of 3000, the share is 166 with remainder 2000, which rounds
// to 167. A payment of 200 is then cut to 167, while a payment of 150 stays 150, in both cases
// before roundToGrosz.
KwotaOpt foreignTaxCredit(Kwota computedTax, Kwota foreignIncome, Kwota totalIncome,
                          Kwota taxPaidAbroad) {
    // A total of zero would divide by zero and a negative one would flip the sign of the share.
    // Neither gives a usable limit, so the result is absent rather than zero.
    if (totalIncome <= 0)
        return std::nullopt;
    // The cast stands before the multiplication so that the product itself is formed in 128 bits.
    // Two amounts in raw units can multiply to more than their own type holds.
    const Wide num = static_cast<Wide>(computedTax) * foreignIncome;
    Wide q = num / totalIncome;
    const Wide r = num % totalIncome;
    // Integer division truncates toward zero and the remainder takes the sign of num, hence the
    // absolute value here and the signed step below. An exact half moves away from zero: 5 / 2
    // gives 2 remainder 1, and since 2 * 1 >= 2 the result is 3; likewise -5 / 2 becomes -3.
    if (2 * (r < 0 ? -r : r) >= totalIncome)
        q += num < 0 ? -1 : 1;
    const Kwota limit = static_cast<Kwota>(q);
    return roundToGrosz(taxPaidAbroad < limit ? taxPaidAbroad : limit);
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Null when the node does not sit under a credit node, so callers check the result unless an
// earlier test has already proved it.
TPIT36_PodatekZaplaconyZaGranica* Credit(const TFormNode* ANode) {
    return ANode->FindParent<TPIT36_PodatekZaplaconyZaGranica>();
}

// False also when there is no enclosing credit node. A true result therefore guarantees that
// Credit(ANode) is not null.
bool ComputedByProgram(const TFormNode* ANode) {
    TPIT36_PodatekZaplaconyZaGranica* credit = Credit(ANode);
    return credit && credit->PIT36_pp1aPodatekZaplaconyZaGranica->PrzezProgram();
}

} // namespace

// ---- incomes by source ----

void TDochodZagrMetProporcjon::DoCalculate() {
    // The base step comes before the early returns, so it runs in both passes and on both kinds of
    // return.
    TKwotaZagr::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !GlobalSettings()->Calculation())
        return;
    // On any other return the sources differ: some drop their income, the rest keep the stored
    // value untouched.
    if (!Pit36(this)) {
        if (EmptiedOutsidePit36())
            SetEmpty(true);
        return;
    }
    // Parts fills these lists for the concrete source. An entry may be a null pointer, which
    // stands for a field of an absent section.
    std::vector<TPFKwotowe*> revenue;
    std::vector<TPFKwotowe*> costs;
    Parts(form, column->KogoDane(), revenue, costs);
    pitskala::KwotaOpt r;
    pitskala::KwotaOpt c;
    // The lists have a length known only at run time, so the sum is folded one field at a time,
    // starting from an absent amount.
    for (TPFKwotowe* f : revenue)
        r = pitskala::variantSum({r, K(f)});
    for (TPFKwotowe* f : costs)
        c = pitskala::variantSum({c, K(f)});
    // This tests the list, not the amounts. A source that names no cost field, such as the
    // pensions, stores its revenue directly; a source whose cost field is merely blank still goes
    // through foreignSourceIncome.
    if (costs.empty()) {
        SetNullableValue(A(r));
        return;
    }
    SetNullableValue(A(pitskala::foreignSourceIncome(r, c)));
}

void TPIT36_ZagranicaDochodDGMetProporcjon::Parts(TPITSkala* F, TKogoDane K,
                                                  std::vector<TPFKwotowe*>& R,
                                                  std::vector<TPFKwotowe*>& C) {
    // An absent section reads as its empty fields.
    auto* section = F->CzytajDochodyDG();
    // A null row is tolerated here because the section itself may be missing.
    auto* s = section ? section->DochodyOsoby(K) : nullptr;
    R = {s ? s->PIT36_PrzychDG->PIT36_pp3PrzychDG : nullptr};
    // Even without a row the list gets one null entry, so DoCalculate still sees a source that has
    // costs and takes the foreignSourceIncome path.
    C = {s ? s->PIT36_KosztyDG->PIT36_pp2KosztyDG : nullptr};
}

void TPIT36_ZagranicaDochodNajemMetProporcjon::Parts(TPITSkala* F, TKogoDane K,
                                                     std::vector<TPFKwotowe*>& R,
                                                     std::vector<TPFKwotowe*>& C) {
    // An absent section reads as its empty fields.
    auto* section = F->CzytajDochodyNajem();
    // Same handling as for the business source: a missing section gives one null entry in each
    // list, not empty lists.
    auto* s = section ? section->DochodyOsoby(K) : nullptr;
    R = {s ? s->PIT36_PrzychNajem->PIT36_pp1PrzychNajem : nullptr};
    C = {s ? s->PIT36_KosztyNajem->PIT36_pp1KosztyNajem : nullptr};
}

void TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon::Parts(TPITSkala* F, TKogoDane K,
                                                              std::vector<TPFKwotowe*>& R,
                                                              std::vector<TPFKwotowe*>& C) {
    // The section is dereferenced without a test, so this source relies on the form having it,
    // unlike the business and rental sources.
    auto* s = F->DochodyPrawa->DochodyOsoby(K);
    // Both revenue parts are pooled, as are both cost parts below, so the source gets one income
    // rather than one for each cost rate.
    R = {s->PIT36PIT37_PrzychPrawa->PIT36_ppZagrPrzychPrawa,
         s->PIT36PIT37_PrzychPrawa50ProcKoszty->PIT36_ppZagrPrzychPrawa50ProcKoszty};
    C = {s->PIT36PIT37_KosztyPrawa->PIT36_ppZagrKosztyPrawa,
         s->PIT36PIT37_KosztyPrawa50Proc->PIT36_ppZagrKosztyPrawa50Proc};
}

// The cost list is left unnamed and untouched. It reaches DoCalculate empty, which is what makes
// the two pension revenues count in full.
void TPIT36_ZagranicaDochodEmerytRentMetProporcjon::Parts(TPITSkala* F, TKogoDane K,
                                                          std::vector<TPFKwotowe*>& R,
                                                          std::vector<TPFKwotowe*>&) {
    auto* p = F->DochodyInneZrodla->DochodyOsoby(K)->PIT36PIT37_PrzychInneZrodla;
    R = {p->PIT36_ppE1PrzychInneZrodla, p->PIT36_ppE2PrzychInneZrodla};
}

void TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon::Parts(TPITSkala* F, TKogoDane K,
                                                                   std::vector<TPFKwotowe*>& R,
                                                                   std::vector<TPFKwotowe*>& C) {
    // The pensions share the revenue node of this row but have their own source above; adding them
    // here as well would count them twice in the person's foreign income.
    auto* s = F->DochodyInneZrodla->DochodyOsoby(K);
    R = {s->PIT36PIT37_PrzychInneZrodla->PIT36_ppZagrPrzychInneZrodla};
    C = {s->PIT36PIT37_KosztyInneZrodla->PIT36_ppZagrKosztyInneZrodla};
}

// ---- personal activity ----

namespace {

// Null when the node is outside a form or a person's column. Both the income below and KosztyArt13
// test for that before using the row.
TPIT36PIT37_DzialOsob* PersonalActivityRow(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    TFormulKogoData* column = Column(ANode);
    if (!form || !column)
        return nullptr;
    return form->DochodyDzialOsob->DochodyOsoby(column->KogoDane());
}

// The foreign costs of a point of art. 13 on the person's row (5, 7, 9; 0 for 2, 4, 6 and 8).
TPFKwotowe* ForeignArt13Costs(TPIT36PIT37_DzialOsob* ARow, int APunkt) {
    auto* k = ARow->PIT36PIT37_KosztyDzialOsob;
    switch (APunkt) {
    case 5:
        return k->PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr;
    case 7:
        return k->PIT36_ppKosztyDzialOsob_Art13Pkt7->PIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr;
    case 9:
        return k->PIT36_ppKosztyDzialOsob_Art13Pkt9->PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr;
    // Any number other than 5, 7 and 9 ends up here, not just 0, so a mistyped point would
    // silently read the shared field.
    default:
        return k->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8
            ->PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr;
    }
}

} // namespace

// Takes the revenue straight from the person's row but the costs from the credit node's own four
// cost nodes. A change in what those nodes admit therefore reaches the income without any change
// here. There is no test for the calculation pass, so the income is refreshed in the checking pass
// too.
void TPIT36_ZagranicaDochodDzialOsobMetProporcjon::DoCalculate() {
    TKwotaZagr::DoCalculate();
    TPIT36PIT37_DzialOsob* row = PersonalActivityRow(this);
    TPIT36_PodatekZaplaconyZaGranica* credit = Credit(this);
    if (!row || !credit || !Pit36(this))
        return;
    // The four points are summed first and deducted once, so costs of one point can be set against
    // revenue of another.
    const pitskala::KwotaOpt costs = pitskala::variantSum(
        {K(credit->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon),
         K(credit->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon),
         K(credit->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon),
         K(credit->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon)});
    SetNullableValue(A(pitskala::foreignSourceIncome(
        K(row->PIT36PIT37_PrzychDzialOsob->PIT36_ppZagrPrzychDzialOsob), costs)));
}

// ---- employment ----

void TKopiaZagrSPMetProporcjon::DoCalculate() {
    TKwotaZagr::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    // Outside the calculation pass, and on a PIT-37, the copy keeps whatever it held before.
    if (!form || !column || !GlobalSettings()->Calculation() || Pit37(this))
        return;
    // The nullable value is copied, so a blank field on the row stays blank here instead of
    // turning into zero.
    SetNullableValue(
        Zrodlo(*form->DochodyStosunekPracy->DochodyOsoby(column->KogoDane()))->NullableValue());
}

// The child pointers are null until this has run. The group's Ilosc, Dojazd and Rozlaka go through
// them without a test.
void TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaKosztySPIloscSPMetProporcjon =
        Child<TPIT36_ZagranicaKosztySPIloscSPMetProporcjon>(this);
    PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon =
        Child<TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon>(this);
    PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon =
        Child<TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon>(this);
}

void TPIT36_ZagranicaSPBezAutors50ProcProporcjon::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaPrzychodSPMetProporcjon = Child<TPIT36_ZagranicaPrzychodSPMetProporcjon>(this);
    PIT36_ZagranicaKosztySPKwMetProporcjon = Child<TPIT36_ZagranicaKosztySPKwMetProporcjon>(this);
    PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon =
        Child<TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon>(this);
    PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon =
        Child<TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon>(this);
    PIT36_ZagranicaKosztySPBiletyMetProporcjon =
        Child<TPIT36_ZagranicaKosztySPBiletyMetProporcjon>(this);
    PIT36_ZagranicaKosztySPAutorskieMetProporcjon =
        Child<TPIT36_ZagranicaKosztySPAutorskieMetProporcjon>(this);
}

// These overrides hand the concrete child fields to the shared TZagrSPGrupa code, which knows them
// just by role. Koszty is the sum before the limit and KosztyPoLimicie the one after it; swapping
// them would defeat the cap.
TPFKwotowe* TPIT36_ZagranicaSPBezAutors50ProcProporcjon::Koszty() const {
    return PIT36_ZagranicaKosztySPKwMetProporcjon;
}
TPFKwotowe* TPIT36_ZagranicaSPBezAutors50ProcProporcjon::KosztyPoLimicie() const {
    return PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon;
}
TPFKwotowe* TPIT36_ZagranicaSPBezAutors50ProcProporcjon::Bilety() const {
    return PIT36_ZagranicaKosztySPBiletyMetProporcjon;
}
// The count, commuting and separation fields sit one level deeper, in the additional-information
// node, so both levels must have been initialized.
TPIT36_IloscStosunkowPracy* TPIT36_ZagranicaSPBezAutors50ProcProporcjon::Ilosc() const {
    return PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon
        ->PIT36_ZagranicaKosztySPIloscSPMetProporcjon;
}
TPIT36_InfoDojazd* TPIT36_ZagranicaSPBezAutors50ProcProporcjon::Dojazd() const {
    return PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon
        ->PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon;
}
TPIT36_DodatekZaRozlake* TPIT36_ZagranicaSPBezAutors50ProcProporcjon::Rozlaka() const {
    return PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon
        ->PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon;
}

void TPIT36_ZagranicaSPZAutors50ProcMetProporcjon::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaPrzychodSP50ProcMetProporcjon =
        Child<TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon>(this);
    PIT36_Zagranica50ProcKosztySPMetProporcjon =
        Child<TPIT36_Zagranica50ProcKosztySPMetProporcjon>(this);
}

void TPIT36_ZagranicaDochodSPMetProporcjon::InitializeChilds() {
    TKwotaZagr::InitializeChilds();
    PIT36_ZagranicaSPBezAutors50ProcProporcjon =
        Child<TPIT36_ZagranicaSPBezAutors50ProcProporcjon>(this);
    PIT36_ZagranicaSPZAutors50ProcMetProporcjon =
        Child<TPIT36_ZagranicaSPZAutors50ProcMetProporcjon>(this);
}

void TPIT36_ZagranicaDochodSPMetProporcjon::DoCalculate() {
    TKwotaZagr::DoCalculate();
    // When the person computes the amount, the stored income is left as it is. Passing this test
    // also proves that the credit node exists, which the message at the end depends on.
    if (Pit37(this) || !ComputedByProgram(this))
        return;
    auto* a = PIT36_ZagranicaSPBezAutors50ProcProporcjon;
    auto* b = PIT36_ZagranicaSPZAutors50ProcMetProporcjon;
    // All seven arguments have the same type, so a swapped pair would still compile. The order is
    // ordinary revenue, 50% revenue, author's costs, costs after the limit, tickets, 50% costs,
    // and last the costs before the limit.
    SetNullableValue(
        A(pitskala::foreignEmploymentIncome(K(a->PIT36_ZagranicaPrzychodSPMetProporcjon),
                                            K(b->PIT36_ZagranicaPrzychodSP50ProcMetProporcjon),
                                            K(a->PIT36_ZagranicaKosztySPAutorskieMetProporcjon),
                                            K(a->PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon),
                                            K(a->PIT36_ZagranicaKosztySPBiletyMetProporcjon),
                                            K(b->PIT36_Zagranica50ProcKosztySPMetProporcjon),
                                            K(a->PIT36_ZagranicaKosztySPKwMetProporcjon))));
    TPFKwotowe* summed = a->PIT36_ZagranicaKosztySPKwMetProporcjon;
    const auto kind = a->RodzajLimitu();
    // The note appears when the limit really cut the costs. With a limit of 3000, costs of 4000
    // bring it up and costs of exactly 3000 do not; tickets of 3500 against capped costs of 3000
    // suppress it. The test for kind must come before it is dereferenced in the last condition.
    if (summed->Empty() || !kind ||
        a->PIT36_ZagranicaKosztySPBiletyMetProporcjon->Value() >
            a->PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon->Value() ||
        summed->Value().raw <= Limit(this, *kind))
        return;
    // The note goes on the person's foreign income field, not on this node, and has the level of
    // information.
    Credit(this)->PIT36_pp1PodatekZaplaconyZaGranica->AddErrText(
        errInfo, pitskala::employmentCapInfoPrefix(*kind) + LimitText(this, *kind) + u".");
}

// ---- choice, income and tax ----

void TPIT36_pp1aPodatekZaplaconyZaGranica::InitializeChilds() {
    TPFEnum::InitializeChilds();
    DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie =
        AddEnum<TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie>();
    DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie->SetCaption(
        u"Kwota będzie obliczona samodzielnie.");
    DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram =
        AddEnum<TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram>();
    DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->SetCaption(
        u"Kwota zostanie obliczona przez program na podstawie załączników PIT/ZG.");
}

// As under the progression method, but the points of art. 13 come in the order of the return.
void TPIT36_pp1aPodatekZaplaconyZaGranica::CheckErrors() {
    TPFEnum::CheckErrors();
    TPIT36_PodatekZaplaconyZaGranica* credit = Credit(this);
    // Nothing is checked on a PIT-37 or in a column that may not be filled in.
    if (!credit || Pit37(this) || !ColumnAllowed(this))
        return;
    // A missing choice matters once an annex shows tax paid abroad. The first such annex is
    // enough, so the loop reports once.
    if (CheckAllErrors() && Empty()) {
        TPIT36_VimoZG* list = PersonZG(this);
        for (int32_t i = 0; list && i < list->Count(); ++i) {
            if (list->Item(i)->PITZG_RazemPodatekZaplaconyZaGranica->Empty())
                continue;
            AddErr(errLow, Msg(komunikat::ZagrProporcjonNieDokonanoWyboru), {NumerPola()});
            // A break and not a return, so that the check for one relation claimed on several
            // annexes still follows.
            break;
        }
    }
    // A person who computes the amount alone is spared the next check. A choice not yet made is
    // not, since Empty() is tested first.
    if (!Empty() && DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie->Value())
        return;
    // In this table 0 goes with the employment message, whereas ForeignArt13Costs takes 0 as
    // points 2, 4, 6 and 8.
    WarnSingleRelationClaimedTwice(
        this,
        credit->PIT36_ZagranicaDochodSPMetProporcjon->PIT36_ZagranicaSPBezAutors50ProcProporcjon,
        {{7, komunikat::ZagrProporcjonArt13Pkt7JedenStosunekNaWieluPITZG},
         {5, komunikat::ZagrProporcjonArt13Pkt5JedenStosunekNaWieluPITZG},
         {0, komunikat::ZagrProporcjonJedenStosunekPracyNaWieluPITZG},
         {9, komunikat::ZagrProporcjonArt13Pkt9JedenStosunekNaWieluPITZG}});
}

bool TPIT36_pp1aPodatekZaplaconyZaGranica::PrzezProgram() {
    // A choice not yet made counts as not left to the program.
    return !Empty() && DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->Value();
}

// In the calculation pass this sets, clears or keeps the income according to the choice. In the
// checking pass it reports an income left blank although an annex shows tax paid.
void TPIT36_pp1PodatekZaplaconyZaGranica::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36_PodatekZaplaconyZaGranica* c = Credit(this);
    if (!c)
        return;
    const bool byProgram = c->PIT36_pp1aPodatekZaplaconyZaGranica->PrzezProgram();
    if (GlobalSettings()->Calculation()) {
        if (!Pit36(this))
            SetEmpty(true);
        else if (byProgram)
            SetNullableValue(A(pitskala::variantSum(
                {K(c->PIT36_ZagranicaDochodSPMetProporcjon),
                 K(c->PIT36_ZagranicaDochodDGMetProporcjon),
                 K(c->PIT36_ZagranicaDochodDzialOsobMetProporcjon),
                 K(c->PIT36_ZagranicaDochodNajemMetProporcjon),
                 K(c->PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon),
                 K(c->PIT36_ZagranicaDochodEmerytRentMetProporcjon),
                 K(c->PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon),
                 K(c->PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon)})));
        else if (LastUpdateBy() == lubCalculations)
            SetEmpty(true);
    }
    // Set in both passes, so the field's status follows the choice even when no value is
    // recalculated.
    SetIsResultField(byProgram);
    // What follows concerns an income the person has to type. It is skipped when the program
    // supplies the amount or when something is already entered.
    if (GlobalSettings()->Calculation() || byProgram || !CheckAllErrors() || !Empty())
        return;
    TPIT36_VimoZG* list = PersonZG(this);
    for (int32_t i = 0; list && i < list->Count(); ++i) {
        TPITZG* zg = list->Item(i);
        if (zg->PITZG_RazemPodatekZaplaconyZaGranica->Empty())
            continue;
        AddErr(errLow, Msg(komunikat::NieWypelnionoPozPomimoZalaczenia),
               {NumerPola(), zg->PITZG_RazemPodatekZaplaconyZaGranica->NumerPola()});
        // One report is enough, so the first annex with tax paid ends the search.
        return;
    }
}

std::unique_ptr<TError> TPIT36_pp1PodatekZaplaconyZaGranica::ValueNotEqualMessage() {
    if (!Pit36(this))
        return nullptr;
    return ForeignTotalDiffers(this, komunikat::DoPozZostaniePrzeniesionaKwotaDochodu);
}

// Adds up the tax of the person's annexes. Blank amounts are skipped, so 120, blank and 80 give
// 200.
void TPIT36_pp2PodatekZaplaconyZaGranica::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !form->VimoZG || !GlobalSettings()->Calculation() || Pit37(this))
        return;
    TPIT36_VimoZG* list = form->VimoZG->VimoZGOsoby(column->KogoDane());
    // Starts absent rather than at zero, so annexes that are all blank leave the field empty. The
    // credit node treats an empty tax field and a tax of zero differently.
    std::optional<Amount> sum;
    for (int32_t i = 0; i < list->Count(); ++i) {
        if (auto v = list->Item(i)->PITZG_RazemPodatekZaplaconyZaGranica->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    }
    SetNullableValue(sum);
}

std::unique_ptr<TError> TPIT36_pp2PodatekZaplaconyZaGranica::ValueNotEqualMessage() {
    if (Pit37(this))
        return nullptr;
    return ForeignTotalDiffers(this, komunikat::DoPozZostaniePrzeniesionaKwotaPodatku);
}

void TPIT36_PodatekZaplaconyZaGranica::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    TFormulKogoData* column = Column(this);
    // Without a column the captions fall back to the taxpayer's wording.
    const std::u16string p = column && !column->PodatnikOnForm() ? u"małżonka" : u"podatnika";
    PIT36_ZagranicaDochodSPMetProporcjon = Child<TPIT36_ZagranicaDochodSPMetProporcjon>(this);
    PIT36_ZagranicaDochodDGMetProporcjon = Child<TPIT36_ZagranicaDochodDGMetProporcjon>(this);
    PIT36_ZagranicaDochodDzialOsobMetProporcjon =
        Child<TPIT36_ZagranicaDochodDzialOsobMetProporcjon>(this);
    PIT36_ZagranicaDochodNajemMetProporcjon = Child<TPIT36_ZagranicaDochodNajemMetProporcjon>(this);
    PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon =
        Child<TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon>(this);
    PIT36_ZagranicaDochodEmerytRentMetProporcjon =
        Child<TPIT36_ZagranicaDochodEmerytRentMetProporcjon>(this);
    PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon =
        Child<TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon>(this);
    // The choice is created after most of the income nodes, so none of those may ask for it while
    // it is being initialized.
    PIT36_pp1aPodatekZaplaconyZaGranica = Child<TPIT36_pp1aPodatekZaplaconyZaGranica>(this);
    PIT36_pp1PodatekZaplaconyZaGranica = Child<TPIT36_pp1PodatekZaplaconyZaGranica>(
        this, u"Dochód " + p + u" uzyskany za granicą przeliczony na złote");
    PIT36_pp2PodatekZaplaconyZaGranica = Child<TPIT36_pp2PodatekZaplaconyZaGranica>(
        this, u"Podatek " + p + u" zapłacony za granicą przeliczony na złote");
    // The text ends in "pkt " so that each caption below just adds its point number and the
    // closing word.
    const std::u16string podm =
        u"Ilość podmiotów dotyczących kosztów uzyskania przychodu (z zagranicy dla wszystkich "
        u"państw dot. metody proporcjonalnej) z tytułu źródeł przychodów wymienionych w art. 13 "
        u"pkt ";
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon>(this,
                                                                               podm + u"5 ustawy");
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon>(this,
                                                                               podm + u"7 ustawy");
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon>(this,
                                                                               podm + u"9 ustawy");
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon>(this);
    PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon =
        Child<TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon>(this);
}

TPIT36_IloscStosunkowPrawnych* TPIT36_PodatekZaplaconyZaGranica::WyborArt13(int APunkt) const {
    if (APunkt == 5)
        return PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon;
    if (APunkt == 7)
        return PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon;
    // Any point other than 5 and 7 gets the choice of point 9. KosztyArt13, by contrast, sends
    // unknown numbers to the shared field of points 2, 4, 6 and 8.
    return PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon;
}

TPFKwotowe* TPIT36_PodatekZaplaconyZaGranica::KosztyArt13(int APunkt) const {
    TPIT36PIT37_DzialOsob* row = PersonalActivityRow(this);
    // Null when no row is available, which SprawdzacWyborArt13 takes as nothing to check.
    return row ? ForeignArt13Costs(row, APunkt) : nullptr;
}

bool TPIT36_PodatekZaplaconyZaGranica::PrzezProgram() {
    return PIT36_pp1aPodatekZaplaconyZaGranica->PrzezProgram();
}

// The choice matters when there are foreign costs for the point and tax paid abroad. Without that
// tax the credit is emptied anyway.
bool TPIT36_PodatekZaplaconyZaGranica::SprawdzacWyborArt13(int APunkt) const {
    TPFKwotowe* costs = KosztyArt13(APunkt);
    return costs && !costs->Empty() && !PIT36_pp2PodatekZaplaconyZaGranica->Empty();
}

// Needs both the foreign income and the foreign tax before it computes the share. It runs in both
// passes and leaves the stored value alone on a return that is not a PIT-36.
void TPIT36_PodatekZaplaconyZaGranica::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !Pit36(this))
        return;
    // No tax paid means nothing to deduct, and a missing income is then no error. That is why this
    // test comes before the one on income.
    if (PIT36_pp2PodatekZaplaconyZaGranica->Empty()) {
        SetEmpty(true);
        return;
    }
    if (PIT36_pp1PodatekZaplaconyZaGranica->Empty()) {
        SetEmpty(true);
        // The error is held back for a spouse whose fields may not be filled in, though the credit
        // is emptied all the same.
        if (column->PodatnikOnForm() || form->WypelnianiePolMalzonkaDozwolone())
            PIT36_pp1PodatekZaplaconyZaGranica->AddErr(
                errMid, Msg(komunikat::NieWykazanoKwotyDochoduUzyskanego));
        return;
    }
    // The computed tax is a single figure for the return, so the divisor takes in both spouses and
    // the minor children, whichever column this node is in. Using one person's income would give
    // too large a share.
    pitskala::Kwota total = 0;
    // An absent section has no income.
    auto* minors = form->CzytajDochodMaloletnichDzieci();
    for (TKogoDane k : {kdPod, kdMal}) {
        if (minors)
            total += minors->GetDochody(k)->PIT36_DochodMaloletnichDzieci->Value().raw;
        total += form->RazemDochodyMalzonkow->GetDochody(k)->PIT36PIT37_RazemDochod->Value().raw;
    }
    auto* tax = form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek;
    // With a tax of 10000, a foreign income of 20000 and a total of 100000, the limit is 2000, so
    // 3000 paid abroad gives 2000. An income of zero passes the tests above and gives a limit of
    // zero.
    SetNullableValue(A(pitskala::foreignTaxCredit(
        tax->Value().raw, PIT36_pp1PodatekZaplaconyZaGranica->Value().raw, total,
        PIT36_pp2PodatekZaplaconyZaGranica->Value().raw)));
}

} // namespace vimo
