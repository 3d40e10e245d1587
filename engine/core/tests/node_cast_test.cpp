#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"
#include "test_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::test;

namespace {

// A set holding a form with a section, the form an annex, the annex a section with a field.
struct CastTree {
    NodePtr<TZestawFormularzy> set =
        NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    TFormularz* form = NewNode<TFormularz>(set.get(), true, u"Formularz");
    TFormNode* formSection = NewNode<TFormNode>(form, true, u"Sekcja");
    TZalacznik* annex = NewNode<TZalacznik>(formSection, true, u"Załącznik");
    TFormNode* annexSection = NewNode<TFormNode>(annex, true, u"Część");
    TKwota2* field = NewNode<TKwota2>(annexSection, true, u"Kwota");
};

TEST(NodeCastTest, ParentsFoundAsFindParentFindsThem) {
    CastTree t;
    for (int round = 0; round < 2; ++round) { // the first asks the runtime, the second the table
        EXPECT_EQ(NodeParent<TZalacznik>(t.field), t.annex);
        EXPECT_EQ(NodeParent<TFormularz>(t.field), t.field->FindParent<TFormularz>());
        EXPECT_EQ(NodeParent<TFormNode>(t.annex), t.formSection);
        EXPECT_EQ(NodeParent<TKwota2>(t.field), nullptr);
        EXPECT_EQ(FormParent<TZalacznik>(t.field), t.annex);
        EXPECT_EQ(FormParent<TFormularz>(t.field), t.annex);
        EXPECT_EQ(FormParent<TFormularz>(t.annex), t.form);
        EXPECT_EQ(FormParent<TFormularz>(t.form), nullptr);
        EXPECT_EQ(FormParent<TZestawFormularzy>(t.field), t.set.get());
        EXPECT_EQ(FormParent<TCustomZestawFormularzy>(t.formSection), t.set.get());
        EXPECT_EQ(FormParent<TZestawFormularzy>(t.set.get()), nullptr);
        EXPECT_EQ(FormParent<TFormularz>(static_cast<TFormNode*>(nullptr)), nullptr);
    }
}

// Two polymorphic bases: the same object lies at different offsets from each.
struct TLeft {
    virtual ~TLeft() = default;
    int left = 1;
};
struct TRight {
    virtual ~TRight() = default;
    int right = 2;
};
struct TBoth : TLeft, TRight {
    int both = 3;
};
struct TOther : TLeft {};

TEST(NodeCastTest, AnswersLikeDynamicCastFromEitherBaseOfTheSameClass) {
    TBoth both;
    TOther other;
    TLeft* fromLeft = &both;
    TRight* fromRight = &both;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(NodeCast<TBoth>(fromLeft), &both);
        EXPECT_EQ(NodeCast<TBoth>(fromRight), &both);
        EXPECT_EQ(NodeCast<TRight>(fromLeft), fromRight);
        EXPECT_EQ(NodeCast<TLeft>(fromRight), fromLeft);
        EXPECT_EQ(NodeCast<const TBoth>(static_cast<const TRight*>(fromRight)), &both);
        EXPECT_EQ(NodeCast<TBoth>(static_cast<TLeft*>(&other)), nullptr);
        EXPECT_EQ(NodeCast<TBoth>(static_cast<TLeft*>(nullptr)), nullptr);
    }
}

// Classes of single bases, with a class of two bases and one of a virtual base on the way: the
// first cast of a class is told from the class records where every class down to the target
// has one base, and by the runtime's cast where not; both must answer as dynamic_cast does.
struct TChainA {
    virtual ~TChainA() = default;
    int a = 1;
};
struct TChainB : TChainA {
    int b = 2;
};
struct TChainC : TChainB {
    int c = 3;
};
struct TChainSide {
    virtual ~TChainSide() = default;
    int side = 4;
};
struct TChainTwo : TChainC, TChainSide {
    int two = 5;
};
struct TChainBelowTwo : TChainTwo {
    int below = 6;
};
struct TChainVirtual : virtual TChainB {
    int v = 7;
};
struct TChainBelowVirtual : TChainVirtual {
    int w = 8;
};
struct TChainOther : TChainA {
    int o = 9;
};

template <class... T> struct ChainTargets {};
using AllChainTargets =
    ChainTargets<TChainA, TChainB, TChainC, TChainSide, TChainTwo, TChainBelowTwo, TChainVirtual,
                 TChainBelowVirtual, TChainOther>;

template <class N, class... T>
std::vector<std::string> ChainMismatches(N* node, ChainTargets<T...>) {
    std::vector<std::string> out;
    auto one = [&]<class U>(U*) {
        if (NodeCast<U>(node) != dynamic_cast<U*>(node))
            out.push_back(typeid(U).name());
        if (NodeCast<const U>(static_cast<const N*>(node)) != dynamic_cast<const U*>(node))
            out.push_back(std::string("const ") + typeid(U).name());
    };
    (one(static_cast<T*>(nullptr)), ...);
    return out;
}

TEST(NodeCastTest, ClassesOfSingleBasesAnswerLikeDynamicCast) {
    TChainB b;
    TChainC c;
    TChainTwo two;
    TChainBelowTwo belowTwo;
    TChainVirtual virt;
    TChainBelowVirtual belowVirtual;
    TChainOther other;
    const std::vector<std::string> none;
    for (int round = 0; round < 2; ++round) { // the first works a class out, the second reads it
        for (TChainA* node :
             std::initializer_list<TChainA*>{&b, &c, &two, &belowTwo, &virt, &belowVirtual, &other})
            EXPECT_EQ(ChainMismatches(node, AllChainTargets{}), none) << typeid(*node).name();
        for (TChainSide* node : std::initializer_list<TChainSide*>{&two, &belowTwo})
            EXPECT_EQ(ChainMismatches(node, AllChainTargets{}), none) << typeid(*node).name();
    }
    EXPECT_EQ(NodeCast<TChainBelowTwo>(static_cast<TChainSide*>(&belowTwo)), &belowTwo);
    EXPECT_EQ(NodeCast<TChainB>(static_cast<TChainA*>(&belowVirtual)),
              static_cast<TChainB*>(&belowVirtual));
}

} // namespace
