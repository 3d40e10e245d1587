/*
 * Checks the length-prefixed string type and the loading of shared libraries. The string tests
 * look at the memory layout, at null and empty strings and at embedded zeros. One test then passes
 * a string from one loaded module to another, which frees it, so both must share one allocator.
 */
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;

TEST(Bstr, LayoutHasByteLengthPrefixAndTerminator) {
    BstrHolder s(std::u16string_view(u"abc"));
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(SysStringLen(s.get()), 3u);
    EXPECT_EQ(SysStringByteLen(s.get()), 6u);
    // The prefix sits in the four bytes just before the text and counts bytes, not characters:
    // three UTF-16 units give 6.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(s.get())[-1], 6u);
    EXPECT_EQ(s.get()[3], u'\0');
    EXPECT_EQ(s.view(), u"abc");
}

TEST(Bstr, NullStandsForEmpty) {
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_TRUE(bstrView(nullptr).empty());
    SysFreeString(nullptr);
    BstrHolder empty(std::u16string_view(u""));
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(SysStringLen(empty.get()), 0u);
}

TEST(Bstr, KeepsEmbeddedNul) {
    const char16_t text[] = {u'a', 0, u'b'};
    // The array has no terminator, so the length must be passed; counting up to the first zero
    // would give 1.
    BstrHolder s(SysAllocStringLen(text, 3));
    EXPECT_EQ(s.view().size(), 3u);
}

TEST(Bstr, OneModuleAllocatesAnotherFrees) {
    DynamicLibrary producer(std::string(VIMO_LIB_DIR) + "/libplatform_fake_producer.so");
    DynamicLibrary consumer(std::string(VIMO_LIB_DIR) + "/libplatform_fake_consumer.so");
    auto make = producer.get<BSTR (*)()>("MakeGreeting");
    auto consume = consumer.get<int32_t (*)(BSTR)>("ConsumeGreeting");
    BSTR greeting = make();
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(bstrView(greeting), u"Zażółć gęślą jaźń");
    // The text is 17 UTF-16 units. The callee frees it, so greeting must not be used or freed
    // after this call.
    EXPECT_EQ(consume(greeting), 17);
}

TEST(DynamicLibrary, ClearErrorsForMissingFileAndExport) {
    DynamicLibrary missing;
    EXPECT_FALSE(missing.tryLoad("/nonexistent/libnothing.so"));
    EXPECT_FALSE(missing.lastError().empty());
    EXPECT_THROW(DynamicLibrary("/nonexistent/libnothing.so"), PolishError);

    DynamicLibrary producer(std::string(VIMO_LIB_DIR) + "/libplatform_fake_producer.so");
    EXPECT_EQ(producer.findSymbol("NoSuchExport"), nullptr);
    try {
        producer.symbol("NoSuchExport");
        FAIL() << "expected an error";
    } catch (const PolishError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchExport"), std::string::npos);
    }
}
