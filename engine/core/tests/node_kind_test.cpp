#include "engine/core/NodeQueue.h"
#include "engine/core/ZestawFormularzy.h"
#include "test_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

using namespace vimo;
using namespace vimo::test;

namespace {

// A set holding a form with a section, the form an annex, the annex a section with a field.
struct KindTree {
    NodePtr<TZestawFormularzy> set =
        NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    TFormularz* form = NewNode<TFormularz>(set.get(), true, u"Formularz");
    TFormNode* formSection = NewNode<TFormNode>(form, true, u"Sekcja");
    TZalacznik* annex = NewNode<TZalacznik>(formSection, true, u"Załącznik");
    TFormNode* annexSection = NewNode<TFormNode>(annex, true, u"Część");
    TKwota2* field = NewNode<TKwota2>(annexSection, true, u"Kwota");
};

// The nearest T above ANode found by a cast at every level.
template <class T> T* walkedParent(const TFormNode* ANode) {
    for (TFormNode* p = ANode->Parent(); p; p = p->Parent())
        if (auto* t = dynamic_cast<T*>(p))
            return t;
    return nullptr;
}

TEST(NodeKind, ConstructorsMarkFormsAnnexesAndSets) {
    KindTree t;
    EXPECT_EQ(t.set->NodeKind(), TNodeKind::nkFormSet);
    EXPECT_EQ(t.form->NodeKind(), TNodeKind::nkForm);
    EXPECT_EQ(t.annex->NodeKind(), TNodeKind::nkAnnex);
    EXPECT_EQ(t.formSection->NodeKind(), TNodeKind::nkNode);
    EXPECT_EQ(t.field->NodeKind(), TNodeKind::nkNode);
    EXPECT_TRUE(t.form->IsFormularz());
    EXPECT_TRUE(t.annex->IsFormularz());
    EXPECT_FALSE(t.set->IsFormularz());
    EXPECT_TRUE(t.set->IsFormSet());
    EXPECT_FALSE(t.annexSection->IsFormularz());
}

TEST(NodeKind, EachNodeKeepsTheNearestCollectorAboveIt) {
    KindTree t;
    EXPECT_EQ(t.field->CollectorAbove(), t.annex);
    EXPECT_EQ(t.annexSection->CollectorAbove(), t.annex);
    EXPECT_EQ(t.annex->CollectorAbove(), t.form);
    EXPECT_EQ(t.formSection->CollectorAbove(), t.form);
    EXPECT_EQ(t.form->CollectorAbove(), t.set.get());
    EXPECT_EQ(t.set->CollectorAbove(), nullptr);
    // A form standing alone is the outermost collector of its tree.
    auto alone = NewRoot<TFormularz>();
    auto* section = NewNode<TFormNode>(alone.get());
    EXPECT_EQ(section->CollectorAbove(), alone.get());
    EXPECT_EQ(alone->CollectorAbove(), nullptr);
}

TEST(NodeKind, SearchesUpTheTreeAnswerAsACastAtEveryLevel) {
    KindTree t;
    for (TFormNode* n : std::initializer_list<TFormNode*>{t.field, t.annexSection, t.annex,
                                                          t.formSection, t.form, t.set.get()}) {
        SCOPED_TRACE(std::string(n->ClassName().begin(), n->ClassName().end()));
        EXPECT_EQ(n->FindParent<TFormularz>(), walkedParent<TFormularz>(n));
        EXPECT_EQ(n->FindParent<TZalacznik>(), walkedParent<TZalacznik>(n));
        EXPECT_EQ(n->FindParent<const TZestawFormularzy>(),
                  walkedParent<const TZestawFormularzy>(n));
        EXPECT_EQ(n->FindParent<TCustomZestawFormularzy>(),
                  walkedParent<TCustomZestawFormularzy>(n));
        EXPECT_EQ(n->FindParent<TFormNode>(), walkedParent<TFormNode>(n));
        EXPECT_EQ(n->OwnerForm(), walkedParent<TFormularz>(n));
    }
    EXPECT_EQ(t.field->RootForm(), t.form);
    EXPECT_EQ(t.annex->RootForm(), t.form);
    EXPECT_THROW(t.form->RootForm(), PolishError);
    EXPECT_EQ(t.field->FindParent<TKwota2>(), nullptr);
}

TEST(NodeKind, ChangesGoToTheNearestCollectorAndACollectorsOwnToTheOneAbove) {
    KindTree t;
    EXPECT_EQ(t.field->ChangeRegisteringNode(t.field), t.annex);
    EXPECT_EQ(t.annexSection->ChangeRegisteringNode(t.annexSection), t.annex);
    EXPECT_EQ(t.annex->ChangeRegisteringNode(t.annex), t.form);
    EXPECT_EQ(t.annex->ChangeRegisteringNode(t.field), t.annex);
    EXPECT_EQ(t.field->ChangeRegisteringNode(t.annex), t.form);
    EXPECT_EQ(t.form->ChangeRegisteringNode(t.form), t.set.get());
    // The outermost collector keeps its own change.
    EXPECT_EQ(t.set->ChangeRegisteringNode(t.set.get()), t.set.get());
    auto alone = NewRoot<TFormularz>();
    EXPECT_EQ(alone->ChangeRegisteringNode(alone.get()), alone.get());
}

TEST(NodeKind, InitializingIsAskedOfTheNearestFormThenOfTheSet) {
    KindTree t;
    EXPECT_FALSE(t.field->Initializing());
    t.annex->SetInitializing(true);
    EXPECT_TRUE(t.field->Initializing());
    EXPECT_FALSE(t.formSection->Initializing());
    t.annex->SetInitializing(false);
    // The form's own flag reaches its sections, not the annex's nodes: those ask their annex,
    // and the annex answers by its own flag.
    t.form->SetInitializing(true);
    EXPECT_TRUE(t.formSection->Initializing());
    EXPECT_FALSE(t.annex->Initializing());
    EXPECT_FALSE(t.field->Initializing());
    t.form->SetInitializing(false);
    t.set->SetInitializing(true);
    EXPECT_TRUE(t.field->Initializing());
    EXPECT_TRUE(t.formSection->Initializing());
    // A form answers by its own flag.
    EXPECT_FALSE(t.form->Initializing());
}

// A reader outside a form reads a field of it; the form then leaves its set.
class TCzytelnik : public TFormNode {
    VIMO_CLASS_NAME(TCzytelnik)
    TCzytelnik(TFormNode* AParent, TPFKwotowe* ASource, TKwota2* ATarget)
        : TFormNode(AParent), FSource(ASource), FTarget(ATarget) {}
    void DoCalculate() override { FTarget->SetValue(FSource ? FSource->Value() : Amount{}); }
    TPFKwotowe* FSource;
    TKwota2* FTarget;
};

bool holdsAnyOf(const TFormNode* ANode, const std::vector<TFormNode*>& AGone) {
    for (const TCalcLinks* list : {&ANode->ParamForCalcProviders(), &ANode->ParamForCalcClients(),
                                   &ANode->ParamForCheckProviders(), &ANode->ParamForCheckClients(),
                                   &ANode->ValueProviders(), &ANode->ValueClients(),
                                   &ANode->CheckProviders(), &ANode->CheckClients()})
        for (TFormNode* n : *list)
            if (std::find(AGone.begin(), AGone.end(), n) != AGone.end())
                return true;
    return false;
}

TEST(NodeKind, AFormLeavingItsSetLeavesNoLinkInTheNodesThatStay) {
    auto set = NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    auto* kept = NewNode<TFormularz>(set.get(), true, u"Zostaje");
    auto* total = NewNode<TKwota2>(kept, true, u"Suma");
    auto* removed = NewNode<TFormularz>(set.get(), true, u"Usuwany");
    set->AddItem(kept);
    set->AddItem(removed);
    auto* amount = NewNode<TKwota2>(NewNode<TFormNode>(removed), true, u"Kwota");
    auto* reader = NewNode<TCzytelnik>(set.get(), amount, total);
    amount->SetValue(Amount::fromUnits(12));
    Drain(*set);
    ASSERT_EQ(total->Value(), Amount::fromUnits(12));

    std::vector<TFormNode*> gone;
    removed->ForEachInBranch([&](TFormNode* n) { gone.push_back(n); });
    ASSERT_TRUE(holdsAnyOf(reader, gone));
    reader->FSource = nullptr;
    ASSERT_TRUE(set->RemoveItem(set->ItemIndex(removed)));
    EXPECT_FALSE(holdsAnyOf(reader, gone));
    EXPECT_FALSE(holdsAnyOf(total, gone));
    // The rest calculates on (a dangling link would be reached here under the sanitizers).
    reader->SetToCalculate(true);
    Drain(*set);
    EXPECT_EQ(total->Value(), Amount{});
}

// The queue of changed nodes against a plain model: order kept, each node once, removal
// anywhere, through growth and many removals that shift entries of one probe run.
TEST(NodeQueue, KeepsOrderAndMembershipLikeAPlainList) {
    std::vector<TFormNode*> pool;
    // Addresses only, never dereferenced: spaced like the nodes of one allocation run.
    static char storage[4096 * 16];
    for (size_t i = 0; i < 4096; ++i)
        pool.push_back(reinterpret_cast<TFormNode*>(storage + 16 * i));
    std::mt19937 gen(7);
    TNodeQueue queue;
    std::vector<TFormNode*> model;
    for (int step = 0; step < 40000; ++step) {
        TFormNode* n = pool[gen() % (step < 20000 ? pool.size() : 64)];
        const bool held = std::find(model.begin(), model.end(), n) != model.end();
        switch (gen() % 4) {
        case 0:
        case 1:
            EXPECT_EQ(queue.Append(n), !held);
            if (!held)
                model.push_back(n);
            break;
        case 2:
            EXPECT_EQ(queue.Remove(n), held);
            std::erase(model, n);
            break;
        default:
            EXPECT_EQ(queue.PopFront(), model.empty() ? nullptr : model.front());
            if (!model.empty())
                model.erase(model.begin());
        }
        ASSERT_EQ(queue.Size(), model.size()) << "step " << step;
        ASSERT_EQ(queue.Contains(n), std::find(model.begin(), model.end(), n) != model.end());
    }
    EXPECT_EQ(queue.ToVector(), model);
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.Contains(pool[0]));
    EXPECT_TRUE(queue.Append(pool[0]));
    EXPECT_EQ(queue.Front(), pool[0]);
}

// Queues that keep their place in the nodes (two of one mark, one of the other) against plain
// lists: a node marked by one queue goes into the table of the other queue of its mark, and
// comes and goes in any order, through removals, clearing and the compaction of a queue whose
// front has been taken many times.
TEST(NodeQueue, MarkedQueuesKeepOrderAndMembershipLikePlainLists) {
    // Plain nodes under a plain root: no queue of the tree holds them.
    auto root = NewRoot<TFormNode>();
    std::vector<TFormNode*> pool;
    for (int i = 0; i < 1500; ++i)
        pool.push_back(NewNode<TFormNode>(root.get()));
    TNodeQueue first(TNodeQueue::kCollectorMark);
    TNodeQueue second(TNodeQueue::kCollectorMark);
    TNodeQueue context(TNodeQueue::kContextMark);
    TNodeQueue* queues[] = {&first, &second, &context};
    std::vector<TFormNode*> models[3];
    auto check = [&](size_t q, TFormNode* n) {
        ASSERT_EQ(queues[q]->Size(), models[q].size());
        ASSERT_EQ(queues[q]->Contains(n),
                  std::find(models[q].begin(), models[q].end(), n) != models[q].end());
    };
    // Every node into both queues of one mark, most of them taken from the front again.
    for (size_t q : {size_t{0}, size_t{1}}) {
        for (TFormNode* n : pool) {
            ASSERT_TRUE(queues[q]->Append(n));
            models[q].push_back(n);
        }
        for (int i = 0; i < 1300; ++i) {
            ASSERT_EQ(queues[q]->PopFront(), models[q].front());
            models[q].erase(models[q].begin());
        }
        EXPECT_EQ(queues[q]->ToVector(), models[q]);
    }
    std::mt19937 gen(11);
    for (int step = 0; step < 60000; ++step) {
        const size_t q = gen() % 3;
        TNodeQueue& queue = *queues[q];
        std::vector<TFormNode*>& model = models[q];
        TFormNode* n = pool[gen() % (step < 30000 ? pool.size() : 48)];
        const bool held = std::find(model.begin(), model.end(), n) != model.end();
        switch (gen() % 9) {
        case 0:
        case 1:
        case 2:
        case 3:
            ASSERT_EQ(queue.Append(n), !held);
            if (!held)
                model.push_back(n);
            break;
        case 4:
        case 5:
            ASSERT_EQ(queue.Remove(n), held);
            std::erase(model, n);
            break;
        case 6:
        case 7:
            ASSERT_EQ(queue.PopFront(), model.empty() ? nullptr : model.front());
            if (!model.empty())
                model.erase(model.begin());
            break;
        default:
            if (gen() % 50 == 0) {
                queue.Clear();
                model.clear();
            }
        }
        check(q, n);
        if (HasFailure())
            FAIL() << "step " << step;
    }
    for (size_t q = 0; q < 3; ++q)
        EXPECT_EQ(queues[q]->ToVector(), models[q]);
}

// A queue that goes, or is emptied, gives its nodes their place back: a queue made afterwards,
// perhaps where the old one was, takes them as new.
TEST(NodeQueue, AQueueThatGoesOrIsEmptiedLetsItsNodesGo) {
    auto root = NewRoot<TFormNode>();
    TFormNode* a = NewNode<TFormNode>(root.get());
    TFormNode* b = NewNode<TFormNode>(root.get());
    std::optional<TNodeQueue> queue;
    queue.emplace(TNodeQueue::kCollectorMark);
    EXPECT_TRUE(queue->Append(a));
    EXPECT_TRUE(queue->Append(b));
    queue.reset();
    queue.emplace(TNodeQueue::kCollectorMark);
    EXPECT_FALSE(queue->Contains(a));
    EXPECT_TRUE(queue->Append(a));
    EXPECT_TRUE(queue->Append(b));
    queue->Clear();
    EXPECT_FALSE(queue->Contains(b));
    EXPECT_TRUE(queue->Append(b));
    EXPECT_TRUE(queue->Append(a));
    EXPECT_EQ(queue->ToVector(), (std::vector<TFormNode*>{b, a}));
    EXPECT_EQ(queue->PopFront(), b);
    EXPECT_EQ(queue->PopFront(), a);
    EXPECT_EQ(queue->PopFront(), nullptr);
    EXPECT_TRUE(queue->Append(a));
}

} // namespace
