#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/tests/KindAndWay.h"
#include "engine/forms/pitskala/tests/NodeSnapshot.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The annex lists of a return (PIT/B, PIT/Z, PIT/M, PIT/ZG, SPR/MT) are on for a PIT-36 (the
// spouse's only in a joint return) and off for a PIT-37; the rules of the foreign income read
// the PIT/ZG lists. However the kind of return, the way of taxation, the annexes and their
// amounts come and go between calculations, the set ends as one given the last input at once:
// every node enabled as there, every field with the same value, every node with the same
// messages. (The last kind is a PIT-36 wherever annexes are on: the rules of the PIT-36
// positions stop on a PIT-37 or a return of no kind and keep what they computed before.)

namespace vimo {
namespace {

using namespace pitskala_test;

struct Event {
    enum What { SetKind, SetWay, AddZG, TypeZG, RemoveZG, AddPITM, RemovePITM, Calc } what;
    Kind kind = Kind::None;
    Way way = Way::Alone;
    TKogoDane person = kdPod;
    int64_t amount = 0;
};

Event KindOf(Kind AKind) {
    return {Event::SetKind, AKind};
}
Event WayOf(Way AWay) {
    return {Event::SetWay, Kind::None, AWay};
}
Event AddZG(TKogoDane APerson, int64_t AAmount) {
    return {Event::AddZG, Kind::None, Way::Alone, APerson, AAmount};
}
Event TypeZG(TKogoDane APerson, int64_t AAmount) {
    return {Event::TypeZG, Kind::None, Way::Alone, APerson, AAmount};
}
Event RemoveZG(TKogoDane APerson) {
    return {Event::RemoveZG, Kind::None, Way::Alone, APerson};
}
Event AddPITM() {
    return {Event::AddPITM};
}
Event RemovePITM() {
    return {Event::RemovePITM};
}
const Event kCalc{Event::Calc};

// The last input: the kind, the way of taxation and, for each person, the foreign revenue of
// the one PIT/ZG (0: none); whether the taxpayer has a PIT/M.
struct Input {
    Kind kind;
    Way way;
    std::array<int64_t, 2> zg{};
    bool pitm = false;
};

size_t Index(TKogoDane APerson) {
    return APerson == kdPod ? 0 : 1;
}

void TypeForeignRevenue(TPITZG* AAnnex, int64_t AAmount) {
    auto* field =
        AAnnex->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc->PrzychSP;
    if (AAmount == 0)
        field->SetEmpty(true);
    else
        Type(field, AAmount);
}

// Domestic employment income of both persons: what the foreign income is added to.
void FillDomestic(TPITSkala* AForm) {
    for (TKogoDane person : {kdPod, kdMal}) {
        auto* sp = AForm->DochodyStosunekPracy->GetDochody(person);
        Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, person == kdPod ? 61000 : 23000);
        Type(sp->PIT36PIT37_ZalSP, person == kdPod ? 4800 : 1300);
    }
}

void Apply(TestSet& ASet, TPITSkala* AForm, const Event& AEvent) {
    switch (AEvent.what) {
    case Event::SetKind:
        ChooseKind(AForm, AEvent.kind);
        break;
    case Event::SetWay:
        ChooseWay(ASet, AEvent.way);
        break;
    case Event::AddZG: {
        TPITZG* zg = AForm->VimoZG->GetVimoZG(AEvent.person)->AddPITZG();
        ASSERT_NE(zg, nullptr);
        TypeForeignRevenue(zg, AEvent.amount);
        break;
    }
    case Event::TypeZG: {
        TPIT36_VimoZG* list = AForm->VimoZG->GetVimoZG(AEvent.person);
        ASSERT_EQ(list->Count(), 1);
        TypeForeignRevenue(list->Item(0), AEvent.amount);
        break;
    }
    case Event::RemoveZG:
        ASSERT_TRUE(AForm->VimoZG->GetVimoZG(AEvent.person)->RemoveItem(0));
        break;
    case Event::AddPITM:
        ASSERT_NE(AForm->VimoM->GetVimoM(kdPod)->AddPITM(), nullptr);
        break;
    case Event::RemovePITM:
        ASSERT_TRUE(AForm->VimoM->GetVimoM(kdPod)->RemoveItem(0));
        break;
    case Event::Calc:
        Calculate(ASet.get());
        break;
    }
}

// A set given AInput at once: a new return calculated, then every input (the annexes while
// the return has no kind, which admits them) and one calculation.
std::vector<NodeState> MadeAtOnce(const Input& AInput) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    ChooseWay(set, AInput.way);
    FillDomestic(form);
    for (TKogoDane person : {kdPod, kdMal}) {
        if (const int64_t amount = AInput.zg[Index(person)]) {
            TPITZG* zg = form->VimoZG->GetVimoZG(person)->AddPITZG();
            EXPECT_NE(zg, nullptr);
            if (zg)
                TypeForeignRevenue(zg, amount);
        }
    }
    if (AInput.pitm) {
        EXPECT_NE(form->VimoM->GetVimoM(kdPod)->AddPITM(), nullptr);
    }
    ChooseKind(form, AInput.kind);
    Calculate(set.get());
    return Snapshot(set.get());
}

struct Case {
    const char* name;
    std::vector<Event> events;
    Input last;
};

void RunCase(const Case& ACase) {
    SCOPED_TRACE(ACase.name);
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    FillDomestic(form);
    for (const Event& e : ACase.events) {
        Apply(set, form, e);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    Calculate(set.get());
    EXPECT_EQ(Differences(MadeAtOnce(ACase.last), Snapshot(set.get())), "");
}

TEST(AnnexListOrder, TheKindChangedAroundAnnexesEndsAsTheLastInputAtOnce) {
    const Case cases[] = {
        {"PIT-36 with a PIT/ZG -> PIT-37 -> PIT-36",
         {KindOf(Kind::PIT36), AddZG(kdPod, 7300), kCalc, KindOf(Kind::PIT37), kCalc,
          KindOf(Kind::PIT36)},
         {Kind::PIT36, Way::Alone, {7300, 0}}},
        {"the same, both switches before one calculation",
         {KindOf(Kind::PIT36), AddZG(kdPod, 7300), kCalc, KindOf(Kind::PIT37), KindOf(Kind::PIT36)},
         {Kind::PIT36, Way::Alone, {7300, 0}}},
        {"PIT-37 -> PIT-36, then a PIT/ZG",
         {KindOf(Kind::PIT37), kCalc, KindOf(Kind::PIT36), kCalc, AddZG(kdPod, 7300)},
         {Kind::PIT36, Way::Alone, {7300, 0}}},
        {"PIT-37 jointly -> PIT-36 with both persons' PIT/ZG before a calculation",
         {WayOf(Way::Jointly), KindOf(Kind::PIT37), kCalc, KindOf(Kind::PIT36), AddZG(kdMal, 2100),
          AddZG(kdPod, 7300)},
         {Kind::PIT36, Way::Jointly, {7300, 2100}}},
        {"PIT-36 jointly with both PIT/ZG -> PIT-37 -> no kind -> PIT-36",
         {WayOf(Way::Jointly), KindOf(Kind::PIT36), AddZG(kdPod, 7300), AddZG(kdMal, 2100), kCalc,
          KindOf(Kind::PIT37), kCalc, KindOf(Kind::None), kCalc, KindOf(Kind::PIT36)},
         {Kind::PIT36, Way::Jointly, {7300, 2100}}},
        {"a PIT/ZG removed while a PIT-37, then a PIT-36 again",
         {KindOf(Kind::PIT36), AddZG(kdPod, 7300), kCalc, KindOf(Kind::PIT37), kCalc,
          RemoveZG(kdPod), kCalc, KindOf(Kind::PIT36)},
         {Kind::PIT36, Way::Alone, {0, 0}}},
        {"a PIT/M and a PIT/ZG through PIT-37 and back",
         {KindOf(Kind::PIT36), AddPITM(), kCalc, AddZG(kdPod, 500), KindOf(Kind::PIT37), kCalc,
          KindOf(Kind::PIT36), kCalc, TypeZG(kdPod, 7300)},
         {Kind::PIT36, Way::Alone, {7300, 0}, true}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

TEST(AnnexListOrder, TheWayOfTaxationChangedAroundAnnexesEndsAsTheLastInputAtOnce) {
    const Case cases[] = {
        {"jointly with both PIT/ZG -> alone -> jointly",
         {WayOf(Way::Jointly), KindOf(Kind::PIT36), AddZG(kdPod, 7300), AddZG(kdMal, 2100), kCalc,
          WayOf(Way::Alone), kCalc, WayOf(Way::Jointly)},
         {Kind::PIT36, Way::Jointly, {7300, 2100}}},
        {"the spouse's PIT/ZG typed after the way and the kind were chosen",
         {WayOf(Way::Jointly), kCalc, AddZG(kdMal, 0), kCalc, KindOf(Kind::PIT36), kCalc,
          TypeZG(kdMal, 2500)},
         {Kind::PIT36, Way::Jointly, {0, 2500}}},
        {"jointly as a PIT-37 -> a PIT-36 alone with the taxpayer's PIT/ZG",
         {WayOf(Way::Jointly), KindOf(Kind::PIT37), kCalc, WayOf(Way::Alone), KindOf(Kind::PIT36),
          kCalc, AddZG(kdPod, 7300)},
         {Kind::PIT36, Way::Alone, {7300, 0}}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

TEST(AnnexListOrder, AnnexesAddedTypedAndRemovedEndAsTheLastInputAtOnce) {
    const Case cases[] = {
        {"added empty, typed, removed, added again",
         {KindOf(Kind::PIT36), kCalc, AddZG(kdPod, 0), kCalc, TypeZG(kdPod, 7300), kCalc,
          RemoveZG(kdPod), kCalc, AddZG(kdPod, 2100)},
         {Kind::PIT36, Way::Alone, {2100, 0}}},
        {"typed, emptied and removed with no calculation between",
         {KindOf(Kind::PIT36), AddZG(kdPod, 7300), TypeZG(kdPod, 0), RemoveZG(kdPod)},
         {Kind::PIT36, Way::Alone, {0, 0}}},
        {"the spouse's annex removed, the taxpayer's kept",
         {WayOf(Way::Jointly), KindOf(Kind::PIT36), AddZG(kdMal, 2100), kCalc, AddZG(kdPod, 7300),
          kCalc, RemoveZG(kdMal)},
         {Kind::PIT36, Way::Jointly, {7300, 0}}},
        {"a PIT/M added and removed around a PIT/ZG",
         {KindOf(Kind::PIT36), AddPITM(), kCalc, AddZG(kdPod, 7300), kCalc, RemovePITM()},
         {Kind::PIT36, Way::Alone, {7300, 0}}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

// The lists stand as the kind and the way of taxation say once the set is calculated, whatever
// came before.
TEST(AnnexListOrder, ListsFollowTheKindAndTheWayOfTaxation) {
    const struct {
        Kind kind;
        Way way;
        bool own;
        bool spouse;
    } cases[] = {
        {Kind::PIT37, Way::Alone, false, false}, {Kind::PIT37, Way::Jointly, false, false},
        {Kind::PIT36, Way::Alone, true, false},  {Kind::PIT36, Way::Jointly, true, true},
        {Kind::None, Way::Alone, true, false},   {Kind::None, Way::Jointly, true, true},
    };
    const std::vector<std::pair<Kind, Way>> before = {
        {Kind::PIT36, Way::Jointly}, {Kind::PIT37, Way::Alone}, {Kind::None, Way::Jointly}};
    for (const auto& c : cases) {
        for (const auto& [kind, way] : before) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + "/" +
                         std::to_string(static_cast<int>(way)) + " -> " +
                         std::to_string(static_cast<int>(c.kind)) + "/" +
                         std::to_string(static_cast<int>(c.way)));
            auto set = NewSet(Rodzaj::Podatnika);
            TPITSkala* form = set.AddPITSkala(kdPod);
            ChooseWay(set, way);
            ChooseKind(form, kind);
            Calculate(set.get());
            ChooseWay(set, c.way);
            ChooseKind(form, c.kind);
            Calculate(set.get());
            const std::vector<TFormNode*> own = {
                form->VimoB->GetVimoB(kdPod), form->VimoZ->GetVimoZ(kdPod),
                form->VimoM->GetVimoM(kdPod), form->VimoZG->GetVimoZG(kdPod),
                form->SPRMTy->GetSPRMTy(kdPod)};
            const std::vector<TFormNode*> spouse = {
                form->VimoB->GetVimoB(kdMal), form->VimoZ->GetVimoZ(kdMal),
                form->VimoM->GetVimoM(kdMal), form->VimoZG->GetVimoZG(kdMal),
                form->SPRMTy->GetSPRMTy(kdMal)};
            for (TFormNode* list : own)
                EXPECT_EQ(list->Enabled(), c.own) << Utf8(list->ClassName());
            for (TFormNode* list : spouse)
                EXPECT_EQ(list->Enabled(), c.spouse) << Utf8(list->ClassName());
        }
    }
}

} // namespace
} // namespace vimo
