/*
 * Saves a joint return with annexes of both persons to an XML document, builds a second return
 * from the root node of that document, and compares the two. The first return holds two PIT/B, a
 * PIT/BR and a PIT/DS of the taxpayer and a PIT/ZG of the spouse. Both returns are calculated, so
 * the amounts read at the end pass through loading and through the formulas.
 */
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace vimo {
namespace {

using namespace pitskala_test;

TPFKwotowe* Przychod(TPITB* AB) {
    return AB->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppKrajPrzychDG;
}

// Every annex of a saved return comes back into the list of its person, in saved order, with its
// values; a PIT/BR after the PIT/B it needs.
TEST(AnnexReload, BusinessAndForeignAnnexesComeBack) {
    // Declared outside the block so that it outlives the first set; the second return can draw
    // only on the XML.
    pugi::xml_document doc;
    {
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetWspolnie(form);
        Calculate(set.get());
        TPITB* b1 = form->VimoB->GetVimoB(kdPod)->AddPITB();
        TPITB* b2 = form->VimoB->GetVimoB(kdPod)->AddPITB();
        ASSERT_NE(b1, nullptr);
        ASSERT_NE(b2, nullptr);
        Type(Przychod(b1), 100);
        Type(Przychod(b2), 200);
        TPITBR* br = form->VimoBR->GetVimoBR(kdPod)->AddPITBR();
        ASSERT_NE(br, nullptr);
        // 17 and D.25 are computed from these entries.
        Type(br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8, 300);
        TPITDS* ds = form->VimoDS->GetVimoDS(kdPod)->AddPITDS();
        ASSERT_NE(ds, nullptr);
        Type(ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_PrzychDSPRIndywid, 400);
        ASSERT_NE(form->VimoZG->GetVimoZG(kdMal)->AddPITZG(), nullptr);
        Calculate(set.get());
        form->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);

    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod, &root);
    Calculate(set.get());
    TPIT36_VimoB* b = form->VimoB->GetVimoB(kdPod);
    ASSERT_EQ(b->Count(), 2);
    EXPECT_EQ(Przychod(b->Item(0))->NullableValue(), Zl(100));
    EXPECT_EQ(Przychod(b->Item(1))->NullableValue(), Zl(200));
    ASSERT_EQ(form->VimoBR->GetVimoBR(kdPod)->Count(), 1);
    TPITBR* br = form->VimoBR->GetVimoBR(kdPod)->Item(0);
    // The 300 was typed in another field of the annex, so this checks the loaded entry and the
    // calculation from it together.
    EXPECT_EQ(br->PITBR_KwKosztKwalifikPodlegOdlicz->NullableValue(), Zl(300));
    // The lists are separate, so the order between annex kinds is compared by ID.
    EXPECT_GT(br->ID(), b->Item(1)->ID());
    ASSERT_EQ(form->VimoDS->GetVimoDS(kdPod)->Count(), 1);
    EXPECT_EQ(form->VimoDS->GetVimoDS(kdPod)->Item(0)->PITDS_LacznyPrzych->NullableValue(),
              Zl(400));
    EXPECT_EQ(form->VimoZG->GetVimoZG(kdMal)->Count(), 1);
    // The spouse's annex must not land in the taxpayer's list.
    EXPECT_EQ(form->VimoZG->GetVimoZG(kdPod)->Count(), 0);
}

} // namespace
} // namespace vimo
