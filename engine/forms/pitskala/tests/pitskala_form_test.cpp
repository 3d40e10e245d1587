/*
 * Exercises a whole TPITSkala return inside a set: the form symbol it shows, the choices it starts
 * with, its captions, the lookup of its columns and what survives saving and loading. A test makes
 * a set of one Rodzaj with NewSet, joins a return for one person with AddPITSkala and reads the
 * nodes, with Calculate on the set in between where the expectation depends on calculated state.
 * The reload tests save the return to an XML document and pass its root element to AddPITSkala of
 * a second set. Each test builds its own sets, so no state passes from one test to another.
 */
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/FlatTaxes.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace vimo {
namespace {

using namespace pitskala_test;

// The first three expectations read the form with no Calculate before them, so they describe what
// creation alone gives. The rest describe the form after the choice and a calculation.
TEST(PITSkalaForm, NewFormIsPit36UntilPit37IsChosen) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    EXPECT_EQ(form->SymbolFormularza(), u"PIT-36");
    EXPECT_EQ(form->Caption(), u"PIT-36");
    EXPECT_EQ(form->Version, u"23");

    SetPIT37(form);
    Calculate(set.get());
    EXPECT_EQ(form->SymbolFormularza(), u"PIT-37");
    EXPECT_EQ(form->Caption(), u"PIT-37");
    // the PIT-36-only parts follow the choice
    EXPECT_FALSE(form->DochodyDG->Enabled());
    EXPECT_FALSE(form->DodatkoweInformacje->Enabled());
    // This section stays enabled, which shows that the choice turns off particular sections and
    // not the whole form.
    EXPECT_TRUE(form->DochodyStosunekPracy->Enabled());
}

// A new return computes the foreign income from PIT/ZG unless its creator says otherwise; the
// spouse's column is prepared only when the spouses settle jointly.
TEST(PITSkalaForm, NewFormComputesForeignIncomeFromItsAnnexes) {
    // Three kinds times two columns make six cases. The taxpayer's column is prepared in all three
    // kinds and the spouse's only under Razem, so four cases expect the defaults and two expect
    // untouched choices. Nothing is calculated here: the defaults must be in place as soon as
    // AddPITSkala returns.
    for (Rodzaj rodzaj : {Rodzaj::Podatnika, Rodzaj::Razem, Rodzaj::Osobno}) {
        SCOPED_TRACE(static_cast<int>(rodzaj));
        auto set = NewSet(rodzaj);
        TPITSkala* form = set.AddPITSkala(kdPod);
        for (TKogoDane k : {kdPod, kdMal}) {
            SCOPED_TRACE(static_cast<int>(k));
            const bool prepared = k == kdPod || rodzaj == Rodzaj::Razem;
            TObliczeniePodatkuOsoby* column =
                form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(k);
            auto* progres =
                column->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica;
            auto* proporcja = column->PIT36_PodatekZaplaconyZaGranica;
            auto* wybor = proporcja->PIT36_pp1aPodatekZaplaconyZaGranica;
            EXPECT_EQ(progres->DochodyOsiagnieteZaGranicaPrzezProgram->Value(), prepared);
            EXPECT_EQ(wybor->DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->Value(),
                      prepared);
            // A prepared choice is ticked and still counts as an initial value, so the default can
            // be told apart from an answer given later. In a column that was not prepared both the
            // value and the initial mark are false.
            EXPECT_EQ(progres->IsInitialValue(), prepared);
            EXPECT_EQ(wybor->IsInitialValue(), prepared);
            if (prepared) {
                // The default is not attributed to any updater, neither the user nor the program.
                EXPECT_EQ(progres->LastUpdateBy(), lubUndefined);
                EXPECT_EQ(wybor->LastUpdateBy(), lubUndefined);
                EXPECT_TRUE(proporcja->PIT36_pp1PodatekZaplaconyZaGranica->IsResultField());
            }
        }
    }
}

// The defaults belong to a new return only: a saved choice of typing the amounts survives the
// reload of the return.
TEST(PITSkalaForm, ReloadKeepsTheSavedForeignIncomeChoices) {
    // The document is declared outside the inner block because it has to outlive the first set,
    // which is destroyed at the end of that block. The second half can therefore get its values
    // only from the saved XML.
    pugi::xml_document doc;
    {
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        TObliczeniePodatkuOsoby* column =
            form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod);
        // The choice made here is the opposite of the one a new return starts with. If loading
        // applied the defaults again, the expectations at the end would see the two options
        // swapped.
        column->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica
            ->DochodyOsiagnieteZaGranicaSamodzielnie->SetValue(true);
        column->PIT36_PodatekZaplaconyZaGranica->PIT36_pp1aPodatekZaplaconyZaGranica
            ->DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie->SetValue(true);
        Calculate(set.get());
        form->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);
    auto set = NewSet(Rodzaj::Podatnika);
    // The pointer to the saved node makes this a reload; without it AddPITSkala would build a new
    // return with the default choices.
    TPITSkala* form = set.AddPITSkala(kdPod, &root);
    Calculate(set.get());
    TObliczeniePodatkuOsoby* column = form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod);
    auto* progres = column->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica;
    auto* proporcja = column->PIT36_PodatekZaplaconyZaGranica->PIT36_pp1aPodatekZaplaconyZaGranica;
    // Both options of each pair are read, so a reload that restored the saved option but also
    // ticked the default one would fail.
    EXPECT_TRUE(progres->DochodyOsiagnieteZaGranicaSamodzielnie->Value());
    EXPECT_FALSE(progres->DochodyOsiagnieteZaGranicaPrzezProgram->Value());
    EXPECT_TRUE(proporcja->DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie->Value());
    EXPECT_FALSE(proporcja->DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->Value());
}

// The kind of settlement picks the way of taxation of each scale return; a return that joins
// the set after the kind was last calculated (or while the kind is read to build the return)
// still gets it.
TEST(PITSkalaForm, AReturnJoiningAJointSetIsTaxedJointly) {
    // With true the set has already settled its kind when the return joins; with false the kind is
    // still waiting for its first calculation. Both orders must end in the same way of taxation.
    for (bool calculatedBefore : {false, true}) {
        SCOPED_TRACE(calculatedBefore);
        // The set starts without a kind and receives it through the settlement field, so the
        // return cannot take it from the argument of NewSet.
        auto set = NewSet(Rodzaj::None);
        set->RodzajRozliczeniaPola()->RozliczenieMalzonkowRazem->SetValue(true);
        if (calculatedBefore)
            Calculate(set.get());
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        // The test never touches the way of taxation on the form, so a ticked joint option can
        // only have come from the set.
        EXPECT_TRUE(
            form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->Value());
        EXPECT_TRUE(form->WypelnianiePolMalzonkaDozwolone());
    }
}

// The flat tax of each column names the three positions of the same column it leaves out.
TEST(PITSkalaForm, FlatTaxCaptionsQuoteThePositionsOfTheirColumn) {
    auto set = NewSet(Rodzaj::Osobno);
    TPITSkala* spouseForm = set.AddPITSkala(kdMal);
    for (TKogoDane k : {kdPod, kdMal}) {
        SCOPED_TRACE(static_cast<int>(k));
        TPIT36_KwotaDoZaplatyOsoby* o = spouseForm->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(k);
        // The expected list is built from the numbers the fields report, so the test does not
        // depend on a particular numbering. Fields numbered 1, 2 and 3 would give "1, 2, 3 i w
        // części L".
        const std::u16string poz = o->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5->NumerPola() +
                                   u", " + o->PIT36_PodZaplaconyZaGranicaArt30aUst9->NumerPola() +
                                   u", " + o->PIT36_PodZaplaconyZaGranicaArt30aUst10->NumerPola() +
                                   u" i w części L";
        TPIT36_ZryczPodDochArt29_30_30a* flat = o->PIT36_ZryczPodDochArt29_30_30a;
        EXPECT_EQ(flat->Caption(),
                  u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy, "
                  u"jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku "
                  u"wykazanego w poz. " +
                      poz);
        // The two parts repeat the parent's position list but split the articles between them.
        // They also differ in precision: the first is kept in złote and grosze, the second is
        // rounded to full złote, and each caption says so at its end.
        EXPECT_EQ(flat->PIT36_pp1ZryczPodDochArt29_30_30a->Caption(),
                  u"Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 "
                  u"ustawy, jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem "
                  u"podatku wykazanego w poz. " +
                      poz + u" (w zł i gr - zgodnie z przypisem \"4)\")");
        EXPECT_EQ(flat->PIT36_pp2ZryczPodDochArt29_30_30a->Caption(),
                  u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z "
                  u"WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, jeżeli podatek ten nie został "
                  u"pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. " +
                      poz + u" (po zaokrągleniu do pełnych złotych)");
    }
    // the placeholders differ between the columns
    EXPECT_NE(spouseForm->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(kdPod)
                  ->PIT36_ZryczPodDochArt29_30_30a->Caption(),
              spouseForm->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(kdMal)
                  ->PIT36_ZryczPodDochArt29_30_30a->Caption());
}

// Emptying removes what the person entered but not the kind of form: the symbol is still PIT-37,
// while the return reports that it holds no user data. The choice of form therefore must not count
// as user data.
TEST(PITSkalaForm, EmptyingTheFormKeepsPit37) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    form->SetDeepEmpty(true);
    Calculate(set.get());
    EXPECT_EQ(form->SymbolFormularza(), u"PIT-37");
    EXPECT_TRUE(form->PITSkala_CzymJestem->BrakDanychUzytkownika());
}

TEST(PITSkalaForm, SpouseColumnsOnlyWithJointTaxation) {
    struct Case {
        const char* name;
        // Index passed to GetItems of the way of taxation, so the rows below depend on the order
        // of its options.
        int item; // -1: nothing chosen
        bool allowed;
    };
    const Case cases[] = {{"nothing chosen", -1, false},
                          {"individually", 0, false},
                          {"jointly, living spouse", 1, true},
                          {"jointly, deceased spouse", 2, true},
                          {"single parent", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set is joint in every case, even for "individually", so the expected answer can come
        // only from the option chosen on the form and not from the kind of the set.
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        // the set chose the way of taxation from its kind; start from nothing
        form->PIT36PIT37_SposOpodatkowania->SetEmpty(true);
        if (c.item >= 0)
            form->PIT36PIT37_SposOpodatkowania->GetItems(c.item)->SetValue(true);
        // There is no Calculate after the choice, so the permission must follow the selected
        // option at once.
        EXPECT_EQ(form->WypelnianiePolMalzonkaDozwolone(), c.allowed);
    }
}

// GetDochody finds a column by its place on the form and DochodyOsoby by the person whose data it
// holds. The two agree on the taxpayer's own return and cross over on the spouse's, where place
// kdPod holds kdMal. The comparisons are of pointers, so both lookups must give the very same
// column.
TEST(PITSkalaForm, ColumnsAnswerByPlaceAndByPerson) {
    auto set = NewSet(Rodzaj::Osobno);
    TPITSkala* own = set.AddPITSkala(kdPod);
    TPITSkala* spouse = set.AddPITSkala(kdMal);
    EXPECT_EQ(own->DochodyStosunekPracy->GetDochody(kdMal),
              own->DochodyStosunekPracy->DochodyOsoby(kdMal));
    // on the spouse's own return the first column holds the spouse
    EXPECT_EQ(spouse->DochodyStosunekPracy->DochodyOsoby(kdMal),
              spouse->DochodyStosunekPracy->GetDochody(kdPod));
    EXPECT_EQ(spouse->DochodyStosunekPracy->DochodyOsoby(kdPod),
              spouse->DochodyStosunekPracy->GetDochody(kdMal));
    // The first column plays the taxpayer's role on this form although its data belong to the
    // spouse. Code that needs the person has to ask KogoDane, not the place.
    EXPECT_TRUE(spouse->DochodyStosunekPracy->GetDochody(kdPod)->PodatnikOnForm());
    EXPECT_EQ(spouse->DochodyStosunekPracy->GetDochody(kdPod)->KogoDane(), kdMal);
    // the art. 29 ust. 4 caption follows the person, not the column
    EXPECT_EQ(spouse->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy
                  ->GetPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy(kdPod)
                  ->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy->Caption(),
              u"w sposób przewidziany w art. 29 ust. 4 ustawy - małżonek");
}

TEST(PITSkalaForm, ReloadRecreatesPitbBeforeAndPitzAfterTheOtherAnnexes) {
    pugi::xml_document doc;
    {
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetWspolnie(form);
        Calculate(set.get());
        ASSERT_NE(form->VimoB->GetVimoB(kdMal)->AddPITB(), nullptr);
        // PIT/Z is added before PIT/ZG here on purpose for the check at the end: if the reload
        // merely repeated this order, PIT/Z would get the smaller ID.
        TPITZ* z = form->VimoZ->GetVimoZ(kdMal)->AddPITZ();
        ASSERT_NE(z, nullptr);
        // An income of 3000 less costs of 0 gives the total of 3000 that is expected after the
        // reload.
        Type(z->PITZ_PrzychodyNiezwolnione, 3000);
        Type(z->PITZ_KosztyNiezwolnione, 0);
        ASSERT_NE(form->VimoZG->GetVimoZG(kdPod)->AddPITZG(), nullptr);
        form->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);

    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod, &root);
    Calculate(set.get());
    // The annex must come back to the person it was added for, so the other person's list is
    // checked to be empty as well.
    EXPECT_EQ(form->VimoB->GetVimoB(kdMal)->Count(), 1);
    EXPECT_EQ(form->VimoB->GetVimoB(kdPod)->Count(), 0);
    // This one is an assertion because Item(0) of the same list is read below.
    ASSERT_EQ(form->VimoZ->GetVimoZ(kdMal)->Count(), 1);
    EXPECT_EQ(form->VimoZG->GetVimoZG(kdPod)->Count(), 1);
    EXPECT_EQ(form->VimoZ->GetVimoZ(kdMal)->Item(0)->PITZ_LacznyDochod->NullableValue(), Zl(3000));
    // PIT/Z was created after every other annex
    const int32_t zId = form->VimoZ->GetVimoZ(kdMal)->Item(0)->ID();
    // A greater ID stands for later creation.
    EXPECT_GT(zId, form->VimoB->GetVimoB(kdMal)->Item(0)->ID());
    EXPECT_GT(zId, form->VimoZG->GetVimoZG(kdPod)->Item(0)->ID());
}

} // namespace
} // namespace vimo
