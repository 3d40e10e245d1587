#include "test_tree.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::test;

namespace {

// Adds a computed 50,5 to the target's sum list.
class TDodajPiecdziesiat : public TFormNode {
    VIMO_CLASS_NAME(TDodajPiecdziesiat)
    TDodajPiecdziesiat(TFormNode* AParent, TKwota2* ATarget)
        : TFormNode(AParent), FTarget(ATarget) {}
    void DoCalculate() override { FTarget->SumatorAdd(Amount::fromRaw(505000), u"z PIT-11"); }
    TKwota2* FTarget;
};

class SumListTest : public testing::Test {
protected:
    void SetUp() override {
        saved = EngineFormatSettings();
        EngineFormatSettings().DecimalSeparator = u',';
        form = NewRoot<TFormularz>(true, u"F");
        field = NewNode<TKwota2>(form.get());
        Drain(*form);
    }
    void TearDown() override { EngineFormatSettings() = saved; }
    TFormatSettings saved;
    NodePtr<TFormularz> form;
    TKwota2* field = nullptr;
};

TEST_F(SumListTest, UserAndComputedEntriesSumAndComputedOnesGoWhenTheFieldIsStale) {
    field->Sumator().SetValue(TSumator::EncodeText({{u"", u"100", false}}));
    NewNode<TDodajPiecdziesiat>(form.get(), field);
    Drain(*form);
    EXPECT_EQ(field->Value().raw, 1505000);
    EXPECT_EQ(field->Sumator().Count(), 2);

    field->SetToCalculate(true);
    EXPECT_EQ(field->Sumator().Count(), 1);
    EXPECT_EQ(field->StoredValue(), zl(100));
    EXPECT_EQ(field->Sumator().Sum().ToAmount(), zl(100));
    Drain(*form);
    EXPECT_EQ(field->Value().raw, 1505000);
    EXPECT_EQ(field->NoInFormsValue(), zl(100));
}

TEST_F(SumListTest, TypedValueSurvivesAsAnEntryWhenARuleAddsOne) {
    field->SetValue(zl(30));
    Drain(*form);
    NewNode<TDodajPiecdziesiat>(form.get(), field);
    Drain(*form);
    ASSERT_EQ(field->Sumator().Count(), 2);
    EXPECT_FALSE(field->Sumator().GetItem(0)->Calculated);
    EXPECT_EQ(field->Value().raw, 805000);
    EXPECT_EQ(field->Sumator().GetItem(-1), nullptr);
}

TEST_F(SumListTest, TextOfUserEntriesRoundTripsExactly) {
    const std::vector<std::vector<TSumatorTextEntry>> lists = {
        {},
        {{u"", u"100", false}},
        {{u"premia, grudzień", u"12,50", false}, {u"z \"cudzysłowem\"", u"-3", false}},
        {{u"  spacje  ", u"0,0001", false}, {u"tab\tulator", u"7", false}},
        {{u"", u"", false}},
    };
    for (const auto& entries : lists) {
        const std::u16string text = TSumator::EncodeText(entries);
        SCOPED_TRACE(utf16ToUtf8(text));
        field->Sumator().SetValue(text);
        EXPECT_EQ(field->Sumator().Value(), text);
        const auto back = TSumator::DecodeText(text);
        ASSERT_EQ(back.size(), entries.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].Description, entries[i].Description);
            EXPECT_EQ(back[i].Value, entries[i].Value);
        }
    }
    EXPECT_EQ(TSumator::EncodeText({{u"", u"100", false}}), u"\",100,false\"");
}

TEST_F(SumListTest, SettingTheTextDropsComputedEntriesAndAnEmptyTextEmptiesTheField) {
    field->Sumator().SetValue(
        TSumator::EncodeText({{u"a", u"10", false}, {u"b", u"5", true}, {u"c", u"1", false}}));
    EXPECT_EQ(field->Sumator().Count(), 2);
    EXPECT_EQ(field->Value(), zl(11));
    EXPECT_FALSE(field->IsResultField());
    field->Sumator().SetValue(u"");
    EXPECT_TRUE(field->ToCalculate());
    EXPECT_TRUE(field->Empty());
}

TEST_F(SumListTest, DamagedTextChangesNothing) {
    field->Sumator().SetValue(TSumator::EncodeText({{u"a", u"10", false}}));
    const std::u16string before = field->Sumator().Value();
    for (const char16_t* bad : {u"\"a,10\"", u"\"a,10,maybe\"", u"x"}) {
        SCOPED_TRACE(utf16ToUtf8(bad));
        EXPECT_THROW(field->Sumator().SetValue(bad), PolishError);
        EXPECT_EQ(field->Sumator().Value(), before);
        EXPECT_EQ(field->Value(), zl(10));
        EXPECT_FALSE(field->Sumator().InUpdate());
    }
}

TEST_F(SumListTest, RuleWriteIntoAFieldWithUserEntriesIsReportedWithTheEntryDescription) {
    auto* target = NewNode<TStala<TKwota2, 200>>(form.get());
    Drain(*form);
    target->Sumator().SetValue(TSumator::EncodeText({{u"premia", u"10", false}}));
    form->SetCheckAllErrors(false);
    target->ResetValue();
    Drain(*form);
    EXPECT_EQ(target->Value(), zl(10));
    EXPECT_TRUE(HasMessage(*target,
                           u"\"premia\" Chcesz obliczeń w polu " + target->NumerPola() +
                               u"? Usuń wartości sumatora!",
                           errHigh));
}

} // namespace
