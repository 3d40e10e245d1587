// A read inside a calculation links the reader to the node it reads, once per pass kind; the
// links tell the reader to calculate (or check) again when the node changes. Repeated reads are
// answered from a record of the pairs already linked, which must never stand in for a link
// that is missing.
#include "test_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vimo;
using namespace vimo::test;

namespace {

// Sums many fields into one: more pairs than the record of linked pairs has room for, so
// pairs share its places and push each other out.
class TSumaWielu : public TFormNode {
    VIMO_CLASS_NAME(TSumaWielu)
    TSumaWielu(TFormNode* AParent, std::vector<TKwota2*>* AFields, TKwota2* ATarget)
        : TFormNode(AParent), FFields(AFields), FTarget(ATarget) {}
    void DoCalculate() override {
        Amount sum;
        // Every field twice, the second time after all the others, so that the last read of
        // either side never answers for the pair.
        for (int round = 0; round < 2; ++round)
            for (TKwota2* f : *FFields)
                sum = sum + f->Value();
        FTarget->SetValue(sum);
    }

private:
    std::vector<TKwota2*>* FFields;
    TKwota2* FTarget;
};

class TFormularzWielu : public TFormularz {
    VIMO_CLASS_NAME(TFormularzWielu)
    using TFormularz::TFormularz;
    static constexpr int kFields = 6000;
    std::vector<TKwota2*> Pola;
    TKwota2* Suma = nullptr;
    TFormNode* Regula = nullptr;
    void InitializeChilds() override {
        for (int i = 0; i < kFields; ++i)
            Pola.push_back(CreateChild<TKwota2>(true, u"Pole"));
        Suma = CreateChild<TKwota2>(true, u"Suma");
        Regula = CreateChild<TSumaWielu>(&Pola, Suma);
    }
};

bool Linked(const TCalcLinks& AList, const TFormNode* ANode) {
    return std::find(AList.begin(), AList.end(), ANode) != AList.end();
}

TEST(ReadLinks, EveryFieldReadIsLinkedInBothPassesAndItsChangeReachesTheReader) {
    auto form = NewRoot<TFormularzWielu>();
    for (size_t i = 0; i < form->Pola.size(); ++i)
        form->Pola[i]->SetValue(zl(static_cast<int64_t>(i % 7)));
    Drain(*form);
    int64_t expected = 0;
    for (size_t i = 0; i < form->Pola.size(); ++i)
        expected += 2 * static_cast<int64_t>(i % 7);
    EXPECT_EQ(form->Suma->Value(), zl(expected));
    // Each field is linked once as read in the calculation pass and once in the check pass.
    for (TKwota2* f : form->Pola) {
        ASSERT_TRUE(Linked(f->ParamForCalcClients(), form->Regula));
        ASSERT_EQ(std::count(f->ParamForCalcClients().begin(), f->ParamForCalcClients().end(),
                             form->Regula),
                  1);
        ASSERT_TRUE(Linked(f->ParamForCheckClients(), form->Regula));
        ASSERT_EQ(std::count(f->ParamForCheckClients().begin(), f->ParamForCheckClients().end(),
                             form->Regula),
                  1);
    }
    // A change of any field, first, last or between, brings the sum up to date.
    for (size_t i : {size_t{0}, size_t{4095}, size_t{4096}, size_t{2999}, form->Pola.size() - 1}) {
        SCOPED_TRACE(i);
        const Amount before = form->Pola[i]->Value();
        form->Pola[i]->SetValue(before + zl(1000));
        Drain(*form);
        expected += 2000;
        EXPECT_EQ(form->Suma->Value(), zl(expected));
        EXPECT_EQ(form->Pola[i]->ParamForCalcClients().size(), 1u);
    }
}

// Nodes that go take their links with them; nodes made afterwards (perhaps where the old ones
// were) and read by the same reader are linked anew.
TEST(ReadLinks, FieldsMadeAfterOthersWentAreLinkedWhenRead) {
    auto form = NewRoot<TFormularzWielu>();
    Drain(*form);
    auto* section = NewNode<TFormNode>(form.get(), true, u"Sekcja");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        section->FreeChilds();
        form->Pola.clear();
        for (int i = 0; i < 50; ++i)
            form->Pola.push_back(NewNode<TKwota2>(section, true, u"Nowe"));
        form->Regula->SetToCalculate(true);
        Drain(*form);
        EXPECT_EQ(form->Suma->Value(), Amount{});
        for (TKwota2* f : form->Pola)
            ASSERT_TRUE(Linked(f->ParamForCalcClients(), form->Regula));
        form->Pola[static_cast<size_t>(round)]->SetValue(zl(5));
        Drain(*form);
        EXPECT_EQ(form->Suma->Value(), zl(10));
    }
}

} // namespace
