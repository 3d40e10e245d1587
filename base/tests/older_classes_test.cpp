/*
 * Exercises the named variant list, the in-memory file buffer, the colour map, the list of objects
 * freed at the end and the application object. ReleaseFreeList ties several of them together: it
 * destroys the shared file buffer and the application object, and tests that use these depend on
 * starting without them.
 */
#include "base/containers/FreeList.h"
#include "base/containers/MemFileBuffer.h"
#include "base/containers/VariantList.h"
#include "base/graphics/ColorConv.h"
#include "base/program/ZOQApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo {
namespace {

TMemFileStream streamOf(const std::string& text, size_t position = 0) {
    TMemFileStream s;
    s.Data.assign(text.begin(), text.end());
    s.Position = position;
    return s;
}

std::string textOf(const TMemFileStream* s) {
    return std::string(s->Data.begin(), s->Data.end());
}

TEST(VariantList, MissingNamesAndCaseInsensitiveReplace) {
    zoq::TVariantList l;
    EXPECT_TRUE(zoq::TVariantList::IsNull(l.GetVariantByName(u"Rok")));
    // Status tells about the latest lookup or change, so it has to be read right after the call it
    // belongs to.
    EXPECT_EQ(l.Status(), zoq::svl_NoKey);
    l.Add(u"Rok", int64_t{2016});
    EXPECT_EQ(l.Status(), zoq::svl_OK);
    // A name in other letter case replaces the value and returns the existing index 0.
    EXPECT_EQ(l.Add(u"ROK", std::u16string(u"x")), 0);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(std::get<std::u16string>(l.GetVariantByName(u"rok")), u"x");
    l.SetVariantByName(u"Alfa", 1.5);
    // The new name lands before "Rok", which moves to index 1. An index kept from before an insert
    // may therefore point to another entry.
    EXPECT_EQ(l.Names(0), u"Alfa");
    EXPECT_FALSE(l.IsKey(u"Beta"));
    EXPECT_EQ(l.Status(), zoq::svl_NoKey);
    EXPECT_TRUE(l.IsKey(u"alfa"));
    EXPECT_TRUE(zoq::TVariantList::IsNull(zoq::TVariantNull{}));
    EXPECT_FALSE(zoq::TVariantList::IsNull(false));
    l.SetVariants(1, true);
    EXPECT_EQ(std::get<bool>(l.GetVariants(1)), true);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(MemFileBuffer, FirstContentStaysUntilLastDelete) {
    zoq::TMemFileBuffer b;
    const auto first = streamOf("pierwszy");
    const auto second = streamOf("drugi");
    // An empty name is refused with -1 and nothing is stored.
    EXPECT_EQ(b.Add(u"", &first), -1);
    EXPECT_EQ(b.Add(u"a.dig", &first), 0);
    // The second add keeps the first content but counts as another user, so two deletes are needed
    // before the file goes.
    EXPECT_EQ(b.Add(u"A.DIG", &second), 0);
    EXPECT_EQ(textOf(b.FileByName(u"a.dig")), "pierwszy");
    b.DeleteFile(u"a.dig");
    ASSERT_NE(b.FileByName(u"a.dig"), nullptr);
    b.DeleteFile(u"a.dig");
    EXPECT_EQ(b.FileByName(u"a.dig"), nullptr);
    // Deleting a name that is already gone does nothing.
    b.DeleteFile(u"a.dig");

    // Copying starts at the current position of the stream: from 6 in ten characters, "6789"
    // remains.
    const auto middle = streamOf("0123456789", 6);
    b.Add(u"b", &middle);
    EXPECT_EQ(textOf(b.FileByName(u"b")), "6789");
    // A null stream gives an existing but empty file.
    b.Add(u"c", nullptr);
    EXPECT_TRUE(b.FileByName(u"c")->Data.empty());
}

TEST(MemFileBuffer, SharedBufferRewindsAndIsFreedAtEnd) {
    EXPECT_EQ(GetMemFile(u"x"), nullptr);
    const auto s = streamOf("abc");
    AddMemFile(u"x", &s);
    TMemFileStream* got = GetMemFile(u"x");
    ASSERT_NE(got, nullptr);
    got->Position = 2;
    // Each request hands out the stream set back to its start, whatever position the previous user
    // left.
    EXPECT_EQ(GetMemFile(u"x")->Position, 0u);
    DeleteMemFile(u"x");
    EXPECT_EQ(GetMemFile(u"x"), nullptr);
    AddMemFile(u"y", &s);
    ReleaseFreeList();
    EXPECT_EQ(GetMemFile(u"y"), nullptr);
}

TEST(ColorConv, UnmatchedColoursAndReplacedPairs) {
    TColorConvArr map;
    // A colour that is not in the map gives 0, or the colour itself once SubstColor is set.
    EXPECT_EQ(map.GetColor(0x123456), 0u);
    map.SubstColor = true;
    EXPECT_EQ(map.GetColor(0x123456), 0x123456u);
    EXPECT_EQ(map.AddColor(0xFF, 0x00FF00), 0);
    // Adding the same source colour again changes its target and keeps index 0, so the count stays
    // 1.
    EXPECT_EQ(map.AddColor(0xFF, 0x0000FF), 0);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.GetColor(0xFF), 0x0000FFu);
    EXPECT_EQ(map.IndexOfColor(0xEE), -1);
}

TEST(FreeList, FreesInRegistrationOrder) {
    // Static, because the destructor of a local struct cannot use an ordinary local variable of
    // the function.
    static std::vector<int> order;
    order.clear();
    struct Tracked {
        int id;
        ~Tracked() { order.push_back(id); }
    };
    AddToFreeList(std::make_unique<Tracked>(Tracked{1}));
    AddToFreeList(std::make_unique<Tracked>(Tracked{2}));
    // An empty pointer is accepted and leaves no trace in the order.
    AddToFreeList(std::unique_ptr<Tracked>());
    order.clear(); // the temporaries above
    ReleaseFreeList();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ZOQApplication, FormCreationEventOnlyOnceTheObjectExists) {
    // Removes an application object that an earlier test may have created, as the next check needs
    // none to exist.
    ReleaseFreeList();
    EXPECT_EQ(ExistingZOQApplication(), nullptr);
    int created = 0;
    // GetZOQApplication creates the object on first use, while ExistingZOQApplication only looks
    // for it.
    GetZOQApplication().OnFormCreate = [&](void*) { ++created; };
    ASSERT_NE(ExistingZOQApplication(), nullptr);
    ExistingZOQApplication()->DoCreateForm(nullptr);
    EXPECT_EQ(created, 1);
    ReleaseFreeList();
    EXPECT_EQ(ExistingZOQApplication(), nullptr);
}

} // namespace
} // namespace vimo
