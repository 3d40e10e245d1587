#include "test_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A rule that reads items of a choice is linked to the items it reads. Whatever changes what an
// item answers (another item chosen by the user, by a rule or by the choice's position, the
// choice emptied, an item or the whole choice switched off) must bring the rule back: after
// every change its answer is the one read from the items as they are then.

using namespace vimo;
using namespace vimo::test;

namespace {

// The answers of the first three items as digits: 1 for a chosen item, 0 otherwise.
Amount Answers(TPFEnum* AChoice) {
    int64_t digits = 0;
    for (int32_t i = 0; i < 3; ++i)
        digits = digits * 10 + (AChoice->GetItems(i)->Value() ? 1 : 0);
    return zl(digits);
}

// Reads the items once its gate is open.
class TOdpowiedziWyboru : public TKwota2 {
    VIMO_CLASS_NAME(TOdpowiedziWyboru)
    TOdpowiedziWyboru(TFormNode* AParent, TPFEnum* AChoice, TPFLogiczne* AGate)
        : TKwota2(AParent), FChoice(AChoice), FGate(AGate) {}
    void DoCalculate() override { SetValue(FGate->Value() ? Answers(FChoice) : zl(0)); }
    TPFEnum* FChoice;
    TPFLogiczne* FGate;
};

// A rule that chooses the item a typed position names (nothing while it is empty).
class TWybieraWgPozycji : public TFormNode {
    VIMO_CLASS_NAME(TWybieraWgPozycji)
    TWybieraWgPozycji(TFormNode* AParent, TPFEnum* AChoice, TPFNumeryczne* APosition)
        : TFormNode(AParent), FChoice(AChoice), FPosition(APosition) {}
    void DoCalculate() override {
        if (!FPosition->Empty())
            FChoice->GetItems(static_cast<int32_t>(FPosition->Value()))->Check();
    }
    TPFEnum* FChoice;
    TPFNumeryczne* FPosition;
};

struct Tree {
    NodePtr<TFormularz> form = NewRoot<TFormularz>(true, u"F");
    TPFEnum* choice = nullptr;
    TPFNumeryczne* position = nullptr;
    TOdpowiedziWyboru* reader = nullptr;
    Tree() {
        choice = NewNode<TPFEnum>(form.get());
        for (int i = 0; i < 3; ++i)
            choice->AddEnum();
        position = NewNode<TPFNumeryczne>(form.get());
        NewNode<TWybieraWgPozycji>(form.get(), choice, position);
        gate = NewNode<TPFLogiczne>(form.get());
        reader = NewNode<TOdpowiedziWyboru>(form.get(), choice, gate);
        Drain(*form);
    }
    // The rule first reads the items once the choice is calculated (a read of a choice waiting
    // to be calculated runs the choice's own read too, and so links the rule to the choice).
    void Open() {
        gate->SetValue(true);
        Drain(*form);
    }
    TPFLogiczne* gate = nullptr;
};

TEST(ChoiceItemReadersTest, ARuleReadingItemsFollowsEveryChangeOfTheirAnswers) {
    using Change = std::function<void(Tree&)>;
    const struct {
        const char* name;
        Change change;
    } steps[] = {
        {"an item chosen", [](Tree& t) { t.choice->GetItems(1)->SetValue(true); }},
        {"another item chosen", [](Tree& t) { t.choice->GetItems(2)->SetValue(true); }},
        {"the chosen item taken off", [](Tree& t) { t.choice->GetItems(2)->SetValue(false); }},
        {"a position set on the choice", [](Tree& t) { t.choice->SetValue(0); }},
        {"the choice emptied", [](Tree& t) { t.choice->SetEmpty(true); }},
        {"a position typed as text", [](Tree& t) { t.choice->SetAsText(u"1"); }},
        {"the choice emptied by an empty text", [](Tree& t) { t.choice->SetAsText(u""); }},
        {"an item chosen by a rule", [](Tree& t) { t.position->SetValue(2); }},
        {"another item chosen by the rule", [](Tree& t) { t.position->SetValue(0); }},
        {"the chosen item switched off", [](Tree& t) { t.choice->GetItems(0)->SetEnabled(false); }},
        {"the chosen item switched on", [](Tree& t) { t.choice->GetItems(0)->SetEnabled(true); }},
        {"the choice switched off", [](Tree& t) { t.choice->SetEnabled(false); }},
        {"the choice switched on", [](Tree& t) { t.choice->SetEnabled(true); }},
        {"the choice emptied while a rule chose", [](Tree& t) { t.choice->SetEmpty(true); }},
    };
    Tree t;
    t.Open();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change(t);
        Drain(*t.form);
        EXPECT_EQ(t.reader->Value(), Answers(t.choice));
    }
}

// Each change alone, from a choice calculated with an item chosen and a rule that first read it
// then: the rule's answer after it is the one a tree computes that is given the choice of the
// item and the change in one go.
TEST(ChoiceItemReadersTest, AnswersAfterAChangeAreThoseOfATreeMadeWithIt) {
    using Change = std::function<void(Tree&)>;
    const Change changes[] = {
        [](Tree& t) { t.choice->SetEmpty(true); },
        [](Tree& t) { t.choice->SetValue(2); },
        [](Tree& t) { t.choice->GetItems(0)->SetValue(true); },
        [](Tree& t) { t.choice->GetItems(1)->SetValue(false); },
        [](Tree& t) { t.choice->GetItems(1)->SetEnabled(false); },
        [](Tree& t) { t.choice->SetAsText(u""); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        Tree changed;
        changed.choice->GetItems(1)->SetValue(true);
        Drain(*changed.form);
        changed.Open();
        ASSERT_EQ(changed.reader->Value(), zl(10));
        changes[i](changed);
        Drain(*changed.form);

        Tree made;
        made.choice->GetItems(1)->SetValue(true);
        changes[i](made);
        made.Open();
        EXPECT_EQ(changed.reader->Value(), made.reader->Value());
        EXPECT_EQ(changed.reader->Value(), Answers(changed.choice));
    }
}

} // namespace
