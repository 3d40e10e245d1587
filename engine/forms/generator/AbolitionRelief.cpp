// The abolition relief (art. 27g): the tax of the set against the tax of a mirror copy in which
// the foreign income taxed by proportional deduction is taxed by exclusion with progression.

#include "engine/core/EngineYear.h"
#include "engine/core/RuleHelpers.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/GeneratorMessages.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/ForeignIncomeProgression.h"
#include "engine/forms/pitskala/ForeignTaxCredit.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/TaxComputation.h"

#include <pugixml.hpp>

#include <array>
#include <string_view>

namespace vimo {

using namespace generator;

namespace {

// Gives the amount field of the relief in one person's column of the annex, or null when the
// columns, the person's column or the relief node is absent. Callers test for null instead of
// checking the nodes on the way.
TPFKwotowe* PoleUlgi(pito::TPITO* O, TKogoDane AKolumna) {
    pito::TOdliczeniaOdPodatku* column =
        O->OdliczeniaOdPodatkuMalzonkow
            ? O->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna)
            : nullptr;
    return column && column->UlgaArt27g ? column->UlgaArt27g->Kwota() : nullptr;
}

// A missing item counts as not chosen.
bool Wybrano(TEnumItem* AItem) {
    return AItem && AItem->Value();
}

// Collects the PIT/ZG annexes of one return, the taxpayer's before the spouse's. An empty result
// means there are none, which the caller treats as an error when the relief is to be computed by
// the program.
std::vector<TPITZG*> PITZGZeznania(TPITSkala* R) {
    std::vector<TPITZG*> out;
    if (!R->VimoZG)
        return out;
    for (TKogoDane c : {kdPod, kdMal}) {
        TPIT36_VimoZG* list = R->VimoZG->GetVimoZG(c);
        // The null test belongs to the loop condition, so a person without a list is simply passed
        // over.
        for (int32_t i = 0; list && i < list->Count(); ++i)
            if (auto* zg = NodeCast<TPITZG>(list->GetItem(i)))
                out.push_back(zg);
    }
    return out;
}

// The answer depends on the tax year as well as the country, so the same annex can be judged
// differently in another year.
bool Szkodliwy(TPITZG* Z) {
    return IsHarmfulTaxCountry(Z->Panstwo->Value(), TaxYear());
}

// Asks whether the field holds an entry, not whether the amount is above zero.
bool Wypelniony(TPFKwotowe* AField) {
    return AField && !AField->Empty();
}

// A PIT/ZG of a country of fair tax competition with an income or a tax in part B; of the
// authors' rights only what is marked for the relief counts.
bool PITZGKwalifikujeSie(TPITZG* Z) {
    if (Szkodliwy(Z) || !Z->PIT36)
        return false;
    TDochodyZG_PIT36* p = Z->PIT36;
    TPITZG_BDochodPrawa* prawa = p->Prawa->PITZG_BDochodPrawa;
    const std::array<TPFKwotowe*, 11> fields{
        p->StosunekPracy->PITZG_BDochodSP,
        p->StosunekPracy->PITZG_PodatekSP,
        p->DG->PITZG_BDochodDG,
        p->DG->PITZG_BPodatekDG,
        p->DzialOsob->PITZG_BDochodDzialOsob,
        p->DzialOsob->PITZG_BPodatekDzialOsob,
        prawa->PITZG_ppBPrzychPrawa->WTym,
        prawa->PITZG_ppBKosztyPrawa->WTym,
        prawa->PITZG_ppBPrzychPrawa50ProcKoszty->WTym,
        prawa->PITZG_ppBKosztyPrawa50Proc->WTym,
        p->Prawa->PITZG_BPodatekPrawa->PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn,
    };
    // One filled field is enough, whichever kind of income it belongs to.
    for (TPFKwotowe* f : fields)
        if (Wypelniony(f))
            return true;
    return false;
}

// A := A + B, then B := Empty.
void Przenies(TPFKwotowe* A, TPFKwotowe* B) {
    // An empty B leaves A as it was, so an empty A isn't turned into a zero. With 100 in A and 50
    // in B, A becomes 150 and B empty; a second call then changes nothing.
    if (!A || !B || B->Empty())
        return;
    A->SetValue(A->Value() + B->Value());
    B->SetEmpty(true);
}

void Wyczysc(TPFKwotowe* AField) {
    if (AField)
        AField->SetEmpty(true);
}

// A := A + the part of B marked for the relief.
void DodajCzesc(TPFKwotowe* A, TPFKwotowe* ACzesc) {
    // The marked part is only read here. It must survive until Pozostalosc takes it off the full
    // amount, so this step has to come first.
    if (A && Wypelniony(ACzesc))
        A->SetValue(A->Value() + ACzesc->Value());
}

// What is left of B once its part went to progression; the part goes.
void Pozostalosc(TPFKwotowe* B, TPFKwotowe* ACzesc) {
    if (!B || !ACzesc)
        return;
    // When both fields are empty, B stays empty instead of becoming zero. With 1000 in B and a
    // part of 400, 600 remains under the proportional method.
    if (Wypelniony(B) || Wypelniony(ACzesc)) {
        const Amount rest = B->Value() - ACzesc->Value();
        B->SetValue(rest < Amount{} ? Amount{} - rest : rest);
    }
    ACzesc->SetEmpty(true);
}

// The choice of A takes the item named when either holds it, else B's value; then B goes.
void Scal(TPFEnum* A, TPFEnum* B, std::u16string_view AItem) {
    if (!A || !B)
        return;
    // The two choices are different enumerations, so the item is looked up by class name in each
    // instead of by a shared pointer or index.
    auto item = [&](TPFEnum* AField) -> TEnumItem* {
        for (int32_t i = 0; i < AField->EnumCount(); ++i)
            if (AField->GetItems(i)->ClassName() == AItem)
                return AField->GetItems(i);
        return nullptr;
    };
    TEnumItem* inA = item(A);
    TEnumItem* inB = item(B);
    // The named item wins over whatever else either side holds: if only the foreign part B had it,
    // it is now checked in A.
    if (Wybrano(inA) || Wybrano(inB)) {
        if (inA)
            inA->Check();
    } else if (!B->Empty()) {
        // The raw value is copied across, which relies on both enumerations numbering their items
        // alike.
        A->SetValue(B->Value());
    }
    B->SetEmpty(true);
}

// Rewrites one annex of the mirror so that its part B, the proportional method, is added to part
// A, progression, and then emptied. Annexes of a harmful tax country stay as they are; their
// income is therefore equal in both sets and adds nothing to the difference. It changes the annex
// in place, so it may only be given annexes of the mirror.
void ZlozPITZGDoProgresji(TPITZG* Z) {
    if (Szkodliwy(Z) || !Z->PIT36)
        return;
    TDochodyZG_PIT36* p = Z->PIT36;
    TPITZG_ADochodSP* aSP = p->StosunekPracy->PITZG_ADochodSP;
    TPITZG_BDochodSP* bSP = p->StosunekPracy->PITZG_BDochodSP;
    TPITZG_ppASPBezAutors50Proc* a1 = aSP->PITZG_ppASPBezAutors50Proc;
    TPITZG_ppBSPBezAutors50Proc* b1 = bSP->PITZG_ppBSPBezAutors50Proc;
    Przenies(a1->PrzychSP, b1->PrzychSP);
    Przenies(a1->KosztySPKw, b1->KosztySPKw);
    TPITZG_ppAKosztySPBezAutorskDodatkInf* aInf = a1->PITZG_ppAKosztySPBezAutorskDodatkInf;
    TPITZG_ppBKosztySPBezAutorskDodatkInf* bInf = b1->PITZG_ppBKosztySPBezAutorskDodatkInf;
    // Amounts can be added, but a choice can't: if either part reports TZWieluSP, the joined
    // income must report it too, and the next two choices follow the same rule.
    Scal(aInf->KosztySPIloscSP, bInf->KosztySPIloscSP, u"TZWieluSP");
    Scal(aInf->KosztySPDodatekZaRozlake, bInf->KosztySPDodatekZaRozlake,
         u"TBylWyplDodatekZaRozlake");
    Scal(aInf->KosztySPInfoDojazd, bInf->KosztySPInfoDojazd, u"TZDojazdem");
    Przenies(a1->KosztySPBilety, b1->KosztySPBilety);
    Przenies(a1->KosztySPAutorskie, b1->KosztySPAutorskie);
    Przenies(aSP->PITZG_ppASPZAutors50Proc->PrzychSP50ProcKoszty,
             bSP->PITZG_ppBSPZAutors50Proc->PrzychSP50ProcKoszty);
    Przenies(aSP->PITZG_ppASPZAutors50Proc->KosztySP50Proc,
             bSP->PITZG_ppBSPZAutors50Proc->KosztySP50Proc);
    // Taxed by progression, the income leaves no tax paid abroad to credit.
    Wyczysc(p->StosunekPracy->PITZG_PodatekSP);

    // 12a and 12b keep in a mirror what is written here instead of taking PIT/B's rows again.
    Przenies(p->DG->PITZG_ADochodDG->PITZG_ppAPrzychDG, p->DG->PITZG_BDochodDG->PITZG_ppBPrzychDG);
    Przenies(p->DG->PITZG_ADochodDG->PITZG_ppAKosztyDG, p->DG->PITZG_BDochodDG->PITZG_ppBKosztyDG);
    Wyczysc(p->DG->PITZG_BPodatekDG);

    TPITZG_ADochodDzialOsob* aDO = p->DzialOsob->PITZG_ADochodDzialOsob;
    TPITZG_BDochodDzialOsob* bDO = p->DzialOsob->PITZG_BDochodDzialOsob;
    Przenies(aDO->PITZG_ppAPrzychDzialOsob, bDO->PITZG_ppBPrzychDzialOsob);
    // Each of the points 5, 7 and 9 has its own pair of choice and cost amount; the points 2, 4, 6
    // and 8 share one amount and have no choice to merge.
    Scal(aDO->PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm,
         bDO->PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm, u"TZKilkuStosunkowPrawnych");
    Przenies(aDO->PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw, bDO->PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw);
    Scal(aDO->PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm,
         bDO->PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm, u"TZKilkuStosunkowPrawnych");
    Przenies(aDO->PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw, bDO->PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw);
    Scal(aDO->PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm,
         bDO->PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm, u"TZKilkuStosunkowPrawnych");
    Przenies(aDO->PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw, bDO->PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw);
    Przenies(aDO->PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw,
             bDO->PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw);
    Wyczysc(p->DzialOsob->PITZG_BPodatekDzialOsob);

    // Of the authors' rights only the parts marked for the relief go to progression; the rest
    // stays under the proportional method.
    TPITZG_ADochodPrawa* aPr = p->Prawa->PITZG_ADochodPrawa;
    TPITZG_BDochodPrawa* bPr = p->Prawa->PITZG_BDochodPrawa;
    TPITZG_BPodatekPrawa* tax = p->Prawa->PITZG_BPodatekPrawa;
    // All four additions to part A come before the subtractions below, which empty the marked
    // parts. In the other order nothing would reach part A.
    DodajCzesc(aPr->PITZG_ppAPrzychPrawa, bPr->PITZG_ppBPrzychPrawa->WTym);
    DodajCzesc(aPr->PITZG_ppAKosztyPrawa, bPr->PITZG_ppBKosztyPrawa->WTym);
    DodajCzesc(aPr->PITZG_ppAPrzychPrawa50ProcKoszty, bPr->PITZG_ppBPrzychPrawa50ProcKoszty->WTym);
    DodajCzesc(aPr->PITZG_ppAKosztyPrawa50Proc, bPr->PITZG_ppBKosztyPrawa50Proc->WTym);
    Pozostalosc(bPr->PITZG_ppBPrzychPrawa, bPr->PITZG_ppBPrzychPrawa->WTym);
    Pozostalosc(bPr->PITZG_ppBKosztyPrawa, bPr->PITZG_ppBKosztyPrawa->WTym);
    Pozostalosc(bPr->PITZG_ppBPrzychPrawa50ProcKoszty, bPr->PITZG_ppBPrzychPrawa50ProcKoszty->WTym);
    Pozostalosc(bPr->PITZG_ppBKosztyPrawa50Proc, bPr->PITZG_ppBKosztyPrawa50Proc->WTym);
    // The tax on the marked part is taken off without being added anywhere, since income under
    // progression has no foreign tax to credit. The tax on the unmarked rest stays available for
    // credit.
    Pozostalosc(tax, tax->PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn);
}

// The choices of the employment and personal-activity details, which the annexes answer anew.
bool WyborSzczegolow(std::u16string_view AName) {
    // Tokens are matched anywhere in the class name, so one token covers several choices, such as
    // IloscPodm for the different points of personal activity. A new class whose name contains one
    // of them would be cleared as well.
    for (std::u16string_view token : {u"IloscSP", u"InfoDojazd", u"DodatekZaRozlake", u"IloscPodm"})
        if (AName.find(token) != std::u16string_view::npos)
            return true;
    return false;
}

void WyczyscWyborySzczegolow(TFormNode* ANode) {
    if (!ANode)
        return;
    // The walk stops at a matching choice, as emptying it settles the whole subtree; other nodes
    // are searched down to their last descendant.
    if (auto* choice = NodeCast<TPFEnum>(ANode); choice && WyborSzczegolow(ANode->ClassName())) {
        choice->SetEmpty(true);
        return;
    }
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        WyczyscWyborySzczegolow(ANode->GetChilds(i));
}

// Works in two passes. The first makes the returns of the mirror ready to read foreign income from
// their annexes; the second moves the income inside those annexes. Nothing is computed here: the
// caller must run the calculation afterwards for the changes to reach the tax.
void PrzeksztalcZestawLustrzany(TZestawFormularzy* M) {
    for (TFormularzKogoData* f : M->KazdyFormularz()) {
        auto* R = NodeCast<TPITSkala>(f);
        if (!R || !R->ObliczeniePodatkuMalzonkow)
            continue;
        for (TKogoDane c : {kdPod, kdMal}) {
            TObliczeniePodatkuOsoby* column =
                R->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(c);
            if (!column)
                continue;
            WyczyscWyborySzczegolow(column->PIT36_DochodyOsiagnieteZaGranica);
            WyczyscWyborySzczegolow(column->PIT36_PodatekZaplaconyZaGranica);
        }
        // The mirror's foreign income comes from its annexes.
        if (TObliczeniePodatkuOsoby* column =
                R->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod)) {
            // If the real return has foreign amounts typed by hand, the copy holds them too. Left
            // that way, they would ignore what is moved between the parts of the annexes, and the
            // mirror's tax wouldn't show the other method.
            column->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica
                ->DochodyOsiagnieteZaGranicaPrzezProgram->Check();
            column->PIT36_PodatekZaplaconyZaGranica->PIT36_pp1aPodatekZaplaconyZaGranica
                ->DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->Check();
        }
    }
    for (TFormularzKogoData* f : M->KazdyFormularz())
        if (auto* R = NodeCast<TPITSkala>(f))
            for (TPITZG* Z : PITZGZeznania(R))
                ZlozPITZGDoProgresji(Z);
}

// The four kinds of income under the proportional method, in a fixed order: employment, business,
// personal activity, authors' rights. Roznica pairs the arrays of two returns by index. When the
// column is absent all four pointers are null, which Roznica reads as zero.
std::array<TPFKwotowe*, 4> DochodyProporcjonalne(TPITSkala* R, TKogoDane AKolumna) {
    TObliczeniePodatkuOsoby* column =
        R->ObliczeniePodatkuMalzonkow
            ? R->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(AKolumna)
            : nullptr;
    if (!column || !column->PIT36_PodatekZaplaconyZaGranica)
        return {};
    TPIT36_PodatekZaplaconyZaGranica* p = column->PIT36_PodatekZaplaconyZaGranica;
    return {p->PIT36_ZagranicaDochodSPMetProporcjon, p->PIT36_ZagranicaDochodDGMetProporcjon,
            p->PIT36_ZagranicaDochodDzialOsobMetProporcjon,
            p->PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon};
}

// Measures how much of a person's income left the proportional method in the mirror; the result
// serves as that person's weight in dividing the relief. Differences are taken as absolute amounts
// kind by kind, so opposite changes don't cancel: 1000 against 0 and 200 against 250 give 1000 +
// 50 = 1050.
Amount Roznica(TPITSkala* R, TPITSkala* RM, TKogoDane AKolumna) {
    const std::array<TPFKwotowe*, 4> real = DochodyProporcjonalne(R, AKolumna);
    const std::array<TPFKwotowe*, 4> mirror = DochodyProporcjonalne(RM, AKolumna);
    Amount sum{};
    for (size_t i = 0; i < real.size(); ++i) {
        const Amount a = real[i] ? real[i]->Value() : Amount{};
        const Amount b = mirror[i] ? mirror[i]->Value() : Amount{};
        sum += a > b ? a - b : b - a;
    }
    return sum;
}

Amount Podatek(TPITSkala* R) {
    return R->ObliczeniePodatku ? R->ObliczeniePodatku->PIT36PIT37_Podatek->Value() : Amount{};
}

// Takes the whole relief as the tax of the real return less that of its mirror, then divides it
// between the spouses. Both sets must already be calculated.
void RozdzielUlgeAbolicyjna(pito::TPITO* O, TZestawFormularzy* S, TZestawFormularzy* M) {
    auto* R = NodeCast<TPITSkala>(O->FormularzGlowny());
    const std::vector<TFormularzKogoData*> real = S->Formularze();
    const std::vector<TFormularzKogoData*> mirror = M->Formularze();
    TPITSkala* RM = nullptr;
    // The mirror's return is found by position: it was loaded from the saved real set, so the
    // forms stand in the same order. Adding or removing forms in the mirror before this point
    // would break the pairing.
    for (size_t i = 0; i < real.size() && i < mirror.size(); ++i)
        if (real[i] == R)
            RM = NodeCast<TPITSkala>(mirror[i]);
    TPFKwotowe* pod = PoleUlgi(O, kdPod);
    TPFKwotowe* mal = PoleUlgi(O, kdMal);
    if (!R || !RM || !pod)
        return;
    const Amount D = Podatek(R) - Podatek(RM);
    // When progression isn't cheaper than the proportional method there is no relief, and a zero
    // is written so that no earlier amount remains. The spouse's field is touched only if it is
    // one to be calculated.
    if (!(D > Amount{})) {
        pod->SetValue(Amount{});
        if (mal && O->CzyWykonacObliczenia(mal))
            mal->SetValue(Amount{});
        return;
    }
    const Amount uPod = Roznica(R, RM, kdPod);
    const Amount uMal = Roznica(R, RM, kdMal);
    const int64_t denominator = (uPod + uMal).raw;
    // The taxpayer's share is a fraction held in units of Amount::kScale. With weights of 3000 and
    // 1000 it is three quarters, so a relief of 400 gives the taxpayer 300. The product is formed
    // in the wider type because two raw amounts multiplied may not fit in 64 bits. Two zero
    // weights give a share of 0 instead of a division by zero.
    const int64_t share =
        denominator == 0
            ? 0
            : ZaokraglijDoParzystej(TWideAmount{uPod.raw} * Amount::kScale, denominator);
    pod->SetValue(
        Amount::fromRaw(ZaokraglijDoParzystej(TWideAmount{share} * D.raw, Amount::kScale)));
    // The spouse gets the remainder, not a separately rounded share, so the two amounts always add
    // up to D exactly.
    if (mal && O->CzyWykonacObliczenia(mal))
        mal->SetValue(D - pod->Value());
}

} // namespace

void TMiniGenerator2::ObliczUlgeAbolicyjna() {
    TZestawFormularzy* set = Zestaw();
    // Computing the relief runs a calculation of the mirror set; without this exit, a mirror
    // reaching this method would build a mirror of its own, and so on without end.
    if (set->Mirror)
        return;
    for (TFormularzKogoData* f : set->KazdyFormularz()) {
        if (auto* R = NodeCast<TPITSkala>(f)) {
            pito::TVimoO* list = R->PITOLista();
            for (int32_t i = 0; list && i < list->Count(); ++i) {
                pito::TPITO* O = list->PITO(i);
                // Only the annex numbered 1 carries the relief, and only if it has the choice of
                // how to compute it.
                if (!O || O->Numer() != 1 || !O->SposobObliczeniaUlgaArt27g)
                    continue;
                // If the computation by the program isn't chosen, the fields are reset, so a
                // result of an earlier run doesn't outlive the choice.
                if (!Wybrano(O->SposobObliczeniaUlgaArt27g->PrzezProgram)) {
                    WyczyscUlgeAbolicyjna(O);
                    continue;
                }
                // The presence of an annex decides here, not its content: whether any of them
                // qualifies is settled in ObliczUlgeAbolicyjnaPITO, which writes zero if none
                // does.
                if (!PITZGZeznania(R).empty()) {
                    ObliczUlgeAbolicyjnaPITO(O);
                    continue;
                }
                TUserMsg msg = UserMsgObliczen(komunikat::UlgaAbolicyjnaBezPITZG);
                // A PIT-37 cannot carry PIT/ZG: the way out is another return.
                if (R->PITSkala_CzymJestem->JestemPIT37->Value()) {
                    // Def is about to be replaced, so its standard wording is first kept in Tul,
                    // unless Tul already has a text of its own.
                    if (msg.Tul.empty())
                        msg.Tul = msg.Def;
                    msg.Def =
                        u"Wybrano obliczenie ulgi, o której mowa w art. 27g ustawy, przez program "
                        u"(tj. kwota będzie obliczona automatycznie na podstawie danych z "
                        u"załącznika(-ów) PIT/ZG) a nie załączono załącznika(-ów) PIT/ZG - należy "
                        u"zmienić rodzaj formularza na PIT-36 i dołączyć do niego załączniki "
                        u"PIT/ZG "
                        u"lub zmienić sposób obliczenia ulgi abolicyjnej.";
                }
                O->SposobObliczeniaUlgaArt27g->Pod->AddErr(errMid, msg);
                WyczyscUlgeAbolicyjna(O);
            }
        } else if (auto* p28 = NodeCast<TPIT28>(f)) {
            // For a PIT-28 the program's computation isn't offered: choosing it only reports an
            // error, and no amount is written or cleared.
            pito::TVimoO* list = p28->PIT28_VimoO;
            for (int32_t i = 0; list && i < list->Count(); ++i) {
                pito::TPITO* O = list->PITO(i);
                if (O && O->Numer() == 1 && O->SposobObliczeniaUlgaArt27g &&
                    Wybrano(O->SposobObliczeniaUlgaArt27g->PrzezProgram))
                    O->SposobObliczeniaUlgaArt27g->Pod->AddErr(
                        errMid, UserMsgObliczen(komunikat::UlgaAbolicyjnaPIT28));
            }
        }
    }
}

// Computes the relief for one annex by a full second calculation. The set is copied, the foreign
// income of the copy is moved to progression, the copy is calculated, and the two taxes are
// compared. The real set is only read, apart from the relief fields of this annex.
void TMiniGenerator2::ObliczUlgeAbolicyjnaPITO(pito::TPITO* O) {
    if (!GlobalSettings()->Calculation())
        return;
    auto* R = NodeCast<TPITSkala>(O->FormularzGlowny());
    TZestawFormularzy* S = Zestaw();
    if (!R)
        return;
    for (TKogoDane c : {kdPod, kdMal})
        if (TPFKwotowe* field = PoleUlgi(O, c))
            field->SetIsResultField(false);
    bool qualifies = false;
    // The assignment inside the condition is intended: it keeps the answer for the test after the
    // loop and ends the search at the first annex that qualifies.
    for (TPITZG* Z : PITZGZeznania(R))
        if ((qualifies = PITZGKwalifikujeSie(Z)))
            break;
    // With no qualifying annex the relief is zero, and the costly copy and calculation are spared.
    if (!qualifies) {
        for (TKogoDane c : {kdPod, kdMal})
            if (TPFKwotowe* field = PoleUlgi(O, c); field && O->CzyWykonacObliczenia(field))
                field->SetValue(Amount{});
        return;
    }
    pugi::xml_document document;
    // The copy is made by saving to an XML document in memory and loading it into a new root of
    // the same settlement kind, so the two sets share no nodes and changes to one can't reach the
    // other.
    S->SaveToNode(document, nullptr, true);
    NodePtr<TZestawFormularzy> M = NewRoot<TZestawFormularzy>(S->_RodzajRozliczenia());
    // The flag has to be up before the calculation below, since the rows of the annexes and
    // ObliczUlgeAbolicyjna behave differently in a mirror.
    M->Mirror = true;
    M->LoadFromNode(document.document_element(), 0);
    document.reset();
    // The income must be moved before the calculation and the taxes compared after it. The copy
    // lives until the end of this method, so no pointer into it may be kept.
    PrzeksztalcZestawLustrzany(M.get());
    M->GlobalSettings()->PerformCalculations();
    RozdzielUlgeAbolicyjna(O, S, M.get());
}

// Resets the result for both persons. It serves the two cases in which no relief is computed: the
// program's computation isn't chosen, or it is chosen without any PIT/ZG.
void TMiniGenerator2::WyczyscUlgeAbolicyjna(pito::TPITO* O) {
    for (TKogoDane c : {kdPod, kdMal})
        WyczyscWynik(PoleUlgi(O, c));
}

} // namespace vimo
