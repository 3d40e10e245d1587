// The transfer layer over the engine's own fields: registration, change tracking after a real
// calculation pass, the form values round trip, engine messages and bit sets.

#include "TestObjects.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/FormStructure.h"
#include "engine/core/tests/FieldOfNoKind.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/CoreBinding.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

namespace {

// B is twice A; its check complains about a negative A by position.
class TPodwojenie : public TKwota2 {
    VIMO_CLASS_NAME(TPodwojenie)
    TPodwojenie(TFormNode* AParent, TKwota2* ASource) : TKwota2(AParent), FSource(ASource) {}
    void DoCalculate() override { SetValue(FSource->Value() * 2); }
    // The check runs on B but reads A, so the message lands on B and names B's position. The
    // inherited checks run first and keep their own messages.
    void CheckErrors() override {
        TKwota2::CheckErrors();
        if (FSource->Value() < Amount())
            AddErr(vimo::errHigh2, TUserMsg{u"Ujemna kwota w " + NumerPola() + u".", {}});
    }

private:
    // Not owned: A is a sibling in the same form, created earlier and handed to the constructor.
    TKwota2* FSource;
};

class TFormularzPrzelewu : public TFormularz {
    VIMO_CLASS_NAME(TFormularzPrzelewu)
    using TFormularz::TFormularz;

    TKwota2* A = nullptr;
    TPodwojenie* B = nullptr;
    TPFTekst* Opis = nullptr;
    TPFEnum* Wybor = nullptr;
    TFormNode* Sekcja = nullptr;
    TPFLogiczne* Pole1 = nullptr;
    TPFLogiczne* Pole2 = nullptr;

    // A must exist before B, because B's constructor keeps the pointer it is given and DoCalculate
    // follows it. In the other order B would keep the null that A starts with.
    void InitializeChilds() override {
        A = CreateChild<TKwota2>(true, u"A");
        B = CreateChild<TPodwojenie>(A);
        Opis = CreateChild<TPFTekst>(true, u"Opis");
        Wybor = CreateChild<TPFEnum>(true, u"Wybor");
        for (int i = 0; i < 3; ++i)
            Wybor->AddEnum();
        // The two yes/no fields hang under a plain node, not a choice field, so registering them
        // as 108_1 and 108_2 has to build a group node for them.
        Sekcja = CreateChild<TFormNode>();
        Pole1 = Sekcja->CreateChild<TPFLogiczne>(true, u"Pole 1");
        Pole2 = Sekcja->CreateChild<TPFLogiczne>(true, u"Pole 2");
    }
};

// Members are built in the order written and destroyed in reverse. The form binds calc and set, so
// both stand before it, and the transfer references are released while the calculation form is
// still alive.
struct EngineBinding : ::testing::Test {
    NodePtr<TFormularzPrzelewu> calc = NewRoot<TFormularzPrzelewu>();
    TestSet* set = new TestSet();
    ComPtr<ICustomDataTransferSet> setRef{set};
    TestForm* form = new TestForm(set, bindForm(calc.get()));
    ComPtr<IDataTransferForm> formRef = holdForm(form);

    // Registers the fields, runs one calculation and then drops its traces, so that a test sees
    // only the changes it makes itself.
    void SetUp() override {
        // The set's calculation: the engine's passes, then the sweep of what they changed.
        set->onCalculate = [this] { set->CollectCalcChanges(*form->Form(), form); };
        TDataTransferItem* a = form->add(105, bindField(calc->A), u"F.A");
        // The letter becomes thousands: a is 1, so 105a is reached as 1 * 1000 + 105 = 1105.
        a->addSubfield(u"105a", bindField(calc->B), u"F.B");
        form->add(106, bindField(calc->Opis), u"F.Opis");
        // The part before the underscore names the bit set: these three make item 107, though
        // nothing registers 107 by itself.
        form->add(u"107_1", bindField(calc->Wybor->GetItems(0)), u"F.W1");
        form->add(u"107_2", bindField(calc->Wybor->GetItems(1)), u"F.W2");
        form->add(u"107_3", bindField(calc->Wybor->GetItems(2)), u"F.W3");
        form->add(u"108_1", bindField(calc->Pole1), u"F.P1");
        form->add(u"108_2", bindField(calc->Pole2), u"F.P2");
        set->calculate();
        // Two separate records are reset here: the modified flags, and the list of changed
        // numbers, which is emptied by reading it.
        formRef->ClearModified();
        takeWordArray(formRef->GetCalcNrPolList());
    }
    ComPtr<IDataTransferItem> item(uint16_t nr) {
        return ComPtr<IDataTransferItem>::attach(formRef->FindItem(nr));
    }
};

} // namespace

TEST_F(EngineBinding, ItemsAreTypedByTheFieldKind) {
    EXPECT_EQ(item(105)->DataType(), dtt_Currency);
    EXPECT_EQ(item(1105)->DataType(), dtt_Currency);
    EXPECT_EQ(item(106)->DataType(), dtt_Text);
    EXPECT_EQ(item(107)->DataType(), dtt_Bits);
    EXPECT_EQ(item(108)->DataType(), dtt_Bits);
    EXPECT_EQ(str(item(1105)->GetUserSymbol()), u"105a");
    // The group of the two yes/no fields is a new choice node in the engine's tree.
    EXPECT_EQ(calc->Sekcja->ChildCount(), 3);
    EXPECT_THROW(CreateDataTransferItemByPoleFormularza(nullptr), AssertionFailure);
}

TEST_F(EngineBinding, RecalculationMarksOnlyWhatTheEngineChanged) {
    auto a = item(105);
    auto b = item(1105);
    // Amounts count ten-thousandths: 1500000 is 150, and B then holds 3000000, which is 300.
    a->SetAsCurr(1500000);
    EXPECT_FALSE(a->GetModified()) << "a write through the item is no change to report";
    // The test makes no calculate() call of its own: by the time the list is returned, the pass
    // has run and its changes are in.
    const std::vector<uint16_t> changed = takeWordArray(formRef->GetCalcNrPolList());
    EXPECT_EQ(b->GetAsCurr(), 3000000);
    EXPECT_TRUE(b->GetModified());
    EXPECT_FALSE(a->GetModified());
    // Taking the list left the flags alone; they last until ClearModified().
    EXPECT_TRUE(formRef->Modified());
    EXPECT_EQ(b->GetValueState(), vs_default);
    EXPECT_EQ(a->GetValueState(), vs_user);
    // Each changed number once; the computed one is among them.
    EXPECT_NE(std::find(changed.begin(), changed.end(), 1105), changed.end());
    EXPECT_EQ(std::count(changed.begin(), changed.end(), 1105), 1);
    EXPECT_TRUE(takeWordArray(formRef->GetCalcNrPolList()).empty());
    formRef->ClearModified();
    EXPECT_FALSE(formRef->Modified());
}

TEST_F(EngineBinding, NumberTextsGoThroughTheFieldsRules) {
    auto a = item(105);
    // The comma is the decimal sign, so 12,5 is held as 12.5 * 10000 = 125000.
    a->SetAsString(Arg(u"12,5"));
    EXPECT_EQ(a->GetAsCurr(), 125000);
    EXPECT_FALSE(a->GetModified());
    a->SetAsString(Arg(u"abc"));
    EXPECT_TRUE(calc->A->BadFormat()) << "the field flags the text, the write does not fail";
    EXPECT_FALSE(a->GetModified()) << "the item buffers what the field holds afterwards";
    // Empty text clears the field, even after a text it could not read, and comes back as empty
    // text, not as a zero.
    a->SetAsString(Arg(u""));
    EXPECT_TRUE(a->GetIsEmpty());
    EXPECT_EQ(str(a->GetAsString()), u"");
}

TEST_F(EngineBinding, FormValuesRoundTripLocksOnlyDifferingItems) {
    item(105)->SetAsCurr(10000);
    item(106)->SetAsString(Arg(u"opis"));
    set->calculate();
    const TFormValues snapshot = form->GetFormValues();
    item(105)->SetAsCurr(70000);
    set->calculate();
    EXPECT_EQ(item(1105)->GetAsCurr(), 140000);

    // Against the snapshot A has 70000 for 10000 and B has 140000 for 20000, so both get the lock.
    // The text is the same on both sides and stays unlocked.
    form->SetFormValues(snapshot, false, true);
    EXPECT_EQ(item(105)->GetAsCurr(), 10000);
    EXPECT_TRUE(item(105)->GetCalcLock());
    EXPECT_TRUE(item(1105)->GetCalcLock()) << "the computed value differed too";
    EXPECT_FALSE(item(106)->GetCalcLock());
    EXPECT_EQ(str(item(106)->GetAsString()), u"opis");
}

TEST_F(EngineBinding, EngineMessagesNameThePositionAndWeighFourLevels) {
    item(105)->SetAsCurr(-10000);
    set->calculate();
    auto b = item(1105);
    // Other messages may stand beside the expected one, so the loop searches by text and relies on
    // no index.
    ASSERT_GE(b->ErrorCount(), 1);
    bool found = false;
    for (int32_t i = 0; i < b->ErrorCount(); ++i) {
        auto e = ComPtr<IDataTransferError>::attach(b->GetError(i));
        // The position is the printed 105a, not the internal 1105: the symbol given at
        // registration has reached the engine's field.
        if (str(e->GetText()) == u"Ujemna kwota w 105a.") {
            found = true;
            EXPECT_EQ(e->GetWeight(), err_High);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(EngineBinding, BitSetsOverTheEnginesChoicesAndYesNoFields) {
    auto choice = item(107);
    calc->Wybor->GetItems(1)->Check();
    // The text is one character longer than the number of choices: 107_n stands at index n,
    // counted from 0, so the second choice gives 0010. The engine's field was changed directly,
    // and the item shows it at once.
    EXPECT_EQ(str(choice->GetAsString()), u"0010");
    choice->SetAsString(Arg(u"0100"));
    EXPECT_TRUE(calc->Wybor->GetItems(0)->Value());
    EXPECT_FALSE(calc->Wybor->GetItems(1)->Value());

    auto group = item(108);
    group->SetAsString(Arg(u"001"));
    EXPECT_FALSE(calc->Pole1->Value());
    EXPECT_TRUE(calc->Pole2->Value());
    EXPECT_EQ(str(group->GetAsString()), u"001");

    auto yes = ComPtr<IDataTransferItem>::attach(formRef->FindItem(Arg(u"108_1")));
    yes->SetAsText(Arg(u"TRUE"));
    EXPECT_TRUE(calc->Pole1->Value());
    // The word yes does not count as true: the write passes without an exception and turns off a
    // field that was on.
    yes->SetAsText(Arg(u"yes"));
    EXPECT_FALSE(calc->Pole1->Value());
}

TEST(EngineSetSweep, ChangesReachTheTransferFormOfTheirCalcForm) {
    // A calc form set with two forms, each shown by a transfer form of one set.
    NodePtr<TCustomZestawFormularzy> calcSet = NewRoot<TCustomZestawFormularzy>();
    auto* first = calcSet->CreateItem<TFormularzPrzelewu>();
    auto* second = calcSet->CreateItem<TFormularzPrzelewu>();
    auto* set = new TestSet();
    ComPtr<ICustomDataTransferSet> setRef(set);
    auto* f1 = new TestForm(set, bindForm(first));
    auto* f2 = new TestForm(set, bindForm(second));
    ComPtr<IDataTransferForm> r1 = holdForm(f1), r2 = holdForm(f2);
    for (auto [form, calc] : {std::pair{f1, first}, std::pair{f2, second}}) {
        // Both forms use the numbers 105 and 1105, so a change credited to the wrong form would
        // show in the other list.
        TDataTransferItem* a = form->add(105, bindField(calc->A), u"F.A");
        a->addSubfield(u"105a", bindField(calc->B), u"F.B");
    }
    auto source = bindChangeSource(calcSet.get());
    // The lambda refers to the locals source and set, so the set must not calculate once this test
    // body is left.
    set->onCalculate = [&] { set->SweepModifiedForms(*source); };
    set->calculate();
    takeWordArray(r1->GetCalcNrPolList());
    takeWordArray(r2->GetCalcNrPolList());

    // Only the second form is written: its B becomes 2 * 20000 = 40000, while the first form's
    // list has to stay empty.
    ComPtr<IDataTransferItem>::attach(r2->FindItem(105))->SetAsCurr(20000);
    EXPECT_TRUE(takeWordArray(r1->GetCalcNrPolList()).empty());
    const std::vector<uint16_t> changed = takeWordArray(r2->GetCalcNrPolList());
    EXPECT_NE(std::find(changed.begin(), changed.end(), 1105), changed.end());
    EXPECT_EQ(ComPtr<IDataTransferItem>::attach(r2->FindItem(1105))->GetAsCurr(), 40000);
    // The sets go before the calc form set they show.
    r1 = nullptr;
    r2 = nullptr;
    setRef = nullptr;
}

// A bound field's kind is its class's: told by the field's kind tag, as the casts to the field
// kinds tell it (a choice item is a yes/no field, a field of no named kind is another).
CalcFieldKind KindByCasts(TPoleFormularza* f) {
    // The first cast that fits decides, and a derived class takes the kind of its base:
    // TPFTekst240 is Text, TKwota2 is Amount. A null pointer fails every cast and ends as Other.
    if (dynamic_cast<TPFTekst*>(f))
        return CalcFieldKind::Text;
    if (dynamic_cast<TPFNumeryczne*>(f))
        return CalcFieldKind::Integer;
    if (dynamic_cast<TPFDouble*>(f))
        return CalcFieldKind::Float;
    if (dynamic_cast<TPFKwotowe*>(f))
        return CalcFieldKind::Amount;
    if (dynamic_cast<TPFData*>(f))
        return CalcFieldKind::Date;
    if (dynamic_cast<TPFEnum*>(f))
        return CalcFieldKind::Choice;
    if (dynamic_cast<TPFLogiczne*>(f))
        return CalcFieldKind::YesNo;
    return CalcFieldKind::Other;
}

TEST(CoreFieldKinds, ABoundFieldHasTheKindOfItsClass) {
    NodePtr<TFormularz> form = NewRoot<TFormularz>(true, std::u16string(u"Formularz"));
    TPFEnum* choice = NewNode<TPFEnum>(form.get(), true, std::u16string(u"Wyb\u00F3r"));
    choice->AddEnum();
    choice->AddEnum();
    const struct {
        TPoleFormularza* field;
        CalcFieldKind kind;
    } cases[] = {
        {NewNode<TPFTekst>(form.get(), true, std::u16string(u"Tekst")), CalcFieldKind::Text},
        {NewNode<TPFTekst240>(form.get(), true, std::u16string(u"Tekst")), CalcFieldKind::Text},
        {NewNode<TPFNumeryczne>(form.get(), true, std::u16string(u"Liczba")),
         CalcFieldKind::Integer},
        {NewNode<TKwota2>(form.get(), true, std::u16string(u"Kwota")), CalcFieldKind::Amount},
        {NewNode<TPFData>(form.get(), true, std::u16string(u"Data")), CalcFieldKind::Date},
        {NewNode<TPFLogiczne>(form.get(), true, std::u16string(u"Tak")), CalcFieldKind::YesNo},
        {choice, CalcFieldKind::Choice},
        {choice->GetItems(1), CalcFieldKind::YesNo},
        {NewNode<vimo::test::TPoleBezRodzaju>(form.get(), true, std::u16string(u"Inne")),
         CalcFieldKind::Other},
    };
    for (const auto& c : cases) {
        // The kind tag and the casts are held against the same expectation, so a tag that drifts
        // from the class hierarchy fails here under the class's name.
        EXPECT_EQ(bindField(c.field)->kind(), c.kind) << utf16ToUtf8(c.field->ClassName());
        EXPECT_EQ(KindByCasts(c.field), c.kind) << utf16ToUtf8(c.field->ClassName());
    }
}

TEST(CoreVariants, TaggedValuesRoundTrip) {
    const TransferValue values[] = {TransferValue(),
                                    TransferValue(true),
                                    TransferValue(int32_t{7}),
                                    TransferValue(TransferValue::Amount{12345}),
                                    TransferValue(std::u16string(u"x")),
                                    TransferValue(TransferValue::Date{42000})};
    for (const TransferValue& v : values)
        EXPECT_EQ(toTransferValue(toVariant(v)), v);
    // This holds one way only: a byte in a variant comes out as a 32-bit integer, so it would not
    // return as a byte.
    EXPECT_EQ(toTransferValue(TVariant(uint8_t{3})), TransferValue(int32_t{3}));
}

} // namespace vimo::transfer
