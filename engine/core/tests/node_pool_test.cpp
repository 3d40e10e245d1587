// The nodes of a tree take their memory from the tree's pool: blocks of every size must be
// aligned and apart, go back where they came from, and a tree that makes and frees branches
// over and over must not keep growing its pool. The chunks of a tree that goes serve the next
// trees of its thread, never two pools at once.
#include "test_tree.h"

#include "engine/core/NodePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace vimo;
using namespace vimo::test;

namespace {

struct TBlock {
    unsigned char* at;
    size_t size;
    unsigned char fill;
};

TEST(NodePool, BlocksOfEverySizeAreAlignedApartAndGoBackWhereTheyCameFrom) {
    TNodePool pool;
    std::vector<TBlock> blocks;
    std::mt19937 random(7);
    // Sizes at the edges of the pool's steps and of the largest block it cuts, and beyond.
    const size_t sizes[] = {1,    8,    15,   16,   17,   31,   32,   33,   300,
                            1000, 2015, 2016, 2017, 2032, 2033, 2048, 4096, 70000};
    for (int round = 0; round < 3; ++round) {
        for (size_t size : sizes)
            for (TNodePool* from : {&pool, static_cast<TNodePool*>(nullptr)}) {
                auto* at = static_cast<unsigned char*>(TNodePool::Allocate(from, size));
                ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % 16, 0u) << size;
                const auto fill = static_cast<unsigned char>(blocks.size() * 37 + 1);
                std::memset(at, fill, size);
                blocks.push_back({at, size, fill});
            }
        // Every block still holds what was written into it: none overlaps another.
        for (const TBlock& b : blocks)
            ASSERT_TRUE(std::all_of(b.at, b.at + b.size, [&](unsigned char c) {
                return c == b.fill;
            })) << b.size;
        // Half go back, in no particular order, and the next round takes blocks again.
        std::shuffle(blocks.begin(), blocks.end(), random);
        for (size_t i = 0; i < blocks.size() / 2; ++i)
            TNodePool::Release(blocks[i].at);
        blocks.erase(blocks.begin(), blocks.begin() + static_cast<ptrdiff_t>(blocks.size() / 2));
    }
    for (const TBlock& b : blocks)
        TNodePool::Release(b.at);
    TNodePool::Release(nullptr);
}

class TPoolSekcja : public TFormNode {
    VIMO_CLASS_NAME(TPoolSekcja)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        A = CreateChild<TKwota2>(true, u"A");
        B = CreateChild<TKwota2>(true, u"B");
        Suma = CreateChild<TKwota2>(true, u"Suma");
        CreateChild<TSumaRegula>(A, B, Suma);
        CreateChild<TPFTekst>(true, u"Opis");
    }
    TKwota2* A = nullptr;
    TKwota2* B = nullptr;
    TKwota2* Suma = nullptr;
};

// A long-lived tree whose branches come and go, as a host adds and removes annexes: the
// branches' nodes reuse the memory of those that went, and each branch calculates as new.
TEST(NodePool, BranchesMadeAndFreedOverAndOverReuseTheirTreesMemory) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* kept = NewNode<TPoolSekcja>(form.get());
    kept->A->SetValue(zl(1));
    Drain(*form);
    size_t afterFirst = 0;
    for (int round = 0; round < 200; ++round) {
        auto* lista = NewNode<TFormularz>(form.get(), true, u"Lista");
        std::vector<TPoolSekcja*> sections;
        for (int i = 0; i < 20; ++i)
            sections.push_back(NewNode<TPoolSekcja>(lista));
        for (int i = 0; i < 20; ++i) {
            sections[static_cast<size_t>(i)]->A->SetValue(zl(i));
            sections[static_cast<size_t>(i)]->B->SetValue(zl(round));
        }
        Drain(*form);
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(sections[static_cast<size_t>(i)]->Suma->Value(), zl(i + round));
        ASSERT_EQ(form->ChildCount(), 2);
        form->FreeChilds();
        kept = NewNode<TPoolSekcja>(form.get());
        kept->A->SetValue(zl(round));
        Drain(*form);
        ASSERT_EQ(kept->Suma->Value(), zl(round));
        if (round == 0)
            afterFirst = form->GlobalSettings()->NodePool().ChunkBytes();
    }
    EXPECT_GT(afterFirst, 0u);
    // (The sanitizer build never hands a freed block out again, so that a use after free is
    // caught; there the pool grows.)
    if (TNodePool::ReusesFreedBlocks) {
        EXPECT_EQ(form->GlobalSettings()->NodePool().ChunkBytes(), afterFirst);
    }
}

// A tree of sections whose amounts tell it from every other tree: section i sums i and the tag.
struct TTaggedTree {
    NodePtr<TFormularz> root;
    std::vector<TPoolSekcja*> sections;
    int tag = 0;
};

TTaggedTree MakeTaggedTree(int ASections, int ATag) {
    TTaggedTree t{NewRoot<TFormularz>(true, u"F"), {}, ATag};
    for (int i = 0; i < ASections; ++i) {
        auto* s = NewNode<TPoolSekcja>(t.root.get());
        s->A->SetValue(zl(i));
        s->B->SetValue(zl(ATag));
        t.sections.push_back(s);
    }
    Drain(*t.root);
    return t;
}

// True when every section still sums its own amounts, after one more change of each.
bool StillWhole(TTaggedTree& ATree) {
    for (size_t i = 0; i < ATree.sections.size(); ++i)
        if (ATree.sections[i]->Suma->Value() != zl(static_cast<int64_t>(i) + ATree.tag))
            return false;
    ++ATree.tag;
    for (TPoolSekcja* s : ATree.sections)
        s->B->SetValue(zl(ATree.tag));
    Drain(*ATree.root);
    for (size_t i = 0; i < ATree.sections.size(); ++i)
        if (ATree.sections[i]->Suma->Value() != zl(static_cast<int64_t>(i) + ATree.tag))
            return false;
    return true;
}

// Trees of one to a dozen chunks made and freed on two threads, several alive at once, some
// freed on the thread that did not make them (their chunks go to that thread's next trees), and
// a thread that ends with chunks kept: every tree keeps its own values through the others'
// coming and going, and the sanitizer build tells a chunk handed to two pools, a block used
// after its tree went, or a kept chunk never given back.
TEST(NodePool, ChunksOfTreesThatWentServeTheThreadsNextTreesOneAtATime) {
    const int sizes[] = {3, 40, 150, 12, 90};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        std::vector<TTaggedTree> handedOver;
        bool workerWhole = true;
        std::thread worker([&] {
            std::vector<TTaggedTree> alive;
            for (int i = 0; i < 5; ++i) {
                alive.push_back(MakeTaggedTree(sizes[(i + round) % 5], 1000 * round + i));
                // Every second tree goes at once, the others stay while the next are made.
                if ((i + round) % 2 == 0) {
                    workerWhole = workerWhole && StillWhole(alive.front());
                    alive.erase(alive.begin());
                }
            }
            for (TTaggedTree& t : alive)
                workerWhole = workerWhole && StillWhole(t);
            handedOver.push_back(std::move(alive.back()));
            alive.pop_back();
            handedOver.push_back(std::move(alive.front()));
        });
        worker.join();
        ASSERT_TRUE(workerWhole);
        TTaggedTree mine = MakeTaggedTree(sizes[round % 5], -round);
        for (TTaggedTree& t : handedOver)
            ASSERT_TRUE(StillWhole(t));
        handedOver.erase(handedOver.begin());
        TTaggedTree next = MakeTaggedTree(150, 7 * round);
        ASSERT_TRUE(StillWhole(mine));
        handedOver.clear();
        TTaggedTree last = MakeTaggedTree(60, 3 * round);
        ASSERT_TRUE(StillWhole(next));
        ASSERT_TRUE(StillWhole(last));
        ASSERT_TRUE(StillWhole(mine));
    }
}

// A rule that reads the root of its tree and one shared field, and writes its own field: the
// root's and the shared field's lists of readers grow far past what a list holds in itself.
class TCzytaKorzen : public TFormNode {
    VIMO_CLASS_NAME(TCzytaKorzen)
    TCzytaKorzen(TFormNode* AParent, TFormNode* ARoot, TKwota2* AShared, TKwota2* ATarget)
        : TFormNode(AParent), FRoot(ARoot), FShared(AShared), FTarget(ATarget) {}
    void DoCalculate() override {
        FTarget->SetValue(FRoot->Enabled() ? FShared->Value() + zl(1) : zl(0));
    }

private:
    TFormNode* FRoot;
    TKwota2* FShared;
    TKwota2* FTarget;
};

// The links a calculation records take their blocks from the tree's pool, which goes with the
// root's context before the root's own lists go: a tree whose root and fields are read by many
// rules is calculated, checked, emptied and filled again, and goes whole; the sanitizer build
// tells any block given back to a pool that went.
TEST(NodePool, LinksOfATreeGoWithItsRootAndBranches) {
    for (int refills : {0, 1, 3}) {
        SCOPED_TRACE(refills);
        auto form = NewRoot<TFormularz>(true, u"F");
        for (int round = 0; round <= refills; ++round) {
            form->FreeChilds();
            auto* shared = NewNode<TKwota2>(form.get(), true, u"Wspolna");
            auto* lista = NewNode<TFormularz>(form.get(), true, u"Lista");
            std::vector<TKwota2*> targets;
            for (int i = 0; i < 40; ++i) {
                TFormNode* parent = i % 2 ? lista : form.get();
                targets.push_back(NewNode<TKwota2>(parent, true, u"Cel"));
                NewNode<TCzytaKorzen>(parent, form.get(), shared, targets.back());
            }
            shared->SetValue(zl(5 + round));
            Drain(*form);
            for (TKwota2* t : targets)
                ASSERT_EQ(t->Value(), zl(6 + round));
            EXPECT_EQ(form->ParamForCalcClients().size(), 40u);
            EXPECT_EQ(form->ParamForCheckClients().size(), 40u);
            EXPECT_EQ(shared->ParamForCalcClients().size(), 40u);
            shared->SetValue(zl(20));
            Drain(*form);
            for (TKwota2* t : targets)
                ASSERT_EQ(t->Value(), zl(21));
        }
        form.reset();
    }
}

// One tree after another on a thread, and trees alive side by side on several threads: a pool
// takes chunks that pools gone before it on its thread gave up, so two trees alive at once
// must never share memory, and each calculates as if alone (the sanitizer build keeps no
// chunks and tells any block used after its pool went).
TEST(NodePool, TreesOneAfterAnotherAndSideBySideOnThreads) {
    auto work = [](int AThread, std::vector<std::string>& AFaults) {
        std::vector<NodePtr<TFormularz>> alive;
        for (int round = 0; round < 12; ++round) {
            auto form = NewRoot<TFormularz>(true, u"F");
            std::vector<TPoolSekcja*> sections;
            // Enough nodes for several chunks.
            for (int i = 0; i < 150; ++i) {
                sections.push_back(NewNode<TPoolSekcja>(form.get()));
                sections.back()->A->SetValue(zl(i));
                sections.back()->B->SetValue(zl(AThread * 1000 + round));
            }
            Drain(*form);
            alive.push_back(std::move(form));
            // Every tree still alive holds its own sums: none had its memory taken by another.
            for (size_t t = 0; t < alive.size(); ++t)
                for (int i = 0; i < alive[t]->ChildCount(); ++i) {
                    auto* s = static_cast<TPoolSekcja*>(alive[t]->GetChilds(i));
                    if (s->Suma->Value() != s->A->Value() + s->B->Value())
                        AFaults.push_back("thread " + std::to_string(AThread) + ", round " +
                                          std::to_string(round));
                }
            // Some go at once, some a round later, some stay to the end of the thread.
            if (round % 3 != 2)
                alive.erase(alive.begin());
        }
    };
    constexpr int kThreads = 4;
    std::vector<std::vector<std::string>> faults(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(work, t, std::ref(faults[static_cast<size_t>(t)]));
    for (auto& t : threads)
        t.join();
    for (const auto& f : faults)
        EXPECT_TRUE(f.empty()) << f.front();
    // The thread of the test as well, after the others ended.
    std::vector<std::string> own;
    work(kThreads, own);
    EXPECT_TRUE(own.empty()) << own.front();
}

} // namespace

// The children of a node: their order is the order they were made in (the field maps, saving
// and numbering walk them so), through every growth of the list, removals from a list's middle,
// a branch freed and made again, and the tree going whole. The root's list and the lists of
// its nodes are checked alike: the root's takes no block of the pool its own context holds,
// which goes before the root's members (the sanitizer build tells a block given back to a pool
// that went, and a child used after it went).
TEST(NodePool, ChildrenKeepTheOrderTheyWereMadeInThroughGrowthRemovalAndRelease) {
    struct TCase {
        int children;
        std::vector<int> removed; // positions in the list, in the order removed
    };
    const TCase cases[] = {
        {1, {0}}, {4, {}}, {5, {2}}, {9, {8, 0, 3}}, {40, {39, 17, 0, 5, 5}}, {300, {150, 0, 297}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.children);
        for (int refills = 0; refills < 2; ++refills) {
            auto form = NewRoot<TFormularz>(true, u"F");
            for (int round = 0; round <= refills; ++round) {
                form->FreeChilds();
                auto* lista = NewNode<TFormulDataList>(form.get(), true, u"Lista");
                std::vector<TFormNode*> atRoot{lista};
                std::vector<TFormNode*> inList;
                for (int i = 0; i < c.children; ++i) {
                    auto* s = NewNode<TPoolSekcja>(form.get());
                    s->A->SetValue(zl(i));
                    s->B->SetValue(zl(round));
                    atRoot.push_back(s);
                    auto* item = lista->CreateItem<TPoolSekcja>(true, u"Pozycja");
                    item->A->SetValue(zl(i));
                    inList.push_back(item);
                }
                for (int at : c.removed) {
                    ASSERT_TRUE(lista->RemoveItem(at));
                    inList.erase(inList.begin() + at);
                }
                Drain(*form);
                ASSERT_EQ(form->ChildCount(), static_cast<int32_t>(atRoot.size()));
                for (size_t i = 0; i < atRoot.size(); ++i)
                    ASSERT_EQ(form->GetChilds(static_cast<int32_t>(i)), atRoot[i]);
                ASSERT_EQ(lista->ChildCount(), static_cast<int32_t>(inList.size()));
                ASSERT_EQ(lista->Count(), static_cast<int32_t>(inList.size()));
                for (size_t i = 0; i < inList.size(); ++i)
                    ASSERT_EQ(lista->GetChilds(static_cast<int32_t>(i)), inList[i]);
                // The numbers of a branch follow its children's order, depth first.
                std::vector<int32_t> walked;
                form->ForEachInBranch([&walked](TFormNode* n) { walked.push_back(n->ID()); });
                for (size_t i = 1; i < atRoot.size(); ++i) {
                    auto* s = static_cast<TPoolSekcja*>(atRoot[i]);
                    ASSERT_EQ(s->Suma->Value(), zl(static_cast<int64_t>(i) - 1 + round));
                    const auto at = std::find(walked.begin(), walked.end(), s->ID());
                    ASSERT_NE(at, walked.end());
                    ASSERT_EQ(at[1], s->A->ID());
                    ASSERT_EQ(at[2], s->B->ID());
                    ASSERT_EQ(at[3], s->Suma->ID());
                }
            }
            form.reset();
        }
    }
}
