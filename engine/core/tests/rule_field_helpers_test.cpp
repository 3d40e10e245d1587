/*
 * Runs the field versions of the rule helpers inside a small form, the way a real rule uses them.
 * A test enters answers and amounts in the fields and starts the calculations; the rule node then
 * fills in the capped costs and the net income and leaves its messages on the fields, where the
 * test looks them up. The last test calls the helpers directly on the fields, with no pass in
 * between.
 */
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/RuleFieldHelpers.h"
#include "engine/core/ZestawFormularzy.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

// The rule points at the form and the form creates the rule, so one of them has to be declared
// ahead; the rule's method bodies follow once the form's fields are known.
class TFormularzKosztow;

// Caps the employee costs in the calculation pass and checks the answers in the check pass.
class TRegulaKosztow : public TFormNode {
    VIMO_CLASS_NAME(TRegulaKosztow)
    TRegulaKosztow(TFormNode* AParent, TFormularzKosztow* AForm) : TFormNode(AParent), F(AForm) {}
    void DoCalculate() override;
    void CheckErrors() override;

private:
    // Not owned: the form creates this node as its child.
    TFormularzKosztow* F;
};

class TFormularzKosztow : public TFormularzKogoData {
    VIMO_CLASS_NAME(TFormularzKosztow)
    using TFormularzKogoData::TFormularzKogoData;

    TPFEnum* Ilosc = nullptr;
    TPFEnum* Dojazd = nullptr;
    TKwota2* Koszty = nullptr;
    TKwota2* Bilety = nullptr;
    TKwota2* KosztyPoLimicie = nullptr;
    TKwota2* Przychod = nullptr;
    TKwota2* Dochod = nullptr;
    // Ties the two questions and their options together for the helpers, which take them as one
    // argument.
    EmploymentCostsChoices Choices;

    // The order of the AddEnum calls fixes the option values that the tests write: 0 is one
    // employment or commuting, 1 is several employments or no commuting. Swapping two calls would
    // change the meaning of those numbers.
    void InitializeChilds() override {
        Ilosc = CreateChild<TPFEnum>(true, u"Ilość stosunków pracy");
        Choices.ilosc = Ilosc;
        Choices.jeden = Ilosc->AddEnum();
        Choices.wiele = Ilosc->AddEnum();
        Dojazd = CreateChild<TPFEnum>(true, u"Dojazd");
        Choices.dojazd = Dojazd;
        Choices.zDojazdem = Dojazd->AddEnum();
        Choices.bezDojazdu = Dojazd->AddEnum();
        Koszty = CreateChild<TKwota2>(true, u"Koszty");
        Bilety = CreateChild<TKwota2>(true, u"Bilety");
        KosztyPoLimicie = CreateChild<TKwota2>(true, u"Koszty po limicie");
        Przychod = CreateChild<TKwota2>(true, u"Przychód");
        Dochod = CreateChild<TKwota2>(true, u"Dochód");
        CreateChild<TRegulaKosztow>(this);
    }
};

void TRegulaKosztow::DoCalculate() {
    // The cap comes first because the net income below reads KosztyPoLimicie.
    LimitEmploymentCosts(F->Choices, *GlobalSettings(), F->KosztyPoLimicie, F->Koszty);
    NetIncomeWithGreaterDeduction({F->Przychod, F->Koszty, F->Bilety, F->KosztyPoLimicie},
                                  F->Dochod);
}

void TRegulaKosztow::CheckErrors() {
    TFormNode::CheckErrors();
    // The message goes to the unanswered question, not to the costs that make the answer
    // necessary.
    CheckEmploymentCountGiven(true, F->Koszty, F->Ilosc);
    CheckCommutingInfoGiven(true, F->Koszty, F->Dojazd);
    // The test below expects this message on KosztyPoLimicie, the field that shows the reduced
    // amount.
    CheckEmploymentCostsLimit(F->Choices, *GlobalSettings(), F->KosztyPoLimicie, F->KosztyPoLimicie,
                              F->Bilety, F->Koszty);
    CheckCostsGiven(true, F->Bilety, F->Przychod);
}

// Text and weight must both match in the same error, so the right message with another weight does
// not count. A node without errors gives false.
bool hasText(TFormNode* node, const std::u16string& text, TErrorWeight weight) {
    for (int32_t i = 0; i < node->ErrorCount(); ++i) {
        const TError* e = node->Errors().GetError(i);
        if (e->Text() == text && e->Weight() == weight)
            return true;
    }
    return false;
}

class RuleFieldHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = set_->AddForm<TFormularzKosztow>(kdPod);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use form_
        // unchecked.
        ASSERT_NE(form_, nullptr);
    }
    void calculate() { set_->GlobalSettings()->PerformCalculations(); }

    // Holds the tree in which form_ lives; form_ is a plain pointer into it. GoogleTest builds a
    // new fixture for each test, so no values carry over.
    NodePtr<TZestawFormularzy> set_ = NewRoot<TZestawFormularzy>(rroPodatnika);
    TFormularzKosztow* form_ = nullptr;
};

TEST_F(RuleFieldHelpers, CostsCappedByTheYearsLimits) {
    struct Case {
        int ilosc;  // -1 no answer
        int dojazd; // -1 no answer
        int64_t capped;
    };
    const Case cases[] = {
        {0, 0, 16687200},   // one, commuting: 1668.72
        {-1, -1, 13350000}, // no answers: 1335.00
        {1, -1, 20000000},  // several, no commuting answer: 2000.00 (limit 2002.05)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ilosc << "/" << c.dojazd);
        // A new set for each case keeps the answers of the previous case out, as an answer of -1
        // is simply not written.
        auto set = NewRoot<TZestawFormularzy>(rroPodatnika);
        auto* form = set->AddForm<TFormularzKosztow>(kdPod);
        // Value 0 is a real answer (one employment), so a missing answer must leave the field
        // untouched.
        if (c.ilosc >= 0)
            form->Ilosc->SetValue(static_cast<uint8_t>(c.ilosc));
        if (c.dojazd >= 0)
            form->Dojazd->SetValue(static_cast<uint8_t>(c.dojazd));
        form->Koszty->SetValue(Amount::fromUnits(2000));
        set->GlobalSettings()->PerformCalculations();
        EXPECT_EQ(form->KosztyPoLimicie->Value(), Amount::fromRaw(c.capped));
    }
}

TEST_F(RuleFieldHelpers, MessagesOfTheCheckPass) {
    // Both questions and the ticket costs stay empty, so a single pass has a reason for each of
    // the four messages.
    form_->Koszty->SetValue(Amount::fromUnits(2000));
    form_->Przychod->SetValue(Amount::fromUnits(1000));
    calculate();
    EXPECT_TRUE(hasText(form_->Ilosc,
                        u16("Nie określono, czy koszty uzyskania przychodów dotyczyły jednego lub "
                            "wielu stosunków pracy."),
                        errMid));
    EXPECT_TRUE(
        hasText(form_->Dojazd, u16("Nie określono, czy był dojazd z innej miejscowości."), errMid));
    EXPECT_TRUE(hasText(form_->KosztyPoLimicie,
                        u16("Kwotę kosztów uzyskania przychodu ograniczono do przysługującego "
                            "limitu kosztów z jednego stosunku pracy w wysokości 1335,00 zł."),
                        errInfo));
    EXPECT_TRUE(hasText(form_->Bilety,
                        u16("Podano przychód, a nie podano kwoty kosztów uzyskania przychodu. "
                            "Jeśli kosztów uzyskania przychodu nie było, wpisz 0,00."),
                        errLow));
    // Revenue 1000, capped costs 1335 against tickets 0: no income.
    EXPECT_EQ(form_->Dochod->Value(), Amount{});

    // The same form is calculated again, so the earlier messages must also disappear. Costs of
    // 1000 stay below the limit of 1668.72 and exceed the tickets of 300, which leaves 1000 - 1000
    // = 0.
    form_->Ilosc->SetValue(0);
    form_->Dojazd->SetValue(0);
    form_->Koszty->SetValue(Amount::fromUnits(1000));
    form_->Bilety->SetValue(Amount::fromUnits(300));
    calculate();
    EXPECT_EQ(form_->Ilosc->ErrorCount(), 0);
    EXPECT_EQ(form_->Dojazd->ErrorCount(), 0);
    EXPECT_EQ(form_->KosztyPoLimicie->ErrorCount(), 0);
    EXPECT_EQ(form_->Bilety->ErrorCount(), 0);
    EXPECT_EQ(form_->Dochod->Value(), Amount::fromUnits(0));
}

TEST_F(RuleFieldHelpers, AmountAboveLimitAndIncome) {
    // With no amount in the source the target stays empty instead of becoming zero.
    AmountAboveLimit(form_->Koszty, form_->Dochod, Amount::fromUnits(100));
    EXPECT_TRUE(form_->Dochod->Empty());
    form_->Koszty->SetValue(Amount::fromRaw(1305000));
    AmountAboveLimit(form_->Koszty, form_->Dochod, Amount::fromUnits(100));
    EXPECT_EQ(form_->Dochod->Value(), Amount::fromRaw(305000));
    // The loss takes the costs first and the revenue second. Przychod is empty and counts as zero,
    // so the loss is the full 130.50.
    ComputeLoss(form_->Koszty, form_->Przychod, form_->Bilety);
    EXPECT_EQ(form_->Bilety->Value(), Amount::fromRaw(1305000));
    // 0 - 130.50 is no income, and the target is emptied, so the loss written just before does not
    // linger.
    ComputeIncome(form_->Przychod, form_->Koszty, form_->Bilety);
    EXPECT_TRUE(form_->Bilety->Empty());
}

} // namespace
