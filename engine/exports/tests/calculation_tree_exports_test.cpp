/*
 * Checks the tree view of a calculation set as a host walks it: its root, its branches, the
 * variables at their ends and what a kept view answers later. The tests that look for form
 * branches open a PIT-37 first and take the view afterwards. pathTo then finds a node by class
 * name and keeps the nodes passed on the way, while nodesBelow counts a subtree so that two views,
 * or one view before and after an update, can be compared.
 */
#include "EngineSetLib.h"

#include "engine/settlement/include/SettlementExportsIntf.h"

#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class CalculationTree : public EngineSetTest {};

// The nodes from the root's child down to the first node of the class, depth first.
bool pathTo(IVarFieldTreeNode* node, std::u16string_view className,
            std::vector<ComPtr<IVarFieldTreeNode>>& path) {
    // The path must come in empty for its front to be the root's child. A failed search leaves it
    // as it came in, because each child pushed is popped again before the next is tried.
    for (int32_t i = 0; i < node->ItemCount(); ++i) {
        auto child = own(node->GetItem(i));
        path.push_back(child);
        if (str(child->GetNazwaKlasy()) == className || pathTo(child.get(), className, path))
            return true;
        path.pop_back();
    }
    return false;
}

TEST_F(CalculationTree, RootStandsForTheCalculationSet) {
    auto set = engine().newSet(rrPodatnika);
    auto tree = own(set->GetVarFieldTree());
    ASSERT_TRUE(tree);
    EXPECT_TRUE(answers(tree.get(), IID_IVarFieldTree));
    EXPECT_TRUE(answers(tree.get(), IID_IVarFieldTreeNode));
    EXPECT_EQ(str(tree->GetNazwaKlasy()), u"TZestawFormularzy");
    EXPECT_EQ(tree->GetIsField(), 0);
    EXPECT_EQ(tree->GetValue().vt, vt_Empty);
    // Valid indexes run from 0 to ItemCount() - 1; the first one outside on either side gives
    // null.
    EXPECT_FALSE(own(tree->GetItem(-1)));
    EXPECT_FALSE(own(tree->GetItem(tree->ItemCount())));
    // Every call makes a new view.
    auto again = own(set->GetVarFieldTree());
    EXPECT_NE(again.get(), tree.get());
}

TEST_F(CalculationTree, BranchesLeadToFormVariablesThatCanBeTypedAndLocked) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto tree = own(set->GetVarFieldTree());
    std::vector<ComPtr<IVarFieldTreeNode>> path;
    ASSERT_TRUE(pathTo(tree.get(), u"TPIT36PIT37_PrzychSP", path));
    EXPECT_EQ(str(path.front()->GetNazwaKlasy()), u"TPITSkala");
    // The last node is the variable itself and is left out: a path of three nodes checks 0 and 1.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(path[i]->GetIsVarField(), 0);
        EXPECT_EQ(path[i]->GetValue().vt, vt_Empty);
    }
    IVarFieldTreeNode* income = path.back().get();
    EXPECT_EQ(income->GetIsField(), 1);
    EXPECT_EQ(income->GetIsVarField(), 1);
    EXPECT_GT(income->GetFID(), 0);

    // A section takes no value.
    TVarValue some;
    some.vt = vt_Currency;
    // Currency counts 1/10,000 zł, so this is 123.45 zł.
    some.asCurrency = 1234500;
    path.front()->SetValue(&some);
    EXPECT_EQ(path.front()->GetValue().vt, vt_Empty);

    income->SetLocked(1);
    EXPECT_EQ(income->GetLocked(), 1);
    // Written after locking on purpose: the lock does not stop a value set through the node.
    income->SetValue(&some);
    const TVarValue read = income->GetValue();
    EXPECT_EQ(read.vt, vt_Currency);
    EXPECT_EQ(read.asCurrency, 1234500);

    // Each call hands out a new list with the same number of messages, and the index just past the
    // end reads as empty text.
    auto first = own(income->GetUsrMessages());
    auto second = own(income->GetUsrMessages());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Count(), second->Count());
    EXPECT_EQ(str(first->GetItem(first->Count())), u"");
}

TEST_F(CalculationTree, AViewKeptAfterTheFormsWentAnswersEmpty) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto tree = own(set->GetVarFieldTree());
    std::vector<ComPtr<IVarFieldTreeNode>> path;
    ASSERT_TRUE(pathTo(tree.get(), u"TPIT36PIT37_PrzychSP", path));
    // Changing the settlement kind takes the forms away while the path still holds its nodes. Such
    // a node names its class nil, ignores writes and locks, and still returns a message list, an
    // empty one.
    set->SetRodzajRozliczenia(rrMalzonkowOsobno);
    IVarFieldTreeNode* income = path.back().get();
    EXPECT_EQ(str(income->GetNazwaKlasy()), u"nil");
    EXPECT_EQ(income->GetIsField(), 0);
    TVarValue some;
    some.vt = vt_Integer;
    some.asInteger = 5;
    income->SetValue(&some);
    income->SetLocked(1);
    EXPECT_EQ(income->GetLocked(), 0);
    EXPECT_EQ(own(income->GetUsrMessages())->Count(), 0);
}

// The number of nodes below the node, the node left out.
int32_t nodesBelow(IVarFieldTreeNode* node) {
    // A node without children gives 0; one with two childless children gives 2. The temporary from
    // own lives until the recursive call has returned.
    int32_t n = 0;
    for (int32_t i = 0; i < node->ItemCount(); ++i)
        n += 1 + nodesBelow(own(node->GetItem(i)).get());
    return n;
}

// An object that only looks like a set.
TEST_F(CalculationTree, ExportMakesANewViewLikeTheSetsOwn) {
    auto create = engine().lib.find<CreateVarFieldsTreeFn>("CreateVarFieldsTree");
    ASSERT_NE(create, nullptr);
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto fromSet = own(set->GetVarFieldTree());
    auto first = own(create(set.get()));
    auto second = own(create(set.get()));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(str(first->GetNazwaKlasy()), u"TZestawFormularzy");
    // The views are different objects, so likeness is judged by their counts.
    EXPECT_EQ(first->ItemCount(), fromSet->ItemCount());
    EXPECT_EQ(nodesBelow(first.get()), nodesBelow(fromSet.get()));

    // The cast is usable only because the export calls nothing but QueryInterface before it
    // refuses the object.
    ForeignSet foreign;
    EXPECT_EQ(create(reinterpret_cast<IDataTransferSet*>(&foreign)), nullptr);
    EXPECT_EQ(create(nullptr), nullptr);
}

TEST_F(CalculationTree, UpdatingAgainDoesNotRepeatBranches) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto tree = own(set->GetVarFieldTree());
    const int32_t top = tree->ItemCount();
    const int32_t all = nodesBelow(tree.get());
    // Without branches the comparison after the update would prove nothing.
    ASSERT_GT(top, 0);
    tree->Update(set.get());
    EXPECT_EQ(tree->ItemCount(), top);
    EXPECT_EQ(nodesBelow(tree.get()), all);
}

} // namespace
