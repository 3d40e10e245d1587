/*
 * Checks how a transfer form notices and reports changes made by calculation, and how it saves,
 * restores and locks values. The tests build nodes in the fake tree, register them as items and
 * then change them either through the item, as a user would, or with tree.compute, as the engine
 * would. Two mechanisms are exercised separately: the modified state, which follows from comparing
 * values with those at the last clearing, and the list of calculated numbers, which is filled by
 * the set's calculation pass or by AddCalcItem and emptied on reading.
 */
#include "TestObjects.h"

#include "engine/transfer/BitsItem.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

namespace {

// Member order matters: the set needs the tree and the form needs the set. Destruction runs
// backwards, so the references to form and set are released while the tree still exists.
struct ChangeTracking : ::testing::Test {
    fake::Tree tree;
    TestSet* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef{set};
    TestForm* form = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> formRef = holdForm(form);

    fake::Node* node(CalcFieldKind k, fake::Node* parent = nullptr) {
        return tree.add(parent ? parent : tree.root(), k);
    }
    std::unique_ptr<CalcField> f(fake::Node* n) { return fake::field(tree, n); }
    // Reading has side effects: it triggers a calculation pass and empties the list, so two calls
    // in a row are not interchangeable.
    std::vector<uint16_t> changed() { return takeWordArray(formRef->GetCalcNrPolList()); }
};

} // namespace

TEST_F(ChangeTracking, RecalculationMarksModifiedWritesThroughTheItemDoNot) {
    fake::Node* typed = node(CalcFieldKind::Amount);
    fake::Node* computed = node(CalcFieldKind::Amount);
    auto a = holdItem(form->add(10, f(typed), u"A"));
    auto b = holdItem(form->add(11, f(computed), u"B"));
    // Sets the baseline for the comparisons below, so that registering the items does not itself
    // count as a change.
    formRef->ClearModified();
    EXPECT_FALSE(formRef->Modified());

    a->SetAsCurr(1000000);
    EXPECT_FALSE(a->GetModified());
    EXPECT_FALSE(formRef->Modified());

    // No calculation pass is run here: the modified state has to show up from the node's value
    // alone.
    tree.compute(computed, TransferValue::Amount{1000000});
    EXPECT_TRUE(b->GetModified());
    EXPECT_TRUE(formRef->Modified());
    formRef->ClearModified();
    EXPECT_FALSE(formRef->Modified());

    // The engine recomputing the same value changes nothing.
    tree.compute(computed, TransferValue::Amount{1000000});
    // The baseline was renewed with 1000000 already in place, so computing 1000000 again leaves no
    // difference, even though the tree queued the id.
    EXPECT_FALSE(b->GetModified());
    // Emptying counts as a change too.
    tree.compute(computed, TransferValue());
    EXPECT_TRUE(b->GetModified());
}

TEST_F(ChangeTracking, ChangedNumbersAreReportedOnceThenForgotten) {
    fake::Node* x = node(CalcFieldKind::Amount);
    fake::Node* y = node(CalcFieldKind::Amount);
    fake::Node* ya = node(CalcFieldKind::Amount);
    form->add(20, f(x), u"X");
    TDataTransferItem* itemY = form->add(21, f(y), u"Y");
    // The part 21a is reported as 1021. It is never computed in this test and appears only because
    // its parent item is.
    itemY->addSubfield(u"21a", f(ya), u"Ya");
    set->onCalculate = [&] {
        tree.compute(y, TransferValue::Amount{1});
        tree.compute(x, TransferValue::Amount{2});
        tree.compute(y, TransferValue::Amount{3});
    };
    // First reported first, once each; an item reports its lettered parts before itself.
    EXPECT_EQ(changed(), (std::vector<uint16_t>{1021, 21, 20}));
    // With no callback the next pass computes nothing, so an empty answer shows that the earlier
    // numbers were dropped when read.
    set->onCalculate = nullptr;
    EXPECT_EQ(changed(), std::vector<uint16_t>{});
    EXPECT_EQ(set->calculations, 2) << "each request brings the calculation up to date";

    // Having been reported once does not block an item: added again by hand, it is listed again
    // with its part.
    form->AddCalcItem(itemY);
    EXPECT_EQ(changed(), (std::vector<uint16_t>{1021, 21}));

    // A yes/no bit reports the number of its bit set; switching calculation off forgets.
    fake::Node* section = tree.add(tree.root(), CalcFieldKind::Other, u"TSekcja");
    form->add(30, f(node(CalcFieldKind::Amount)), u"N30");
    TDataTransferItem* bit = form->add(u"31_1", f(node(CalcFieldKind::YesNo, section)), u"B31");
    form->AddCalcItem(bit);
    formRef->SetCalcEnabled(0);
    EXPECT_EQ(changed(), std::vector<uint16_t>{});
    // Calculation is still switched off here. The switch clears what was listed before it but does
    // not stop later additions.
    form->AddCalcItem(bit);
    EXPECT_EQ(changed(), std::vector<uint16_t>{31});
}

TEST_F(ChangeTracking, FormValuesRoundTripLocksOnlyDifferingItems) {
    fake::Node* amount = node(CalcFieldKind::Amount);
    fake::Node* text = node(CalcFieldKind::Text);
    fake::Node* whole = node(CalcFieldKind::Integer);
    fake::Node* emptied = node(CalcFieldKind::Amount);
    TDataTransferItem* a = form->add(1, f(amount), u"A");
    TDataTransferItem* aa = a->addSubfield(u"1a", f(node(CalcFieldKind::Amount)), u"Aa");
    // Registers the item's own node as its subfield, the case in which a snapshot could list the
    // same field twice.
    a->addSubfield(1, u"1", f(amount), u"A");
    TDataTransferItem* t = form->add(2, f(text), u"T");
    TDataTransferItem* w = form->add(3, f(whole), u"W");
    TDataTransferItem* e = form->add(4, f(emptied), u"E");
    a->setAsCurr(10000);
    aa->setAsCurr(20000);
    t->setAsString(u"tekst");
    w->setAsInt(7);
    e->setAsCurr(5);

    const TFormValues values = form->GetFormValues();
    // The subfield yields a record under its parent and one of its own; the item registered
    // as its own subfield is not repeated under itself.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0].analitics, u"Aa");
    EXPECT_EQ(values[1].analitics, u"A");
    EXPECT_EQ(values[2].analitics, u"Aa");
    EXPECT_EQ(values[1].AsCurr, 10000);
    EXPECT_EQ(values[3].AsString, u"tekst");
    EXPECT_EQ(values[4].AsInt, 7);

    // The engine changes two of them; the snapshot is written back.
    tree.compute(amount, TransferValue::Amount{99});
    e->setIsEmpty(true);
    // The second argument false lets empty records through, and the third asks for locks. A went
    // from 10000 to 99 and E from 5 to empty, so these two are restored and locked, while the
    // others already match and stay unlocked.
    form->SetFormValues(values, false, true);
    EXPECT_EQ(a->getAsCurr(), 10000);
    EXPECT_EQ(e->getAsCurr(), 5);
    EXPECT_TRUE(a->getCalcLock());
    EXPECT_TRUE(e->getCalcLock());
    EXPECT_FALSE(aa->getCalcLock());
    EXPECT_FALSE(t->getCalcLock());
    EXPECT_FALSE(w->getCalcLock());

    // A record of another type changes nothing; with OnlyNoEmpty empty records are skipped.
    TFormValues odd(1);
    odd[0].analitics = u"W";
    // W is an Integer field, so a text record under its name does not fit and the 7 must survive.
    odd[0].DataType = dtt_Text;
    odd[0].AsString = u"x";
    form->SetFormValues(odd, false, true);
    EXPECT_EQ(w->getAsInt(), 7);
    TFormValues empty(1);
    empty[0].analitics = u"T";
    empty[0].IsEmpty = true;
    // The same empty record is applied twice: skipped while the second argument is true, then
    // emptying T once it is false.
    form->SetFormValues(empty, true, false);
    EXPECT_FALSE(t->getIsEmpty());
    form->SetFormValues(empty, false, false);
    EXPECT_TRUE(t->getIsEmpty());
}

TEST_F(ChangeTracking, LockAllFieldsSkipsBitsAndFiltersAsAsked) {
    fake::Node* typed = node(CalcFieldKind::Amount);
    fake::Node* computed = node(CalcFieldKind::Amount);
    form->add(1, f(typed), u"A");
    TDataTransferItem* b = form->add(2, f(computed), u"B");
    fake::Node* section = tree.add(tree.root(), CalcFieldKind::Other, u"TSekcja");
    form->add(u"3_1", f(node(CalcFieldKind::YesNo, section)), u"C");
    // The direct write marks this node as entered, while the compute below marks the other as a
    // result. The filter on computed fields needs that difference.
    fake::Field(tree, typed).setAmountValue(1);
    tree.compute(computed, TransferValue::Amount{1});
    // Items: 1, 2, the bit set 3 and its bit; the bit is never counted.
    EXPECT_EQ(form->SetCalcLockAllFields(true, false, false), 3);
    // The last argument narrows the call to computed fields, so only B is unlocked and counted.
    EXPECT_EQ(form->SetCalcLockAllFields(false, false, true), 1);
    EXPECT_FALSE(b->getCalcLock());
    // Takes B's value 1 as the baseline, so computing 2 makes it the one modified item for the
    // filter in the second argument.
    form->clearModified();
    tree.compute(computed, TransferValue::Amount{2});
    EXPECT_EQ(form->SetCalcLockAllFields(true, true, false), 1) << "only item 2 differs";
}

} // namespace vimo::transfer
