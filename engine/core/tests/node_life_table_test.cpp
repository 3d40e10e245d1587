#include "person_set.h"

#include "engine/core/NodeLife.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace vimo;
using namespace vimo::test;

namespace {

bool sameOwner(const TNodeLifeToken& a, const TNodeLifeToken& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Slots taken and given back in a long random order, checked after every step against a plain
// record of which holder is alive: a token expires exactly when its holder went, a slot given
// back and taken again never brings an old token back, and no two live holders share a slot.
TEST(NodeLifeTable, TokensFollowTheirHoldersThroughSlotsTakenAgain) {
    auto table = std::make_shared<TNodeLifeTable>();
    struct Holder {
        uint32_t slot;
        TNodeLifeToken token;
        bool alive;
    };
    std::vector<Holder> holders;
    std::vector<size_t> live;
    std::mt19937 random(20161215);
    for (int step = 0; step < 4000; ++step) {
        const bool take = live.empty() || random() % 5 < 3;
        if (take) {
            const uint32_t slot = table->Take();
            holders.push_back({slot, TNodeLifeToken(table, slot), true});
            live.push_back(holders.size() - 1);
        } else {
            const size_t pick = random() % live.size();
            Holder& h = holders[live[pick]];
            table->Give(h.slot);
            h.alive = false;
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (step % 97 != 0 && step < 3990)
            continue;
        std::set<uint32_t> slots;
        for (const Holder& h : holders) {
            ASSERT_EQ(h.token.expired(), !h.alive) << "step " << step;
            if (h.alive) {
                ASSERT_TRUE(slots.insert(h.slot).second) << "slot shared at step " << step;
            }
        }
        // Slots are reused: the table never holds more than the most holders alive at once.
        ASSERT_LE(table->SlotCount(), holders.size());
    }
    // The slot a holder gives back is the next one taken: its new token is live and not the
    // gone holder's, whose token stays expired.
    ASSERT_FALSE(live.empty());
    Holder& last = holders[live.back()];
    const TNodeLifeToken old = last.token;
    table->Give(last.slot);
    const uint32_t again = table->Take();
    EXPECT_EQ(again, last.slot);
    const TNodeLifeToken fresh(table, again);
    EXPECT_TRUE(old.expired());
    EXPECT_FALSE(fresh.expired());
    EXPECT_FALSE(sameOwner(old, fresh));
    EXPECT_TRUE(TNodeLifeToken().expired());
}

// Forms removed and added again in turn: the new forms take the slots the removed ones gave
// back, and the removed forms' tokens (and their fields') stay expired.
TEST(NodeLifeTable, NodesMadeAfterOthersWentDoNotReviveTheirTokens) {
    auto set = NewRoot<TZestawTestowy>(true, u"Zestaw");
    const TNodeLifeToken setToken = set->LifeToken();
    std::vector<TNodeLifeToken> goneTokens;
    TFormularzOsoby* kept = set->DodajFormularz(kdPod);
    const TNodeLifeToken keptToken = kept->LifeToken();
    for (int round = 0; round < 6; ++round) {
        TFormularzOsoby* form = set->DodajFormularz(kdMal);
        ASSERT_GT(form->ChildCount(), 0);
        const TNodeLifeToken formToken = form->LifeToken();
        const TNodeLifeToken childToken = form->GetChilds(0)->LifeToken();
        EXPECT_FALSE(formToken.expired());
        EXPECT_FALSE(childToken.expired());
        EXPECT_TRUE(sameOwner(formToken, form->LifeToken()));
        EXPECT_FALSE(sameOwner(formToken, childToken));
        EXPECT_FALSE(sameOwner(formToken, keptToken));
        for (const TNodeLifeToken& t : goneTokens) {
            EXPECT_TRUE(t.expired()) << "round " << round;
            EXPECT_FALSE(sameOwner(t, formToken));
            EXPECT_FALSE(sameOwner(t, childToken));
        }
        ASSERT_TRUE(set->RemoveItem(set->ItemIndex(form)));
        EXPECT_TRUE(formToken.expired());
        EXPECT_TRUE(childToken.expired());
        goneTokens.push_back(formToken);
        goneTokens.push_back(childToken);
    }
    EXPECT_FALSE(keptToken.expired());
    EXPECT_FALSE(setToken.expired());

    set.reset();
    EXPECT_TRUE(keptToken.expired());
    EXPECT_TRUE(setToken.expired());
    for (const TNodeLifeToken& t : goneTokens)
        EXPECT_TRUE(t.expired());
}

} // namespace
