/*
 * Checks the rules a tree of nodes keeps: which context its nodes share, how nodes find each
 * other, how states spread down a branch, and when the shape serial moves. Small classes derived
 * here override a limit, a context or the making of children, and the tests read the effect
 * through the built tree. Calculated values and limit messages are read after Drain, since setting
 * a value does not itself run the checks. The root is held by a NodePtr and the nodes below it by
 * plain pointers, which are good only while the tree holds those nodes.
 */
#include "engine/core/TreeShape.h"
#include "test_tree.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vimo;
using namespace vimo::test;

namespace {

// The year's context of a set answers the limits; the base answers "no limit".
class TKontekstRoku : public TGlobalSettings {
public:
    // Answers for one pair only, limit 1 in 2016; other pairs go to the base, whose "no limit" is
    // the largest Extended rather than zero.
    Extended LimitPodatkowy(int32_t pLimit, int32_t pRok) override {
        return pLimit == 1 && pRok == 2016 ? 3091 : TGlobalSettings::LimitPodatkowy(pLimit, pRok);
    }
};

class TZestawRoku : public TFormularz {
    VIMO_CLASS_NAME(TZestawRoku)
    explicit TZestawRoku(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})
        : TFormularz(AParent, AEnabled, std::move(ACaption)) {
        // The context is swapped in the constructor, before there are children: a virtual call
        // from a base constructor would not reach the InitializeChilds below, so that runs later
        // and Pole is made under the new context.
        ReplaceGlobalSettings(std::make_unique<TKontekstRoku>());
    }
    TKwota2* Pole = nullptr;
    void InitializeChilds() override { Pole = CreateChild<TKwota2>(true, u"Pole"); }
};

TEST(NodeTreeTest, DerivedContextReplacesTheBaseOneInTheRoot) {
    auto set = NewRoot<TZestawRoku>(true, u"Zestaw");
    EXPECT_EQ(set->Pole->GlobalSettings(), set->GlobalSettings());
    EXPECT_EQ(set->GlobalSettings()->LimitPodatkowy(1, 2016), 3091);
    EXPECT_EQ(set->GlobalSettings()->LimitPodatkowy(2, 2016), std::numeric_limits<Extended>::max());
    // For a missing limit the text form gives a fixed marker, not the huge number.
    EXPECT_EQ(set->GlobalSettings()->LimitPodatkowyAsText(2, 2016), u"<BRAK KWOTY LIMITU>");
    EXPECT_EQ(set->Pole->ID(), 2);
    EXPECT_EQ(set->GlobalSettings()->Parent(), set.get());
    // Once the set is built, another replacement is refused with an exception.
    EXPECT_THROW(set->ReplaceGlobalSettings(std::make_unique<TGlobalSettings>()), PolishError);
}

TEST(NodeTreeTest, NavigationAndClassNames) {
    auto form = NewRoot<TFormularzTestowy>(true, u"Test");
    auto* inner = NewNode<TFormularz>(form.get(), true, u"Wewnętrzny");
    auto* deep = NewNode<TKwota2>(inner, true, u"Głęboka");
    // The path joins class names from the root down; captions play no part in it.
    EXPECT_EQ(deep->ClassPath(), u"TFormularzTestowy.TFormularz.TKwota2");
    EXPECT_TRUE(form->IsMyChild(deep));
    // IsMyChild reaches below direct children, as deep is a grandchild, but leaves out the node
    // itself and accepts null. ZawieraObiekt does count the node itself.
    EXPECT_FALSE(form->IsMyChild(form.get()));
    EXPECT_FALSE(form->IsMyChild(nullptr));
    EXPECT_TRUE(form->ZawieraObiekt(form.get()));
    EXPECT_TRUE(deep->IsInContextOf(form.get()));
    EXPECT_FALSE(form->IsInContextOf(deep));
    // The search passes over inner, which is a plain TFormularz, and stops at the root. OwnerForm
    // takes the nearest form, which is inner.
    EXPECT_EQ(deep->FindParent<TFormularzTestowy>(), form.get());
    EXPECT_EQ(deep->OwnerForm(), inner);
    EXPECT_EQ(deep->RootNode(), form.get());
    EXPECT_EQ(form->FindNodeById(deep->ID()), deep);
    EXPECT_EQ(form->FindNodeById(9999), nullptr);
    EXPECT_EQ(form->GetDescription<TKwota2>(deep->ID()), u"Głęboka");
    // The id exists, but its node is of another type, so the answer is an empty text and not the
    // caption.
    EXPECT_EQ(form->GetDescription<TPFTekst>(deep->ID()), u"");
    EXPECT_EQ(form->GetChilds(-1), nullptr);
    EXPECT_EQ(TKwota2::StaticClassName, u"TKwota2");
    EXPECT_FALSE(form->IdentDataMessagesActive());
}

TEST(NodeTreeTest, EnabledAndRequiredReachTheWholeBranch) {
    auto form = NewRoot<TFormularzTestowy>(true, u"Test");
    Drain(*form);
    form->SetRequired(true);
    EXPECT_TRUE(form->A->Required());
    // The state is set on the root and read on a field below it.
    form->SetEnabled(false);
    EXPECT_FALSE(form->Suma->Enabled());
    EXPECT_TRUE(form->DeepEmpty());
    form->SetEnabled(true);
    form->A->SetValue(zl(1));
    EXPECT_FALSE(form->DeepEmpty());
    // Emptying the branch from its root leaves A both empty and null, unlike SetNull, which leaves
    // a field null but not empty.
    form->SetDeepEmpty(true);
    EXPECT_TRUE(form->A->Empty());
    EXPECT_TRUE(form->A->Null());
    // Computed fields take their values again once their short locks are gone.
    EXPECT_EQ(form->Stala->Value(), zl(200));
}

// A form that puts in initial values while it is initialising.
class TZPoczatkowa : public TFormularz {
    VIMO_CLASS_NAME(TZPoczatkowa)
    using TFormularz::TFormularz;
    TPFNumeryczne* Rok = nullptr;
    void InitializeChilds() override {
        Rok = CreateChild<TPFNumeryczne>();
        // The flag is raised on the form and covers the write to its child. It has to be lowered
        // again, or later writes would count as initial values too.
        SetInitializing(true);
        Rok->SetValue(2016);
        SetInitializing(false);
    }
};

TEST(NodeTreeTest, ValuesSetWhileInitialisingAreInitialValues) {
    auto form = NewRoot<TZPoczatkowa>(true, u"F");
    Drain(*form);
    EXPECT_EQ(form->Rok->Value(), 2016);
    EXPECT_TRUE(form->Rok->IsInitialValue());
    EXPECT_EQ(form->Rok->LastUpdateBy(), lubUndefined);
    // The field holds 2016 and still counts as having no user data, because the value is an
    // initial one.
    EXPECT_TRUE(form->Rok->BrakDanychUzytkownika());
    // The same call outside the initialising stretch is recorded as an external update.
    form->Rok->SetValue(2015);
    EXPECT_EQ(form->Rok->LastUpdateBy(), lubExternal);
    form->Rok->SetIsInitialValue(false);
    EXPECT_FALSE(form->Rok->BrakDanychUzytkownika());
}

TEST(NodeTreeTest, FormsCreatedInWizardModeAreMarked) {
    auto form = NewRoot<TFormularz>(true, u"F");
    // The flag is read when a form is made: the annex created after this line is marked, the root
    // created before it is not.
    form->GlobalSettings()->TulmerControl = true;
    auto* annex = NewNode<TZalacznik>(form.get());
    EXPECT_TRUE(annex->CreatedByTulmer);
    EXPECT_FALSE(form->CreatedByTulmer);
}

// Limits of the kinds, reported in the check pass.
class TMaxDziesiec : public TPFNumeryczne {
    VIMO_CLASS_NAME(TMaxDziesiec)
    using TPFNumeryczne::TPFNumeryczne;
    int32_t Max() const override { return 10; }
};
class TKwotaDoStu : public TKwota2 {
    VIMO_CLASS_NAME(TKwotaDoStu)
    using TKwota2::TKwota2;
    // The raw value counts ten-thousandths, so 1000050 is 100.005. The upper limit message must
    // print all three decimals.
    Amount MaxInclusive() const override { return Amount::fromRaw(1000050); }
    Amount MinInclusive() const override { return zl(-5); }
};

TEST(NodeTreeTest, LimitMessagesOfTheKinds) {
    TFormatSettings saved = EngineFormatSettings();
    // The limit is printed with the engine's separator, so the comma expected in "100,005" is set
    // here and the old settings are put back at the end.
    EngineFormatSettings().DecimalSeparator = u',';
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* n = NewNode<TMaxDziesiec>(form.get());
    auto* k = NewNode<TKwotaDoStu>(form.get());
    auto* ile = NewNode<TABSLiczba>(form.get());
    n->SetValue(11);
    k->SetValue(zl(101));
    ile->SetValue(-1);
    Drain(*form);
    EXPECT_TRUE(HasMessage(*n, u"Wartość przekracza: 10", errHigh));
    EXPECT_TRUE(HasMessage(*k, u"Kwota nie może być większa od 100,005.", errMid));
    // A negative count is not reported in an ordinary check; its message comes once all errors are
    // checked, below.
    EXPECT_EQ(ile->ErrorCount(), 0);
    // Crosses the other limit: -6 is below the lowest allowed, -5.
    k->SetValue(zl(-6));
    form->SetCheckAllErrors(true);
    Drain(*form);
    EXPECT_TRUE(HasMessage(*k, u"Kwota nie może być mniejsza niż -5.", errMid));
    EXPECT_TRUE(HasMessage(*ile, u"Wpisano ujemną ilość.", errMid));
    EngineFormatSettings() = saved;
}

TEST(NodeTreeTest, NullWritesAndVariants) {
    auto form = NewRoot<TFormularzTestowy>(true, u"F");
    Drain(*form);
    form->A->SetValue(zl(4));
    EXPECT_FALSE(form->A->Null());
    form->A->SetNull(true);
    EXPECT_TRUE(form->A->Null());
    // Null and empty are separate states: SetNull(true) makes the field null without making it
    // empty.
    EXPECT_FALSE(form->A->Empty());
    form->A->SetAsVariant(TVariant(std::u16string(u"12,5")));
    // The text is read as a number: 12,5 times 10000 gives the raw 125000.
    EXPECT_EQ(form->A->Value().raw, 125000);
    // An empty variant empties the field.
    form->A->SetAsVariant(TVariant());
    EXPECT_TRUE(form->A->Empty());
    // Variants of different numeric kinds compare by value, so the integer 2 equals an amount of
    // two units, but an empty variant is not equal to zero.
    EXPECT_TRUE(TVariant(int32_t{2}) == TVariant(Amount::fromUnits(2)));
    EXPECT_FALSE(TVariant() == TVariant(int32_t{0}));
    EXPECT_TRUE(TVariant(std::u16string(u"a")) == TVariant(u"a"));
}

} // namespace

namespace {

TEST(NodeTreeTest, TheTreeShapeSerialMovesOnlyWhenATreeChanges) {
    auto set = NewRoot<TZestawRoku>(true, u"Zestaw");
    const uint64_t built = TreeShapeSerial();
    set->Pole->SetValue(Amount::fromRaw(12 * Amount::kScale));
    set->Pole->SetEnabled(false);
    EXPECT_EQ(TreeShapeSerial(), built) << "values and states leave the shape";

    TFormNode* added = NewNode<TKwota2>(set.get(), true, std::u16string(u"Drugie"));
    const uint64_t grown = TreeShapeSerial();
    EXPECT_NE(grown, built);
    // The set already holds this node, so AddChild must hand back the same pointer and leave the
    // serial alone.
    EXPECT_EQ(set->AddChild(NodePtr<TFormNode>(added)), added);
    EXPECT_EQ(TreeShapeSerial(), grown) << "a node already held joins nothing";

    set.reset();
    EXPECT_NE(TreeShapeSerial(), grown) << "freeing a tree changes the shape";
}

// A tree or a branch that goes whole moves the serial once, after its last node; a node freed
// by its parent, or alone with no children, moves it as it goes. Every way of freeing nodes
// must leave the serial moved once it is over, so that a walk kept under the serial read
// before is walked again; so must a tree built anew (the pool of a thread hands the chunks of
// a tree that went to the next one, so its nodes may stand at the same addresses).
TEST(NodeTreeTest, EveryWayOfFreeingNodesMovesTheTreeShapeSerial) {
    enum class TWay { WholeTree, BranchWithChildren, ChildlessNode, ChildrenOfAList, AllOfTheRoot };
    for (TWay way : {TWay::WholeTree, TWay::BranchWithChildren, TWay::ChildlessNode,
                     TWay::ChildrenOfAList, TWay::AllOfTheRoot}) {
        SCOPED_TRACE(static_cast<int>(way));
        auto form = NewRoot<TFormularzTestowy>(true, u"Test");
        auto* lista = NewNode<TFormulDataList>(form.get(), true, u"Lista");
        for (int i = 0; i < 3; ++i)
            lista->CreateItem<TFormularzTestowy>(true, u"Pozycja");
        // Despite its caption this list gets one item, a field without children, which the
        // ChildlessNode case removes.
        auto* pusta = NewNode<TFormulDataList>(form.get(), true, u"Pusta");
        pusta->CreateItem<TKwota2>(true, u"Kwota");
        // Read after the building is done, so that only the freeing below can account for a move.
        const uint64_t before = TreeShapeSerial();
        switch (way) {
        case TWay::WholeTree:
            // lista and pusta go with the form and must not be used after this.
            form.reset();
            break;
        case TWay::BranchWithChildren:
            // Takes the middle one of three items, which has fields of its own, so a branch goes
            // while its list stays.
            ASSERT_TRUE(lista->RemoveItem(1));
            break;
        case TWay::ChildlessNode:
            ASSERT_TRUE(pusta->RemoveItem(0));
            break;
        case TWay::ChildrenOfAList:
            lista->FreeChilds();
            break;
        case TWay::AllOfTheRoot:
            // Frees both lists but keeps the root itself alive, unlike the reset above.
            form->FreeChilds();
            break;
        }
        const uint64_t after = TreeShapeSerial();
        // Only a difference is checked, not by how much: a branch may move the serial once or
        // several times as it goes.
        EXPECT_NE(after, before);
        // In the WholeTree case the old tree is already gone here, so the new one may take over
        // its memory; in the others the old root is still alive beside it.
        auto again = NewRoot<TFormularzTestowy>(true, u"Test");
        NewNode<TFormulDataList>(again.get(), true, u"Lista")
            ->CreateItem<TFormularzTestowy>(true, u"Pozycja");
        EXPECT_NE(TreeShapeSerial(), after) << "a tree built anew moves it too";
    }
}

} // namespace
