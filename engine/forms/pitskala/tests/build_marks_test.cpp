#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/NodeXml.h"
#include "engine/forms/pitskala/BuildMarks.h"
#include "engine/forms/pitskala/TaxComputation.h"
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

void Describe(TFormNode* ANode, std::vector<std::string>& AOut) {
    std::string line =
        utf16ToUtf8(ANode->ClassName()) + " " + std::to_string(ANode->States().Bits());
    if (auto* field = NodeCast<TPoleFormularza>(ANode))
        line += " r" + std::to_string(field->IsResultField()) + " u" +
                std::to_string(static_cast<int>(field->LastUpdateBy())) + " i" +
                std::to_string(field->IsInitialValue()) + " " +
                utf16ToUtf8(field->StoredValueText());
    AOut.push_back(std::move(line));
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        Describe(ANode->GetChilds(i), AOut);
}

// The return as it stands (nothing brought up to date) and its set as saved.
struct TPicture {
    std::vector<std::string> nodes;
    std::string saved;
};

TPicture Picture(TestSet& ASet, TPITSkala* AForm) {
    TPicture p;
    Describe(AForm, p.nodes);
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
