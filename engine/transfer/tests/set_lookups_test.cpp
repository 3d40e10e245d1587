#include "TestObjects.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

namespace {

// A set with the same return for the taxpayer and for the spouse, attached in that order.
struct SetLookups : ::testing::Test {
    fake::Tree tree;
    TestSet* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef{set};
    TestForm* taxpayer = make(CalcPerson::kdPod);
    TestForm* spouse = make(CalcPerson::kdMal);
    ComPtr<IDataTransferForm> taxpayerRef = holdForm(taxpayer);
    ComPtr<IDataTransferForm> spouseRef = holdForm(spouse);
    int removedCalcForms = 0;

    TestForm* make(CalcPerson person) {
        auto calc = std::make_unique<fake::Form>();
        calc->person = person;
        calc->removed = &removedCalcForms;
        auto* form = new TestForm(set, std::move(calc));
        form->add(10, fake::field(tree, tree.add(tree.root(), CalcFieldKind::Amount)),
                  u"PIT37.Dochod");
        return form;
    }
};

} // namespace

TEST_F(SetLookups, AnalyticPathsAcrossTheFormsOfBothPersons) {
    TDataTransferItems found;
    ASSERT_EQ(setRef->FindAllItemsByAnalytic(Arg(u"pit37.dochod"), &found), 1);
    auto items = takeItems(found);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->KogoDane(), kdtUndef) << "the field itself has no person here";
    auto first = ComPtr<IDataTransferForm>::attach(items[0]->GetMainForm());
    EXPECT_EQ(first->KogoForm(), kdtPod) << "the taxpayer's form was attached first";

    EXPECT_EQ(setRef->FindAllItemsByAnalytic(Arg(u"PIT37.Nic"), &found), 0);
    EXPECT_EQ(found.items, nullptr);

    auto byPath = ComPtr<IDataTransferItem>::attach(setRef->FindItemByAnalytic(Arg(u"10")));
    ASSERT_TRUE(byPath) << "falls back to symbols";
    EXPECT_EQ(byPath.get(), taxpayer->findItem(10)->intf());

    BSTR symbol = nullptr, cls = nullptr;
    EXPECT_EQ(setRef->FindByAnalytic(Arg(u"PIT37.Dochod"), &symbol, &cls), 1);
    EXPECT_EQ(str(symbol), u"10");
    EXPECT_EQ(str(cls), u"TTestForm");
}

TEST_F(SetLookups, FormsListAndRemoval) {
    EXPECT_EQ(setRef->FormCount(), 2);
    EXPECT_EQ(ComPtr<IDataTransferForm>::attach(setRef->GetForms(1)).get(), spouseRef.get());
    EXPECT_EQ(setRef->GetForms(2), nullptr);
    setRef->RemoveForm(spouseRef.get(), 1);
    EXPECT_EQ(setRef->FormCount(), 1);
    EXPECT_EQ(spouse->ParentSet(), nullptr);

    // While NoRemoveForms is on, a top-level form that goes leaves its calc form alone.
    setRef->SetNoRemoveForms(1);
    taxpayerRef = nullptr;
    EXPECT_EQ(removedCalcForms, 0);
    EXPECT_EQ(setRef->FormCount(), 0);
}

TEST_F(SetLookups, FormStateAndReceiptText) {
    EXPECT_EQ(taxpayerRef->KogoForm(), kdtPod);
    taxpayerRef->SetUPOData(Arg(u"<UPO/>"));
    EXPECT_EQ(str(taxpayerRef->GetUPOData()), u"<UPO/>");
    taxpayerRef->SetFormSymbol(Arg(u"PIT37_23"));
    EXPECT_EQ(str(taxpayerRef->GetShortCaption()), u"PIT37_23");
    EXPECT_EQ(taxpayerRef->IsKorekta(), 0);
    EXPECT_EQ(taxpayerRef->GetChildFormIntf(0), nullptr);

    // A form without a calc form cannot keep a receipt.
    auto* bare = new TestForm(set, nullptr);
    auto bareRef = holdForm(bare);
    EXPECT_THROW(bare->setUPOData(u"x"), PolishError);
    EXPECT_NO_THROW(bare->setUPOData(u""));
    EXPECT_EQ(bareRef->KogoForm(), kdtUndef);
    EXPECT_THROW(bare->isKorekta(), AssertionFailure);
}

TEST_F(SetLookups, ExcludeValueReachesTheFieldsOfABitSet) {
    fake::Node* section = tree.add(tree.root(), CalcFieldKind::Other, u"TSekcja");
    fake::Node* b1 = tree.add(section, CalcFieldKind::YesNo);
    fake::Node* b2 = tree.add(section, CalcFieldKind::YesNo);
    auto* bit =
        dynamic_cast<TDataTransferBool*>(taxpayer->add(u"41_1", fake::field(tree, b1), u"E1"));
    taxpayer->add(u"41_2", fake::field(tree, b2), u"E2");
    bit->setExcludeValueProperty(true);
    EXPECT_FALSE(b1->exclude) << "the item-level property has no effect";
    bit->setExcludeValue(true);
    EXPECT_TRUE(b1->exclude);
    EXPECT_TRUE(b2->exclude) << "passed to the whole bit set";
    bit->setValueState(vs_default);
    EXPECT_EQ(b2->lub, LastUpdateBy::lubCalculations);

    // A bit reports its own messages, then those of its bit set.
    b1->errors.push_back({u"Bit", {}, EngineWeight::errLow});
    auto* bits = taxpayer->findItem(u"41");
    static_cast<fake::Node*>(
        const_cast<void*>(static_cast<TDataTransferItemWithPF*>(bits)->PF().identity()))
        ->errors.push_back({u"Zbiór", {}, EngineWeight::errMid});
    auto ref = holdItem(bit);
    ASSERT_EQ(ref->ErrorCount(), 2);
    EXPECT_EQ(str(ComPtr<IDataTransferError>::attach(ref->GetError(1))->GetText()), u"Zbiór");
}

} // namespace vimo::transfer

namespace vimo::transfer {
namespace {

// An entry that becomes its own subfield gets its symbol and path again; the form keeps
// answering the keys it registered, whatever the entry's texts became, and a later entry
// under the old and the new texts is told apart the same way.
TEST(FormKeys, AnEntryThatBecomesItsOwnSubfieldKeepsItsRegisteredKeys) {
    using namespace test;
    fake::Tree tree;
    auto* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef{set};
    auto* form = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> formRef = holdForm(form);
    struct Case {
        uint16_t number;
        std::u16string path;     // registered
        std::u16string selfPath; // given when the entry becomes its own subfield
    };
    const Case cases[] = {
        {10, u"A.B", u"A.B"},
        {11, u"PIT37.Krotka", u"PIT37.Sciezka.Znacznie.Dluzsza.Niz.Pierwsza.Kwota"},
        {12, u"PIT37.Sciezka.Znacznie.Dluzsza.Niz.Druga.Kwota", u"X"},
    };
    std::vector<TDataTransferItem*> entries;
    for (const Case& c : cases) {
        entries.push_back(form->add(
            c.number, fake::field(tree, tree.add(tree.root(), CalcFieldKind::Amount)), c.path));
        entries.back()->addSubfield(c.number, entries.back(), c.selfPath);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(form->findItem(c.number), entries[i]);
        EXPECT_EQ(form->findItemByAnalytic(c.path), entries[i]);
        EXPECT_EQ(entries[i]->getAnalytic(), c.selfPath);
        if (c.selfPath != c.path) {
            EXPECT_EQ(form->findItemByAnalytic(c.selfPath), nullptr);
        }
    }
    // A new entry under a path an entry left is refused, as the index still holds it.
    EXPECT_THROW(form->add(13, fake::field(tree, tree.add(tree.root(), CalcFieldKind::Amount)),
                           cases[1].path),
                 AssertionFailure);
}

} // namespace
} // namespace vimo::transfer
