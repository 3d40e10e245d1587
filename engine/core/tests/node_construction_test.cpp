// Building a tree: every node of a new branch is stale in both passes, also when a node of it
// was calculated or told it need not calculate or check while the branch was being made (the
// branch is then walked again); a node's identifier, drawn when first asked, is its own.
#include "test_tree.h"

#include "engine/core/FilingFields.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/PersonNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vimo;
using namespace vimo::test;

namespace {

// What a section does to its children once they exist, inside its own InitializeChilds.
enum class TMeanwhile { Nothing, CalculateFirst, FirstNeedNotCalculate, FirstNeedNotCheck };

class TSekcja : public TFormNode {
    VIMO_CLASS_NAME(TSekcja)
    TSekcja(TFormNode* AParent, int ADepth, TMeanwhile AMeanwhile, int AAt)
        : TFormNode(AParent), FDepth(ADepth), FMeanwhile(AMeanwhile), FAt(AAt) {}
    void InitializeChilds() override {
        A = CreateChild<TKwota2>(true, u"Kwota A");
        B = CreateChild<TKwota2>(true, u"B");
        Suma = CreateChild<TKwota2>(true, u"Suma kwot A i B");
        CreateChild<TSumaRegula>(A, B, Suma);
        if (FDepth > 0)
            Inner = CreateChild<TSekcja>(FDepth - 1, FMeanwhile, FAt);
        if (FDepth != FAt)
            return;
        // The first child was stale and made its branch so; here it stops being stale.
        TFormNode* first = Inner ? static_cast<TFormNode*>(Inner) : A;
        switch (FMeanwhile) {
        case TMeanwhile::Nothing:
            break;
        case TMeanwhile::CalculateFirst:
            first->CalculateBranch();
            break;
        case TMeanwhile::FirstNeedNotCalculate:
            first->SetToCalculate(false);
            break;
        case TMeanwhile::FirstNeedNotCheck:
            first->SetToCheckErrors(false);
            break;
        }
    }
    TKwota2* A = nullptr;
    TKwota2* B = nullptr;
    TKwota2* Suma = nullptr;
    TSekcja* Inner = nullptr;

private:
    int FDepth;
    TMeanwhile FMeanwhile;
    int FAt;
};

std::vector<TFormNode*> BranchOf(TFormNode& ANode) {
    std::vector<TFormNode*> out;
    ANode.ForEachInBranch([&](TFormNode* n) { out.push_back(n); });
    return out;
}

TEST(NodeConstruction, EveryNodeOfANewBranchIsStaleWhateverHappenedWhileItWasMade) {
    struct TCase {
        const char* name;
        TMeanwhile meanwhile;
        int at; // the depth of the section that does it (the outermost has depth 3)
    };
    const TCase cases[] = {
        {"nothing", TMeanwhile::Nothing, 3},
        {"a field calculated by the innermost section", TMeanwhile::CalculateFirst, 0},
        {"an inner branch calculated by the outermost section", TMeanwhile::CalculateFirst, 3},
        {"an inner branch calculated half way", TMeanwhile::CalculateFirst, 2},
        {"a field that need not calculate", TMeanwhile::FirstNeedNotCalculate, 0},
        {"an inner section that need not calculate", TMeanwhile::FirstNeedNotCalculate, 2},
        {"a field that need not be checked", TMeanwhile::FirstNeedNotCheck, 0},
        {"an inner section that need not be checked", TMeanwhile::FirstNeedNotCheck, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = NewRoot<TFormularz>(true, u"Formularz");
        auto* outer = NewNode<TSekcja>(form.get(), 3, c.meanwhile, c.at);
        // A second section made after the first: the first stays as it was left.
        auto* next = NewNode<TSekcja>(form.get(), 1, c.meanwhile, 1);
        for (TFormNode* n : BranchOf(*form)) {
            EXPECT_TRUE(n->ToCalculate())
                << std::string(n->ClassName().begin(), n->ClassName().end());
            EXPECT_TRUE(n->ToCheckErrors()) << n->ID();
        }
        // And the branch calculates as new.
        int depth = 0;
        for (TSekcja* s = outer; s; s = s->Inner, ++depth) {
            s->A->SetValue(zl(depth + 1));
            s->B->SetValue(zl(10));
        }
        next->A->SetValue(zl(5));
        Drain(*form);
        depth = 0;
        for (TSekcja* s = outer; s; s = s->Inner, ++depth)
            EXPECT_EQ(s->Suma->Value(), zl(depth + 11)) << depth;
        EXPECT_EQ(next->Suma->Value(), zl(5));
        EXPECT_EQ(depth, 4);
    }
}

// A node's identifier is drawn when first asked: it must still be the node's own for life,
// differ from every other node's, and carry the marks of a random identifier.
TEST(NodeConstruction, IdentifiersAreStableAndDistinctWhenFirstAskedLate) {
    auto form = NewRoot<TFormularz>(true, u"Formularz");
    for (int i = 0; i < 30; ++i)
        NewNode<TSekcja>(form.get(), 2, TMeanwhile::Nothing, 0);
    const std::vector<TFormNode*> nodes = BranchOf(*form);
    ASSERT_GT(nodes.size(), 300u);
    std::vector<std::pair<TGUID, TFormNode*>> seen;
    // Every other node is asked first after the tree has calculated.
    for (size_t i = 0; i < nodes.size(); i += 2)
        seen.emplace_back(nodes[i]->ObjGuid(), nodes[i]);
    Drain(*form);
    for (size_t i = 1; i < nodes.size(); i += 2)
        seen.emplace_back(nodes[i]->ObjGuid(), nodes[i]);
    for (const auto& [guid, node] : seen) {
        EXPECT_TRUE(node->ObjGuid() == guid) << node->ID();
        EXPECT_EQ(guid.D3 & 0xF000, 0x4000) << node->ID();
        EXPECT_EQ(guid.D4[0] & 0xC0, 0x80) << node->ID();
    }
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            ASSERT_FALSE(seen[i].first == seen[j].first) << i << " " << j;
}

// A field's position placeholder names its class and its number, whatever the count of digits
// of the number; a choice keeps its items in the order they were made.
TEST(NodeConstruction, PositionPlaceholdersAndChoiceItems) {
    auto form = NewRoot<TFormularz>(true, u"Formularz");
    const int32_t numbers[] = {1, 9, 10, 99, 100, 12345, 999999, 1000000, 2147483000};
    for (int32_t n : numbers) {
        form->GlobalSettings()->ExchangeObjID(n - 1);
        auto* field = NewNode<TKwota2>(form.get(), true, u"Kwota");
        ASSERT_EQ(field->ID(), n);
        EXPECT_EQ(field->NumerPola(),
                  u"<poz_" + std::u16string(field->ClassName()) + u"_id" + IntToText(n) + u">");
    }
    for (size_t count = 2; count <= 7; ++count) {
        auto* choice = NewNode<TPoleLogiczneTakNie>(form.get(), true, u"Wybór");
        std::vector<TEnumItem*> items{choice->Tak, choice->Nie};
        while (items.size() < count)
            items.push_back(choice->AddEnum<TEnumItem>());
        ASSERT_EQ(choice->EnumCount(), static_cast<int32_t>(count));
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(choice->GetItems(static_cast<int32_t>(i)), items[i]);
            EXPECT_EQ(choice->IndexOfItem(items[i]), static_cast<int32_t>(i));
        }
    }
}

// A node keeps the caption it was made with, whatever its length (none, within a short text's
// own room, beyond it) and whichever constructor took it.
TEST(NodeConstruction, NodesKeepTheCaptionsTheyWereMadeWith) {
    auto form = NewRoot<TFormularz>(true, u"Formularz");
    const std::u16string captions[] = {
        u"",
        u"A",
        u"Kwota",
        u"1234567",
        u"12345678",
        u"Należności ze stosunku pracy, służbowego, spółdzielczego i z pracy nakładczej"};
    for (const std::u16string& caption : captions) {
        std::u16string moved = caption;
        EXPECT_EQ(NewNode<TFormNode>(form.get(), true, std::move(moved))->Caption(), caption);
        EXPECT_EQ(NewNode<TFormNode>(form.get(), true, caption)->Caption(), caption);
        EXPECT_EQ(NewNode<TKwota2>(form.get(), true, caption)->Caption(), caption);
        EXPECT_EQ(NewNode<TFormulKogoData>(form.get(), true, caption, true, kdPod)->Caption(),
                  caption);
        auto* column = NewNode<TFormulKogoData>(form.get(), false, caption, false, kdMal);
        EXPECT_EQ(column->Caption(), caption);
        EXPECT_FALSE(column->PodatnikOnForm());
        EXPECT_EQ(column->KogoDane(), kdMal);
        EXPECT_EQ(NewNode<TFormulKogoData>(column, true, caption)->Caption(), caption);
    }
    EXPECT_EQ(NewNode<TFormNode>(form.get())->Caption(), u"");
    EXPECT_EQ(NewNode<TKwota2>(form.get())->Caption(), u"");
}

} // namespace
