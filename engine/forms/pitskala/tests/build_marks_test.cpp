#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/NodeXml.h"
#include "engine/forms/pitskala/BuildMarks.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A new return whose first choice switches its parts by state and takes the marks recorded from
// the first return of its kind must be the return the switch's reads would have made: every
// node's state and marks, the set saved before and after a calculation, and the values.

namespace vimo {
namespace {

using namespace pitskala_test;

// AMask: the bits of a node's state that are looked at. Besides the state: the caption (as held
// and as the class gives it), the input value, the messages, locks and synchronisation flags, and
// a field's marks, stored value, visible value and note.
void Describe(TFormNode* ANode, std::vector<std::string>& AOut, uint16_t AMask = 0xFFFF) {
    std::string line =
        utf16ToUtf8(ANode->ClassName()) + " " + std::to_string(ANode->States().Bits() & AMask) +
        " c" + utf16ToUtf8(ANode->HeldCaption()) + "|" + utf16ToUtf8(ANode->Caption()) + " m" +
        utf16ToUtf8(ANode->ImputValue()) + " f" + std::to_string(ANode->ShortLock()) +
        std::to_string(ANode->Synchronization()) + std::to_string(ANode->Synchronized()) +
        std::to_string(ANode->ToRecalculate()) + std::to_string(ANode->BadFormat()) +
        std::to_string(ANode->OutOfRange()) + std::to_string(ANode->SysObject()) + " l" +
        std::to_string(ANode->LastError()) + utf16ToUtf8(ANode->LastErrorMessage());
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        line += " !" + utf16ToUtf8(ANode->Errors().GetError(i)->Text());
    if (auto* field = NodeCast<TPoleFormularza>(ANode))
        line += " r" + std::to_string(field->IsResultField()) + " u" +
                std::to_string(static_cast<int>(field->LastUpdateBy())) + " i" +
                std::to_string(field->IsInitialValue()) + " x" +
                std::to_string(field->IsExcludeValue()) + " " +
                utf16ToUtf8(field->StoredValueText()) + " v" + utf16ToUtf8(field->VisibleValue()) +
                " n" + utf16ToUtf8(field->Note);
    AOut.push_back(std::move(line));
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        Describe(ANode->GetChilds(i), AOut, AMask);
}

// The return as it stands (nothing brought up to date) and its set as saved.
struct TPicture {
    std::vector<std::string> nodes;
    std::string saved;
};

TPicture Picture(TestSet& ASet, TPITSkala* AForm, uint16_t AMask = 0xFFFF) {
    TPicture p;
    Describe(AForm, p.nodes, AMask);
    p.saved = SaveBranchToXmlText(*ASet.get(), true);
    return p;
}

void ExpectSame(const TPicture& AChained, const TPicture& AMarked, const std::string& AWhat) {
    ASSERT_EQ(AChained.nodes.size(), AMarked.nodes.size()) << AWhat;
    for (size_t i = 0; i < AChained.nodes.size(); ++i)
        ASSERT_EQ(AChained.nodes[i], AMarked.nodes[i]) << AWhat << ", node " << i;
    EXPECT_EQ(AChained.saved, AMarked.saved) << AWhat;
}

struct TBuildCase {
    Rodzaj kind;
    TKogoDane person;
};

class BuildMarks : public ::testing::TestWithParam<TBuildCase> {};

TEST_P(BuildMarks, AReturnBuiltFromTheMarksIsTheOneTheChainMakes) {
    const TBuildCase c = GetParam();
    // Each step is taken on both returns: a host choosing PIT-37, typing, calculating.
    struct TStep {
        const char* name;
        void (*take)(TestSet&, TPITSkala*);
    };
    const TStep steps[] = {
        {"built", [](TestSet&, TPITSkala*) {}},
        {"PIT-37 chosen", [](TestSet&, TPITSkala* f) { SetPIT37(f); }},
        {"employment typed",
         [](TestSet&, TPITSkala* f) {
             Type(f->DochodyStosunekPracy->DochodyOsoby(kdPod)
                      ->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj,
                  54000);
         }},
        {"calculated", [](TestSet& s, TPITSkala*) { Calculate(s.get()); }},
        {"PIT-36 chosen and calculated",
         [](TestSet& s, TPITSkala* f) {
             f->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
             Calculate(s.get());
         }},
    };
    build_marks::ForgetBuildMarks();
    TestSet chainedSet = NewSet(c.kind);
    TPITSkala* chained = chainedSet.AddPITSkala(c.person);
    ASSERT_NE(chained, nullptr);
    ASSERT_EQ(build_marks::UsableBuildMarks(), 1u) << "the first return records its marks";
    TestSet markedSet = NewSet(c.kind);
    TPITSkala* marked = markedSet.AddPITSkala(c.person);
    ASSERT_NE(marked, nullptr);
    for (const TStep& step : steps) {
        step.take(chainedSet, chained);
        step.take(markedSet, marked);
        ExpectSame(Picture(chainedSet, chained), Picture(markedSet, marked), step.name);
    }
    EXPECT_EQ(marked->ObliczeniePodatku->PIT36PIT37_Podatek->Value(),
              chained->ObliczeniePodatku->PIT36PIT37_Podatek->Value());
}

// What ran before in the thread: nothing, a return made as a PIT-37 (its PIT-36-only parts left
// for later), the same calculated, or switched to a PIT-36 with business income and calculated.
// The return kept alive until the end of the case, so that nothing it recorded is let go.
enum class THistory { Nothing, Pit37, Pit37Calculated, Pit37ToPit36WithBusiness };

TestSet RunHistory(THistory AHistory, const TBuildCase& ACase) {
    build_marks::ForgetBuildMarks();
    TestSet before = NewSet(ACase.kind);
    if (AHistory == THistory::Nothing)
        return before;
    TPITSkala* f = nullptr;
    {
        TPITSkalaJakoPIT37 asked;
        f = before.AddPITSkala(ACase.person);
    }
    SetPIT37(f);
    if (AHistory == THistory::Pit37)
        return before;
    Type(f->DochodyStosunekPracy->DochodyOsoby(ACase.person)->PIT36PIT37_PrzychSP, 48000);
    Calculate(before.get());
    if (AHistory == THistory::Pit37ToPit36WithBusiness) {
        f->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        Type(f->DochodyDG->DochodyOsoby(ACase.person)->PIT36_PrzychDG->PIT36_pp1PrzychDG, 90000);
        Calculate(before.get());
    }
    return before;
}

// A return made whole, and one made as a PIT-37 whose parts are then made, are the same return
// whatever was built and calculated before them in the thread: the build marks of one kind of
// return do not carry what another shape of return left in them.
TEST_P(BuildMarks, AReturnIsTheSameWhateverWasBuiltBefore) {
    const TBuildCase c = GetParam();
    constexpr uint16_t kNotStale = static_cast<uint16_t>(
        ~TFormulDataStates{s_ToCalculate, s_Calculating, s_ToCheckErrors, s_Checking}.Bits());
    struct TStep {
        const char* name;
        void (*take)(TestSet&, TPITSkala*);
    };
    const TStep steps[] = {
        {"PIT-37 chosen", [](TestSet&, TPITSkala* f) { SetPIT37(f); }},
        {"employment typed and calculated",
         [](TestSet& s, TPITSkala* f) {
             Type(f->DochodyStosunekPracy->DochodyOsoby(kdPod)
                      ->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj,
                  61000);
             Calculate(s.get());
         }},
        {"PIT-36 chosen and calculated",
         [](TestSet& s, TPITSkala* f) {
             f->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
             Calculate(s.get());
         }},
    };
    auto picturesOf = [&](THistory AHistory, bool AAsPit37) {
        TestSet before = RunHistory(AHistory, c);
        TestSet set = NewSet(c.kind);
        TPITSkala* f = nullptr;
        if (AAsPit37) {
            TPITSkalaJakoPIT37 asked;
            f = set.AddPITSkala(c.person);
        } else {
            f = set.AddPITSkala(c.person);
        }
        std::vector<TPicture> out;
        for (const TStep& step : steps) {
            step.take(set, f);
            // A return made as a PIT-37 is looked at with its parts made (which leaves more of it
            // to calculate and check again).
            f->UtworzOdlozoneCzesci();
            out.push_back(Picture(set, f, kNotStale));
        }
        return out;
    };
    const std::vector<TPicture> reference = picturesOf(THistory::Nothing, false);
    const struct {
        const char* name;
        THistory history;
    } histories[] = {
        {"after nothing", THistory::Nothing},
        {"after a PIT-37", THistory::Pit37},
        {"after a PIT-37 calculated", THistory::Pit37Calculated},
        {"after a PIT-37 switched to a PIT-36 with business income",
         THistory::Pit37ToPit36WithBusiness},
    };
    for (const auto& h : histories) {
        for (bool asPit37 : {false, true}) {
            if (h.history == THistory::Nothing && !asPit37)
                continue;
            const std::vector<TPicture> got = picturesOf(h.history, asPit37);
            for (size_t i = 0; i < got.size(); ++i)
                ExpectSame(reference[i], got[i],
                           std::string(h.name) + (asPit37 ? ", made as a PIT-37, " : ", whole, ") +
                               steps[i].name);
        }
    }
}

// A return made as a host makes a new PIT-37: made with its PIT-36-only parts left for later, and
// PIT-37 chosen by its creator before anything else reaches it.
TPITSkala* MadeAsHostMakesIt(TestSet& ASet, TKogoDane APerson) {
    TPITSkala* f = nullptr;
    {
        TPITSkalaJakoPIT37 asked;
        build_marks::TCreatorChoosesNext chosenNext;
        f = ASet.AddPITSkala(APerson);
    }
    if (f)
        build_marks::ChooseRightAfterBuilt(f, true,
                                           [f] { f->PITSkala_CzymJestem->JestemPIT37->Check(); });
    return f;
}

constexpr uint16_t kWithoutCalculationBits = static_cast<uint16_t>(
    ~TFormulDataStates{s_ToCalculate, s_Calculating, s_ToCheckErrors, s_Checking}.Bits());

// The creator's choice made by state with the marks of the first return of its kind leaves the
// return the reads of its parts would have left, but for what the reads brought up to date:
// every node's state and marks, the set saved, read before a calculation, after one, and after
// the return is switched to a PIT-36 and back.
TEST_P(BuildMarks, TheCreatorsChoiceFromTheMarksIsTheOneTheChainMakes) {
    const TBuildCase c = GetParam();
    struct TStep {
        const char* name;
        void (*take)(TestSet&, TPITSkala*);
        uint16_t mask; // what the reads brought up to date differs until a calculation
    };
    const TStep steps[] = {
        {"PIT-37 chosen by the creator", [](TestSet&, TPITSkala*) {}, kWithoutCalculationBits},
        {"tax due read",
         [](TestSet&, TPITSkala* f) {
             f->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny->NullableValue();
         },
         kWithoutCalculationBits},
        {"employment typed",
         [](TestSet&, TPITSkala* f) {
             Type(f->DochodyStosunekPracy->DochodyOsoby(kdPod)
                      ->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj,
                  54000);
         },
         kWithoutCalculationBits},
        {"calculated", [](TestSet& s, TPITSkala*) { Calculate(s.get()); }, 0xFFFF},
        {"PIT-36 chosen and calculated",
         [](TestSet& s, TPITSkala* f) {
             f->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
             Calculate(s.get());
         },
         0xFFFF},
        {"PIT-37 chosen again and calculated",
         [](TestSet& s, TPITSkala* f) {
             SetPIT37(f);
             Calculate(s.get());
         },
         0xFFFF},
    };
    build_marks::ForgetBuildMarks();
    TestSet chainedSet = NewSet(c.kind);
    TPITSkala* chained = MadeAsHostMakesIt(chainedSet, c.person);
    ASSERT_NE(chained, nullptr);
    ASSERT_EQ(build_marks::UsableBuildMarks(), 2u)
        << "the first return records the marks of both choices";
    TestSet markedSet = NewSet(c.kind);
    TPITSkala* marked = MadeAsHostMakesIt(markedSet, c.person);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(build_marks::UsableBuildMarks(), 2u);
    for (const TStep& step : steps) {
        step.take(chainedSet, chained);
        step.take(markedSet, marked);
        ExpectSame(Picture(chainedSet, chained, step.mask), Picture(markedSet, marked, step.mask),
                   step.name);
    }
    EXPECT_EQ(marked->ObliczeniePodatku->PIT36PIT37_Podatek->Value(),
              chained->ObliczeniePodatku->PIT36PIT37_Podatek->Value());
}

// The same where the set already holds the other person's return, typed and calculated, before
// the new return is made: the reads of the new return's parts reach into the set.
TEST(BuildMarks, TheCreatorsChoiceIsTheSameInASetThatHoldsMore) {
    auto setWithSpouse = [] {
        TestSet s = NewSet(Rodzaj::Osobno);
        TPITSkala* spouse = MadeAsHostMakesIt(s, kdMal);
        Type(spouse->DochodyStosunekPracy->DochodyOsoby(kdMal)->PIT36PIT37_PrzychSP, 72000);
        Calculate(s.get());
        return s;
    };
    build_marks::ForgetBuildMarks();
    TestSet chainedSet = setWithSpouse();
    TPITSkala* chained = MadeAsHostMakesIt(chainedSet, kdPod);
    TestSet markedSet = setWithSpouse();
    TPITSkala* marked = MadeAsHostMakesIt(markedSet, kdPod);
    ASSERT_NE(chained, nullptr);
    ASSERT_NE(marked, nullptr);
    ExpectSame(Picture(chainedSet, chained, kWithoutCalculationBits),
               Picture(markedSet, marked, kWithoutCalculationBits), "made");
    Type(chained->DochodyStosunekPracy->DochodyOsoby(kdPod)->PIT36PIT37_PrzychSP, 41000);
    Type(marked->DochodyStosunekPracy->DochodyOsoby(kdPod)->PIT36PIT37_PrzychSP, 41000);
    Calculate(chainedSet.get());
    Calculate(markedSet.get());
    ExpectSame(Picture(chainedSet, chained), Picture(markedSet, marked), "calculated");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BuildMarks,
    ::testing::Values(TBuildCase{Rodzaj::None, kdPod}, TBuildCase{Rodzaj::Podatnika, kdPod},
                      TBuildCase{Rodzaj::Samotnie, kdPod}, TBuildCase{Rodzaj::Razem, kdPod},
                      TBuildCase{Rodzaj::Osobno, kdPod}, TBuildCase{Rodzaj::Osobno, kdMal}));

TEST(BuildMarks, KindsOfReturnKeepTheirOwnMarks) {
    // A taxpayer's and a spouse's return, and returns of two kinds of settlement, are recorded
    // apart; the second return of a kind takes its marks without recording again.
    build_marks::ForgetBuildMarks();
    TestSet separate = NewSet(Rodzaj::Osobno);
    separate.AddPITSkala(kdPod);
    separate.AddPITSkala(kdMal);
    EXPECT_EQ(build_marks::UsableBuildMarks(), 2u);
    TestSet joint = NewSet(Rodzaj::Razem);
    joint.AddPITSkala(kdPod);
    EXPECT_EQ(build_marks::UsableBuildMarks(), 3u);
    TestSet again = NewSet(Rodzaj::Razem);
    TPITSkala* form = again.AddPITSkala(kdPod);
    EXPECT_EQ(build_marks::UsableBuildMarks(), 3u);
    EXPECT_TRUE(form->ObliczeniePodatku->PIT36PIT37_Podatek->IsResultField());
}

} // namespace
} // namespace vimo
