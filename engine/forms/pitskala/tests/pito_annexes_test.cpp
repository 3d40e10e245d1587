/*
 * Covers the link between a return and its PIT/O annexes in both directions. The annexes take
 * their number, the kind of return and the joint taxation from the return, and look up its fields
 * through PITOPozycja; the return in turn asks the annexes whether they hold a person's data.
 * Tests change the return or an annex and call Calculate before reading anything derived, while
 * field lookups answer without it. The last test takes the annexes through XML and back.
 */
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoRehabilitation.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace vimo {
namespace {

using namespace pitskala_test;

// Each annex has a column for each person; this picks the deductions from income of one of them.
pito::TOdliczeniaOdDochodu* KolumnaPITO(pito::TPITO* AAnnex, TKogoDane AKolumna) {
    return AAnnex->OdliczeniaOdDochodu->GetOdliczeniaOdDochodu(AKolumna);
}

TEST(PITSkalaPitoAnnexes, AnnexesAreNumberedByTheirPlaceInTheReturnsList) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    pito::TPITO* first = form->VimoO->AddPITO();
    form->VimoO->AddPITO();
    pito::TPITO* third = form->VimoO->AddPITO();
    Calculate(set.get());
    EXPECT_EQ(first->Numer(), 1);
    EXPECT_EQ(third->Numer(), 3);
    // The annex knows its return only as a TPITOZeznanieGlowne, hence the cast before comparing
    // the pointers.
    EXPECT_EQ(third->ZeznanieGlowne(), static_cast<pito::TPITOZeznanieGlowne*>(form));
    EXPECT_EQ(third->RodzajZeznania(), pito::TPITORodzajZeznania::PIT37);

    // Items are removed by an index from 0, while annex numbers start at 1. Removing the first
    // moves the third annex from 3 to 2, and the pointer to it must stay valid.
    EXPECT_TRUE(form->VimoO->RemoveItem(0));
    EXPECT_EQ(form->VimoO->LastError(), 0);
    Calculate(set.get());
    EXPECT_EQ(third->Numer(), 2);
}

// Nothing is set on the annex itself. One annex is kept through all the changes, so its answers
// must be renewed by each calculation and not fixed when it was added.
TEST(PITSkalaPitoAnnexes, KindOfReturnAndJointTaxationFollowTheReturn) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    pito::TPITO* annex = form->VimoO->AddPITO();
    SetIndywidualnie(form);
    Calculate(set.get());
    EXPECT_EQ(annex->RodzajZeznania(), pito::TPITORodzajZeznania::PIT36);
    EXPECT_FALSE(annex->OpodatkowanieWspolne());
    SetWspolnie(form);
    Calculate(set.get());
    EXPECT_TRUE(annex->OpodatkowanieWspolne());
    SetPIT37(form);
    Calculate(set.get());
    EXPECT_EQ(annex->RodzajZeznania(), pito::TPITORodzajZeznania::PIT37);
}

// A position is looked up by its kind and the person. Comparing pointers proves that the annex
// gets the return's own field, not a copy of its value.
TEST(PITSkalaPitoAnnexes, PositionsTheAnnexReadsAreThePersonsFieldsOfTheReturn) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    using P = pito::TPITOPozycjaZeznania;
    EXPECT_EQ(form->PITOPozycja(P::RazemDochod, kdMal),
              form->RazemDochodyMalzonkow->DochodyOsoby(kdMal)->PIT36PIT37_RazemDochod);
    EXPECT_EQ(
        form->PITOPozycja(P::DochodMaloletnichDzieci, kdPod),
        form->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(kdPod)->PIT36_DochodMaloletnichDzieci);
    EXPECT_NE(form->PITOPozycja(P::DochodDG, kdPod), nullptr);
    // The room of the deductions from tax and the child relief's income test.
    EXPECT_EQ(form->PITOPozycja(P::Podatek, kdMal), form->ObliczeniePodatku->PIT36PIT37_Podatek);
    EXPECT_EQ(form->PITOPozycja(P::SkladkaZdrowotna, kdMal),
              form->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(kdMal)
                  ->PIT36PIT37_SkladkaZdrowotna);
    EXPECT_EQ(form->PITOPozycja(P::DochodyZaGranica, kdPod),
              form->ObliczeniePodatkuMalzonkow->ObliczeniePodatkuOsoby(kdPod)
                  ->PIT36_DochodyOsiagnieteZaGranica);
    EXPECT_NE(form->PITOPozycja(P::SkladkaZUS, kdPod), nullptr);
    // Two people must not share this field, unlike the tax above, where asking for the spouse
    // gives the one field of the whole return.
    EXPECT_NE(form->PITOPozycja(P::SkladkaZUS, kdPod), form->PITOPozycja(P::SkladkaZUS, kdMal));
    // PIT-37 has neither minors' income nor business, nor any PIT-28 position.
    SetPIT37(form);
    // This lookup gave a field before the switch. A null pointer now means that the return has no
    // such position, and it comes without a calculation in between.
    EXPECT_EQ(form->PITOPozycja(P::DochodMaloletnichDzieci, kdPod), nullptr);
    EXPECT_EQ(form->PITOPozycja(P::DochodDG, kdPod), nullptr);
    EXPECT_EQ(form->PITOPozycja(P::PIT28_SkladkiZUS, kdPod), nullptr);
    EXPECT_EQ(form->PITOPozycja(P::DochodyZaGranica, kdPod), nullptr);
    EXPECT_EQ(form->PITONumerSposobuOpodatkowania(),
              form->PIT36PIT37_SposOpodatkowania->NumerPola());
}

// Adding annexes is not enough; a person needs an amount in at least one of them. The spouse's
// amount goes into the second annex and the taxpayer's into the first, so looking at a single
// annex would fail one of the checks.
TEST(PITSkalaPitoAnnexes, AnnexesHoldAPersonsDataWhenAnyAnnexHasThem) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetWspolnie(form);
    EXPECT_FALSE(form->VimoOZawierajaDaneOsoby(kdPod));
    pito::TPITO* first = form->VimoO->AddPITO();
    pito::TPITO* second = form->VimoO->AddPITO();
    Calculate(set.get());
    EXPECT_FALSE(form->VimoOZawierajaDaneOsoby(kdPod));
    EXPECT_FALSE(form->VimoOZawierajaDaneOsoby(kdMal));

    Type(KolumnaPITO(second, kdMal)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu,
         300);
    Calculate(set.get());
    EXPECT_TRUE(form->VimoOZawierajaDaneOsoby(kdMal));
    // The spouse's amount must not count as the taxpayer's data.
    EXPECT_FALSE(form->VimoOZawierajaDaneOsoby(kdPod));

    Type(KolumnaPITO(first, kdPod)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu,
         100);
    Calculate(set.get());
    EXPECT_TRUE(form->VimoOZawierajaDaneOsoby(kdPod));
}

TEST(PITSkalaPitoAnnexes, SpouseDeductionOnAnIndividualPit37IsReportedNotCalculated) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    SetIndywidualnie(form);
    pito::TPITO* annex = form->VimoO->AddPITO();
    auto* input =
        KolumnaPITO(annex, kdMal)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu;
    Type(input, 300);
    Calculate(set.get());
    // The deduction stays empty although 300 was typed into its input, so the amount cannot reach
    // the return; the message on the input tells the user why.
    EXPECT_TRUE(KolumnaPITO(annex, kdMal)->Rehabilitacyjne->Empty());
    const auto found = MessagesStartingWith(
        input, u"W poz. " + input->NumerPola() + u" niepotrzebnie wpisano odliczenia małżonka.");
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].weight, errMid);
}

TEST(PITSkalaPitoAnnexes, ReloadRecreatesTheAnnexesWithTheirData) {
    // Declared outside the block so that it outlives the first set, which is freed before the
    // return is read back.
    pugi::xml_document doc;
    {
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        // This annex stays empty on purpose: it has to be saved too, or the second one would come
        // back as number 1.
        form->VimoO->AddPITO();
        pito::TPITO* second = form->VimoO->AddPITO();
        Type(KolumnaPITO(second, kdPod)
                 ->Rehabilitacyjne->Kwota()
                 ->OdliczeniaRehabilitacyjneBezLimitu,
             250);
        Calculate(set.get());
        form->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);
    auto set = NewSet(Rodzaj::Podatnika);
    // The saved root is handed over as the return is added, and the annexes have to appear from it
    // without any AddPITO call.
    TPITSkala* form = set.AddPITSkala(kdPod, &root);
    Calculate(set.get());
    // Checked before PITO(1) is asked for, as the rest relies on the second annex being there.
    ASSERT_EQ(form->VimoO->Count(), 2);
    pito::TPITO* second = form->VimoO->PITO(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Numer(), 2);
    EXPECT_EQ(KolumnaPITO(second, kdPod)
                  ->Rehabilitacyjne->Kwota()
                  ->OdliczeniaRehabilitacyjneBezLimitu->NullableValue(),
              Zl(250));
}

} // namespace
} // namespace vimo
