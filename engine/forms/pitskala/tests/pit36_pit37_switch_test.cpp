#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ForeignSubFields.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxDue.h"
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

// The enabled state of every node as it stands, read without bringing any node up to date.
void CollectAsTheyStand(const TFormNode* ANode, std::vector<bool>& AStates) {
    AStates.push_back(ANode->States().Contains(s_Enabled));
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        CollectAsTheyStand(ANode->GetChilds(i), AStates);
}

std::vector<bool> StatesAsTheyStand(const TFormNode* AForm) {
    std::vector<bool> states;
    CollectAsTheyStand(AForm, states);
    return states;
}

TEST(PIT36PIT37Switch, AChoiceOutsideACalculationSwitchesAsTheCalculationDoes) {
    // A return being built and a choice made outside a calculation switch the parts without
    // calculating them; the switch's run in the next calculation brings each part up to date
    // before it switches it. Both must leave the same nodes enabled, and the states the choice
    // left are those the host sees until it calculates.
    for (Rodzaj kind : {Rodzaj::None, Rodzaj::Podatnika, Rodzaj::Razem}) {
        auto set = NewSet(kind);
        TPITSkala* form = set.AddPITSkala(kdPod);
        ASSERT_TRUE(form->JestemPIT36());
        const std::vector<bool> built = StatesAsTheyStand(form);
        EXPECT_TRUE(form->DochodyDG->States().Contains(s_Enabled));
        EXPECT_FALSE(
            form->ObliczenieZobowiazaniaPodatkowego->PIT37_KwotaDoZaplaty->States().Contains(
                s_Enabled));
        Calculate(set.get());
        EXPECT_EQ(built, StatesAsTheyStand(form))
            << "new return, settlement " << static_cast<int>(kind);
        int step = 0;
        for (bool pit37 : {true, false, true}) {
            form->PITSkala_CzymJestem->JestemPIT37->SetValue(pit37);
            const std::vector<bool> chosen = StatesAsTheyStand(form);
            EXPECT_EQ(form->DochodyDG->States().Contains(s_Enabled), !pit37) << "step " << step;
            EXPECT_EQ(
                form->ObliczeniePodatku->PIT36_DochodDoOpodatkowania->States().Contains(s_Enabled),
                !pit37)
                << "step " << step;
            Calculate(set.get());
            EXPECT_EQ(chosen, StatesAsTheyStand(form))
                << "settlement " << static_cast<int>(kind) << ", step " << step;
            ++step;
        }
    }
}

} // namespace
} // namespace vimo
