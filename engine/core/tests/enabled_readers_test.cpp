#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/ZestawFormularzy.h"

#include <gtest/gtest.h>

// A disabled node reads as its null value: turning a node off or on changes what its readers
// read, so they calculate again, also when the node's own value stays the same.

using namespace vimo;

namespace {

class TFormularzWplywow;

// Turns the section of the income off while the box is ticked.
class TWylacznik : public TFormNode {
    VIMO_CLASS_NAME(TWylacznik)
    TWylacznik(TFormNode* AParent, TFormularzWplywow* AForm) : TFormNode(AParent), F(AForm) {}
    void DoCalculate() override;

private:
    TFormularzWplywow* F;
};

// Carries the income of the section into the total.
class TSumator : public TFormNode {
    VIMO_CLASS_NAME(TSumator)
    TSumator(TFormNode* AParent, TFormularzWplywow* AForm) : TFormNode(AParent), F(AForm) {}
    void DoCalculate() override;

private:
    TFormularzWplywow* F;
};

class TFormularzWplywow : public TFormularzKogoData {
    VIMO_CLASS_NAME(TFormularzWplywow)
    using TFormularzKogoData::TFormularzKogoData;

    TPFLogiczne* Wylacz = nullptr;
    TFormNode* Sekcja = nullptr;
    TKwota2* Wplyw = nullptr;
    TKwota2* Suma = nullptr;

    void InitializeChilds() override {
        Wylacz = CreateChild<TPFLogiczne>(true, u"Wyłącz");
        Sekcja = CreateChild<TFormNode>(true, u"Sekcja");
        Wplyw = NewNode<TKwota2>(Sekcja, true, u"Wpływ");
        Suma = CreateChild<TKwota2>(true, u"Suma");
        // The total first: it has read the income before the section is turned off.
        CreateChild<TSumator>(this);
        CreateChild<TWylacznik>(this);
    }
};

void TWylacznik::DoCalculate() {
    const bool off = !F->Wylacz->Empty() && F->Wylacz->Value();
    if (F->Sekcja->Enabled() == off)
        F->Sekcja->SetEnabled(!off);
}

void TSumator::DoCalculate() {
    F->Suma->SetValue(F->Wplyw->Empty() ? Amount{} : F->Wplyw->Value());
}

TEST(EnabledState, ReadersCalculateAgainWhenTheNodeTheyReadIsTurnedOffOrOn) {
    auto set = NewRoot<TZestawFormularzy>(rroPodatnika);
    auto* form = set->AddForm<TFormularzWplywow>(kdPod);
    ASSERT_NE(form, nullptr);
    form->Wplyw->SetValue(Amount::fromUnits(100));
    set->GlobalSettings()->PerformCalculations();
    ASSERT_EQ(form->Suma->Value(), Amount::fromUnits(100));

    const struct {
        bool off;
        int64_t total;
    } steps[] = {{true, 0}, {false, 100}, {true, 0}, {true, 0}, {false, 100}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.off ? "turned off" : "turned on");
        form->Wylacz->SetValue(s.off);
        set->GlobalSettings()->PerformCalculations();
        EXPECT_EQ(form->Wplyw->Enabled(), !s.off);
        EXPECT_EQ(form->Suma->Value(), Amount::fromUnits(s.total));
    }
}

} // namespace
