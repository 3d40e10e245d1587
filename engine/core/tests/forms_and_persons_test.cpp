/*
 * Exercises forms inside a set: adding and removing them, finding the person a node belongs to,
 * describing them, and collecting errors and changes up the tree. The fixture is a set with one
 * form for each spouse. The saving tests write a branch to XML and load it into a second set whose
 * contents differ, so that field IDs there need not match the saved ones.
 */
#include "person_set.h"

#include "engine/core/NodeXml.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>

using namespace vimo;
using namespace vimo::test;

namespace {

// A form that rebuilds its annex lists from the element it was created from.
class TFormularzZZalacznikami : public TFormularzOsoby {
    VIMO_CLASS_NAME(TFormularzZZalacznikami)
    using TFormularzOsoby::TFormularzOsoby;
    // Records whether the saved element could be reached at the moment of the call; it does not
    // rebuild anything.
    void RecreateZalaczniki() override { SawSavedElement = FNode != nullptr; }
    bool SawSavedElement = false;
};

class FormsTest : public testing::Test {
protected:
    void SetUp() override {
        set = NewRoot<TZestawTestowy>(true, u"Zestaw");
        pod = set->DodajFormularz(kdPod);
        mal = set->DodajFormularz(kdMal);
        Drain(*set);
    }
    NodePtr<TZestawTestowy> set;
    TFormularzOsoby* pod = nullptr;
    TFormularzOsoby* mal = nullptr;
};

TEST_F(FormsTest, ListRemovalRulesAndCounts) {
    EXPECT_EQ(set->Count(), 2);
    EXPECT_FALSE(set->RemoveItem(-1));
    EXPECT_EQ(set->Count(), 2);
    // An index past the end removes nothing, yet the call returns true and leaves the set marked
    // for calculation; a negative index returns false.
    EXPECT_TRUE(set->RemoveItem(5));
    EXPECT_TRUE(set->ToCalculate());
    EXPECT_EQ(set->Count(), 2);
    EXPECT_TRUE(set->RemoveItem(0));
    EXPECT_EQ(set->Count(), 1);
    // The remaining form moves down from index 1 to 0, so indexes taken before a removal are
    // stale.
    EXPECT_EQ(set->GetItem(0), mal);
    EXPECT_EQ(set->ItemIndex(mal), 0);
    mal->SetEnabled(false);
    EXPECT_EQ(set->CountEnabled(), 0);
    Drain(*set);
    EXPECT_THROW(set->AddItem(), PolishError);
}

// A node without its own person answers with that of its surroundings: the amount inside the
// spouse's section reports kdMal. The word in the caption depends on the node as well as on the
// person, since the node created here for kdMal says "podatnika" where the section of the same
// form says "małżonka".
TEST_F(FormsTest, PersonOfNodesAndItsWords) {
    EXPECT_EQ(pod->Pesel->KogoDane(), kdPod);
    EXPECT_EQ(mal->Sekcja->KogoDane(), kdMal);
    EXPECT_EQ(mal->Sekcja->Kwota->KogoDane(), kdMal);
    EXPECT_FALSE(mal->Sekcja->PodatnikOnForm());
    EXPECT_EQ(mal->Sekcja->PodatnikCaption(dekDopKogoCzego), u"małżonka");
    EXPECT_EQ(pod->Sekcja->PodatnikCaption(dekDopKogoCzego), u"małżonka");
    auto* own = NewNode<TFormulKogoData>(mal, true, u"", true, kdMal);
    EXPECT_EQ(own->PodatnikCaption(dekDopKogoCzego), u"podatnika");
    EXPECT_EQ(own->PodatnikCaption(dekNarzZKimZCzym), u"podatnikiem");
    EXPECT_EQ(own->Malzonek(), kdPod);
    EXPECT_EQ(pod->GetKogoForm(), kdPod);
    // The search stops at the nearest supporting ancestor, here the section and not the form above
    // it, and gives null when it finds none.
    EXPECT_EQ(FindSupportingParent(mal->Sekcja->Kwota, IID_IKogoDane), mal->Sekcja);
    EXPECT_EQ(FindSupportingParent(set.get(), IID_IKogoDane), nullptr);
}

TEST_F(FormsTest, PersonBoundNodeWithoutAPersonAboveIsAnError) {
    try {
        // The set itself belongs to nobody, so a section created directly under it finds no person
        // and construction throws.
        NewNode<TSekcjaOsoby>(set.get());
        FAIL() << "no error";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"Nie odnaleziono obiektu przeznaczenie IKogoDane");
    }
}

// Annex numbers follow the position in the set: after the two forms the annexes are 3 and 4. An
// annex nested in a form shows its bare name. The suffix naming the spouse appears with settlement
// item 2 and goes away when item 0 replaces it.
TEST_F(FormsTest, DescriptionsFollowTheKindOfSettlement) {
    auto* annex1 = set->DodajZalacznik(kdPod);
    auto* annex2 = set->DodajZalacznik(kdMal);
    EXPECT_EQ(annex2->Description(), u"ZAL nr 4");
    EXPECT_EQ(annex1->Description(), u"ZAL nr 3");
    EXPECT_EQ(pod->Description(), u"PIT-T");
    auto* nested = NewNode<TZalacznikOsoby>(pod, nullptr, true, u"ZAG", kdPod);
    EXPECT_EQ(nested->Description(), u"ZAG");
    set->RodzajRozliczenia->GetItems(2)->SetValue(true);
    EXPECT_EQ(pod->Description(), u"PIT-T (podatnik: współmałżonek A)");
    EXPECT_EQ(mal->Description(), u"PIT-T (podatnik: współmałżonek B)");
    EXPECT_EQ(annex2->Description(), u"ZAL nr 4 (podatnik: współmałżonek B)");
    set->RodzajRozliczenia->GetItems(0)->SetValue(true);
    EXPECT_EQ(mal->Description(), u"PIT-T");
}

// A message heavier than information on an annex field counts for the annex only.
class TZlyZalacznik : public TZalacznik {
    VIMO_CLASS_NAME(TZlyZalacznik)
    using TZalacznik::TZalacznik;
    TKwota2Nieujemna* Kwota = nullptr;
    void InitializeChilds() override { Kwota = CreateChild<TKwota2Nieujemna>(); }
};

// The negative amount gives the annex status 2, while the form around it stays at 0. From the same
// field, RootForm climbs through the annex to the outer form, and OwnerForm stops at the annex.
TEST_F(FormsTest, ErrorStatusStopsAtNestedAnnexes) {
    auto* annex = NewNode<TZlyZalacznik>(pod);
    Drain(*set);
    annex->Kwota->SetValue(zl(-1));
    Drain(*set);
    EXPECT_EQ(annex->ErrorStatus(), 2);
    EXPECT_EQ(pod->ErrorStatus(), 0);
    EXPECT_EQ(annex->FormularzGlowny(), pod);
    EXPECT_EQ(annex->Kwota->RootForm(), pod);
    EXPECT_EQ(annex->Kwota->OwnerForm(), annex);
    // Both writes happen before the Drain, so the negative value in between must leave no trace in
    // the status.
    pod->Sekcja->Kwota->SetValue(zl(-1));
    pod->Sekcja->Kwota->SetValue(zl(1));
    Drain(*set);
    EXPECT_EQ(pod->ErrorStatus(), 0);
}

TEST_F(FormsTest, ChangesBubbleFromFieldsToFormsToTheSet) {
    pod->Sekcja->Kwota->SetValue(zl(3));
    std::vector<TFormNode*> fromSet;
    // Each call hands out one changed child and the loop runs until null. The set yields forms;
    // the changed fields have to be asked of the form itself.
    while (TFormNode* n = set->GetNextModifedObject())
        fromSet.push_back(n);
    EXPECT_NE(std::find(fromSet.begin(), fromSet.end(), pod), fromSet.end());
    std::vector<TFormNode*> fromForm;
    while (TFormNode* n = pod->GetNextModifedObject())
        fromForm.push_back(n);
    EXPECT_NE(std::find(fromForm.begin(), fromForm.end(), pod->Sekcja->Kwota), fromForm.end());
    EXPECT_EQ(set->GetNextModifedObject(), nullptr);
}

TEST_F(FormsTest, PersonBoundAnnexSavesUnderItsClassNameAndLoadsWithItsOwnOffset) {
    auto* annex = set->DodajZalacznik(kdMal);
    annex->Kwota->SetValue(zl(12));
    annex->Opis->SetValue(u"opis");
    Drain(*set);
    const std::string xml = SaveBranchToXmlText(*annex);
    EXPECT_NE(xml.find("<TZalacznikOsoby kogodata=\"kdMal\""), std::string::npos);

    // Three forms ahead of the annex, against two in the first set, give the copy a different ID.
    // Loading therefore has to shift the saved field IDs and cannot match them literally.
    auto other = NewRoot<TZestawTestowy>(true, u"Inny");
    other->DodajFormularz(kdPod);
    other->DodajFormularz(kdPod);
    other->DodajFormularz(kdPod);
    auto* copy = other->DodajZalacznik(kdMal);
    ASSERT_NE(copy->ID(), annex->ID());
    LoadBranchFromXmlText(*copy, xml);
    Drain(*other);
    EXPECT_EQ(copy->Kwota->Value(), zl(12));
    EXPECT_EQ(copy->Opis->Value(), u"opis");
    EXPECT_EQ(KogoDaneToStr(kdMal), u"kdMal");
    // The lookup is case-sensitive: a lower-case spelling gives kdUndef.
    EXPECT_EQ(StrToKogoDane(u"kdpod"), kdUndef);
}

TEST_F(FormsTest, PersonBoundFormBuiltFromASavedElement) {
    pod->Sekcja->Kwota->SetValue(zl(44));
    Drain(*set);
    pugi::xml_document doc;
    pod->SaveToNode(doc, nullptr, true);
    auto other = NewRoot<TZestawTestowy>(true, u"Inny");
    // Takes the first place in the new set, so the rebuilt form does not start where the saved one
    // did.
    other->DodajZalacznik(kdPod);
    pugi::xml_node el = doc.document_element();
    auto* rebuilt = other->CreateItem<TFormularzOsoby>(&el, true, u"PIT-T", kdPod);
    Drain(*other);
    EXPECT_EQ(rebuilt->Sekcja->Kwota->Value(), zl(44));
}

TEST_F(FormsTest, SavedElementStaysReachableWhileAnnexesAreRebuilt) {
    pod->Sekcja->Kwota->SetValue(zl(7));
    Drain(*set);
    pugi::xml_document doc;
    pod->SaveToNode(doc, nullptr, true);
    auto other = NewRoot<TZestawTestowy>(true, u"Inny");
    pugi::xml_node el = doc.document_element();
    auto* rebuilt = other->CreateItem<TFormularzZZalacznikami>(&el, true, u"PIT-T", kdPod);
    // The element must be available while the form is being created, before any Drain, because the
    // annex lists are rebuilt from it at that point.
    EXPECT_TRUE(rebuilt->SawSavedElement);
    Drain(*other);
    EXPECT_EQ(rebuilt->Sekcja->Kwota->Value(), zl(7));
}

} // namespace
