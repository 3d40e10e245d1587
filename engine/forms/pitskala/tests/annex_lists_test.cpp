/*
 * Works the annex lists of returns held in a set. An Add call returns the new annex or null and
 * leaves a code and a message on the list; RemoveItem returns whether the annex went and also
 * leaves a message. These answers follow the choices made so far without a Calculate, whereas the
 * Enabled state of the lists is read after one. Some rules reach beyond one list: PIT/Z depends on
 * PIT/B, PIT-2K on PIT/D, and PIT/D is limited across the returns of the set. The last test covers
 * a return that belongs to no set.
 */
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace vimo {
namespace {

using namespace pitskala_test;

TEST(AnnexLists, PitbFollowsTheReturnAndTheSettlement) {
    struct Case {
        const char* name;
        Rodzaj rodzaj;
        bool pit37;
        TKogoDane column;
        int32_t code;
        std::u16string message;
    };
    // The two refused spouse rows differ in code: a separate settlement is a refusal by rule, 2,
    // while no settlement chosen yet is 1.
    const Case cases[] = {
        {"PIT-37", Rodzaj::Podatnika, true, kdPod, 2,
         u"Do formularza PIT37 nie można załączać formularza PIT/B"},
        {"spouse, separate", Rodzaj::Osobno, false, kdMal, 2,
         u"Tworzenie załączników małżonka dozwolone tylko przy rozliczeniu wspólnym małżonków."},
        {"spouse, no kind", Rodzaj::None, false, kdMal, 1, u"Nie określono rodzaju rozliczenia."},
        {"spouse, joint PIT-36", Rodzaj::Razem, false, kdMal, 0, u""},
        {"taxpayer, PIT-36", Rodzaj::Podatnika, false, kdPod, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(c.rodzaj);
        TPITSkala* form = set.AddPITSkala(kdPod);
        if (c.pit37)
            SetPIT37(form);
        // No Calculate has run since the kind was chosen, so AddPITB has to read the choice from
        // the form itself.
        TPIT36_VimoB* list = form->VimoB->GetVimoB(c.column);
        TPITB* added = list->AddPITB();
        EXPECT_EQ(added != nullptr, c.code == 0);
        EXPECT_EQ(list->LastError(), c.code);
        EXPECT_EQ(list->LastErrorMessage(), c.message);
        // A refused add must leave the list empty, not just return null.
        EXPECT_EQ(list->Count(), c.code == 0 ? 1 : 0);
    }
}

TEST(AnnexLists, PitzOnlyAfterPitbAndOnlyOne) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPIT36_VimoZ* z = form->VimoZ->GetVimoZ(kdPod);
    EXPECT_EQ(z->AddPITZ(), nullptr);
    EXPECT_EQ(z->LastError(), 2);
    EXPECT_EQ(z->LastErrorMessage(),
              u"Przed dodaniem załącznika PIT/Z należy dodać załącznik PIT/B.");

    ASSERT_NE(form->VimoB->GetVimoB(kdPod)->AddPITB(), nullptr);
    EXPECT_NE(z->AddPITZ(), nullptr);
    // A successful add wipes the code and the message left by the refusal before it, so both
    // describe the latest call.
    EXPECT_EQ(z->LastError(), 0);
    EXPECT_EQ(z->LastErrorMessage(), u"");

    EXPECT_EQ(z->AddPITZ(), nullptr);
    EXPECT_EQ(z->LastError(), 2);
    EXPECT_EQ(z->LastErrorMessage(), u"Możliwe jest dodanie tylko jednego załącznika PIT/Z.");
    // The refused second add leaves the first PIT/Z in place.
    EXPECT_EQ(z->Count(), 1);

    // the only PIT/B cannot go while a PIT/Z needs it
    TPIT36_VimoB* b = form->VimoB->GetVimoB(kdPod);
    EXPECT_FALSE(b->RemoveItem(0));
    EXPECT_EQ(b->LastErrorMessage(), u"Załącznik PIT/Z nie może istnieć bez załącznika PIT/B.");
    // With a second PIT/B the same removal succeeds: the count goes from 2 to 1 and the PIT/Z
    // still has the PIT/B it needs.
    ASSERT_NE(b->AddPITB(), nullptr);
    EXPECT_TRUE(b->RemoveItem(0));
    EXPECT_EQ(b->Count(), 1);
}

TEST(AnnexLists, OnePitdPerSet) {
    // A separate settlement gives each spouse a return of their own, which lets the test look at a
    // rule spanning two returns.
    auto set = NewSet(Rodzaj::Osobno);
    TPITSkala* own = set.AddPITSkala(kdPod);
    TPITSkala* spouse = set.AddPITSkala(kdMal);
    ASSERT_NE(own->VimoD->AddPITD(), nullptr);
    // The spouse's own list is empty, so this refusal can only come from the PIT/D in the other
    // return.
    EXPECT_EQ(spouse->VimoD->AddPITD(), nullptr);
    EXPECT_EQ(spouse->VimoD->LastError(), 2);
    EXPECT_EQ(spouse->VimoD->LastErrorMessage(),
              u"Do rozliczenia można dołączyć tylko jednen załącznik PIT/D");

    // The PIT/D exists in the set but not in this return, hence the message about the same return
    // and not the one asking for a PIT/D first.
    EXPECT_EQ(spouse->Vimo2K->AddPIT2K(), nullptr);
    EXPECT_EQ(spouse->Vimo2K->LastErrorMessage(),
              u"Załącznik PIT-2K należy dodać do tego samego zeznania do którego załączono PIT/D.");
    ASSERT_NE(own->Vimo2K->AddPIT2K(), nullptr);
    // The PIT-2K just added holds the PIT/D in place; removing them has to start with the PIT-2K.
    EXPECT_FALSE(own->VimoD->RemoveItem(0));
    EXPECT_EQ(own->VimoD->LastErrorMessage(),
              u"Załącznik PIT-2K nie może istnieć bez załącznika PIT/D.");
}

TEST(AnnexLists, PitmAndPitzgOnPit36Only) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    EXPECT_NE(form->VimoM->GetVimoM(kdMal)->AddPITM(), nullptr);
    // The annex carries the person of the list it was added through, here the spouse, although the
    // return itself was made for kdPod.
    EXPECT_EQ(form->VimoM->GetVimoM(kdMal)->Item(0)->KogoDane(), kdMal);
    EXPECT_EQ(form->VimoM->GetVimoM(kdMal)->AddPITM(), nullptr);
    EXPECT_EQ(form->VimoM->GetVimoM(kdMal)->LastErrorMessage(),
              u"Dla każdego z podatników można dołączyć maksymalnie 1 załącznik PIT/M.");
    // The kind changes while the spouse's PIT/M is attached. The adds below are refused at once,
    // with no Calculate.
    SetPIT37(form);
    EXPECT_EQ(form->VimoZG->GetVimoZG(kdPod)->AddPITZG(), nullptr);
    EXPECT_EQ(form->VimoZG->GetVimoZG(kdPod)->LastErrorMessage(),
              u"Do formularza PIT37 nie można załączać formularza PIT/ZG");
    // The taxpayer has no PIT/M yet, so the limit of one per person cannot be the cause; the kind
    // of form is.
    EXPECT_EQ(form->VimoM->GetVimoM(kdPod)->AddPITM(), nullptr);
    EXPECT_EQ(form->VimoM->GetVimoM(kdPod)->LastErrorMessage(),
              u"Do formularza PIT37 nie można załączać formularza PIT/M.");
}

TEST(AnnexLists, ListsFollowTheReturnAndTheSettlement) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    EXPECT_TRUE(form->VimoB->GetVimoB(kdPod)->Enabled());
    EXPECT_TRUE(form->VimoB->GetVimoB(kdMal)->Enabled());
    // Leaving the joint settlement turns off the spouse's lists alone; the taxpayer's PIT/B list
    // stays on.
    set->RodzajRozliczenia->RozliczenieMalzonkowOsobno->SetValue(true);
    Calculate(set.get());
    EXPECT_TRUE(form->VimoB->GetVimoB(kdPod)->Enabled());
    EXPECT_FALSE(form->VimoB->GetVimoB(kdMal)->Enabled());
    EXPECT_FALSE(form->VimoZG->GetVimoZG(kdMal)->Enabled());
    // A PIT-37 turns off the taxpayer's list as well, which the settlement did not touch.
    SetPIT37(form);
    Calculate(set.get());
    EXPECT_FALSE(form->VimoB->GetVimoB(kdPod)->Enabled());
}

// The five annex lists of each column, in the order the return holds them.
std::vector<TFormNode*> ColumnLists(TPITSkala* AForm, TKogoDane AColumn) {
    // The vector holds plain pointers to lists that belong to AForm, so it must not be used after
    // the return is gone.
    return {AForm->VimoB->GetVimoB(AColumn), AForm->VimoM->GetVimoM(AColumn),
            AForm->VimoZ->GetVimoZ(AColumn), AForm->VimoZG->GetVimoZG(AColumn),
            AForm->SPRMTy->GetSPRMTy(AColumn)};
}

// A PIT-36 made a PIT-37 and back, either by choosing PIT-36 again or by taking the PIT-37
// choice off (a return with no kind chosen is a PIT-36 everywhere else on it): the lists of
// both columns are as they were before.
TEST(AnnexLists, ListsComeBackWhenThePit37IsUndone) {
    // The last member is the state expected of the spouse's lists once the PIT-37 is undone: on in
    // the Razem rows, off in the others. The taxpayer's lists are expected on in every row.
    const struct {
        Rodzaj settlement;
        bool untick; // the PIT-37 choice taken off instead of choosing PIT-36
        bool spouseColumn;
    } cases[] = {
        {Rodzaj::Podatnika, false, false}, {Rodzaj::Podatnika, true, false},
        {Rodzaj::Razem, false, true},      {Rodzaj::Razem, true, true},
        {Rodzaj::Osobno, true, false},     {Rodzaj::None, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "settlement " << static_cast<int>(c.settlement)
                                        << (c.untick ? ", PIT-37 taken off" : ", PIT-36 chosen"));
        auto set = NewSet(c.settlement);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        // Asserted first, since lists that were off from the start could not show that they came
        // back.
        for (TFormNode* list : ColumnLists(form, kdPod))
            ASSERT_TRUE(list->Enabled()) << Utf8(list->GetCaption());

        // The PIT-37 must turn off both columns under every settlement, otherwise the check after
        // the undo would prove nothing.
        SetPIT37(form);
        Calculate(set.get());
        for (TKogoDane column : {kdPod, kdMal})
            for (TFormNode* list : ColumnLists(form, column))
                EXPECT_FALSE(list->Enabled()) << Utf8(list->GetCaption());

        // Taking the choice off leaves the return with no kind, while the other branch picks
        // PIT-36 over it; after the Calculate both must give the same lists.
        if (c.untick)
            form->PITSkala_CzymJestem->JestemPIT37->SetValue(false);
        else
            form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        Calculate(set.get());
        for (TFormNode* list : ColumnLists(form, kdPod))
            EXPECT_TRUE(list->Enabled()) << Utf8(list->GetCaption());
        for (TFormNode* list : ColumnLists(form, kdMal))
            EXPECT_EQ(list->Enabled(), c.spouseColumn) << Utf8(list->GetCaption());
        // The rest of the return is a PIT-36 again too.
        EXPECT_TRUE(form->PIT36_IloscPITB->Enabled());
    }
}

TEST(AnnexLists, AListOutsideASetAddsNothing) {
    // The return is made as a root of its own from a null XML node and never added to a set.
    auto form = NewRoot<TPITSkala>(static_cast<const pugi::xml_node*>(nullptr), true,
                                   std::u16string(), kdPod);
    TPIT36_VimoB* list = form->VimoB->GetVimoB(kdPod);
    EXPECT_EQ(list->AddPITB(), nullptr);
    // Null comes back here with code 0 and no message, so a caller has to test the returned
    // pointer; the code alone does not tell that nothing was added.
    EXPECT_EQ(list->LastError(), 0);
    EXPECT_EQ(list->LastErrorMessage(), u"");
}

} // namespace
} // namespace vimo
