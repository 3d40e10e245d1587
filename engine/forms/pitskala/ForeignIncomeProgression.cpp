/*
 * Computes a person's foreign income under the progression method, from the PIT/ZG annexes up to
 * one total on the return. Annex amounts are summed into revenue and cost nodes, the nodes of a
 * source are turned into an income that never falls below zero, and the total adds up the incomes
 * of the sources. The pure arithmetic sits in the pitskala functions at the top; the node classes
 * below fetch the operands and decide when a value is computed, emptied or left alone. Those
 * decisions depend on the kind of return and on the answer whether the program or the user
 * computes the total, which the total, the employment income and the checks read.
 */
#include "engine/forms/pitskala/ForeignIncomeProgression.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentCosts.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/TaxComputation.h"

#include <algorithm>

namespace pitskala {

// Keeps "nothing entered" apart from "zero": with neither operand the income is absent, while
// costs without revenue give a present 0. Revenue 1000 with costs 300 gives 700; revenue 100 with
// costs 130 gives 0, not -30.
KwotaOpt foreignSourceIncome(KwotaOpt revenue, KwotaOpt costs) {
    if (!revenue && !costs)
        return std::nullopt;
    // The comparison comes before the subtraction so that a loss never reaches the total, where it
    // would reduce the income of other sources.
    if (plain(costs) <= plain(revenue))
        return plain(revenue) - plain(costs);
    return 0;
}

// Works like foreignSourceIncome, but with two kinds of costs deducted together. Revenue 1000,
// costs 300 and 50% costs 800 make 1100 of costs, so the result is 0; with 50% costs of 500 it is
// 200.
KwotaOpt foreignRightsIncome(KwotaOpt revenue, KwotaOpt costs, KwotaOpt costs50) {
    if (!revenue && !costs && !costs50)
        return std::nullopt;
    const Kwota c = plain(costs) + plain(costs50);
    return c > plain(revenue) ? 0 : plain(revenue) - c;
}

// Revenue 10000, author's costs 200, capped costs 3000, tickets 2500 and 50% costs 1000 give 10000
// - (200 + 3000 + 1000) = 5800. With tickets of 3500 the tickets replace the capped costs and the
// result is 5300.
KwotaOpt foreignEmploymentIncome(KwotaOpt revenue, KwotaOpt revenue50, KwotaOpt authors,
                                 KwotaOpt capped, KwotaOpt tickets, KwotaOpt costs50,
                                 KwotaOpt summedCosts) {
    // The guard looks at the summed costs, not the capped ones, so costs present on the annexes
    // yield a present result even when the capped amount is missing.
    if (!revenue && !revenue50 && !authors && !tickets && !costs50 && !summedCosts)
        return std::nullopt;
    // Tickets and capped costs are alternatives: the greater one is deducted, never both.
    const Kwota greater = plain(tickets) <= plain(capped) ? plain(capped) : plain(tickets);
    const Kwota r = plain(revenue) + plain(revenue50);
    const Kwota c = plain(authors) + greater + plain(costs50);
    return r >= c ? r - c : 0;
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Accepts the total itself as well as a node below it, because FindParent alone is asked only when
// the node is not the total. Returns what FindParent finds otherwise, so callers have to expect
// nullptr.
TPIT36_DochodyOsiagnieteZaGranica* Total(const TFormNode* ANode) {
    if (auto* self =
            dynamic_cast<TPIT36_DochodyOsiagnieteZaGranica*>(const_cast<TFormNode*>(ANode)))
        return self;
    return ANode->FindParent<TPIT36_DochodyOsiagnieteZaGranica>();
}

// A node without a total above it counts as not computed by the program. A true result therefore
// also guarantees that Total(ANode) is not null, which the employment check relies on.
bool ComputedByProgram(const TFormNode* ANode) {
    TPIT36_DochodyOsiagnieteZaGranica* total = Total(ANode);
    return total && total->PIT36_ppDochodyOsiagnieteZaGranica->PrzezProgram();
}

// The first PIT/ZG of the person with the total of art. 27 ust. 8 filled.
TPITZG* FirstZGWithArt27Ust8Total(const TFormNode* ANode) {
    // The list can be missing altogether; that is treated like a list in which no annex has the
    // total filled.
    TPIT36_VimoZG* list = PersonZG(ANode);
    if (!list)
        return nullptr;
    for (int32_t i = 0; i < list->Count(); ++i) {
        // An item that is not a TPITZG is skipped rather than ending the search. The first match
        // in list order wins, and its field number is the one quoted in the message of the total.
        auto* zg = dynamic_cast<TPITZG*>(list->GetItem(i));
        if (zg && !zg->PITZG_RazemPrzychArt27Ust8->Empty())
            return zg;
    }
    return nullptr;
}

} // namespace

// Builds the error for a foreign total that differs from the computed one, or returns nullptr when
// there is nothing to report. The caller supplies only the message for the case with annexes; the
// case without them has its own message here.
std::unique_ptr<TError> ForeignTotalDiffers(TPoleFormularza* AField, int AWithAnnex) {
    TPITSkala* form = Form(AField);
    TFormulKogoData* column = Column(AField);
    if (!form || !column)
        return nullptr;
    // A person who is not on the form is reported only if the form permits filling in the spouse's
    // fields.
    if (!column->PodatnikOnForm() && !form->WypelnianiePolMalzonkaDozwolone())
        return nullptr;
    const std::u16string w = PersonWord(AField);
    TPIT36_VimoZG* list = PersonZG(AField);
    // A missing list and an empty one mean the same: no annex was attached. This message takes the
    // person word three times and the one below twice, so the argument lists are not
    // interchangeable.
    if (!list || list->Count() == 0)
        return MakeError(errHigh, komunikat::NieZalaczonoZalacznikaOwPIT,
                         {w, AField->NumerPola(), w, w});
    return MakeError(errHigh, AWithAnnex, {AField->NumerPola(), w, w});
}

// Sums one kind of amount over the person's annexes. The derived class chooses the amounts through
// Zrodla and the behaviour outside PIT-36 through PozaPIT36.
void TSumaZGMetProgres::DoCalculate() {
    TKwotaZagr::DoCalculate();
    // Outside a calculation run the stored sum must stay as it is.
    if (!GlobalSettings()->Calculation())
        return;
    // The three policies differ in what happens to the old value: kept on a PIT-37, emptied on a
    // PIT-37, or kept on every return that is not a PIT-36. Cases that break go on to the summing.
    switch (PozaPIT36()) {
    case TPozaPIT36::Pit37Zachowuje:
        if (Pit37(this))
            return;
        break;
    case TPozaPIT36::Pit37Oproznia:
        if (Pit37(this)) {
            SetEmpty(true);
            return;
        }
        break;
    case TPozaPIT36::TylkoPIT36:
        if (!Pit36(this))
            return;
        break;
    }
    TPIT36_VimoZG* list = PersonZG(this);
    // Without a list the previous value stays; a list that exists but is empty goes on and stores
    // an absent sum.
    if (!list)
        return;
    // Starts absent, not at zero, so that annexes without any amount leave the sum absent. Amounts
    // of 100, none and 50 give 150.
    std::optional<Amount> sum;
    std::vector<TKwota2Nieujemna*> amounts;
    for (int32_t i = 0; i < list->Count(); ++i) {
        // The same vector is passed for each annex, so an implementation of Zrodla has to replace
        // its contents; appending would count the amounts of earlier annexes again.
        Zrodla(*list->Item(i)->PIT36, amounts);
        for (TKwota2Nieujemna* a : amounts)
            if (auto v = a->NullableValue())
                sum = sum.value_or(Amount{}) + *v;
    }
    SetNullableValue(sum);
}

// ---- choices ----

void TPIT36_ppDochodyOsiagnieteZaGranica::InitializeChilds() {
    // The base is initialised before the two options are added. PrzezProgram and CheckErrors read
    // these option pointers, so neither may run earlier.
    TPFEnum::InitializeChilds();
    DochodyOsiagnieteZaGranicaSamodzielnie = AddEnum<TDochodyOsiagnieteZaGranicaSamodzielnie>();
    DochodyOsiagnieteZaGranicaSamodzielnie->SetCaption(u"Kwota będzie obliczona samodzielnie.");
    DochodyOsiagnieteZaGranicaPrzezProgram = AddEnum<TDochodyOsiagnieteZaGranicaPrzezProgram>();
    DochodyOsiagnieteZaGranicaPrzezProgram->SetCaption(
        u"Kwota zostanie obliczona przez program na podstawie załączników PIT/ZG.");
}

// With a PIT/ZG of the person holding income of art. 27 ust. 8 the return must say who computes
// the foreign income: with neither way chosen the amount would silently stay as typed.
// The raised cost limits of a single employment or legal relationship, claimed on several annexes
// whose periods may overlap, are only a warning: the user may compute the amount instead.
void TPIT36_ppDochodyOsiagnieteZaGranica::CheckErrors() {
    TPFEnum::CheckErrors();
    // The question is not put on a PIT-37 or in a column that may not be filled in, so neither the
    // missing answer nor the warnings below are reported there.
    if (Pit37(this) || !ColumnAllowed(this))
        return;
    // Only an annex with income of art. 27 ust. 8 needs the answer.
    if (CheckAllErrors() && Empty() && FirstZGWithArt27Ust8Total(this))
        AddErr(errMid, Msg(komunikat::ZagrProgresNieDokonanoWyboru), {NumerPola()});
    TPIT36_DochodyOsiagnieteZaGranica* total = Total(this);
    // A user who computes the amount alone does not depend on the capped costs, so the warnings
    // are dropped. An unanswered choice does not stop them.
    if (!total || (!Empty() && DochodyOsiagnieteZaGranicaSamodzielnie->Value()))
        return;
    WarnSingleRelationClaimedTwice(
        this, total->PIT36_ZagranicaDochodSPMetProgres->PIT36_ZagranicaSPBezAutors50ProcMetProgres,
        {{0, komunikat::ZagrProgresJedenStosunekPracyNaWieluPITZG},
         {5, komunikat::ZagrProgresArt13Pkt5JedenStosunekNaWieluPITZG},
         {7, komunikat::ZagrProgresArt13Pkt7JedenStosunekNaWieluPITZG},
         {9, komunikat::ZagrProgresArt13Pkt9JedenStosunekNaWieluPITZG}});
}

// An unanswered question counts as "not by the program"; testing Empty first means the option is
// read only once an answer exists.
bool TPIT36_ppDochodyOsiagnieteZaGranica::PrzezProgram() {
    return !Empty() && DochodyOsiagnieteZaGranicaPrzezProgram->Value();
}

// ---- employment ----

void TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaKosztySPIloscSPMetProgres =
        Child<TPIT36_ZagranicaKosztySPIloscSPMetProgres>(this);
    PIT36_ZagranicaKosztySPInfoDojazdMetProgres =
        Child<TPIT36_ZagranicaKosztySPInfoDojazdMetProgres>(this);
    PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres =
        Child<TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres>(this);
}

void TPIT36_ZagranicaSPBezAutors50ProcMetProgres::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaPrzychodSPMetProgres = Child<TPIT36_ZagranicaPrzychodSPMetProgres>(this);
    PIT36_ZagranicaKosztySPKwMetProgres = Child<TPIT36_ZagranicaKosztySPKwMetProgres>(this);
    PIT36_ZagranicaKosztySPKwPoLimicieMetProgres =
        Child<TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres>(this);
    PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres =
        Child<TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres>(this);
    PIT36_ZagranicaKosztySPBiletyMetProgres = Child<TPIT36_ZagranicaKosztySPBiletyMetProgres>(this);
    PIT36_ZagranicaKosztySPAutorskieMetProgres =
        Child<TPIT36_ZagranicaKosztySPAutorskieMetProgres>(this);
}

// These overrides map the shared group interface to the progression nodes. Shared code such as the
// capping and the limit choice reaches the amounts only through them, so a wrong mapping would
// silently apply a limit to another amount.
TPFKwotowe* TPIT36_ZagranicaSPBezAutors50ProcMetProgres::Koszty() const {
    return PIT36_ZagranicaKosztySPKwMetProgres;
}
TPFKwotowe* TPIT36_ZagranicaSPBezAutors50ProcMetProgres::KosztyPoLimicie() const {
    return PIT36_ZagranicaKosztySPKwPoLimicieMetProgres;
}
TPFKwotowe* TPIT36_ZagranicaSPBezAutors50ProcMetProgres::Bilety() const {
    return PIT36_ZagranicaKosztySPBiletyMetProgres;
}
TPIT36_IloscStosunkowPracy* TPIT36_ZagranicaSPBezAutors50ProcMetProgres::Ilosc() const {
    // The three answers live one level deeper, in the additional-information node, so that child
    // must have been created and initialised before Ilosc, Dojazd or Rozlaka is called.
    return PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres
        ->PIT36_ZagranicaKosztySPIloscSPMetProgres;
}
TPIT36_InfoDojazd* TPIT36_ZagranicaSPBezAutors50ProcMetProgres::Dojazd() const {
    return PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres
        ->PIT36_ZagranicaKosztySPInfoDojazdMetProgres;
}
TPIT36_DodatekZaRozlake* TPIT36_ZagranicaSPBezAutors50ProcMetProgres::Rozlaka() const {
    return PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres
        ->PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres;
}

void TPIT36_ZagranicaSPZAutors50ProcMetProgres::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaPrzychodSP50ProcMetProgres =
        Child<TPIT36_ZagranicaPrzychodSP50ProcMetProgres>(this);
    PIT36_Zagranica50ProcKosztySPMetProgres = Child<TPIT36_Zagranica50ProcKosztySPMetProgres>(this);
}

void TPIT36_ZagranicaDochodSPMetProgres::InitializeChilds() {
    TKwotaZagr::InitializeChilds();
    PIT36_ZagranicaSPBezAutors50ProcMetProgres =
        Child<TPIT36_ZagranicaSPBezAutors50ProcMetProgres>(this);
    PIT36_ZagranicaSPZAutors50ProcMetProgres =
        Child<TPIT36_ZagranicaSPZAutors50ProcMetProgres>(this);
}

// Joins both employment groups, the one without and the one with 50% costs, in one call, because
// the costs of either are deducted from the sum of both revenues. A surplus of costs in one group
// thus lowers the income of the other.
void TPIT36_ZagranicaDochodSPMetProgres::DoCalculate() {
    TKwotaZagr::DoCalculate();
    // On a PIT-37 the old value is kept, unlike the other sources below, which empty theirs.
    if (Pit37(this))
        return;
    // When the user supplies the total, this income is emptied so that no outdated program result
    // remains.
    if (!ComputedByProgram(this)) {
        SetEmpty(true);
        return;
    }
    auto* a = PIT36_ZagranicaSPBezAutors50ProcMetProgres;
    auto* b = PIT36_ZagranicaSPZAutors50ProcMetProgres;
    SetNullableValue(A(pitskala::foreignEmploymentIncome(
        K(a->PIT36_ZagranicaPrzychodSPMetProgres), K(b->PIT36_ZagranicaPrzychodSP50ProcMetProgres),
        K(a->PIT36_ZagranicaKosztySPAutorskieMetProgres),
        K(a->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres),
        K(a->PIT36_ZagranicaKosztySPBiletyMetProgres),
        K(b->PIT36_Zagranica50ProcKosztySPMetProgres), K(a->PIT36_ZagranicaKosztySPKwMetProgres))));
}

// Tells the user that the yearly limit reduced the employment costs, but only when the reduction
// really affects the income.
void TPIT36_ZagranicaDochodSPMetProgres::CheckErrors() {
    TKwotaZagr::CheckErrors();
    if (!Pit36(this) || !ComputedByProgram(this))
        return;
    auto* a = PIT36_ZagranicaSPBezAutors50ProcMetProgres;
    TPFKwotowe* summed = a->PIT36_ZagranicaKosztySPKwMetProgres;
    TPFKwotowe* capped = a->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres;
    // Tickets above the capped costs are deducted in their place, so the cap has no effect. With
    // costs 3600, limit 3000 and tickets 3500 nothing is reported; with tickets 2000 the
    // information appears.
    if (summed->Empty() || a->PIT36_ZagranicaKosztySPBiletyMetProgres->Value() > capped->Value())
        return;
    const auto kind = a->RodzajLimitu();
    // Without a limit kind chosen by the answers there is no cap to explain, and costs exactly
    // equal to the limit are not cut. The comparison is made on raw amounts, so Limit has to use
    // the same unit.
    if (!kind || summed->Value().raw <= Limit(this, *kind))
        return;
    // The message is attached to the total, not to this working amount. Total cannot be null here
    // because ComputedByProgram returned true above.
    Total(this)->AddErrText(errInfo, pitskala::employmentCapInfoPrefix(*kind) +
                                         LimitText(this, *kind) + u".");
}

// ---- sources ----

void TDochodZagrMetProgres::DoCalculate() {
    // Shared calculation of a source with one revenue and one cost node. It does not ask who
    // computes the total, so these incomes are also worked out when the user types the total.
    TKwotaZagr::DoCalculate();
    if (Pit37(this)) {
        SetEmpty(true);
        return;
    }
    // FPrzychod and FKoszty are set by the derived class in InitializeChilds, so a new source has
    // to assign both before its first calculation.
    SetNullableValue(A(pitskala::foreignSourceIncome(K(FPrzychod), K(FKoszty))));
}

void TPIT36_ZagranicaDochodDGMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodDGMetProgres = Child<TPIT36_ZagranicaPrzychodDGMetProgres>(this);
    PIT36_ZagranicaKosztyDGMetProgres = Child<TPIT36_ZagranicaKosztyDGMetProgres>(this);
    // Gives the inherited calculation its operands; the base knows the children only through these
    // two pointers. The same step closes the initialisation of the other simple sources below.
    FPrzychod = PIT36_ZagranicaPrzychodDGMetProgres;
    FKoszty = PIT36_ZagranicaKosztyDGMetProgres;
}

void TPIT36_ZagranicaDochodDzialOsobMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodDzialOsobMetProgres =
        Child<TPIT36_ZagranicaPrzychodDzialOsobMetProgres>(this);
    PIT36_ZagranicaKosztyDzialOsobMetProgres =
        Child<TPIT36_ZagranicaKosztyDzialOsobMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodDzialOsobMetProgres;
    FKoszty = PIT36_ZagranicaKosztyDzialOsobMetProgres;
}

void TPIT36_ZagranicaDochodNajemMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodNajemMetProgres = Child<TPIT36_ZagranicaPrzychodNajemMetProgres>(this);
    PIT36_ZagranicaKosztyNajemMetProgres = Child<TPIT36_ZagranicaKosztyNajemMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodNajemMetProgres;
    FKoszty = PIT36_ZagranicaKosztyNajemMetProgres;
}

void TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres =
        Child<TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres>(this);
    PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres =
        Child<TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres;
    FKoszty = PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres;
}

void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres =
        Child<TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres>(this);
    PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres =
        Child<TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres;
    FKoszty = PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres;
}

void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres::DoCalculate() {
    // A column that may not be filled in gets no income from this source. This path calls
    // TKwotaZagr directly because the intermediate class would compute a value again; a PIT-37
    // goes to the intermediate class, which empties the amount as well.
    if (!Pit37(this) && !ColumnAllowed(this)) {
        TKwotaZagr::DoCalculate();
        SetEmpty(true);
        return;
    }
    TDochodZagrMetProgres::DoCalculate();
}

void TPIT36_ZagranicaDochodPrawaAutorskieMetProgres::InitializeChilds() {
    TKwotaZagr::InitializeChilds();
    PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres =
        Child<TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres>(this);
    PIT36_ZagranicaKosztyPrawaAutorskieMetProgres =
        Child<TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres>(this);
    PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres =
        Child<TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres>(this);
}

// Needs its own calculation because this source has two cost nodes, while the shared one handles a
// single pair. The PIT-37 rule is the same.
void TPIT36_ZagranicaDochodPrawaAutorskieMetProgres::DoCalculate() {
    TKwotaZagr::DoCalculate();
    if (Pit37(this)) {
        SetEmpty(true);
        return;
    }
    SetNullableValue(
        A(pitskala::foreignRightsIncome(K(PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres),
                                        K(PIT36_ZagranicaKosztyPrawaAutorskieMetProgres),
                                        K(PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres))));
}

// ---- personal-activity costs ----

void TPIT36_ZagranicaKosztyDzialOsobMetProgres::InitializeChilds() {
    TKwotaZagr::InitializeChilds();
    // The children come in pairs: the pp node holds the summed costs of a point and the ppii node
    // the costs admitted for it. Despite "Dochod" in their names, the ppii nodes are the terms of
    // the cost sum in DoCalculate.
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres>(this);
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres>(this);
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres>(this);
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres>(this);
}

// Every number other than 5, 7 and 9 leads to the common node of points 2, 4, 6 and 8, for which
// callers pass 0.
TPFKwotowe* TPIT36_ZagranicaKosztyDzialOsobMetProgres::Zsumowane(int APunkt) const {
    switch (APunkt) {
    case 5:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres;
    case 7:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres;
    case 9:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres;
    default:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres;
    }
}

bool TPIT36_ZagranicaKosztyDzialOsobMetProgres::WszystkieZsumowanePuste() const {
    // The 0 stands for the common node of points 2, 4, 6 and 8, so the four summed nodes are
    // covered.
    for (int p : {5, 7, 9, 0})
        if (!Zsumowane(p)->Empty())
            return false;
    return true;
}

void TPIT36_ZagranicaKosztyDzialOsobMetProgres::DoCalculate() {
    TKwotaZagr::DoCalculate();
    // Outside a PIT-36 the previous value is kept, not emptied.
    if (!Pit36(this))
        return;
    // Presence is decided by the summed costs, the value by the admitted ones. With no summed
    // costs the result is absent, so the income of this source can stay absent too instead of
    // becoming 0.
    if (WszystkieZsumowanePuste()) {
        SetEmpty(true);
        return;
    }
    // Only admitted costs are added. If point 5 has 2000 summed but 1500 admitted and the common
    // node admits 400, the result is 1900.
    SetNullableValue(A(
        pitskala::variantSum({K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres),
                              K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres),
                              K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres),
                              K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres)})));
}

// ---- number of payers of art. 13 ----

// ---- the total ----

void TPIT36_DochodyOsiagnieteZaGranica::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36_ZagranicaDochodSPMetProgres = Child<TPIT36_ZagranicaDochodSPMetProgres>(this);
    PIT36_ppDochodyOsiagnieteZaGranica = Child<TPIT36_ppDochodyOsiagnieteZaGranica>(this);
    PIT36_ZagranicaDochodDGMetProgres = Child<TPIT36_ZagranicaDochodDGMetProgres>(this);
    PIT36_ZagranicaDochodDzialOsobMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsobMetProgres>(this);
    PIT36_ZagranicaDochodNajemMetProgres = Child<TPIT36_ZagranicaDochodNajemMetProgres>(this);
    PIT36_ZagranicaDochodPrawaAutorskieMetProgres =
        Child<TPIT36_ZagranicaDochodPrawaAutorskieMetProgres>(this);
    PIT36_ZagranicaDochodEmerytRentMetProgres =
        Child<TPIT36_ZagranicaDochodEmerytRentMetProgres>(this);
    PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres =
        Child<TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres>(this);
    // Common beginning of the captions of the three payer choices; the point number and the
    // closing word are appended to it for each.
    const std::u16string podm = u"Ilość podmiotów dotyczących kosztów uzyskania przychodu z "
                                u"tytułu źródeł przychodów wymienionych w art. 13 pkt ";
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres>(this,
                                                                            podm + u"5 ustawy");
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres>(this,
                                                                            podm + u"7 ustawy");
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres>(this,
                                                                            podm + u"9 ustawy");
    PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres =
        Child<TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres>(this);
}

// Has three outcomes: empty on a PIT-37, the sum of the sources when the program computes, and
// otherwise the user's own amount, which is left untouched.
void TPIT36_DochodyOsiagnieteZaGranica::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    const bool byProgram = PIT36_ppDochodyOsiagnieteZaGranica->PrzezProgram();
    if (Pit37(this)) {
        SetEmpty(true);
    } else if (byProgram) {
        TPIT36_VimoZG* list = PersonZG(this);
        // Without annexes the computed total is empty rather than 0, since there is nothing to
        // compute it from.
        if (!list || list->Count() == 0) {
            SetEmpty(true);
        } else {
            // The payer choices are children of the total as well but carry no amount; they act
            // only through the capped costs. A new source has to be added to this list, or its
            // income will be missing from the total.
            SetNullableValue(A(pitskala::variantSum(
                {K(PIT36_ZagranicaDochodSPMetProgres), K(PIT36_ZagranicaDochodDGMetProgres),
                 K(PIT36_ZagranicaDochodDzialOsobMetProgres),
                 K(PIT36_ZagranicaDochodNajemMetProgres),
                 K(PIT36_ZagranicaDochodPrawaAutorskieMetProgres),
                 K(PIT36_ZagranicaDochodEmerytRentMetProgres),
                 K(PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres),
                 K(PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres)})));
        }
    } else {
        // After a switch from program to user, the number left by the program must not pass for a
        // typed one. An amount last changed in another way is kept.
        if (LastUpdateBy() == lubCalculations)
            SetEmpty(true);
        // The reminder about an empty total is raised only outside a calculation run, and it names
        // the first annex whose art. 27 ust. 8 total is filled.
        if (!GlobalSettings()->Calculation() && CheckAllErrors() && Empty()) {
            if (TPITZG* zg = FirstZGWithArt27Ust8Total(this))
                AddErr(errLow, Msg(komunikat::NieWypelnionoPozPomimoZalaczenia),
                       {NumerPola(), zg->PITZG_RazemPrzychArt27Ust8->NumerPola()});
        }
    }
    // Set after every branch, PIT-37 included, so the result marking follows the current answer
    // when the user changes it.
    SetIsResultField(byProgram);
}

// Any point other than 5 and 7 yields the choice of point 9, so this must not be called with 0 for
// the common group.
TPIT36_IloscStosunkowPrawnych* TPIT36_DochodyOsiagnieteZaGranica::WyborArt13(int APunkt) const {
    if (APunkt == 5)
        return PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres;
    if (APunkt == 7)
        return PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres;
    return PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres;
}

// Returns the costs before the cap; the capping and the payer check start from them. Unlike
// WyborArt13, it accepts 0.
TPFKwotowe* TPIT36_DochodyOsiagnieteZaGranica::KosztyArt13(int APunkt) const {
    return PIT36_ZagranicaDochodDzialOsobMetProgres->PIT36_ZagranicaKosztyDzialOsobMetProgres
        ->Zsumowane(APunkt);
}

bool TPIT36_DochodyOsiagnieteZaGranica::PrzezProgram() {
    return PIT36_ppDochodyOsiagnieteZaGranica->PrzezProgram();
}

// The number of payers matters only for the cap, so a point without costs needs no answer.
bool TPIT36_DochodyOsiagnieteZaGranica::SprawdzacWyborArt13(int APunkt) const {
    return !KosztyArt13(APunkt)->Empty();
}

std::unique_ptr<TError> TPIT36_DochodyOsiagnieteZaGranica::ValueNotEqualMessage() {
    // The total is kept empty on a PIT-37, so a difference is not reported there.
    if (Pit37(this))
        return nullptr;
    return ForeignTotalDiffers(this, komunikat::DoPozZostaniePrzeniesionaKwota);
}

} // namespace vimo
