/*
 * Checks the lifetime of reference-counted objects and the list of errors they share along the
 * parent chain. Probe counts its destructions, so each test can tell whether an object died, and
 * died once. New objects start with no reference: either the last release destroys them or Free
 * does.
 */
#include "base/containers/InterfacedObject.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

// Shared by the tests, so each of them sets it to 0 first.
int destroyed = 0;

class Probe : public TKuvoMainObjectNOCOM {
public:
    explicit Probe(TKuvoMainObjectNOCOM* parent = nullptr) : TKuvoMainObjectNOCOM(parent) {
        // A reference taken and dropped while constructing must not destroy the object.
        ComPtr<IBase> self(static_cast<IBase*>(this));
    }

protected:
    ~Probe() override {
        ++destroyed;
        // Releases during destruction must not destroy a second time.
        _AddRef();
        _Release();
    }
};

TEST(InterfacedObject, LastReleaseDestroysOnce) {
    destroyed = 0;
    Probe* p = TKuvoLibInterfacedObject::New<Probe>();
    EXPECT_EQ(p->RefCount(), 0);
    {
        ComPtr<IBase> a(static_cast<IBase*>(p));
        ComPtr<IBase> b = a;
        EXPECT_EQ(p->RefCount(), 2);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(InterfacedObject, QueryInterfaceAndFreeWhileReferenced) {
    destroyed = 0;
    Probe* p = TKuvoLibInterfacedObject::New<Probe>();
    ComPtr<IInterface> unknown(static_cast<TKuvoLibInterfacedObject*>(p));
    auto base = unknown.query<IBase>(IID_IBase);
    ASSERT_TRUE(base);
    EXPECT_FALSE(unknown.query<IBase>(TGUID{1, 2, 3, {}}));
    // Free refuses with an exception while references are held, and the object lives on until the
    // last of them is released below.
    EXPECT_THROW(p->Free(), PolishError);
    base = nullptr;
    unknown = nullptr;
    EXPECT_EQ(destroyed, 1);

    Probe* plain = TKuvoLibInterfacedObject::New<Probe>();
    plain->Free();
    EXPECT_EQ(destroyed, 2);
}

TEST(InterfacedObject, ErrorsWalkTheParentChain) {
    destroyed = 0;
    Probe* parent = TKuvoLibInterfacedObject::New<Probe>();
    ComPtr<IBase> parentRef(static_cast<IBase*>(parent));
    Probe* child = TKuvoLibInterfacedObject::New<Probe>(parent);
    EXPECT_EQ(parent->ObjectCount(), 1);
    EXPECT_EQ(parent->RefCount(), 2); // the child keeps its parent alive

    parent->AddError(7, {u"Brak", u"danych"});
    child->AddError(3, {u"Zły NIP"});
    child->AddError(3, {u"ZŁY nip"}); // the same line in other letter case
    child->AddError(4);
    EXPECT_EQ(child->ErrorLines().back(), u"4=");
    EXPECT_EQ(parent->ErrorLines().front(), u"7=Brak danych");

    // Two of the child's own lines plus one of its parent, as the repeated line was not added.
    EXPECT_EQ(child->ErrorCount(), 3);
    int32_t number = -1;
    // The walk gives the child's numbers first, then the parent's, and 0 once the index is past
    // the end. A negative index gives 0 as well.
    const int32_t expected[] = {3, 4, 7, 0};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(child->Get_Errors(i, &number), S_OK);
        EXPECT_EQ(number, expected[i]) << i;
    }
    child->Get_Errors(-1, &number);
    EXPECT_EQ(number, 0);
    // Clearing through the child empties the parent's list too.
    EXPECT_EQ(child->ErrorsClear(), S_OK);
    EXPECT_EQ(parent->ErrorCount(), 0);

    parentRef = nullptr;
    EXPECT_EQ(destroyed, 0); // still held by its child
    // Destroying the child drops the last reference to the parent, so the count goes from 0 to 2
    // in one call.
    child->Free();
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace vimo
