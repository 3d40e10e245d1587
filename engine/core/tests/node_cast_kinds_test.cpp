// NodeCast answers the field kinds and forms from the node's own tag and the kinds' virtual
// answer instead of a cast: every answer must be the cast's, for nodes of every kind, from
// each base the rules cast from, const or not, and while a node is torn down (its children go
// while it is no longer more than a plain node).

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/FormStructure.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/FieldOfNoKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vimo;

namespace {

template <class... T> struct Targets {};
using AllTargets = Targets<TPoleFormularza, TPFLogiczne, TPFEnum, TPFTekst, TPFNumeryczne, TPFData,
                           TPFDouble, TPFKwotowe, TFormularz, TZalacznik>;

// For every target: whether NodeCast gave the cast's answer, from TFormNode (const and not)
// and, for a field, from TPoleFormularza.
template <class... T> std::vector<std::string> Mismatches(TFormNode* ANode, Targets<T...>) {
    std::vector<std::string> out;
    auto one = [&]<class U>(U*) {
        const std::string name(typeid(U).name());
        if (NodeCast<U>(ANode) != dynamic_cast<U*>(ANode))
            out.push_back(name);
        const TFormNode* constNode = ANode;
        if (NodeCast<const U>(constNode) != dynamic_cast<const U*>(constNode))
            out.push_back("const " + name);
        if constexpr (std::is_base_of_v<TPoleFormularza, U>) {
            if (auto* field = dynamic_cast<TPoleFormularza*>(ANode);
                field && NodeCast<U>(field) != dynamic_cast<U*>(field))
                out.push_back("field " + name);
        }
    };
    (one(static_cast<T*>(nullptr)), ...);
    return out;
}

// Asks the casts of its parent when it goes: the parent is then tearing down its children.
class TProbe : public TFormNode {
    VIMO_CLASS_NAME(TProbe)
    TProbe(TFormNode* AParent, std::vector<std::string>* AOut) : TFormNode(AParent), FOut(AOut) {}
    ~TProbe() override {
        for (const std::string& m : Mismatches(Parent(), AllTargets{}))
            FOut->push_back(
                std::string(Parent()->ClassName().begin(), Parent()->ClassName().end()) + ": " + m);
    }

private:
    std::vector<std::string>* FOut;
};

struct KindsTree {
    NodePtr<TZestawFormularzy> set =
        NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    TFormularz* form = NewNode<TFormularz>(set.get(), true, u"Formularz");
    TZalacznik* annex = NewNode<TZalacznik>(form, true, u"Załącznik");
    std::vector<TFormNode*> nodes{set.get(), form, annex};

    template <class T> void Add() { nodes.push_back(NewNode<T>(annex, true, u"Pole")); }
    KindsTree() {
        Add<TFormNode>();
        Add<test::TPoleBezRodzaju>();
        Add<TPFLogiczne>();
        Add<TPFEnum>();
        Add<TPFTekst>();
        Add<TPFTekst240>();
        Add<TPFNumeryczne>();
        Add<TABSLiczba>();
        Add<TPFData>();
        Add<TPFDouble>();
        Add<TPFProcent>();
        Add<TPFKwotowe>();
        Add<TKwota2>();
    }
};

TEST(NodeCastKinds, EveryNodeKindIsAnsweredAsByTheCast) {
    KindsTree t;
    // Twice: the second round answers from what the first left in the casts' tables.
    for (int round = 0; round < 2; ++round) {
        for (TFormNode* n : t.nodes) {
            const std::u16string_view cls = n->ClassName();
            EXPECT_EQ(Mismatches(n, AllTargets{}), std::vector<std::string>{})
                << std::string(cls.begin(), cls.end());
        }
    }
    EXPECT_EQ(NodeCast<TPoleFormularza>(static_cast<TFormNode*>(nullptr)), nullptr);
}

TEST(NodeCastKinds, ANodeTearingDownItsChildrenIsNoLongerAFieldOrAForm) {
    std::vector<std::string> mismatches;
    {
        KindsTree t;
        // The probes go while their parents tear down (the annex's own probe with it).
        for (TFormNode* n : t.nodes)
            NewNode<TProbe>(n, &mismatches);
        // Asked once before, so that the tables hold the classes' answers.
        for (TFormNode* n : t.nodes)
            EXPECT_EQ(Mismatches(n, AllTargets{}), std::vector<std::string>{});
    }
    EXPECT_EQ(mismatches, std::vector<std::string>{});
}

} // namespace
