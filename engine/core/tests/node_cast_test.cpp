#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"
#include "test_tree.h"

#include <gtest/gtest.h>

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

} // namespace
