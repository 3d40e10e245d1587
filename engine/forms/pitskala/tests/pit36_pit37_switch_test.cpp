#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ForeignSubFields.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// The switch between the PIT-36 and the PIT-37 keeps the nodes it found in the income sections
// for its later runs: every run has to leave the return as a walk over the same trees would,
// also once a tree has grown.

namespace vimo {
namespace {

using namespace pitskala_test;

void Collect(TFormNode* ANode, std::vector<bool>& AStates) {
    AStates.push_back(ANode->Enabled());
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        Collect(ANode->GetChilds(i), AStates);
}

std::vector<bool> EnabledStates(TFormNode* AForm) {
    std::vector<bool> states;
    Collect(AForm, states);
    return states;
}

TFormNode* FirstForeignSubField(TFormNode* ANode) {
    if (NodeCast<TZagrPITZG>(ANode))
        return ANode;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        if (TFormNode* found = FirstForeignSubField(ANode->GetChilds(i)))
            return found;
    return nullptr;
}

void Choose(TestSet& ASet, TPITSkala* AForm, bool APit37) {
    AForm->PITSkala_CzymJestem->JestemPIT37->SetValue(APit37);
    Calculate(ASet.get());
}

void ExpectForeignSubFieldsFollow(TFormNode* ANode, bool APit36, int AStep) {
    if (NodeCast<TZagrPITZG>(ANode) && !NodeCast<TPIT36PIT37_ppKosztySPZagrBilety>(ANode)) {
        EXPECT_EQ(ANode->Enabled(), APit36) << "step " << AStep;
    }
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        ExpectForeignSubFieldsFollow(ANode->GetChilds(i), APit36, AStep);
}

TEST(PIT36PIT37Switch, KeptNodesSwitchAsAWalkOverTheTreesWould) {
    // Two returns go through the same choices. Nothing is made between the calculations of the
    // first, so its switch runs from the nodes it kept; before each calculation of the second
    // a set is made and freed, which makes its switch walk the trees again.
    const bool choices[] = {true, false, true, true, false, false, true};
    for (Rodzaj kind : {Rodzaj::Podatnika, Rodzaj::Razem}) {
        auto kept = NewSet(kind);
        TPITSkala* form = kept.AddPITSkala(kdPod);
        Calculate(kept.get());
        std::vector<std::vector<bool>> keptStates;
        int step = 0;
        for (bool pit37 : choices) {
            Choose(kept, form, pit37);
            keptStates.push_back(EnabledStates(form));
            for (TFormNode* section : std::initializer_list<TFormNode*>{
                     form->DochodyStosunekPracy, form->DochodyDzialOsob, form->DochodyPrawa,
                     form->DochodyInneZrodla})
                ExpectForeignSubFieldsFollow(section, !pit37, step);
            EXPECT_EQ(form->DochodyDG->Enabled(), !pit37) << "step " << step;
            EXPECT_EQ(form->ObliczeniePodatku->PIT36_DochodDoOpodatkowania->Enabled(), !pit37)
                << "step " << step;
            ++step;
        }

        auto walked = NewSet(kind);
        TPITSkala* other = walked.AddPITSkala(kdPod);
        Calculate(walked.get());
        step = 0;
        for (bool pit37 : choices) {
            (void)NewSet(kind);
            Choose(walked, other, pit37);
            EXPECT_EQ(keptStates[static_cast<size_t>(step)], EnabledStates(other))
                << "settlement " << static_cast<int>(kind) << ", step " << step;
            ++step;
        }
    }
}

TEST(PIT36PIT37Switch, ANodeAddedToAnIncomeSectionIsSwitchedToo) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Choose(set, form, true);
    TFormNode* existing = FirstForeignSubField(form->DochodyStosunekPracy);
    ASSERT_NE(existing, nullptr);
    ASSERT_FALSE(existing->Enabled());

    TFormNode* added = NewNode<TPIT36_ppPrzychSPZagr>(existing->Parent(), true,
                                                      std::u16string(u"Przychód za granicą"));
    ASSERT_TRUE(added->Enabled());
    Choose(set, form, false);
    Choose(set, form, true);
    EXPECT_FALSE(added->Enabled());
    EXPECT_FALSE(existing->Enabled());
    Choose(set, form, false);
    EXPECT_TRUE(added->Enabled());
    EXPECT_TRUE(existing->Enabled());
}

// The nodes of the classes asked for under ANode, the children before their node.
template <class T> void CollectOf(TFormNode* ANode, std::vector<TFormNode*>& AFound) {
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        CollectOf<T>(ANode->GetChilds(i), AFound);
    if (NodeCast<T>(ANode))
        AFound.push_back(ANode);
}

// Beside the foreign sub-fields, the switch takes the other sources' positions E3 and E4 of every
// column to the PIT-36 side; the foreign costs of tickets stay as they are on both returns.
TEST(PIT36PIT37Switch, OtherSourcesPositionsFollowAndTicketsStay) {
    const bool choices[] = {true, false, true, false};
    for (Rodzaj kind : {Rodzaj::Podatnika, Rodzaj::Razem}) {
        auto set = NewSet(kind);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        std::vector<TFormNode*> others;
        std::vector<TFormNode*> tickets;
        for (TFormNode* section :
             std::initializer_list<TFormNode*>{form->DochodyStosunekPracy, form->DochodyDzialOsob,
                                               form->DochodyPrawa, form->DochodyInneZrodla}) {
            CollectOf<TPIT36_ppE3PrzychInneZrodla>(section, others);
            CollectOf<TPIT36_ppE4PrzychInneZrodla>(section, others);
            CollectOf<TPIT36PIT37_ppKosztySPZagrBilety>(section, tickets);
        }
        ASSERT_GE(others.size(), 2u);
        ASSERT_FALSE(tickets.empty());
        std::vector<bool> ticketsBefore;
        for (TFormNode* t : tickets)
            ticketsBefore.push_back(t->Enabled());
        int step = 0;
        for (bool pit37 : choices) {
            Choose(set, form, pit37);
            for (size_t i = 0; i < others.size(); ++i)
                EXPECT_EQ(others[i]->Enabled(), !pit37) << "position " << i << ", step " << step;
            for (size_t i = 0; i < tickets.size(); ++i)
                EXPECT_EQ(tickets[i]->Enabled(), ticketsBefore[i]) << "step " << step;
            ++step;
        }
    }
}

} // namespace
} // namespace vimo
