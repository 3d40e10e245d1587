// A node's link list keeps its first links inside itself and moves to a block when it grows:
// whatever its size, it must answer as a plain vector of the same links would, through copies,
// moves, removals and growth across the point where it leaves its own room.
#include "engine/core/LinkList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

using namespace vimo;

namespace {

// Distinct addresses that are never followed.
TFormNode* node(uintptr_t AIndex) {
    return reinterpret_cast<TFormNode*>((AIndex + 1) * 64);
}

std::vector<TFormNode*> contents(const TCalcLinks& AList) {
    return {AList.begin(), AList.end()};
}

void expectSame(const TCalcLinks& AList, const std::vector<TFormNode*>& AReference) {
    ASSERT_EQ(AList.size(), AReference.size());
    ASSERT_EQ(AList.empty(), AReference.empty());
    ASSERT_EQ(contents(AList), AReference);
    for (size_t i = 0; i < AReference.size(); ++i)
        ASSERT_EQ(AList[i], AReference[i]);
    if (!AReference.empty()) {
        ASSERT_EQ(AList.front(), AReference.front());
        ASSERT_EQ(AList.back(), AReference.back());
    }
}

TCalcLinks listOf(size_t ASize) {
    TCalcLinks list;
    for (size_t i = 0; i < ASize; ++i)
        list.push_back(node(i));
    return list;
}

std::vector<TFormNode*> referenceOf(size_t ASize) {
    std::vector<TFormNode*> v;
    for (size_t i = 0; i < ASize; ++i)
        v.push_back(node(i));
    return v;
}

TEST(LinkList, CopiesMovesAndRemovalsAtEverySizeAroundItsOwnRoom) {
    // Sizes inside the list's own room, at its edge and in a block of one or more doublings.
    for (size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 9u, 33u}) {
        SCOPED_TRACE(size);
        const std::vector<TFormNode*> ref = referenceOf(size);
        TCalcLinks original = listOf(size);
        expectSame(original, ref);

        TCalcLinks copy(original);
        expectSame(copy, ref);
        expectSame(original, ref);
        // The copy is its own: changing it leaves the original as it was.
        copy.push_back(node(1000));
        expectSame(original, ref);

        TCalcLinks moved(std::move(copy));
        std::vector<TFormNode*> refMoved = ref;
        refMoved.push_back(node(1000));
        expectSame(moved, refMoved);
        expectSame(copy, {}); // NOLINT(bugprone-use-after-move): a moved-from list is empty
        copy.push_back(node(7));
        expectSame(copy, {node(7)});

        // Assignments over lists of every size, larger and smaller than the source.
        for (size_t other : {0u, 1u, 3u, 9u}) {
            TCalcLinks target = listOf(other);
            target = original;
            expectSame(target, ref);
            TCalcLinks source = listOf(size);
            TCalcLinks moveTarget = listOf(other);
            moveTarget = std::move(source);
            expectSame(moveTarget, ref);
            expectSame(source, {}); // NOLINT(bugprone-use-after-move)
        }

        // A removal keeps the order of the rest; clearing leaves an empty list that takes
        // links again.
        for (size_t at = 0; at < size; ++at) {
            TCalcLinks list = listOf(size);
            std::vector<TFormNode*> r = ref;
            auto it = list.erase(list.begin() + static_cast<ptrdiff_t>(at));
            r.erase(r.begin() + static_cast<ptrdiff_t>(at));
            expectSame(list, r);
            EXPECT_EQ(it, list.begin() + static_cast<ptrdiff_t>(at));
        }
        original.clear();
        expectSame(original, {});
        original.push_back(node(5));
        expectSame(original, {node(5)});
    }
}

// Lists that take their blocks from pools and from the general allocator, copied, moved and
// grown across each other: each block goes back where it came from (the sanitizer build tells a
// block given back to the wrong place), and the lists answer as vectors throughout.
void randomRun(uint32_t ASeed, const std::vector<TNodePool*>& APools) {
    std::mt19937 random(ASeed);
    std::vector<TCalcLinks> lists(8);
    std::vector<std::vector<TFormNode*>> refs(8);
    for (int step = 0; step < 20000; ++step) {
        const size_t k = random() % lists.size();
        TCalcLinks& list = lists[k];
        std::vector<TFormNode*>& ref = refs[k];
        switch (random() % 8) {
        case 0:
        case 1:
        case 2: { // links are added more often than anything else
            TFormNode* n = node(random() % 50);
            if (APools.empty())
                list.push_back(n);
            else
                list.push_back(n, APools[random() % APools.size()]);
            ref.push_back(n);
            break;
        }
        case 3: // a link of one node goes
            if (!ref.empty()) {
                TFormNode* n = ref[random() % ref.size()];
                list.erase(std::find(list.begin(), list.end(), n));
                ref.erase(std::find(ref.begin(), ref.end(), n));
            }
            break;
        case 4: { // the links of a departing group of nodes go at once
            const uintptr_t mod = 2 + random() % 5;
            auto gone = [mod](TFormNode* n) {
                return reinterpret_cast<uintptr_t>(n) / 64 % mod == 0;
            };
            list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
            ref.erase(std::remove_if(ref.begin(), ref.end(), gone), ref.end());
            break;
        }
        case 5: { // a list taken over by another (its partner's is emptied)
            const size_t from = random() % lists.size();
            if (from != k) {
                list = std::move(lists[from]);
                ref = std::move(refs[from]);
                lists[from].clear();
                refs[from].clear();
            }
            break;
        }
        case 6: { // a list copied over another
            const size_t from = random() % lists.size();
            list = lists[from];
            ref = refs[from];
            break;
        }
        case 7:
            if (random() % 8 == 0) {
                list.clear();
                ref.clear();
            } else {
                list.reserve(ref.size() + random() % 6);
            }
            break;
        }
        for (size_t i = 0; i < lists.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(expectSame(lists[i], refs[i])) << "step " << step;
        ASSERT_GE(list.capacity(), list.size());
    }
}

TEST(LinkList, AnswersAsAVectorThroughARandomRunOfChanges) {
    randomRun(20161214, {});
}

TEST(LinkList, BlocksFromPoolsGoBackWhereTheyCameFrom) {
    {
        TNodePool first, second;
        randomRun(20161215, {&first, &second, nullptr});
        // The lists went before the pools, each block back to its own.
    }
    // A pool hands a block given back out again: a list that grows and is let go over and over
    // takes no more of the pool than its largest block.
    TNodePool pool;
    size_t afterFirst = 0;
    for (int round = 0; round < 100; ++round) {
        TCalcLinks list;
        for (size_t i = 0; i < 200; ++i)
            list.push_back(node(i), &pool);
        ASSERT_NO_FATAL_FAILURE(expectSame(list, referenceOf(200)));
        if (round == 0)
            afterFirst = pool.ChunkBytes();
    }
    EXPECT_GT(afterFirst, 0u);
    if (TNodePool::ReusesFreedBlocks) {
        EXPECT_EQ(pool.ChunkBytes(), afterFirst);
    }
}

} // namespace
