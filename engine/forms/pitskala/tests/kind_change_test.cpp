#include "engine/forms/pitskala/AdvancesBySource.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PastYearLosses.h"
#include "engine/forms/pitskala/PersonTotals.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/pitskala/tests/KindAndWay.h"
#include "engine/forms/pitskala/tests/NodeSnapshot.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// A return whose kind (PIT-36, PIT-37 or none) or way of taxation changes after it was
// calculated, towards a PIT-36, a joint return or no kind, ends as a return made with the last
// choices from the start: every node enabled as there, every field holding the same value, every
// node with the same messages. The rules read the kind and the way of taxation through the items
// of the choices; a change that the item read does not pass on would leave a rule with its old
// answer. A return whose kind is taken away shows no amount of the kind it was. (A change
// towards a PIT-37 or towards taxation alone is not compared so: the rules of the PIT-36
// positions and of the spouse's columns stop there, and those parts are disabled.)

namespace vimo {
namespace {

using namespace pitskala_test;
using pitskala_nodes::StratyOsoby;

// The texts keep the node numbers they name: the returns compared are made alike.
const SnapshotOptions kWhole{.nodeNumbers = true};

struct Choices {
    Kind kind;
    Way way;
};

void Choose(TestSet& ASet, TPITSkala* AForm, const Choices& AChoices) {
    ChooseKind(AForm, AChoices.kind);
    ChooseWay(ASet, AChoices.way);
}

// Amounts in both columns that the kind and the way of taxation decide on: employment revenue
// and advance, a foreign revenue carried from a PIT/ZG (counted on a PIT-36 only) and a loss of
// past years (a PIT-36 position).
void Fill(TPITSkala* AForm) {
    for (TKogoDane person : {kdPod, kdMal}) {
        auto* sp = AForm->DochodyStosunekPracy->GetDochody(person);
        Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, person == kdPod ? 61000 : 23000);
        Type(sp->PIT36PIT37_ZalSP, person == kdPod ? 4800 : 1300);
        // The spouse's annex is admitted to a joint return only.
        if (TPITZG* zg = AForm->VimoZG->GetVimoZG(person)->AddPITZG())
            Type(zg->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc->PrzychSP,
                 person == kdPod ? 7300 : 2100, 40);
        if (auto* losses = StratyOsoby(AForm, person))
            Type(losses->PIT36_StratyZLatUbieglych->PIT36_ppStratyZLatUbieglychSP,
                 person == kdPod ? 900 : 300);
    }
}

// A new return filled before any choice is made (its annexes are admitted to a return of no
// kind), then given the choices.
TPITSkala* NewFilled(TestSet& ASet, const Choices& AChoices) {
    TPITSkala* form = ASet.AddPITSkala(kdPod);
    Calculate(ASet.get());
    Fill(form);
    Choose(ASet, form, AChoices);
    Calculate(ASet.get());
    return form;
}

std::vector<NodeState> MadeAtOnce(const Choices& AChoices) {
    auto set = NewSet(Rodzaj::Podatnika);
    NewFilled(set, AChoices);
    return Snapshot(set.get(), kWhole);
}

TEST(KindChange, AReturnChangedAfterItsCalculationIsAsOneMadeWithTheLastChoices) {
    const struct {
        const char* name;
        std::vector<Choices> steps;
    } cases[] = {
        {"PIT-37 -> PIT-36", {{Kind::PIT37, Way::Alone}, {Kind::PIT36, Way::Alone}}},
        {"PIT-37 -> PIT-36, jointly", {{Kind::PIT37, Way::Jointly}, {Kind::PIT36, Way::Jointly}}},
        {"PIT-36 -> PIT-37 -> PIT-36",
         {{Kind::PIT36, Way::Alone}, {Kind::PIT37, Way::Alone}, {Kind::PIT36, Way::Alone}}},
        {"PIT-37 -> no kind -> PIT-36, jointly",
         {{Kind::PIT37, Way::Jointly}, {Kind::None, Way::Jointly}, {Kind::PIT36, Way::Jointly}}},
        {"no kind -> PIT-36", {{Kind::None, Way::Alone}, {Kind::PIT36, Way::Alone}}},
        {"PIT-36 -> no kind", {{Kind::PIT36, Way::Alone}, {Kind::None, Way::Alone}}},
        {"PIT-37 -> no kind", {{Kind::PIT37, Way::Alone}, {Kind::None, Way::Alone}}},
        {"no kind -> PIT-37", {{Kind::None, Way::Alone}, {Kind::PIT37, Way::Alone}}},
        {"PIT-37 alone -> jointly", {{Kind::PIT37, Way::Alone}, {Kind::PIT37, Way::Jointly}}},
        {"PIT-36 alone -> jointly", {{Kind::PIT36, Way::Alone}, {Kind::PIT36, Way::Jointly}}},
        {"PIT-37 alone -> PIT-36 jointly",
         {{Kind::PIT37, Way::Alone}, {Kind::PIT36, Way::Jointly}}},
        {"PIT-36 jointly -> PIT-37 alone -> PIT-36 jointly",
         {{Kind::PIT36, Way::Jointly}, {Kind::PIT37, Way::Alone}, {Kind::PIT36, Way::Jointly}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = NewFilled(set, c.steps.front());
        for (size_t i = 1; i < c.steps.size(); ++i) {
            Choose(set, form, c.steps[i]);
            Calculate(set.get());
        }
        EXPECT_EQ(Differences(MadeAtOnce(c.steps.back()), Snapshot(set.get(), kWhole)), "");
    }
}

// A return made as a PIT-37 leaves its PIT-36-only parts for later; switched to a PIT-36 after
// its calculation, the parts made then are read by the rules as those of a return made as a
// PIT-36.
TEST(KindChange, AReturnMadeAsPIT37AndSwitchedIsAsOneMadeAsPIT36) {
    for (Way way : {Way::Alone, Way::Jointly}) {
        SCOPED_TRACE(way == Way::Alone ? "alone" : "jointly");
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = nullptr;
        {
            TPITSkalaJakoPIT37 asked;
            form = set.AddPITSkala(kdPod);
            Choose(set, form, {Kind::PIT37, way});
        }
        Calculate(set.get());
        for (TKogoDane person : {kdPod, kdMal}) {
            auto* sp = form->DochodyStosunekPracy->GetDochody(person);
            Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj,
                 person == kdPod ? 61000 : 23000);
            Type(sp->PIT36PIT37_ZalSP, person == kdPod ? 4800 : 1300);
        }
        Calculate(set.get());
        ASSERT_TRUE(form->MaOdlozoneCzesci());
        Choose(set, form, {Kind::PIT36, way});
        Calculate(set.get());
        // What only a PIT-36 takes, typed once it is one (the same amounts again change
        // nothing).
        Fill(form);
        Calculate(set.get());

        auto made = NewSet(Rodzaj::Podatnika);
        TPITSkala* other = made.AddPITSkala(kdPod);
        Choose(made, other, {Kind::PIT36, way});
        Calculate(made.get());
        Fill(other);
        Calculate(made.get());
        EXPECT_EQ(Differences(Snapshot(made.get(), kWhole), Snapshot(set.get(), kWhole)), "");
    }
}

// The advance rows speak of the kind the return is: from the switch on, before any
// calculation, and after it; a return of no kind has the parts of a PIT-36 and their wording.
TEST(KindChange, TheAdvanceRowsFollowTheKindFromTheSwitchOn) {
    const std::u16string k36 = u"Należna zaliczka, w tym zaliczka pobrana przez płatnika";
    const std::u16string k37 = u"Zaliczka pobrana przez płatnika";
    const struct {
        const char* name;
        std::vector<Kind> steps;
        const std::u16string* words;
    } cases[] = {
        {"new PIT-37", {Kind::PIT37}, &k37},
        {"PIT-36 -> no kind", {Kind::PIT36, Kind::None}, &k36},
        {"PIT-37 -> no kind", {Kind::PIT37, Kind::None}, &k36},
        {"no kind -> PIT-37", {Kind::None, Kind::PIT37}, &k37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (i > 0)
                Calculate(set.get());
            ChooseKind(form, c.steps[i]);
        }
        for (bool calculated : {false, true}) {
            SCOPED_TRACE(calculated ? "calculated" : "before the calculation");
            if (calculated)
                Calculate(set.get());
            for (TKogoDane person : {kdPod, kdMal}) {
                EXPECT_EQ(
                    form->DochodyStosunekPracy->GetDochody(person)->PIT36PIT37_ZalSP->Caption(),
                    *c.words);
                EXPECT_EQ(form->DochodyPrawa->GetDochody(person)->PIT36PIT37_ZalPrawa->Caption(),
                          *c.words);
                EXPECT_EQ(
                    form->RazemDochodyMalzonkow->GetDochody(person)->PIT36PIT37_RazemZal->Caption(),
                    u"RAZEM\r\n" + *c.words);
            }
            EXPECT_EQ(form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek
                          ->Caption(),
                      c.words == &k37 ? u"Suma zaliczek pobranych przez płatników"
                                      : u"Suma należnych zaliczek za rok podatkowy, w tym "
                                        u"zaliczek pobranych przez płatników");
        }
    }
}

} // namespace
} // namespace vimo
