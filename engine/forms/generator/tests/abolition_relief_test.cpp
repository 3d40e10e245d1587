// The abolition relief of the first PIT/O: computed on a mirror copy of the set in which the
// proportional foreign income is taxed by progression.

#include "engine/forms/generator/tests/GeneratorTestSet.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"

#include <pugixml.hpp>

#include <sstream>

namespace vimo {
namespace {

using namespace generator_test;

struct Relief {
    TestSet set;
    TPITSkala* form;
    pito::TPITO* pito = nullptr;
    explicit Relief(bool APit37, Rodzaj ARodzaj = Rodzaj::Podatnika)
        : set(NewSet(ARodzaj)), form(set.AddPITSkala(kdPod)) {
        if (APit37)
            SetPIT37(form);
        else
            form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        if (ARodzaj == Rodzaj::Razem)
            SetWspolnie(form);
        else
            SetIndywidualnie(form);
        if (!APit37)
            PrzygotujDomyslneDochodyZagraniczne(form);
        pito = form->PITOLista()->AddPITO();
        Calculate(set.get());
    }
    void program(bool AOn) {
        pito->SposobObliczeniaUlgaArt27g->Pod->GetItems(AOn ? 0 : 1)->SetValue(true);
        Calculate(set.get());
    }
    TPFKwotowe* ulga(TKogoDane AKolumna) const {
        return pito->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna)
            ->UlgaArt27g->Kwota();
    }
    TPITZG* zg(std::u16string_view APanstwo, TKogoDane AKolumna = kdPod) {
        TPITZG* z = form->VimoZG->GetVimoZG(AKolumna)->AddPITZG();
        z->Panstwo->SetValue(std::u16string(APanstwo));
        return z;
    }
    std::string xml() const {
        pugi::xml_document doc;
        set->SaveToNode(doc, nullptr, true);
        std::ostringstream out;
        doc.save(out);
        return out.str();
    }
};

TEST(AbolitionRelief, APit37CannotHaveItComputed) {
    Relief r(true);
    r.program(true);
    const auto msgs = Own(r.pito->SposobObliczeniaUlgaArt27g->Pod);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errMid);
    EXPECT_EQ(Utf8(msgs[0].text),
              "Wybrano obliczenie ulgi, o której mowa w art. 27g ustawy, przez program (tj. kwota "
              "będzie obliczona automatycznie na podstawie danych z załącznika(-ów) PIT/ZG) a nie "
              "załączono załącznika(-ów) PIT/ZG - należy zmienić rodzaj formularza na PIT-36 i "
              "dołączyć do niego załączniki PIT/ZG lub zmienić sposób obliczenia ulgi "
              "abolicyjnej.");
    EXPECT_TRUE(r.ulga(kdPod)->Empty());

    // The user's own computation keeps the typed relief.
    r.program(false);
    Type(r.ulga(kdPod), 120);
    Calculate(r.set.get());
    EXPECT_EQ(r.ulga(kdPod)->NullableValue(), Zl(120));
    EXPECT_TRUE(Own(r.pito->SposobObliczeniaUlgaArt27g->Pod).empty());
}

TEST(AbolitionRelief, NoQualifyingPitzgGivesNoRelief) {
    struct Case {
        const char* name;
        const char16_t* country;
        bool partB;
    };
    const Case cases[] = {{"harmful country", u"Andora", true}, {"empty part B", u"Niemcy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relief r(false);
        TPITZG* z = r.zg(c.country);
        if (c.partB)
            Type(z->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc->PrzychSP,
                 30000);
        else
            Type(z->PIT36->StosunekPracy->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc->PrzychSP,
                 30000);
        r.program(true);
        EXPECT_EQ(r.ulga(kdPod)->NullableValue(), Zl(0));
    }
}

TEST(AbolitionRelief, TheMirrorLeavesTheRealSetAsItIs) {
    Relief r(false);
    TPITZG* z = r.zg(u"Niemcy");
    auto* b = z->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc;
    Type(b->PrzychSP, 80000);
    Type(b->KosztySPKw, 1000);
    r.program(true);
    // Taxed by exclusion with progression, foreign income alone leaves no Polish tax: the
    // relief is the whole tax the proportional method gives.
    const Amount relief = r.ulga(kdPod)->Value();
    EXPECT_GT(relief, Amount{});
    EXPECT_EQ(relief, r.form->ObliczeniePodatku->PIT36PIT37_Podatek->Value());
    EXPECT_FALSE(r.set->Mirror);

    // Recalculating the set builds the mirror again and changes nothing of the set itself.
    const std::string before = r.xml();
    PrzeliczGeneratorZestawu(r.form);
    Calculate(r.set.get());
    EXPECT_EQ(r.xml(), before);
    EXPECT_EQ(r.ulga(kdPod)->Value(), relief);
}

TEST(AbolitionRelief, TheSpousesForeignIncomeGivesTheSpouseTheWholeRelief) {
    Relief r(false, Rodzaj::Razem);
    TPITZG* z = r.zg(u"Niemcy", kdMal);
    ASSERT_NE(z, nullptr);
    auto* b = z->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc;
    Type(b->PrzychSP, 80000);
    Type(b->KosztySPKw, 1000);
    r.program(true);
    const Amount tax = r.form->ObliczeniePodatku->PIT36PIT37_Podatek->Value();
    ASSERT_GT(tax, Amount{});
    EXPECT_EQ(r.ulga(kdPod)->NullableValue(), Zl(0));
    EXPECT_EQ(r.ulga(kdMal)->Value(), tax);
}

// Of the authors' rights only the parts marked for the relief move to progression in the mirror:
// none marked gives no mirror, the whole income marked takes the whole tax, half of it less.
TEST(AbolitionRelief, OfTheAuthorsRightsOnlyThePartsMarkedForTheReliefCount) {
    enum class Czesc { Brak, Calosc, Polowa };
    const struct {
        const char* name;
        Czesc part;
    } cases[] = {{"none", Czesc::Brak}, {"whole", Czesc::Calosc}, {"half", Czesc::Polowa}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relief r(false);
        TPITZG* z = r.zg(u"Niemcy");
        TPITZG_Prawa* prawa = z->PIT36->Prawa;
        TPITZG_BDochodPrawa* b = prawa->PITZG_BDochodPrawa;
        Type(b->PITZG_ppBPrzychPrawa, 80000);
        Type(b->PITZG_ppBKosztyPrawa, 20000);
        if (c.part == Czesc::Calosc)
            prawa->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn
                ->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod->SetValue(true);
        if (c.part == Czesc::Polowa) {
            Type(b->PITZG_ppBPrzychPrawa->WTym, 40000);
            Type(b->PITZG_ppBKosztyPrawa->WTym, 10000);
        }
        r.program(true);
        const Amount tax = r.form->ObliczeniePodatku->PIT36PIT37_Podatek->Value();
        ASSERT_GT(tax, Amount{});
        const Amount relief = r.ulga(kdPod)->Value();
        switch (c.part) {
        case Czesc::Brak:
            EXPECT_EQ(relief, Amount{});
            break;
        case Czesc::Calosc:
            EXPECT_EQ(relief, tax);
            break;
        case Czesc::Polowa:
            EXPECT_GT(relief, Amount{});
            EXPECT_LT(relief, tax);
            break;
        }
        // The real annex keeps its amounts and parts.
        EXPECT_EQ(b->PITZG_ppBPrzychPrawa->NullableValue(), Zl(80000));
        EXPECT_EQ(prawa->PITZG_ADochodPrawa->PITZG_ppAPrzychPrawa->NullableValue(), std::nullopt);
    }
}

// Business abroad taken from PIT/B: the mirror moves 12a and 12b to part A and keeps them
// there instead of taking PIT/B's rows again, so the whole tax is the relief.
TEST(AbolitionRelief, BusinessAmountsFromPitbMoveToProgressionInTheMirror) {
    Relief r(false);
    TPITB* pitb = r.form->VimoB->VimoBOsoby(kdPod)->AddPITB();
    auto* row = pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1;
    row->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(u"Niemcy");
    Type(row->PITB_PrzychDG->PITB_ppZagrPrzychDG, 90000);
    Type(row->PITB_KosztyDG->PITB_ppZagrKosztyDG, 10000);
    TPITZG* z = r.zg(u"Niemcy");
    Type(z->PIT36->DG->PITZG_BPodatekDG, 1000);
    r.program(true);
    ASSERT_EQ(z->PIT36->DG->PITZG_BDochodDG->NullableValue(), Zl(80000));
    const Amount tax = r.form->ObliczeniePodatku->PIT36PIT37_Podatek->Value();
    ASSERT_GT(tax, Amount{});
    EXPECT_EQ(r.ulga(kdPod)->Value(), tax);
    EXPECT_EQ(z->PIT36->DG->PITZG_BPodatekDG->NullableValue(), Zl(1000));
}

} // namespace
} // namespace vimo
