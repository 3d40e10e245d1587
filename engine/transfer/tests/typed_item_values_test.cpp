/*
 * Checks how items of each data type turn values into text and back, and how they follow changes
 * made behind them. Each test puts a node in a fake calculation tree, registers a field over it on
 * a form and then works through the item's interface. Some tests also write to the node directly,
 * as the engine would, to see whether the item notices. Further tests cover bit sets, captions,
 * value states, interface queries and initial values.
 */
#include "TestObjects.h"

#include "engine/transfer/BitsItem.h"
#include "engine/transfer/TransferValue.h"
#include "platform/tests/CommaDecimalLocale.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

namespace {

// The tree comes first so that it is destroyed last, after the references to the set and the form,
// which work on its nodes.
struct TypedItems : ::testing::Test {
    fake::Tree tree;
    TestSet* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef{set};
    TestForm* form = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> formRef = holdForm(form);

    // Without a parent the node hangs on the tree's root.
    fake::Node* node(CalcFieldKind k, fake::Node* parent = nullptr) {
        return tree.add(parent ? parent : tree.root(), k);
    }
    // The value lives in the node and not in the field object, so another field made later over
    // the same node sees what the item wrote.
    std::unique_ptr<CalcField> f(fake::Node* n) { return fake::field(tree, n); }
    ComPtr<IDataTransferItem> intf(TDataTransferItem* i) { return holdItem(i); }
};

} // namespace

TEST_F(TypedItems, ShapeBBitsFollowRegistrationOrder) {
    fake::Node* section = tree.add(tree.root(), CalcFieldKind::Other, u"TSekcja");
    fake::Node* b1 = node(CalcFieldKind::YesNo, section);
    fake::Node* b2 = node(CalcFieldKind::YesNo, section);
    // Only 7_1 and 7_2 are added; the form makes the bit set 7 itself from the common part of
    // their symbols.
    form->add(u"7_1", f(b1), u"S.B1");
    form->add(u"7_2", f(b2), u"S.B2");
    auto bits = intf(form->findItem(u"7"));
    ASSERT_TRUE(bits);
    EXPECT_EQ(bits->DataType(), dtt_Bits);

    // The text is one character longer than the number of bits, and bit k is the character at
    // index k + 1. So "001" clears bit 0 (b1) and sets bit 1 (b2).
    bits->SetAsString(Arg(u"001"));
    EXPECT_FALSE(fake::Field(tree, b1).boolValue());
    EXPECT_TRUE(fake::Field(tree, b2).boolValue());
    EXPECT_EQ(str(bits->GetAsString()), u"001");
    EXPECT_EQ(str(bits->GetAsText()), u"001");
    EXPECT_TRUE(bits->GetAsBits().contains(1));
    EXPECT_FALSE(bits->GetAsBits().contains(0));

    // The yes/no items know their bit set and position.
    auto second = ComPtr<IDataTransferItem>::attach(formRef->FindItem(Arg(u"7_2")))
                      .query<IDataTransferBool>(IID_IDataTransferBool);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Index(), 1);
    auto owner = ComPtr<IDataTransferBits>::attach(second->Bits());
    // Both sides are taken as the same interface, because pointers to different interfaces of one
    // object need not be equal.
    EXPECT_EQ(owner.get(), bits.query<IDataTransferBits>(IID_IDataTransferBits).get());
    EXPECT_EQ(str(owner->GetBitsCaption(0)), u"") << "a group made by the form has no captions";
    EXPECT_EQ(str(owner->GetBitsUserSymbol(1)), u"7_2");

    // Writing a set replaces all the bits: bit 0 is turned on, and bit 1, left on by the text
    // above, is turned off. The result is "010".
    TSetOfByte v;
    v.include(0);
    bits->SetAsBits(v);
    EXPECT_EQ(str(bits->GetAsString()), u"010");
    EXPECT_FALSE(bits->GetModified()) << "written through the item itself";
}

TEST_F(TypedItems, ShapeABitsAreTheChoiceItems) {
    // Here the parent node is a choice, so its children make up the bit set whether or not they
    // were registered on the form.
    fake::Node* choice = node(CalcFieldKind::Choice);
    fake::Node* items[4];
    for (auto*& n : items) {
        n = node(CalcFieldKind::YesNo, choice);
        n->caption = u"Pozycja";
    }
    form->add(u"20_1", f(items[0]), u"C0");
    form->add(u"20_3", f(items[2]), u"C2");
    auto bits = intf(form->findItem(u"20")).query<IDataTransferBits>(IID_IDataTransferBits);
    ASSERT_TRUE(bits);
    // Two of the four choice items were added to the form, yet all four count.
    EXPECT_EQ(bits->BitsCount(), 4);
    EXPECT_EQ(str(bits->GetBitsCaption(3)), u"Pozycja");
    // Index 4 is one past the last bit and gives an empty caption, not an error.
    EXPECT_EQ(str(bits->GetBitsCaption(4)), u"");

    bits->SetAsString(Arg(u"01111"));
    for (auto* n : items)
        EXPECT_TRUE(fake::Field(tree, n).boolValue()) << "every choice item gets its text";
    EXPECT_EQ(str(bits->GetAsString()), u"01111");

    // Three items with the second chosen.
    fake::Node* choice3 = node(CalcFieldKind::Choice);
    fake::Node* three[3];
    for (auto*& n : three)
        n = node(CalcFieldKind::YesNo, choice3);
    // The choice is registered as a whole this time, without any of its items.
    form->add(u"21", f(choice3), u"C3");
    // Checked through the field, past the item, so the text must be read from the tree. Item 1 is
    // the character at index 2, and three items give four characters: "0010".
    fake::Field(tree, three[1]).check();
    EXPECT_EQ(str(intf(form->findItem(u"21"))->GetAsString()), u"0010");
}

// A choice without items has no bits, and its text then lacks even the leading "0" that other bit
// sets have.
TEST_F(TypedItems, EmptyBitSetGivesEmptyText) {
    auto bits = intf(form->add(u"22", f(node(CalcFieldKind::Choice)), u"E"));
    EXPECT_EQ(str(bits->GetAsString()), u"");
    EXPECT_TRUE(bits->GetIsEmpty());
}

TEST_F(TypedItems, YesNoTextIsOneOrTrueInAnyCase) {
    auto item = intf(form->add(u"B", f(node(CalcFieldKind::YesNo)), u"B"));
    struct Case {
        const char16_t* text;
        bool value;
    } cases[] = {{u"1", true},    {u"true", true}, {u"TRUE", true}, {u"True", true},
                 {u"yes", false}, {u"0", false},   {u"", false},    {u"-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        // The opposite value is set first, so a write that did nothing could not pass by luck.
        item->SetAsBool(!c.value);
        // "-1" gives false here, although strToBool reads it as true; the two readers follow
        // different rules. Whatever was written, the text reads back as "1" or "0".
        item->SetAsText(Arg(c.text));
        EXPECT_EQ(item->GetAsBool(), c.value ? 1 : 0);
        EXPECT_EQ(str(item->GetAsText()), c.value ? u"1" : u"0");
        EXPECT_FALSE(item->GetModified());
    }
}

TEST_F(TypedItems, NumberItemsReadTheirVariantAsText) {
    auto amount = intf(form->add(1, f(node(CalcFieldKind::Amount)), u"A"));
    auto real = intf(form->add(2, f(node(CalcFieldKind::Float)), u"F"));
    auto whole = intf(form->add(3, f(node(CalcFieldKind::Integer)), u"I"));
    // An amount that was never set reads as empty text and not as "0", so a host can tell the two
    // apart.
    EXPECT_EQ(str(amount->GetAsString()), u"") << "never had a value";
    amount->SetAsString(Arg(u"1234,5"));
    // The currency value is an integer in ten-thousandths: 1234,5 becomes 12345000, and -5 below
    // is -0,0005.
    EXPECT_EQ(amount->GetAsCurr(), 12345000);
    EXPECT_EQ(str(amount->GetAsString()), u"1234,5");
    EXPECT_FALSE(amount->GetModified());
    amount->SetAsCurr(-5);
    EXPECT_EQ(str(amount->GetAsString()), u"-0,0005");

    // 0.1 has no exact binary form, so the text must be rounded to "0,1" and not show the stray
    // digits.
    real->SetAsFloat(0.1L);
    EXPECT_EQ(str(real->GetAsString()), u"0,1");
    whole->SetAsInt(-42);
    EXPECT_EQ(str(whole->GetAsString()), u"-42");
    whole->SetAsString(Arg(u"17"));
    EXPECT_EQ(whole->GetAsInt(), 17);

    auto typed = amount.query<IDataTransferCurr>(IID_IDataTransferCurr);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->GetRoundType(), rtNearest);
    // The output format is only reported to the host; it does not shape GetAsString, which gave
    // four decimals above.
    EXPECT_EQ(str(typed->GetOutputFormat()), u"0.00");
}

// A host program may run under a locale whose decimal point is a comma; the text of a real
// number still takes the separator the engine is set to.
TEST(TransferValueText, RealNumbersTakeTheEngineSeparatorUnderAnyLocale) {
    CommaDecimalLocale polish;
    // Without the locale the test would prove nothing, so it is reported as skipped and not as
    // passed.
    if (!polish.active())
        GTEST_SKIP() << "no Polish locale and no localedef on this system";
    // Under this locale the C library prints a comma, so the case with the point shows that the
    // separator passed in decides.
    EXPECT_EQ(vimo::transfer::variantToText(vimo::transfer::TransferValue(2.5L), u'.'), u"2.5");
    EXPECT_EQ(vimo::transfer::variantToText(vimo::transfer::TransferValue(2.5L), u','), u"2,5");
}

TEST_F(TypedItems, AccessorOfAnotherTypeChangesNothing) {
    fake::Node* n = node(CalcFieldKind::Amount);
    auto amount = intf(form->add(1, f(n), u"A"));
    amount->SetAsCurr(10000);
    amount->SetAsInt(5); // the abstract-method error, kept inside the engine
    EXPECT_EQ(amount->GetAsCurr(), 10000);
    // A read through the wrong type gives zero, and a text read gives a null pointer; no exception
    // reaches the caller.
    EXPECT_EQ(amount->GetAsFloat(), 0.0L);
    auto date = intf(form->add(2, f(node(CalcFieldKind::Date)), u"D"));
    EXPECT_EQ(date->GetAsString(), nullptr);
    // This item is made from a data type alone, with no calculation field behind it, and its
    // caption comes back null.
    auto text = intf(form->add(uint16_t{3}, dtt_Text, u"T"));
    EXPECT_EQ(text->Caption(), nullptr);
}

TEST_F(TypedItems, RealItemWrittenEmptyStaysModifiedUntilAcknowledged) {
    auto real = intf(form->add(2, f(node(CalcFieldKind::Float)), u"F"));
    real->SetAsString(Arg(u""));
    EXPECT_TRUE(real->GetIsEmpty());
    EXPECT_TRUE(real->GetModified()) << "the buffer says not empty, the field is empty";
    // Reading GetModified does not settle the difference; it takes this explicit call.
    real->ClearModified();
    EXPECT_FALSE(real->GetModified());
}

TEST_F(TypedItems, TextComparisonIsExactAndRestoreUndoesTheEngine) {
    fake::Node* n = node(CalcFieldKind::Text);
    auto text = intf(form->add(4, f(n), u"T"));
    text->SetAsString(Arg(u"abc"));
    // The engine's result goes straight to the node, so the item's buffer still holds "abc". A
    // difference in letter case alone counts as a change.
    tree.compute(n, std::u16string(u"ABC"));
    EXPECT_TRUE(text->GetModified());
    // The return value is the number of items put back, one here.
    EXPECT_EQ(form->RestoreValuesFromBuffer(), 1);
    EXPECT_EQ(str(text->GetAsString()), u"abc");
    EXPECT_FALSE(text->GetModified());
}

TEST_F(TypedItems, TextItemWithoutCalcFieldTakesComputedResults) {
    // SetResult is called on the concrete class. The cast gives null if the form made another kind
    // of item, and the assertion below then stops the test.
    auto* item =
        dynamic_cast<TDataTransferStringWithoutPF*>(form->add(uint16_t{9}, dtt_Text, u"U"));
    ASSERT_NE(item, nullptr);
    auto ref = holdItem(item);
    EXPECT_TRUE(item->SetResult(u"old"));
    EXPECT_EQ(item->getAsString(), u"old");
    EXPECT_TRUE(item->isResultField());
    // With the lock on, a different result is refused: the old text stays, SetResult returns false
    // and one error is recorded.
    item->setCalcLock(true);
    EXPECT_FALSE(item->SetResult(u"new"));
    EXPECT_EQ(item->getAsString(), u"old");
    ASSERT_EQ(ref->ErrorCount(), 1);
    auto e = ComPtr<IDataTransferError>::attach(ref->GetError(0));
    EXPECT_EQ(str(e->GetText()), u16("Wartość jest niezgodna z obliczoną."));
    EXPECT_EQ(e->GetWeight(), err_Mid);
    // The lock is still on, but a result equal to the kept text is accepted and clears the error.
    EXPECT_TRUE(item->SetResult(u"old"));
    EXPECT_EQ(ref->ErrorCount(), 0);
    // Having taken a result, the item is listed under its number 9 among the form's calculated
    // fields.
    EXPECT_EQ(form->getCalcNrPolList(), std::vector<uint16_t>{9});
}

TEST_F(TypedItems, ValueStateAndCaptionOfABoundItem) {
    fake::Node* n = node(CalcFieldKind::Amount);
    n->caption = u"Poz. %sym.% i %Sym%";
    TDataTransferItem* parent = form->add(105, f(node(CalcFieldKind::Amount)), u"P");
    auto item = holdItem(parent->addSubfield(u"105a", f(n), u"Pa"));
    // The subfield 105a shows the symbol 1105. The mark with a point inside, %sym.%, keeps that
    // point after the symbol; %Sym% adds none.
    EXPECT_EQ(str(item->Caption()), u"Poz. 1105. i 1105");
    item->SetAsCurr(1);
    // A write through the item marks the value as the user's; the state can then be set to default
    // or undefined, and the latter reaches the node.
    EXPECT_EQ(item->GetValueState(), vs_user);
    item->SetValueState(vs_default);
    EXPECT_EQ(item->GetValueState(), vs_default);
    item->SetValueState(vs_undefined);
    EXPECT_EQ(n->lub, LastUpdateBy::lubUndefined);

    // An item registered under number 0 has an empty user symbol, not "0".
    auto plain = intf(form->add(uint16_t{0}, dtt_Text, u"Z"));
    EXPECT_EQ(str(plain->GetUserSymbol()), u"");
}

TEST_F(TypedItems, CaptionNamesTheSymbolWhateverItsLetterCase) {
    struct Case {
        std::u16string_view caption, shown;
    };
    // Only %SYM% and %SYM.% are marks, in any mix of ASCII letter case. Lone percent signs, longer
    // words and unclosed marks stay as they are, and so do letters that merely resemble an S, such
    // as U+017F, which full Unicode case folding would turn into one. Leading texts of 3, 4, 7 and
    // 14 characters put the mark at different offsets.
    const Case cases[] = {
        {u"Kwota podatku", u"Kwota podatku"},
        {u"", u""},
        {u"%", u"%"},
        {u"abc%SYM%", u"abc<s>"},
        {u"abcd%sym%", u"abcd<s>"},
        {u"abcdefg%Sym%xyz", u"abcdefg<s>xyz"},
        {u"12345678901234%SYM.%", u"12345678901234<s>."},
        {u"Przych\u00F3d z poz. %SYM% (kwota z poz. %SYM% minus 0,00 z\u0142)",
         u"Przych\u00F3d z poz. <s> (kwota z poz. <s> minus 0,00 z\u0142)"},
        {u"%SYM%", u"<s>"},
        {u"%sym.%%Sym%", u"<s>.<s>"},
        {u"%%sYm%%", u"%<s>%"},
        {u"100 % podatku, %SYM% z 50 %", u"100 % podatku, <s> z 50 %"},
        {u"%SYMBOL% %SYM %SYM.", u"%SYMBOL% %SYM %SYM."},
        {u"\u0141\u0104CZNIE %sym% \u017Ar\u00F3d\u0142o",
         u"\u0141\u0104CZNIE <s> \u017Ar\u00F3d\u0142o"},
        {u"%\u015Bym% %\u017Fym% %\u0160YM%", u"%\u015Bym% %\u017Fym% %\u0160YM%"},
    };
    // "<s>" in the expected text stands for the item's symbol.
    TDataTransferItem* parent = form->add(105, f(node(CalcFieldKind::Amount)), u"P");
    // Each case needs its own subfield letter under the one parent. The 15 cases use a to o; more
    // than 26 would run past z.
    char16_t letter = u'a';
    for (const Case& c : cases) {
        fake::Node* n = node(CalcFieldKind::Amount);
        n->caption = std::u16string(c.caption);
        const std::u16string sub = u"105" + std::u16string(1, letter++);
        auto item = holdItem(parent->addSubfield(sub, f(n), u"P" + sub));
        // Read from the item, so the test does not depend on how a subfield's symbol is built.
        const std::u16string symbol = str(item->GetSymbol());
        std::u16string shown(c.shown);
        // Replaces one marker per round and ends when none is left, which holds as long as the
        // symbol does not contain "<s>" itself.
        for (size_t at; (at = shown.find(u"<s>")) != std::u16string::npos;)
            shown.replace(at, 3, symbol);
        EXPECT_EQ(str(item->Caption()), shown) << utf16ToUtf8(c.caption);
    }
}

// An item answers the base interfaces and its own typed one, and no identifier that differs
// from one of them in a single byte.
TEST_F(TypedItems, AnItemAnswersItsOwnInterfacesOnly) {
    const TGUID* typed[] = {&IID_IDataTransferString, &IID_IDataTransferInt,
                            &IID_IDataTransferFloat,  &IID_IDataTransferCurr,
                            &IID_IDataTransferDate,   &IID_IDataTransferBool};
    // Runs parallel to typed: the kind at index k must answer the identifier at index k, so extend
    // both in the same order.
    const CalcFieldKind kinds[] = {CalcFieldKind::Text,  CalcFieldKind::Integer,
                                   CalcFieldKind::Float, CalcFieldKind::Amount,
                                   CalcFieldKind::Date,  CalcFieldKind::YesNo};
    // A successful query hands out a counted reference, which is released at once so that the many
    // queries below leave none behind.
    auto answers = [](const ComPtr<IDataTransferItem>& item, const TGUID& iid) {
        void* obj = nullptr;
        const HRESULT hr = item->QueryInterface(iid, &obj);
        if (hr == S_OK)
            static_cast<IInterface*>(obj)->_Release();
        return hr == S_OK;
    };
    for (size_t k = 0; k < std::size(kinds); ++k) {
        // The numbers from 300 and the paths Qa to Qf keep the six items apart on one form.
        auto item = intf(form->add(static_cast<uint16_t>(300 + k), f(node(kinds[k])),
                                   u"Q" + std::u16string(1, static_cast<char16_t>(u'a' + k))));
        const std::string kind = std::to_string(k);
        for (const TGUID* iid : {&IID_IInterface, &IID_IDataTransferItem, typed[k]}) {
            EXPECT_TRUE(answers(item, *iid)) << kind;
            for (size_t byte = 0; byte < sizeof(TGUID); ++byte) {
                TGUID other = *iid;
                // Flips the lowest bit of one byte in a copy. Going through every byte catches a
                // comparison that looks at only part of the identifier.
                reinterpret_cast<uint8_t*>(&other)[byte] ^= 0x01;
                EXPECT_FALSE(answers(item, other)) << kind << " byte " << byte;
            }
        }
        for (size_t other = 0; other < std::size(typed); ++other) {
            if (other != k) {
                EXPECT_FALSE(answers(item, *typed[other])) << kind << " as " << other;
            }
        }
        EXPECT_FALSE(answers(item, IID_IDataTransferBits)) << kind;
    }
}

TEST_F(TypedItems, InitValueOnlyWhileInitializingAndNotLoading) {
    fake::Node* n = node(CalcFieldKind::Amount);
    TDataTransferItem* item = form->add(1, f(n), u"A");
    // InitValue needs three things at once: the set is initializing, the set is not loading and
    // the item is empty. The steps below change them one at a time.
    EXPECT_FALSE(item->InitValue());
    set->setinitializingValues(true);
    EXPECT_TRUE(item->InitValue());
    set->loading = true;
    EXPECT_FALSE(item->InitValue());
    set->loading = false;
    // 30000 stands for 3 in ten-thousandths. An initial value is flagged as such on the node and
    // leaves the last-update mark undefined, so it does not pass for a user's entry.
    item->setInitValue(TransferValue(TransferValue::Amount{30000}));
    EXPECT_EQ(item->getAsCurr(), 30000);
    EXPECT_TRUE(n->initial);
    EXPECT_EQ(n->lub, LastUpdateBy::lubUndefined);
    EXPECT_FALSE(item->InitValue()) << "no longer empty";
}

} // namespace vimo::transfer
