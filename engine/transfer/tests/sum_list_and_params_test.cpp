/*
 * Checks the comma text format and its boolean reader, the list of sum components an item carries,
 * the parameters looked up by key and year, and the list of calculation symbols. In the component
 * tests the text starts in a fake node, is parsed into component objects when the item is asked
 * for its sumator, and goes back to the node on SaveToItem. The other tests build their object on
 * the spot and need no form or set. The symbol list is also run beside a simple model, with both
 * given the same operations.
 */
#include "TestObjects.h"

#include "engine/transfer/CalcSymbolList.h"
#include "engine/transfer/CommaText.h"
#include "engine/transfer/DataTransferParams.h"
#include "engine/transfer/Sumator.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

// An item with a blank, a comma or a quote is put in quotes and its inner quotes are doubled. An
// empty item is written as nothing, which leaves two commas side by side.
TEST(CommaText, RoundTripsQuotedItems) {
    const std::vector<std::u16string> items = {u"a", u"b c", u"x,y", u"say \"hi\"", u"", u"z"};
    const std::u16string text = toCommaText(items);
    EXPECT_EQ(text, u"a,\"b c\",\"x,y\",\"say \"\"hi\"\"\",,z");
    EXPECT_EQ(fromCommaText(text), items);
    // Empty text means no items at all, not one empty item.
    EXPECT_EQ(fromCommaText(u""), std::vector<std::u16string>{});
    // Outside quotes a blank separates items just as a comma does, which is why the writer must
    // quote "b c".
    EXPECT_EQ(fromCommaText(u"a b"), (std::vector<std::u16string>{u"a", u"b"}));
    // A comma at the end opens one more item, and that item is empty.
    EXPECT_EQ(fromCommaText(u"a,"), (std::vector<std::u16string>{u"a", u""}));
}

// A number other than zero, here -1 or 5, reads as true, and the words are taken in upper or lower
// case. Other text throws instead of counting as false.
TEST(CommaText, BooleanTextOfBothWriters) {
    for (auto [text, value] : std::initializer_list<std::pair<const char16_t*, bool>>{
             {u"-1", true}, {u"0", false}, {u"5", true}, {u"TRUE", true}, {u"false", false}}) {
        SCOPED_TRACE(utf16ToUtf8(text));
        EXPECT_EQ(strToBool(text), value);
    }
    EXPECT_THROW(strToBool(u"tak"), PolishError);
}

namespace {

// Members are destroyed in reverse order, so the item, form and set references are let go before
// the tree whose address the set and the field were given. Keep the tree first.
struct SumList : ::testing::Test {
    fake::Tree tree;
    TestSet* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef{set};
    TestForm* form = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> formRef = holdForm(form);
    fake::Node* n = tree.add(tree.root(), CalcFieldKind::Amount);
    ComPtr<IDataTransferItem> item = holdItem(form->add(1, fake::field(tree, n), u"A"));
};

} // namespace

TEST_F(SumList, ReadsTheEngineTextAndWritesItsOwn) {
    // As the engine writes it: a comma text of comma texts, flags as "true"/"false".
    n->sumator = toCommaText({toCommaText({u"Premia", u"100", u"true"}),
                              toCommaText({u"Nagroda roczna", u"50,5", u"false"})});
    // The outer text splits into components and each of those into description, value and flag.
    // The value 50,5 stays whole only because the inner text quotes it.
    auto sum = ComPtr<IDataTransferSumator>::attach(item->GetSumator());
    ASSERT_TRUE(sum);
    ASSERT_EQ(sum->Count(), 2);
    auto second = ComPtr<IDataTransferSumatorItem>::attach(sum->GetItem(1));
    EXPECT_EQ(str(second->GetDescription()), u"Nagroda roczna");
    EXPECT_EQ(str(second->GetValue()), u"50,5");
    EXPECT_EQ(second->GetCalculated(), 0);
    EXPECT_EQ(sum->GetItem(2), nullptr);

    // Reading again without changes keeps the components and writes nothing.
    const int writes = fake::Field::sumatorWrites;
    // The write counter is shared by all fake fields, so the test compares it with its value
    // before the call and not with zero.
    auto again = ComPtr<IDataTransferSumator>::attach(item->GetSumator());
    EXPECT_EQ(again.get(), sum.get());
    EXPECT_EQ(again->Count(), 2);
    EXPECT_EQ(fake::Field::sumatorWrites, writes);

    sum->Clear();
    EXPECT_EQ(str(second->GetDescription()), u"Nagroda roczna") << "still held, still valid";
    // The flag 0 is saved as "0", while the engine's own text says "true" or "false"; reading has
    // to accept both forms.
    sum->Add(Arg(u"Umowa 1"), Arg(u"10"), 0);
    sum->SaveToItem();
    // Quoting happens twice: the component becomes "Umowa 1",10,0 and then, as one item of the
    // outer text, is quoted again with its quotes doubled.
    EXPECT_EQ(n->sumator, u"\"\"\"Umowa 1\"\",10,0\"");
    EXPECT_EQ(str(item->GetSumatorObliczeniowki()), n->sumator);
    // The engine rewrote its list: the next request reloads it.
    n->sumator = u"\"a,1,true\"";
    // The list object stays the same and only its components are replaced, so a host's older
    // pointer to the list sees the new content.
    auto reloaded = ComPtr<IDataTransferSumator>::attach(item->GetSumator());
    EXPECT_EQ(reloaded.get(), sum.get());
    ASSERT_EQ(reloaded->Count(), 1);
    auto only = ComPtr<IDataTransferSumatorItem>::attach(reloaded->GetItem(0));
    EXPECT_EQ(only->GetCalculated(), 1);

    // The list outlives its item when the host holds it; it then writes nowhere.
    setRef->Clear();
    formRef = nullptr;
    item = nullptr;
    EXPECT_EQ(reloaded->Count(), 1);
    // Nothing is checked after this call; the test passes if it returns although the item is gone.
    reloaded->SaveToItem();
}

TEST(Params, ValuesByKeyAndYear) {
    auto* params = new TCustomDataTransferParams();
    ComPtr<IDataTransferParams> ref(static_cast<IDataTransferParams*>(params));
    params->Add(3091.0L, u"LimitDochodNiePowodujacyZaplatyPodatku", 2016);
    params->Add(u"PIT-37", u"Formularz", 2016);
    // The key matches in any letter case but the year must be exact. A missing entry gives 0.0 or
    // an empty text, not an error.
    EXPECT_EQ(ref->GetDouble(Arg(u"LimitDochodNiePowodujacyZaplatyPodatku"), 2016), 3091.0);
    EXPECT_EQ(ref->GetDouble(Arg(u"LimitDochodNiePowodujacyZaplatyPodatku"), 2015), 0.0);
    EXPECT_EQ(ref->GetDouble(Arg(u"limitdochodniepowodujacyzaplatypodatku"), 2016), 3091.0);
    EXPECT_EQ(str(ref->GetString(Arg(u"Formularz"), 2016)), u"PIT-37");
    EXPECT_EQ(str(ref->GetString(Arg(u"Formularz"), 2015)), u"");
    EXPECT_EQ(ref->GetDouble(Arg(u"Formularz"), 2016), 0.0) << "a text parameter is no number";
    // This key differs from the first one only in letter case, so for the same year it counts as a
    // duplicate and is refused.
    EXPECT_THROW(params->Add(1.0L, u"LIMITDOCHODNIEPOWODUJACYZAPLATYPODATKU", 2016), PolishError);
}

// The second 5 is ignored. Removing 3 leaves a blank, so 7 keeps its place at index 2; once the
// last symbol goes, the blanks go too.
TEST(CalcSymbolList, KeepsFirstOrderAndBlanksRemovedEntries) {
    TCalcSymbolList list;
    list.Add(u"5");
    list.Add(u"3");
    list.Add(u"5");
    list.Add(u"7");
    list.Remove(u"3");
    EXPECT_EQ(list.Entries(), (std::vector<std::u16string>{u"5", u"", u"7"}));
    list.Remove(u"5");
    list.Remove(u"7");
    EXPECT_TRUE(list.Entries().empty());
}

// The list against a plain model (a list searched entry by entry) through growth, repeated
// adds and removals that leave runs of neighbours behind, and a removal that empties it.
TEST(CalcSymbolList, AnswersLikeAPlainListThroughGrowthAndRemovals) {
    // The model keeps blanks for removed entries, and held counts the entries that are not blank.
    // When held drops to zero the blanks are thrown away as well.
    std::vector<std::u16string> model;
    std::size_t held = 0;
    const auto modelAdd = [&](const std::u16string& s) {
        for (const auto& e : model)
            if (e == s && !e.empty())
                return;
        model.push_back(s);
        ++held;
    };
    const auto modelRemove = [&](const std::u16string& s) {
        for (auto& e : model)
            if (e == s && !e.empty()) {
                e.clear();
                if (--held == 0)
                    model.clear();
                return;
            }
    };
    TCalcSymbolList list;
    // A fixed seed gives the same sequence on each run, so a failing step can be repeated. The
    // unsigned product wraps by definition, and the shift drops the low bits, which vary least.
    uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % 700;
    };
    for (int step = 0; step < 4000; ++step) {
        // Symbols run from 1 to 700, few enough for 4000 steps to bring many repeated adds and
        // removals of absent symbols.
        const std::u16string symbol = utf8ToUtf16(std::to_string(next() + 1));
        // Two adds come before each removal, so the list grows while gaps open up in it.
        if (step % 3 == 2) {
            list.Remove(symbol);
            modelRemove(symbol);
        } else {
            list.Add(symbol);
            modelAdd(symbol);
        }
        if (step % 10 == 9) {
            ASSERT_EQ(list.Entries(), model) << "step " << step;
        }
    }
    // The loop walks a copy because modelRemove blanks entries and finally clears the model
    // itself.
    for (const std::u16string& e : std::vector<std::u16string>(model))
        if (!e.empty()) {
            list.Remove(e);
            modelRemove(e);
        }
    EXPECT_TRUE(list.Entries().empty());
    // After the list has been emptied, a new symbol must land at index 0 with no old blanks before
    // it.
    list.Add(u"41");
    EXPECT_EQ(list.Entries(), std::vector<std::u16string>{u"41"});
}

} // namespace vimo::transfer
