#include "base/resources/ResourceMan.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace vimo;

namespace {

const unsigned char kEmpty[] = {0};
const unsigned char kText[] = {'Z', 'a', 0xBF, 0xF3, '\r', '\n', 'b', 0};
const unsigned char kUtf8[] = {0xEF, 0xBB, 0xBF, 0xC5, 0x82, '\n', 0};
const RcDataEntry kEntries[] = {
    {"TEKSTY_HTA", kText, 7}, {"EMPTY_BIN", kEmpty, 0}, {"UTF", kUtf8, 6}, {nullptr, nullptr, 0}};
const ResourceModule kModule{kEntries};

} // namespace

TEST(ResourceMan, NamesWithDotsAreLookedUpWithUnderscores) {
    EXPECT_TRUE(ResourceExists(u"TEKSTY.HTA", &kModule));
    EXPECT_TRUE(ResourceExists(u"teksty_hta", &kModule));
    EXPECT_FALSE(ResourceExists(u"TEKSTY", &kModule));
    EXPECT_TRUE(ResourceExists(u"TABWYB125_A"));
    EXPECT_FALSE(ResourceExists(u"TABWYB125_B"));
}

TEST(ResourceMan, EmptyOrMissingResourceLeavesTheStreamUnchanged) {
    std::string stream = "kept";
    EXPECT_FALSE(LoadResourceToStream(u"EMPTY.BIN", stream, &kModule));
    EXPECT_FALSE(LoadResourceToStream(u"NONE", stream, &kModule));
    EXPECT_EQ(stream, "kept");
    EXPECT_TRUE(LoadResourceToStream(u"TEKSTY.HTA", stream, &kModule));
    EXPECT_EQ(stream, "keptZa\xBF\xF3\r\nb");
}

TEST(ResourceMan, StringsAreCp1250UnlessMarked) {
    std::vector<std::u16string> lines;
    EXPECT_TRUE(LoadResourceToStrings(u"TEKSTY.HTA", lines, &kModule));
    EXPECT_EQ(lines, (std::vector<std::u16string>{u16("Zażó"), u"b"}));
    EXPECT_TRUE(LoadResourceToStrings(u"UTF", lines, &kModule));
    EXPECT_EQ(lines, std::vector<std::u16string>{u16("ł")});
    // The program's territorial-unit list ends with a zero byte, which is no row.
    EXPECT_TRUE(LoadResourceToStrings(u"TABWYB125_A", lines));
    EXPECT_EQ(lines.back(), u16("Oddział w Białymstoku=01 00 00"));
}

namespace {

// The walk through the table that the look-ups must keep answering like: the first entry whose
// name matches character by character, ASCII letters without regard to case, "." read as "_".
const RcDataEntry* resourceManTestWalk(std::u16string_view name, const ResourceModule& module) {
    auto fold = [](char16_t c) -> char16_t {
        if (c == u'.')
            return u'_';
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    };
    for (const RcDataEntry* e = module.entries; e->name; ++e) {
        const std::string_view candidate(e->name);
        bool same = candidate.size() == name.size();
        for (size_t i = 0; same && i < name.size(); ++i)
            same = fold(name[i]) == fold(static_cast<unsigned char>(candidate[i]));
        if (same)
            return e;
    }
    return nullptr;
}

// What each look-up answers, told apart by the entry's one byte of data.
std::string resourceManTestAnswer(std::u16string_view name, const ResourceModule& module) {
    std::string stream;
    const bool loaded = LoadResourceToStream(name, stream, &module);
    EXPECT_EQ(ResourceExists(name, &module), loaded);
    return loaded ? stream : "-";
}

const unsigned char kByteA[] = {'a', 0};
const unsigned char kByteB[] = {'b', 0};
const unsigned char kByteC[] = {'c', 0};
const unsigned char kByteD[] = {'d', 0};
const unsigned char kByteE[] = {'e', 0};
const unsigned char kByteF[] = {'f', 0};
const unsigned char kByteG[] = {'g', 0};
const unsigned char kByteH[] = {'h', 0};
const unsigned char kByteI[] = {'i', 0};
const unsigned char kByteJ[] = {'j', 0};
const unsigned char kByteK[] = {'k', 0};
// Names that read alike differ in case or in "." and "_"; the earlier one must answer. Byte
// names: "\xF3" is a CP-1250 "ó", "\xC5\x82" the UTF-8 bytes of "ł".
const RcDataEntry kManyEntries[] = {{"PIT37_A", kByteA, 1},
                                    {"pit37.a", kByteB, 1},
                                    {"Pit37_B", kByteC, 1},
                                    {"Kraje.txt", kByteD, 1},
                                    {"KRAJE_TXT", kByteE, 1},
                                    {"OP_\xF3W", kByteF, 1},
                                    {"ZAL_\xC5\x82", kByteG, 1},
                                    {"mixed.Case.Name", kByteH, 1},
                                    {"_", kByteI, 1},
                                    {"X1_LONG_SAME_ENDING", kByteJ, 1},
                                    {"X2_LONG_SAME_ENDING", kByteK, 1},
                                    {nullptr, nullptr, 0}};
const ResourceModule kManyModule{kManyEntries};
const RcDataEntry kOtherEntries[] = {
    {"PIT37_B", kByteH, 1}, {"ONLY_HERE", kByteI, 1}, {nullptr, nullptr, 0}};
const ResourceModule kOtherModule{kOtherEntries};

} // namespace

TEST(ResourceMan, LookUpsAnswerTheFirstMatchingEntryOfTheirOwnModule) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view name;
        const char* many;  // the data of the answer in kManyModule, "-" for none
        const char* other; // the same in kOtherModule
    } cases[] = {
        {u"PIT37_A", "a", "-"},
        {u"pit37.a", "a", "-"},
        {u"Pit37.A", "a", "-"},
        {u"PIT37_B", "c", "h"},
        {u"pit37.b", "c", "h"},
        {u"kraje.TXT", "d", "-"},
        {u"KRAJE_TXT", "d", "-"},
        {u"ONLY_HERE", "-", "i"},
        {u"only.here", "-", "i"},
        // Polish letters are not folded: "ó" matches its own byte only, "Ó" (0xD3) nothing.
        {u"op_\u00F3w", "f", "-"},
        {u"OP_\u00D3W", "-", "-"},
        // A character wider than a byte matches no name, not even one holding its UTF-8 bytes;
        // characters that are those bytes do.
        {u"ZAL_\u0142", "-", "-"},
        {u"zal_\u00C5\u0082", "g", "-"},
        {u"ZAL_\u01C5\u0082", "-", "-"},
        {u"MIXED_CASE_NAME", "h", "-"},
        {u"mixed_case.name", "h", "-"},
        {u".", "i", "-"},
        {u"_", "i", "-"},
        // Long names that differ only at their starts.
        {u"x1_long_same_ending", "j", "-"},
        {u"X2.LONG.SAME.ENDING", "k", "-"},
        {u"X3_LONG_SAME_ENDING", "-", "-"},
        // Missing: a prefix, a longer name, a near miss, the empty name, a zero character.
        {u"PIT37", "-", "-"},
        {u"PIT37_AA", "-", "-"},
        {u"PIT37-A", "-", "-"},
        {u"", "-", "-"},
        {u"PIT37_A\0"sv, "-", "-"},
    };
    // Twice: the first look-up in a module may build what the later ones use.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(utf16ToUtf8(c.name));
            EXPECT_EQ(resourceManTestAnswer(c.name, kManyModule), c.many);
            EXPECT_EQ(resourceManTestAnswer(c.name, kOtherModule), c.other);
            const RcDataEntry* walked = resourceManTestWalk(c.name, kManyModule);
            EXPECT_EQ(walked ? std::string(1, static_cast<char>(walked->data[0])) : "-", c.many);
        }
    }
}

// Every name of the program's tables, as written, in small letters and with dots for
// underscores, finds the entry the walk finds.
TEST(ResourceMan, EveryNameOfTheProgramsTablesFindsItsEntry) {
    for (const ResourceModule* module : {&programResources(), &builtinDataFiles()}) {
        for (const RcDataEntry* e = module->entries; e->name; ++e) {
            std::u16string name;
            for (const char* p = e->name; *p; ++p)
                name += static_cast<char16_t>(static_cast<unsigned char>(*p));
            std::u16string lower = name;
            for (char16_t& c : lower) {
                if (c >= u'A' && c <= u'Z')
                    c = static_cast<char16_t>(c + 32);
                if (c == u'_')
                    c = u'.';
            }
            for (const std::u16string& asked : {name, lower}) {
                SCOPED_TRACE(utf16ToUtf8(asked));
                const RcDataEntry* walked = resourceManTestWalk(asked, *module);
                ASSERT_NE(walked, nullptr);
                std::string stream;
                EXPECT_EQ(LoadResourceToStream(asked, stream, module), walked->size > 0);
                EXPECT_EQ(stream,
                          std::string(reinterpret_cast<const char*>(walked->data), walked->size));
                EXPECT_TRUE(ResourceExists(asked, module));
            }
        }
    }
}
