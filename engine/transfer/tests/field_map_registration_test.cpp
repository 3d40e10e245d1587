/*
 * Checks how a transfer form numbers, indexes and shares its items, with a fake calculation tree
 * standing in for the engine. A test makes nodes in the tree, wraps them as calc fields and
 * registers them through add or addSubfield; lookups by number, symbol, alias, analytic path or
 * calc identifier must then lead to the right item. Bits named like 7_1 also bring their bit set
 * into being. Registrations that break a rule must throw. Each test gets a fresh tree, set and
 * form, but the global analytic list is shared by the whole process, so a test that reads it needs
 * a path of its own.
 */
#include "TestObjects.h"

#include "engine/transfer/BitsItem.h"
#include "engine/transfer/GlobalAnalyticList.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

namespace {

// The tree is declared first and so destroyed last: the set and the bound fields refer to it until
// the references below have been released.
struct Registration : ::testing::Test {
    fake::Tree tree;
    ComPtr<ICustomDataTransferSet> setRef;
    TestSet* set = nullptr;
    TestForm* form = nullptr;
    ComPtr<IDataTransferForm> formRef;

    void SetUp() override {
        set = new TestSet(&tree);
        setRef = ComPtr<ICustomDataTransferSet>(set);
        form = new TestForm(set, std::make_unique<fake::Form>());
        formRef = holdForm(form);
    }
    // Without a parent the node hangs directly under the root.
    fake::Node* node(CalcFieldKind k, fake::Node* parent = nullptr) {
        return tree.add(parent ? parent : tree.root(), k);
    }
    // Each call makes a new binding, so two calls with one node give two objects that stand for
    // the same field.
    std::unique_ptr<CalcField> f(fake::Node* n) { return fake::field(tree, n); }
};

std::vector<std::u16string> symbolsOf(TDataTransferItem* item) {
    std::vector<std::u16string> r;
    for (int32_t i = 0; i < item->subfieldCount(); ++i)
        r.push_back(item->getSubField(i)->Symbol());
    return r;
}

} // namespace

// The letter's place in the alphabet counts thousands: 105a is 1 * 1000 + 105 = 1105 and 105b is
// 2105. The printed form lives on only as the user symbol.
TEST_F(Registration, LetteredPartsAreNumberedAndTheItemStandsInItsOwnSubfields) {
    auto* F = node(CalcFieldKind::Amount);
    auto* Fa = node(CalcFieldKind::Amount);
    auto* Fb = node(CalcFieldKind::Amount);
    TDataTransferItem* item = form->add(105, u"105", f(F), u"P");
    item->addSubfield(u"105a", f(Fa), u"Pa");
    item->addSubfield(u"105b", f(Fb), u"Pb");
    // Repeating the item's own number, symbol and path here is no error. It makes no fourth item
    // but puts the item into its own list of parts, last because it was added last.
    item->addSubfield(105, u"105", f(F), u"P");

    ASSERT_EQ(form->itemCount(), 3);
    const std::u16string symbols[] = {u"105", u"1105", u"2105"};
    const std::u16string users[] = {u"105", u"105a", u"105b"};
    const uint16_t numbers[] = {105, 1105, 2105};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->getItem(i)->Symbol(), symbols[i]);
        EXPECT_EQ(form->getItem(i)->getUserSymbol(), users[i]);
        EXPECT_EQ(form->getItem(i)->nrPola(), numbers[i]);
    }
    EXPECT_EQ(symbolsOf(item), (std::vector<std::u16string>{u"1105", u"2105", u"105"}));

    // The analytic index holds the plain paths and the parent/own paths.
    EXPECT_EQ(form->findItemByAnalytic(u"P"), item);
    EXPECT_EQ(form->findItemByAnalytic(u"Pa"), form->getItem(1));
    EXPECT_EQ(form->findItemByAnalytic(u"P/Pa"), form->getItem(1));
    EXPECT_EQ(form->findItemByAnalytic(u"P/Pb"), form->getItem(2));

    // Lookups: by the symbol, never by the printed "105a"; number and text agree; case ignored.
    EXPECT_EQ(form->findItem(u"105A"), nullptr);
    // Only 1105 finds the part that is printed as 105a.
    EXPECT_EQ(form->findItem(1105), form->getItem(1));
    EXPECT_EQ(form->findItem(u"105"), form->findItem(105));
    EXPECT_EQ(form->findItem(u"105"), item);
    EXPECT_EQ(form->findItemByAnalytic(u"105"), item) << "symbol fallback";
    EXPECT_EQ(form->findItemByAnalytic(u"p/pa"), form->getItem(1));

    // Through the interface the host sees the same.
    ComPtr<IDataTransferItem> viaIntf = ComPtr<IDataTransferItem>::attach(formRef->FindItem(1105));
    ASSERT_TRUE(viaIntf);
    EXPECT_EQ(str(viaIntf->GetUserSymbol()), u"105a");
    EXPECT_FALSE(ComPtr<IDataTransferItem>::attach(formRef->FindItem(Arg(u"105A"))));
}

TEST_F(Registration, RepeatedSymbolStopsTheMap) {
    form->add(105, u"105", f(node(CalcFieldKind::Amount)), u"P");
    try {
        // The path Q is new, so the repeated symbol alone causes the failure.
        form->add(105, u"105", f(node(CalcFieldKind::Amount)), u"Q");
        FAIL() << "no assertion";
    } catch (const AssertionFailure& e) {
        EXPECT_EQ(e.text(), u16("Powtórzenie symolu: 105"));
    }
    // The entries registered before stay.
    EXPECT_NE(form->findItem(105), nullptr);
}

TEST_F(Registration, RepeatedAnalyticPathAndUnnumberedSubfieldAreAssertions) {
    TDataTransferItem* a = form->add(1, u"1", f(node(CalcFieldKind::Amount)), u"A");
    // Here the number is new and only the path repeats.
    EXPECT_THROW(form->add(2, u"2", f(node(CalcFieldKind::Amount)), u"A"), AssertionFailure);
    a->addSubfield(u"1a", f(node(CalcFieldKind::Amount)), u"S");
    // The same path under the same parent is a repeat of parent/own path.
    EXPECT_THROW(a->addSubfield(u"1b", f(node(CalcFieldKind::Amount)), u"S"), AssertionFailure);

    // The symbol 0 is a number, but it gives no base from which to number a part, so adding one
    // fails. A parent with a symbol such as abc is treated differently and lets the part keep its
    // written symbol.
    TDataTransferItem* zero = form->add(u"0", f(node(CalcFieldKind::Amount)), u"Z");
    try {
        zero->addSubfield(u"X1", f(node(CalcFieldKind::Amount)), u"ZX");
        FAIL();
    } catch (const AssertionFailure& e) {
        EXPECT_EQ(e.text(), u"Brak numeru podpola 0.");
    }
}

TEST_F(Registration, LettersBeyondAUseTheirPlaceInTheAlphabet) {
    TDataTransferItem* item = form->add(116, f(node(CalcFieldKind::Amount)), u"P116");
    // k is the eleventh letter: 11 * 1000 + 116 = 11116. A capital counts like the small letter,
    // so 116C gives 3116.
    TDataTransferItem* k = item->addSubfield(u"116k", f(node(CalcFieldKind::Amount)), u"P116k");
    EXPECT_EQ(k->Symbol(), u"11116");
    EXPECT_EQ(k->nrPola(), 11116);
    EXPECT_EQ(k->getUserSymbol(), u"116k");
    TDataTransferItem* upper = item->addSubfield(u"116C", f(node(CalcFieldKind::Amount)), u"P116C");
    EXPECT_EQ(upper->Symbol(), u"3116");

    // Under an item whose symbol is not a number the written symbol stays.
    TDataTransferItem* text = form->add(u"abc", f(node(CalcFieldKind::Text)), u"PT");
    TDataTransferItem* sub = text->addSubfield(u"13a", f(node(CalcFieldKind::Text)), u"PT13a");
    EXPECT_EQ(sub->Symbol(), u"13a");
    EXPECT_EQ(sub->nrPola(), 0);
}

TEST_F(Registration, IdentifiersFollowTheCalcTree) {
    fake::Node* section = tree.add(tree.root(), CalcFieldKind::Other, u"TSekcja");
    fake::Node* f1 = node(CalcFieldKind::Amount, section);
    TDataTransferItem* item = form->add(10, f(f1), u"S.F1");
    // A field answers to its class name, then _id and the node's id, and also to the bare id.
    const std::u16string id = utf8ToUtf16(std::to_string(f1->id));
    EXPECT_EQ(form->FindItemByItemID(u"TKwota2_id" + id), item);
    EXPECT_EQ(form->FindItemByItemID(id), item);
    // Until the section has its own item, the first item below answers for it.
    const std::u16string sectionKey = u"TSekcja_id" + utf8ToUtf16(std::to_string(section->id));
    EXPECT_EQ(form->FindItemByItemID(sectionKey), item);
    EXPECT_EQ(set->findItemByItemID(u"tkwota2_ID" + id), item) << "case ignored";

    // A second item on the same field is a repeated identifier.
    EXPECT_THROW(form->add(11, f(f1), u"S.F1bis"), AssertionFailure);
}

TEST_F(Registration, TextItemWithoutCalcFieldAndAliases) {
    TDataTransferItem* item = form->add(uint16_t{17}, dtt_Text, u"UPO.17");
    EXPECT_EQ(item->getUserSymbol(), u"17");
    EXPECT_EQ(item->dataType(), dtt_Text);
    // Without a calc field behind it an item can be text, but a currency item is refused.
    EXPECT_THROW(form->add(uint16_t{18}, dtt_Currency, u"UPO.18"), AssertionFailure);

    form->AA(u"NUMERID", item);
    EXPECT_EQ(form->findItem(u"numerid"), item);
    EXPECT_EQ(item->aliasCount(), 1);
    EXPECT_EQ(item->getAlias(0), u"NUMERID");
    // An index past the last alias gives empty text, not an error.
    EXPECT_EQ(item->getAlias(1), u"");
    // Aliases are compared without regard to case, and the refused one is not added to the item's
    // list, so the count stays at 1.
    EXPECT_THROW(form->AA(u"NumerId", item), PolishError);
    EXPECT_EQ(item->aliasCount(), 1);
}

TEST_F(Registration, BitsOfAGroupMadeByTheForm) {
    fake::Node* section = tree.add(tree.root(), CalcFieldKind::Other, u"TSekcja");
    fake::Node* b1 = node(CalcFieldKind::YesNo, section);
    fake::Node* b2 = node(CalcFieldKind::YesNo, section);
    // The first bit to arrive creates set 7 and lends it its path, S.B1 with _parent added. The
    // second joins the same set, which makes three items in all.
    TDataTransferItem* bit2 = form->add(u"7_2", f(b1), u"S.B1");
    TDataTransferItem* bit1 = form->add(u"7_1", f(b2), u"S.B2");

    auto* bits = dynamic_cast<TDataTransferBits*>(form->findItem(u"7"));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->getAnalytic(), u"S.B1_parent");
    EXPECT_EQ(bits->bitsCount(), 2);
    // Positions follow registration, not the digits after "_".
    EXPECT_EQ(dynamic_cast<TDataTransferBool*>(bit2)->index(), 0);
    EXPECT_EQ(dynamic_cast<TDataTransferBool*>(bit1)->index(), 1);
    // 7_2 is not a plain number, so the bit has no position number and is found by its symbol.
    EXPECT_EQ(bit2->nrPola(), 0);
    EXPECT_EQ(form->itemCount(), 3);

    // The group is a new choice node beside the bits, known under its explicit identifier.
    const int32_t groupId = static_cast<const fake::Node*>(bits->PF().identity())->id;
    EXPECT_EQ(form->FindItemByItemID(utf8ToUtf16(std::to_string(groupId)) + u"_parent"), bits);

    // An item "8" that is no bit set cannot take bits.
    form->add(8, f(node(CalcFieldKind::Amount)), u"P8");
    // The number 8 is already taken by an amount, and the bit is refused rather than the item
    // replaced.
    EXPECT_THROW(form->add(u"8_1", f(node(CalcFieldKind::YesNo, section)), u"S.B8"), PolishError);
}

TEST_F(Registration, BitsOfARealChoiceField) {
    fake::Node* choice = node(CalcFieldKind::Choice);
    fake::Node* items[3];
    for (auto*& n : items)
        n = node(CalcFieldKind::YesNo, choice);
    // One registered bit is enough to make the set for the whole choice: it has three bits at
    // once, placed as in the choice field. 30_3 therefore sits at index 2 although it came first,
    // unlike in a group made by the form, where registration order decides.
    form->add(u"30_3", f(items[2]), u"C");
    form->add(u"30_1", f(items[0]), u"C1");
    auto* bits = dynamic_cast<TDataTransferBits*>(form->findItem(u"30"));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->getAnalytic(), u"C_parent");
    EXPECT_EQ(bits->bitsCount(), 3);
    EXPECT_EQ(bits->getBitsAnalytic(2), u"C");
    // The second choice was never registered, so its place exists but has no path.
    EXPECT_EQ(bits->getBitsAnalytic(1), u"");
    EXPECT_EQ(bits->getBitsUserSymbol(0), u"30_1");
    // Adding the choice field itself gives back the bit set already registered.
    EXPECT_EQ(form->add(u"30", f(choice), u"Cx"), bits);
}

TEST_F(Registration, GlobalListKeepsTheFirstRegistrationOfAPath) {
    form->add(40, f(node(CalcFieldKind::Amount)), u"GLOBAL.Path40");
    std::u16string symbol, cls;
    ASSERT_TRUE(TCustomDataTransferSet::findByAnalytic(u"global.path40", symbol, cls));
    EXPECT_EQ(symbol, u"40");
    EXPECT_EQ(cls, u"TTestForm");
    // Paths are compared without regard to case, so this is a repeat: Add returns false and symbol
    // 40 stays.
    EXPECT_FALSE(TGlobalAnalyticAndSymbolList::instance().Add(u"GLOBAL.PATH40", u"41", u"X"));
    EXPECT_EQ(TGlobalAnalyticAndSymbolList::instance().FindSymbolByAnalytic(u"GLOBAL.Path40"),
              u"40");
    EXPECT_FALSE(TCustomDataTransferSet::findByAnalytic(u"nothing", symbol, cls));
    // A failed search also clears the output, which still held 40 from the search before.
    EXPECT_EQ(symbol, u"");
}

TEST_F(Registration, DuplicateItemSharesTheFieldAndItsMessages) {
    fake::Node* n = node(CalcFieldKind::Amount);
    n->errors.push_back({u"Błąd", {}, EngineWeight::errMid});
    TDataTransferItem* source = form->add(50, f(n), u"P50");
    TDataTransferItem* host = form->add(51, f(node(CalcFieldKind::Amount)), u"P51");
    // Passing an item instead of a field makes a duplicate: a write through it reaches the
    // source's value, and the messages of the source's field show on it too.
    TDataTransferItem* dup = host->addSubfield(u"51a", source, u"P51a");
    ASSERT_TRUE(dup->IsDuplikat());
    EXPECT_EQ(dup->SourceItem(), source->intf());
    dup->setAsCurr(70000);
    EXPECT_EQ(source->getAsCurr(), 70000);
    ASSERT_EQ(dup->errorCount(), 1);
    ComPtr<IDataTransferError> e = ComPtr<IDataTransferError>::attach(dup->getError(0));
    EXPECT_EQ(str(e->GetText()), u"Błąd");
    EXPECT_EQ(e->GetWeight(), err_Mid);
}

} // namespace vimo::transfer
