/*
 * Checks how a tree of form nodes computes itself: which nodes go stale, which rule runs, whose
 * value wins and which messages remain. A test builds a root, types into fields and drains the
 * tree, which runs the pending passes until nothing is left to do. A typed value holds against a
 * rule under a short lock, which typing elsewhere ends, or under a user lock, which lasts until it
 * is taken off. Later tests define small rules that misbehave on purpose, and rules over lists and
 * choices whose links must follow changes.
 */
#include "test_tree.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace vimo;
using namespace vimo::test;

namespace {

class PassesTest : public testing::Test {
protected:
    void SetUp() override {
        form = NewRoot<TFormularzTestowy>(true, u"Test");
        // Settles the new tree, so that what a test finds stale later comes from its own changes.
        Drain(*form);
    }
    NodePtr<TFormularzTestowy> form;
};

TEST_F(PassesTest, ConstructionLeavesEveryNodeEnabledStaleAndEmpty) {
    // A second root is needed because the fixture's form has already been drained. Numbering
    // restarts in it: its ids begin at 1 although another form exists.
    auto fresh = NewRoot<TFormularzTestowy>(false, u"Nowy");
    for (TFormNode* n : {static_cast<TFormNode*>(fresh.get()), static_cast<TFormNode*>(fresh->A)}) {
        EXPECT_EQ(n->States(),
                  (TFormulDataStates{s_Enabled, s_ToCalculate, s_IsEmpty, s_ToCheckErrors}));
    }
    EXPECT_EQ(fresh->ID(), 1);
    EXPECT_EQ(fresh->A->ID(), 2);
}

TEST_F(PassesTest, RulesComputeOnTheFirstPassAndAfterChanges) {
    EXPECT_EQ(form->Stala->Value(), zl(200));
    EXPECT_EQ(form->Suma->Value(), zl(0));
    form->A->SetValue(zl(30));
    form->B->SetValue(zl(12));
    Drain(*form);
    EXPECT_EQ(form->Suma->Value(), zl(42));
    EXPECT_EQ(form->Suma->LastUpdateBy(), lubCalculations);
    EXPECT_TRUE(form->Suma->IsResultField());
    EXPECT_EQ(form->A->LastUpdateBy(), lubExternal);
}

TEST_F(PassesTest, ReadingAStaleNodeComputesItAtOnce) {
    form->A->SetValue(zl(5));
    // No pass has run: the getter brings the sum up to date.
    EXPECT_EQ(form->Suma->Value(), zl(5));
}

TEST_F(PassesTest, TypedValueIsKeptAgainstTheRuleWhileShortLocked) {
    // The rule gives 200. Typing 150 puts the short lock on this field, so the pass keeps 150 and
    // reports the difference as an error instead of overwriting it.
    form->Stala->SetValue(zl(150));
    Drain(*form);
    EXPECT_EQ(form->Stala->Value(), zl(150));
    EXPECT_TRUE(HasMessage(
        *form->Stala,
        u"W poz. " + form->Stala->NumerPola() + u" wartość jest niezgodna z obliczoną.", errHigh));
    EXPECT_EQ(form->Stala->NumerPola(), u"<poz_TStala_id" + IntToText(form->Stala->ID()) + u">");

    // Typing elsewhere releases the short lock: the computed value returns.
    form->A->SetValue(zl(1));
    Drain(*form);
    EXPECT_EQ(form->Stala->Value(), zl(200));
    EXPECT_EQ(form->Stala->ErrorCount(), 0);
}

TEST_F(PassesTest, UserLockKeepsTheTypedValueAfterTheShortLockEnds) {
    form->Stala->SetValue(zl(150));
    // Has to be set before A is typed into: that typing ends the short lock, and without the user
    // lock the next pass would bring back 200.
    form->Stala->SetCalcLockByUser(true);
    form->A->SetValue(zl(1));
    Drain(*form);
    EXPECT_EQ(form->Stala->Value(), zl(150));
    EXPECT_TRUE(form->Stala->HasValueNotEqualError());
    form->Stala->SetCalcLockByUser(false);
    Drain(*form);
    EXPECT_EQ(form->Stala->Value(), zl(200));
}

TEST_F(PassesTest, NonNegativeAmountStoresZeroForANegativeResultButReportsATypedOne) {
    // With A empty, 5 in B takes the computed difference below zero, and zero is stored with no
    // message. A typed -5 is kept as it is and reported, so the user sees the mistake.
    form->B->SetValue(zl(5));
    Drain(*form);
    EXPECT_EQ(form->Roznica->Value(), zl(0));
    EXPECT_EQ(form->Roznica->ErrorCount(), 0);

    form->Roznica->SetValue(zl(-5));
    Drain(*form);
    EXPECT_EQ(form->Roznica->Value(), zl(-5));
    EXPECT_TRUE(HasMessage(*form->Roznica, u"Kwota nie może być ujemna.", errMid));
}

TEST_F(PassesTest, WritingTheSameValueAgainIsNoChange) {
    form->A->SetValue(zl(7));
    Drain(*form);
    // An equal value must not make the readers stale; otherwise the sum would be computed again
    // and the tree would have a modified object to hand out.
    form->A->SetValue(zl(7));
    EXPECT_FALSE(form->Suma->ToCalculate());
    EXPECT_FALSE(form->A->ToCalculate());
    EXPECT_EQ(form->GetNextModifedObject(), nullptr);
}

TEST_F(PassesTest, UnchangedSetAnswersNil) {
    EXPECT_EQ(form->GetNextModifedObject(), nullptr);
    EXPECT_EQ(form->GetNextModifedObject(), nullptr);
}

TEST_F(PassesTest, CalcDisabledBlocksEveryDifferingComputedValue) {
    form->SetCalcEnabled(false);
    form->A->SetValue(zl(3));
    Drain(*form);
    // The rule's result of 3 is compared but not stored: the sum stays at 0 with the error flag
    // set until calculation is enabled again.
    EXPECT_EQ(form->Suma->Value(), zl(0));
    EXPECT_TRUE(form->Suma->HasValueNotEqualError());
    form->SetCalcEnabled(true);
    Drain(*form);
    EXPECT_EQ(form->Suma->Value(), zl(3));
}

// Messages exist only as results of the check pass.
class TKomunikaty : public TKwota2 {
    VIMO_CLASS_NAME(TKomunikaty)
    using TKwota2::TKwota2;
    // This message is added during calculation and must be gone after the drain; the one added in
    // CheckErrors must stay.
    void AfterCalculate() override { AddErrText(errMid, u"z obliczeń"); }
    void CheckErrors() override {
        TKwota2::CheckErrors();
        AddErr(errMid, TUserMsg{u"ze sprawdzenia", {}});
    }
};

TEST(MessagesOfPassesTest, CalculationPassMessagesDisappearCheckPassMessagesStay) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* f = NewNode<TKomunikaty>(form.get());
    Drain(*form);
    EXPECT_EQ(Texts(*f), std::vector<std::u16string>{u"ze sprawdzenia"});
}

// Ordering faults of rules.
class TCzytaPotemPisze : public TFormNode {
    VIMO_CLASS_NAME(TCzytaPotemPisze)
    TCzytaPotemPisze(TFormNode* AParent, TKwota2* AField) : TFormNode(AParent), FField(AField) {}
    // Adding zero leaves the value as it was, so the log entry depends on the order of reading and
    // writing and not on a changed amount.
    void DoCalculate() override { FField->SetValue(FField->Value() + Amount::fromUnits(0)); }
    TKwota2* FField;
};

TEST(OrderingFaultsTest, WriteAfterReadIsLoggedAndTheReaderBecomesTheProvider) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* field = NewNode<TKwota2>(form.get());
    Drain(*form);
    field->SetValue(zl(4));
    Drain(*form);
    // A new node starts out stale, so the next drain runs this rule although no field has changed.
    auto* rule = NewNode<TCzytaPotemPisze>(form.get(), field);
    Drain(*form);
    ASSERT_FALSE(form->GlobalSettings()->WriteAfterReadLog().empty());
    EXPECT_EQ(form->GlobalSettings()->WriteAfterReadLog().front(),
              u"Obiekt TCzytaPotemPisze najpierw odczytuje a później zmienia obiekt TKwota2\r\n" +
                  std::u16string(30, u'-'));
    const auto& providers = field->ValueProviders();
    EXPECT_NE(std::find(providers.begin(), providers.end(), rule), providers.end());
    form->ClearLogs();
    EXPECT_TRUE(form->GlobalSettings()->WriteAfterReadLog().empty());
}

TEST(OrderingFaultsTest, SelfRegistrationOfANestedFormIsAnError) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* inner = NewNode<TFormularz>(form.get());
    // A form inside another form may not register itself as an updated object. Asking the outer
    // form for its root form throws too, rather than answering null.
    EXPECT_THROW(inner->AppUpdatedObject(inner), PolishError);
    EXPECT_THROW(form->RootForm(), PolishError);
}

} // namespace

namespace {

// Two rules that keep making each other stale.
class TPingPong : public TFormNode {
    VIMO_CLASS_NAME(TPingPong)
    TPingPong(TFormNode* AParent, TKwota2* AFrom, TKwota2* ATo)
        : TFormNode(AParent), FFrom(AFrom), FTo(ATo) {}
    // With the two rules wired crosswise, each write raises the other's source by one: from zero
    // the fields go 1, 2, 3 and so on, never reaching a settled pair.
    void DoCalculate() override { FTo->SetValue(FFrom->Value() + zl(1)); }
    TKwota2* FFrom;
    TKwota2* FTo;
};

// Ending such a cycle quietly would leave one of the two computed from a value the other no
// longer holds; the calculation gives up with an error instead.
TEST(RuleFaultsTest, CycleOfRulesThatNeverSettlesEndsInAnError) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* a = NewNode<TKwota2>(form.get());
    auto* b = NewNode<TKwota2>(form.get());
    NewNode<TPingPong>(form.get(), a, b);
    NewNode<TPingPong>(form.get(), b, a);
    try {
        Drain(*form);
        // ADD_FAILURE records the fault without leaving the function, so the state checks after
        // the catch still run.
        ADD_FAILURE() << "the cycle ended quietly";
    } catch (const PolishError& e) {
        EXPECT_NE(e.text().find(u"nie kończy się: jego wartość zmienia się bez końca."),
                  std::u16string::npos);
    }
    // The error must unwind fully: calculation is enabled again and no node is left marked as the
    // one being computed, or later passes would start from a false state.
    EXPECT_TRUE(form->GlobalSettings()->Calculation());
    EXPECT_EQ(form->GlobalSettings()->TopCalculating(), nullptr);
}

class TRzucajacy : public TKwota2 {
    VIMO_CLASS_NAME(TRzucajacy)
    using TKwota2::TKwota2;
    bool Rzucaj = true;
    void DoCalculate() override {
        if (Rzucaj)
            throw std::runtime_error("rule fault");
        SetValue(zl(8));
    }
};

TEST(RuleFaultsTest, ExceptionInARuleLeavesTheTreeUsable) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* f = NewNode<TRzucajacy>(form.get());
    EXPECT_THROW(Drain(*form), std::runtime_error);
    EXPECT_TRUE(form->GlobalSettings()->Calculation());
    EXPECT_FALSE(f->Calculating());
    EXPECT_EQ(form->GlobalSettings()->TopCalculating(), nullptr);
    f->Rzucaj = false;
    // Rzucaj is a plain member, so changing it tells the tree nothing; the node has to be marked
    // stale by hand to run again.
    f->SetToCalculate(true);
    Drain(*form);
    EXPECT_EQ(f->Value(), zl(8));
}

// A rule that chooses the third item of a choice field.
class TWybieraTrzeci : public TFormNode {
    VIMO_CLASS_NAME(TWybieraTrzeci)
    TWybieraTrzeci(TFormNode* AParent, TPFEnum* AChoice) : TFormNode(AParent), FChoice(AChoice) {}
    void DoCalculate() override { FChoice->SetValue(2); }
    TPFEnum* FChoice;
};

TEST(RuleFaultsTest, ChoiceComputedByARuleChecksItsItem) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* choice = NewNode<TPFEnum>(form.get());
    for (int i = 0; i < 3; ++i)
        choice->AddEnum();
    choice->GetItems(0)->SetValue(true);
    NewNode<TWybieraTrzeci>(form.get(), choice);
    // Checking the first item by hand counts as a user's choice. The lock is dropped and the
    // choice and its items are reset, so that the rule is free to pick the third.
    form->GlobalSettings()->SetShortLockField(nullptr);
    choice->ResetValue();
    for (int i = 0; i < 3; ++i)
        choice->GetItems(i)->ResetValue();
    Drain(*form);
    EXPECT_EQ(choice->Value(), 2);
    EXPECT_TRUE(choice->GetItems(2)->Value());
    EXPECT_FALSE(choice->GetItems(0)->Value());
    EXPECT_TRUE(choice->IsResultField());
    EXPECT_EQ(choice->GetItems(2)->LastUpdateBy(), lubCalculations);
}

class TPozycja : public TFormNode {
    VIMO_CLASS_NAME(TPozycja)
    using TFormNode::TFormNode;
    TKwota2* Kwota = nullptr;
    void InitializeChilds() override { Kwota = CreateChild<TKwota2>(); }
};

class TListaPozycji : public TFormulDataList {
    VIMO_CLASS_NAME(TListaPozycji)
    using TFormulDataList::TFormulDataList;
    // Declaring this override hides the base's other AddItem overloads; the using line after it
    // makes them visible again.
    TFormNode* AddItem() override { return CreateItem<TPozycja>(); }
    using TFormulDataList::AddItem;
};

class TSumaListy : public TKwota2 {
    VIMO_CLASS_NAME(TSumaListy)
    TSumaListy(TFormNode* AParent, TListaPozycji* AList) : TKwota2(AParent), FList(AList) {}
    // Reads the count and each item's amount while computing, which links the rule to both, so a
    // removed item and a changed amount each lead to a new sum.
    void DoCalculate() override {
        Amount sum;
        for (int32_t i = 0; i < FList->Count(); ++i)
            sum += static_cast<TPozycja*>(FList->GetItem(i))->Kwota->Value();
        SetValue(sum);
    }
    TListaPozycji* FList;
};

TEST(ListRulesTest, RemovingAnItemUnlinksItAndTheRuleRecomputes) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* list = NewNode<TListaPozycji>(form.get());
    auto* sum = NewNode<TSumaListy>(form.get(), list);
    for (int i = 1; i <= 3; ++i)
        static_cast<TPozycja*>(list->AddItem())->Kwota->SetValue(zl(i));
    Drain(*form);
    EXPECT_EQ(sum->Value(), zl(6));
    // Removing the first of 1, 2 and 3 leaves 5. Positions then shift, so item 0 below is the
    // former second one: changing it from 2 to 10 gives 10 + 3 = 13.
    EXPECT_TRUE(list->RemoveItem(0));
    Drain(*form);
    EXPECT_EQ(sum->Value(), zl(5));
    static_cast<TPozycja*>(list->GetItem(0))->Kwota->SetValue(zl(10));
    Drain(*form);
    EXPECT_EQ(sum->Value(), zl(13));
}

} // namespace

namespace {

TEST(ChoiceLocksTest, UserChoiceIsKeptAgainstTheRuleUntilTheShortLockEnds) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* choice = NewNode<TPFEnum>(form.get());
    for (int i = 0; i < 3; ++i)
        choice->AddEnum();
    auto* other = NewNode<TKwota2>(form.get());
    NewNode<TWybieraTrzeci>(form.get(), choice);
    Drain(*form);
    EXPECT_EQ(choice->Value(), 2);

    // The user checks an item, not the choice itself, yet the choice takes the value 1, holds it
    // against the rule and carries the error.
    choice->GetItems(1)->SetValue(true);
    Drain(*form);
    EXPECT_EQ(choice->Value(), 1);
    EXPECT_TRUE(choice->GetItems(1)->Value());
    EXPECT_TRUE(HasMessage(
        *choice, u"W poz. " + choice->NumerPola() + u" wartość jest niezgodna z obliczoną.",
        errHigh));

    other->SetValue(zl(1));
    Drain(*form);
    EXPECT_EQ(choice->Value(), 2);
    EXPECT_TRUE(choice->GetItems(2)->Value());
    EXPECT_FALSE(choice->GetItems(1)->Value());
    EXPECT_EQ(choice->ErrorCount(), 0);
}

} // namespace

namespace {

// A rule that chooses an item of a choice by a field it reads.
class TWybieraWgPola : public TFormNode {
    VIMO_CLASS_NAME(TWybieraWgPola)
    TWybieraWgPola(TFormNode* AParent, TKwota2* AField, TPFEnum* AChoice)
        : TFormNode(AParent), FField(AField), FChoice(AChoice) {}
    // A positive amount checks the second item; zero, a negative amount or an empty field checks
    // the first.
    void DoCalculate() override { FChoice->GetItems(FField->Value() > Amount() ? 1 : 0)->Check(); }
    TKwota2* FField;
    TPFEnum* FChoice;
};

// A field computed from a typed amount and the choice, read in that order.
class TCzytaWybor : public TKwota2 {
    VIMO_CLASS_NAME(TCzytaWybor)
    TCzytaWybor(TFormNode* AParent, TKwota2* AField, TPFEnum* AChoice)
        : TKwota2(AParent), FField(AField), FChoice(AChoice) {}
    void DoCalculate() override {
        // The amount is already held in a local when the choice is read. That second read can run
        // the rule behind the choice and make this node stale in the middle of its own
        // calculation.
        const Amount base = FField->Value();
        SetValue(base + zl(FChoice->GetItems(1)->Value() ? 100 : 0));
    }
    TKwota2* FField;
    TPFEnum* FChoice;
};

TEST(RuleFaultsTest, ANodeMadeStaleByItsProviderDuringItsCalculationComputesAgain) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* typed = NewNode<TKwota2>(form.get());
    auto* trigger = NewNode<TKwota2>(form.get());
    auto* choice = NewNode<TPFEnum>(form.get());
    for (int i = 0; i < 2; ++i)
        choice->AddEnum();
    auto* reader = NewNode<TCzytaWybor>(form.get(), typed, choice);
    NewNode<TWybieraWgPola>(form.get(), trigger, choice);
    Drain(*form);
    // The trigger is still empty, so the first item is checked and nothing is added.
    EXPECT_EQ(reader->Value(), zl(0));
    // The reader goes stale first; the rule behind the choice is recalculated only when the
    // reader asks for the choice, and its new choice makes the reader stale again.
    typed->SetValue(zl(5));
    trigger->SetValue(zl(1));
    EXPECT_NO_THROW(Drain(*form));
    // 5 typed plus 100 for the second item. A reader that kept a result computed with the old
    // choice would show 5, and one repeated calculation must not be mistaken for an endless cycle.
    EXPECT_EQ(reader->Value(), zl(105));
}

} // namespace
