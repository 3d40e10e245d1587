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

// A choice whose own rule reads a typed number and writes nothing: a change of the number makes
// the choice stale, and sends its readers back, with no item changing.
class TWyborZRegula : public TPFEnum {
    VIMO_CLASS_NAME(TWyborZRegula)
    TWyborZRegula(TFormNode* AParent, TPFNumeryczne* ASource)
        : TPFEnum(AParent), FSource(ASource) {}
    void DoCalculate() override { FSource->Value(); }
    TPFNumeryczne* FSource;
};

// A rule that reads the second item, or the choice itself, and a number kept outside the tree
// (as a rule of a set reads which forms the set holds): it is brought back only by what it reads
// through the tree.
class TCzytaWybor : public TKwota2 {
    VIMO_CLASS_NAME(TCzytaWybor)
    TCzytaWybor(TFormNode* AParent, TPFEnum* AChoice, const int* AOutside, bool AItem)
        : TKwota2(AParent), FChoice(AChoice), FOutside(AOutside), FItem(AItem) {}
    void DoCalculate() override {
        const bool chosen = FItem ? FChoice->GetItems(1)->Value() : FChoice->Value() == 1;
        SetValue(zl((chosen ? 1 : 0) + 10 * *FOutside));
    }
    TPFEnum* FChoice;
    const int* FOutside;
    bool FItem;
};

// Whatever sends the readers of a choice back sends the readers of its items back too, also when
// no item's answer changes: a rule reading an item runs again whenever one reading the choice
// does, so the two always answer alike.
TEST(ChoiceItemReadersTest, ARuleReadingAnItemRunsAgainWheneverOneReadingTheChoiceDoes) {
    using Change = std::function<void(TWyborZRegula*, TPFNumeryczne*)>;
    auto madeStale = [](TWyborZRegula*, TPFNumeryczne* ASource) {
        ASource->SetValue(ASource->Value() + 1);
    };
    // Each step changes the number outside first when it sends the choice's readers back; the
    // items' own changes (switched off one by one) send only the items' readers back.
    const struct {
        const char* name;
        bool choiceReadersBack;
        Change change;
    } steps[] = {
        {"the choice made stale by its own rule's source", true, madeStale},
        {"the second item chosen", true, [](TWyborZRegula* c, TPFNumeryczne*) { c->SetValue(1); }},
        {"the choice made stale again", true, madeStale},
        {"the choice's position cleared, its items kept", true,
         [](TWyborZRegula* c, TPFNumeryczne*) { c->SetNull(true); }},
        {"the first item switched off", false,
         [](TWyborZRegula* c, TPFNumeryczne*) { c->GetItems(0)->SetEnabled(false); }},
        {"the second item switched off", false,
         [](TWyborZRegula* c, TPFNumeryczne*) { c->GetItems(1)->SetEnabled(false); }},
        // The items are off already: switching the choice off changes no item's answer.
        {"the choice switched off", true,
         [](TWyborZRegula* c, TPFNumeryczne*) { c->SetEnabled(false); }},
        {"the choice switched on", true,
         [](TWyborZRegula* c, TPFNumeryczne*) { c->SetEnabled(true); }},
        {"the choice emptied", true, [](TWyborZRegula* c, TPFNumeryczne*) { c->SetEmpty(true); }},
        {"the choice made stale when empty", true, madeStale},
    };
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* source = NewNode<TPFNumeryczne>(form.get());
    auto* choice = NewNode<TWyborZRegula>(form.get(), source);
    for (int i = 0; i < 3; ++i)
        choice->AddEnum();
    int outside = 0;
    auto* byItem = NewNode<TCzytaWybor>(form.get(), choice, &outside, true);
    auto* byChoice = NewNode<TCzytaWybor>(form.get(), choice, &outside, false);
    Drain(*form);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.choiceReadersBack)
            ++outside;
        s.change(choice, source);
        Drain(*form);
        EXPECT_EQ(byChoice->Value(), zl((choice->Value() == 1 ? 1 : 0) + 10 * outside));
        EXPECT_EQ(byItem->Value(), zl((choice->GetItems(1)->Value() ? 1 : 0) + 10 * outside));
    }
}

// A choice loaded (as a saved return is read: no links are made while loading, then every node
// is made stale and the loaded values are put back) after a rule first read its items: the rule
// answers as on a tree given the loaded choice in one go.
TEST(ChoiceItemReadersTest, AChoiceLoadedAfterItsItemsWereReadAnswersAsATreeMadeWithIt) {
    const struct {
        const char* name;
        const char16_t* saved;
    } loads[] = {{"another item", u"2"},
                 {"the same item", u"1"},
                 {"the first item", u"0"},
                 {"nothing chosen", u""}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l.name);
        Tree loaded;
        loaded.choice->GetItems(1)->SetValue(true);
        Drain(*loaded.form);
        loaded.Open();
        ASSERT_EQ(loaded.reader->Value(), zl(10));
        TGlobalSettings& ctx = *loaded.form->GlobalSettings();
        loaded.form->ClearLoadedValueBranch();
        ctx.LoadingData = true;
        loaded.choice->SetAsText(l.saved);
        ctx.LoadingData = false;
        loaded.form->InvalidateBranch();
        Drain(*loaded.form);
        loaded.form->SetLoadedValueBranch();
        Drain(*loaded.form);

        Tree made;
        made.choice->SetAsText(l.saved);
        made.Open();
        EXPECT_EQ(loaded.reader->Value(), made.reader->Value());
        EXPECT_EQ(loaded.reader->Value(), Answers(loaded.choice));
    }
}

} // namespace
