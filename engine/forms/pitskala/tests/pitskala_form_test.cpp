#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace vimo {
namespace {

using namespace pitskala_test;

TEST(PITSkalaForm, NewFormIsPit36UntilPit37IsChosen) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set->AddPITSkala(kdPod);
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
    EXPECT_TRUE(form->DochodyStosunekPracy->Enabled());
}

TEST(PITSkalaForm, EmptyingTheFormKeepsPit37) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set->AddPITSkala(kdPod);
    SetPIT37(form);
    form->SetDeepEmpty(true);
    Calculate(set.get());
    EXPECT_EQ(form->SymbolFormularza(), u"PIT-37");
    EXPECT_TRUE(form->PITSkala_CzymJestem->BrakDanychUzytkownika());
}

TEST(PITSkalaForm, SpouseColumnsOnlyWithJointTaxation) {
    struct Case {
        const char* name;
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
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set->AddPITSkala(kdPod);
        Calculate(set.get());
        // the set chose the way of taxation from its kind; start from nothing
        form->PIT36PIT37_SposOpodatkowania->SetEmpty(true);
        if (c.item >= 0)
            form->PIT36PIT37_SposOpodatkowania->GetItems(c.item)->SetValue(true);
        EXPECT_EQ(form->WypelnianiePolMalzonkaDozwolone(), c.allowed);
    }
}

TEST(PITSkalaForm, ColumnsAnswerByPlaceAndByPerson) {
    auto set = NewSet(Rodzaj::Osobno);
    TPITSkala* own = set->AddPITSkala(kdPod);
    TPITSkala* spouse = set->AddPITSkala(kdMal);
    EXPECT_EQ(own->DochodyStosunekPracy->GetDochody(kdMal),
              own->DochodyStosunekPracy->DochodyOsoby(kdMal));
    // on the spouse's own return the first column holds the spouse
    EXPECT_EQ(spouse->DochodyStosunekPracy->DochodyOsoby(kdMal),
              spouse->DochodyStosunekPracy->GetDochody(kdPod));
    EXPECT_EQ(spouse->DochodyStosunekPracy->DochodyOsoby(kdPod),
              spouse->DochodyStosunekPracy->GetDochody(kdMal));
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
        TPITSkala* form = set->AddPITSkala(kdPod);
        SetWspolnie(form);
        Calculate(set.get());
        ASSERT_NE(form->VimoB->GetVimoB(kdMal)->AddPITB(), nullptr);
        TPITZ* z = form->VimoZ->GetVimoZ(kdMal)->AddPITZ();
        ASSERT_NE(z, nullptr);
        Type(z->PITZ_LacznyDochod, 3000);
        ASSERT_NE(form->VimoZG->GetVimoZG(kdPod)->AddPITZG(), nullptr);
        form->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);

    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set->AddPITSkala(kdPod, &root);
    Calculate(set.get());
    EXPECT_EQ(form->VimoB->GetVimoB(kdMal)->Count(), 1);
    EXPECT_EQ(form->VimoB->GetVimoB(kdPod)->Count(), 0);
    ASSERT_EQ(form->VimoZ->GetVimoZ(kdMal)->Count(), 1);
    EXPECT_EQ(form->VimoZG->GetVimoZG(kdPod)->Count(), 1);
    EXPECT_EQ(form->VimoZ->GetVimoZ(kdMal)->Item(0)->PITZ_LacznyDochod->NullableValue(), Zl(3000));
    // PIT/Z was created after every other annex
    const int32_t zId = form->VimoZ->GetVimoZ(kdMal)->Item(0)->ID();
    EXPECT_GT(zId, form->VimoB->GetVimoB(kdMal)->Item(0)->ID());
    EXPECT_GT(zId, form->VimoZG->GetVimoZG(kdPod)->Item(0)->ID());
}

} // namespace
} // namespace vimo
