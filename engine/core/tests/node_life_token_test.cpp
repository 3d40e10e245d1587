#include "person_set.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::test;

namespace {

// Views outside the tree (items a host keeps) find out through the token that the node went.
TEST(NodeLifeToken, ExpiresWithTheNodeAndWithEveryNodeBelowIt) {
    auto set = NewRoot<TZestawTestowy>(true, u"Zestaw");
    TFormularzOsoby* kept = set->DodajFormularz(kdPod);
    TFormularzOsoby* removed = set->DodajFormularz(kdMal);
    ASSERT_GT(removed->ChildCount(), 0);
    const auto keptToken = kept->LifeToken();
    const auto removedToken = removed->LifeToken();
    const auto childToken = removed->GetChilds(0)->LifeToken();
    // Asking again gives the same token.
    EXPECT_FALSE(removed->LifeToken().owner_before(removedToken) ||
                 removedToken.owner_before(removed->LifeToken()));

    ASSERT_TRUE(set->RemoveItem(set->ItemIndex(removed)));
    EXPECT_TRUE(removedToken.expired());
    EXPECT_TRUE(childToken.expired());
    EXPECT_FALSE(keptToken.expired());

    set.reset();
    EXPECT_TRUE(keptToken.expired());
}

} // namespace
