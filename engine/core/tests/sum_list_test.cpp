/*
 * Tests how an amount field's sum list mixes entries typed by the user with entries added by
 * rules, and how that list is kept as text. Each test starts from one form with one amount field,
 * puts user entries in through the list's text, lets Drain run the rules, and then reads the list,
 * the field's value and its messages. The number format is shared by the whole process, so the
 * fixture borrows it for the length of a test. Raw amounts count ten-thousandths: 505000 is 50,5.
 */
#include "test_tree.h"

#include "engine/core/NodeXml.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::test;

namespace {

// Adds a computed 50,5 to the target's sum list.
class TDodajPiecdziesiat : public TFormNode {
    VIMO_CLASS_NAME(TDodajPiecdziesiat)
    TDodajPiecdziesiat(TFormNode* AParent, TKwota2* ATarget)
        : TFormNode(AParent), FTarget(ATarget) {}
    // Adds an entry next to those already there instead of writing the value, which is what lets
    // user entries and computed ones add up in one field.
    void DoCalculate() override { FTarget->SumatorAdd(Amount::fromRaw(505000), u"z PIT-11"); }
    // Borrowed pointer: the target has to exist before the rule is created and must still be there
    // whenever the rule runs.
    TKwota2* FTarget;
};

class SumListTest : public testing::Test {
protected:
    // The settings are copied before the comma is set, as entry values such as "12,50" depend on
    // the separator. The closing Drain takes out the changes made by building the tree, so a test
    // sees only its own.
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
    // The third part of an entry says whether it was computed, so this 100 counts as the user's.
    // With the rule's 50,5 the field holds 150,5, raw 1505000.
    field->Sumator().SetValue(TSumator::EncodeText({{u"", u"100", false}}));
    NewNode<TDodajPiecdziesiat>(form.get(), field);
    Drain(*form);
    EXPECT_EQ(field->Value().raw, 1505000);
    EXPECT_EQ(field->Sumator().Count(), 2);

    // Marking the field stale drops the computed entry at once, before any pass runs: two entries
    // become one and the stored value falls to 100. The next Drain adds 50,5 once more, giving
    // 150,5 again and not 201.
    field->SetToCalculate(true);
    EXPECT_EQ(field->Sumator().Count(), 1);
    EXPECT_EQ(field->StoredValue(), zl(100));
    EXPECT_EQ(field->Sumator().Sum().ToAmount(), zl(100));
    Drain(*form);
    EXPECT_EQ(field->Value().raw, 1505000);
    // This value stays at the user's 100 although the field itself shows 150,5.
    EXPECT_EQ(field->NoInFormsValue(), zl(100));
}

TEST_F(SumListTest, TypedValueSurvivesAsAnEntryWhenARuleAddsOne) {
    // The 30 is typed straight into the field, with no list entry made by the test. When the rule
    // adds its 50,5, the typed amount becomes entry 0, not marked as computed, and the total is
    // 80,5.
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
    // The descriptions hold what the format itself uses or could lose: a comma, quotes, outer
    // spaces, a tab. No entries and one blank entry must also stay apart, as they have to decode
    // to sizes 0 and 1.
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
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // decoded size.
        ASSERT_EQ(back.size(), entries.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].Description, entries[i].Description);
            EXPECT_EQ(back[i].Value, entries[i].Value);
        }
    }
    // Pins the text itself, since a round trip alone would pass with any reversible format. The
    // empty description leaves the comma first inside the quotes.
    EXPECT_EQ(TSumator::EncodeText({{u"", u"100", false}}), u"\",100,false\"");
}

TEST_F(SumListTest, SettingTheTextDropsComputedEntriesAndAnEmptyTextEmptiesTheField) {
    // Entry b is marked as computed, so it is not taken over from the text: 10 + 1 gives 11 from
    // two entries.
    field->Sumator().SetValue(
        TSumator::EncodeText({{u"a", u"10", false}, {u"b", u"5", true}, {u"c", u"1", false}}));
    EXPECT_EQ(field->Sumator().Count(), 2);
    EXPECT_EQ(field->Value(), zl(11));
    EXPECT_FALSE(field->IsResultField());
    // Emptying the list does not leave an amount of 0 behind: the field turns empty and waits to
    // be calculated.
    field->Sumator().SetValue(u"");
    EXPECT_TRUE(field->ToCalculate());
    EXPECT_TRUE(field->Empty());
}

TEST_F(SumListTest, DamagedTextChangesNothing) {
    field->Sumator().SetValue(TSumator::EncodeText({{u"a", u"10", false}}));
    const std::u16string before = field->Sumator().Value();
    // The last one holds a zero character, where the text ends.
    const std::u16string zeroInside(u"\"a,10,false\",b\0c", 16);
    // In turn: a part missing, a flag that is neither true nor false, no entry structure, and a
    // good entry followed by a zero character. The explicit length of 16 keeps the characters from
    // the zero onwards, which a plain literal would lose.
    for (const std::u16string& bad :
         {std::u16string(u"\"a,10\""), std::u16string(u"\"a,10,maybe\""), std::u16string(u"x"),
          zeroInside}) {
        SCOPED_TRACE(utf16ToUtf8(bad));
        // A rejected text must leave the old list, its sum of 10 and a closed update, so the
        // entries cannot be replaced piecemeal while the text is still being read.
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
    // Makes the field's own rule run again. It would write 200, but the user's entry of 10 stays
    // in force and the field reports the conflict instead.
    target->ResetValue();
    Drain(*form);
    EXPECT_EQ(target->Value(), zl(10));
    EXPECT_TRUE(HasMessage(*target,
                           u"\"premia\" Chcesz obliczeń w polu " + target->NumerPola() +
                               u"? Usuń wartości sumatora!",
                           errHigh));
}

// Fields of several kinds whose sum lists were asked for against the same fields never asked:
// each answers and saves as the other, before and after a calculation.
class TFormularzPol : public TFormularz {
    VIMO_CLASS_NAME(TFormularzPol)
    using TFormularz::TFormularz;
    std::vector<TPoleFormularza*> Pola;
    void InitializeChilds() override {
        // The amount must stay first: the cast below and the test's closing check both treat
        // Pola[0] as a TKwota2. The rule comes after the fields because it needs its target.
        Pola = {CreateChild<TKwota2>(true, u"Kwota"), CreateChild<TPFTekst>(true, u"Tekst"),
                CreateChild<TPFLogiczne>(true, u"Tak"), CreateChild<TPFProcent>(true, u"Udział")};
        CreateChild<TDodajPiecdziesiat>(static_cast<TKwota2*>(Pola[0]));
    }
};

TEST_F(SumListTest, AFieldNeverAskedForItsSumListAnswersAndSavesAsOneWithAnEmptyList) {
    auto never = NewRoot<TFormularzPol>(true, u"F");
    auto asked = NewRoot<TFormularzPol>(true, u"F");
    for (TPoleFormularza* f : asked->Pola)
        ASSERT_EQ(f->Sumator().Count(), 0);
    // Round 0 compares the forms before any calculation and round 1 after one; the checks below
    // the loop see them after a second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (size_t i = 0; i < never->Pola.size(); ++i) {
            EXPECT_EQ(never->Pola[i]->Sumator().Count(), asked->Pola[i]->Sumator().Count());
            EXPECT_EQ(never->Pola[i]->AsVariant(), asked->Pola[i]->AsVariant());
            EXPECT_EQ(never->Pola[i]->EmptyForTulmer(), asked->Pola[i]->EmptyForTulmer());
        }
        EXPECT_EQ(SaveBranchToXmlText(*never), SaveBranchToXmlText(*asked));
        Drain(*never);
        Drain(*asked);
    }
    // The rule's computed entry made the amount's list in both.
    EXPECT_EQ(static_cast<TKwota2*>(never->Pola[0])->Value().raw, 505000);
    EXPECT_EQ(SaveBranchToXmlText(*never), SaveBranchToXmlText(*asked));
}

} // namespace

// Entries of the user that add up past what an amount field holds: the sum would have wrapped
// round to a negative amount; it counts as nothing and the field says why. Entries within it
// still add up to the grosz.
TEST_F(SumListTest, UserEntriesPastTheFieldRangeCountAsNothingAndAreReported) {
    struct Case {
        std::vector<std::u16string> entries;
        int64_t raw;
        bool reported;
    };
    // The first sum is 99999999999,99, exactly the limit, and is accepted; one grosz more is not.
    // In 64-bit raw units, 900000000000000 is 9 * 10^18, which fits once but not twice. Twelve
    // times 922337203685477 would wrap to just -69696, about -7 zł, which looks like an ordinary
    // amount, so checking only the wrapped result would miss it.
    const Case cases[] = {
        {{u"49999999999,99", u"50000000000"}, kFieldAmountLimit, false},
        {{u"99999999999,99", u"0,01"}, 0, true},
        {{u"900000000000000", u"900000000000000"}, 0, true},
        {std::vector<std::u16string>(12, u"922337203685477"), 0, true},
    };
    for (const Case& c : cases) {
        std::vector<TSumatorTextEntry> entries;
        for (const auto& e : c.entries)
            entries.push_back({u"", e, false});
        // Setting the text replaces the whole list, so entries of one case do not carry over into
        // the next.
        field->Sumator().SetValue(TSumator::EncodeText(entries));
        Drain(*form);
        EXPECT_EQ(field->Value().raw, c.raw);
        EXPECT_EQ(HasMessage(*field, u"Przekroczenie zakresu ilości znaków.", errHigh), c.reported);
    }
}
