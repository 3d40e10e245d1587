// A node made stale is registered with every collector above it: its own collector's queue holds
// it, each collector is held by the one above, and the context holds them all, whatever the
// host took out of which queue before.
#include "test_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace vimo;
using namespace vimo::test;

namespace {

bool Holds(const TFormNode& ACollector, const TFormNode* ANode) {
    const std::vector<TFormNode*> held = ACollector.UpdatedObjectSet();
    return std::find(held.begin(), held.end(), ANode) != held.end();
}

TEST(ChangeRegistration, AChangeReachesEveryCollectorAboveWhateverWasTakenBefore) {
    auto root = NewRoot<TFormularz>(true, u"Zestaw");
    auto* form = NewNode<TFormularz>(root.get(), true, u"Formularz");
    auto* annex = NewNode<TFormularz>(form, true, u"Zalacznik");
    auto* inForm = NewNode<TKwota2>(form, true, u"A");
    auto* inAnnex = NewNode<TKwota2>(annex, true, u"B");
    auto* inRoot = NewNode<TKwota2>(root.get(), true, u"C");
    TGlobalSettings* ctx = root->GlobalSettings();
    Drain(*root);

    // Each step changes a field or has the host take the next node out of one queue.
    std::mt19937 random(1216);
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int what = static_cast<int>(random() % 7);
        const auto value = zl(static_cast<int64_t>(random() % 5));
        TKwota2* changed = nullptr;
        switch (what) {
        case 0:
            changed = inForm;
            break;
        case 1:
            changed = inAnnex;
            break;
        case 2:
            changed = inRoot;
            break;
        case 3:
            root->GetNextModifedObject();
            break;
        case 4:
            form->GetNextModifedObject();
            break;
        case 5:
            annex->GetNextModifedObject();
            break;
        case 6:
            Drain(*root);
            break;
        }
        if (!changed)
            continue;
        const bool differs = changed->Value() != value;
        changed->SetValue(value);
        if (!differs)
            continue;
        ASSERT_TRUE(ctx->HasUpdatedObject(changed));
        if (changed == inRoot) {
            ASSERT_TRUE(Holds(*root, inRoot));
            continue;
        }
        ASSERT_TRUE(Holds(*root, form));
        ASSERT_TRUE(ctx->HasUpdatedObject(form));
        if (changed == inForm) {
            ASSERT_TRUE(Holds(*form, inForm));
            continue;
        }
        ASSERT_TRUE(Holds(*annex, inAnnex));
        ASSERT_TRUE(Holds(*form, annex));
        ASSERT_TRUE(ctx->HasUpdatedObject(annex));
    }
    // A drain after all of it leaves every value calculated and every queue empty.
    Drain(*root);
    EXPECT_TRUE(root->UpdatedObjectSet().empty());
    EXPECT_TRUE(form->UpdatedObjectSet().empty());
    EXPECT_TRUE(annex->UpdatedObjectSet().empty());
    EXPECT_TRUE(ctx->UpdatedObjects().empty());
}

} // namespace
