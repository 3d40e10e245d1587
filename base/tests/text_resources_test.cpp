/*
 * Checks loading of text resources from a small module built here, splitting of text into lines,
 * and the known document format names. A resource is either plain text or a four-byte mark
 * followed by a zlib stream; both end up as a list of lines. A failed load must leave the caller's
 * list untouched.
 */
#include "base/resources/DocFormats.h"
#include "base/resources/TextResources.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace vimo;

namespace {

// Builds a packed resource: the mark, then the stream. compress2 replaces size with the length
// really used, and the buffer is cut to it so that no spare zero bytes follow the stream.
std::string packed(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_BEST_COMPRESSION);
    out.resize(size);
    return std::string("ziP\x01", 4) + out;
}

const std::string kPacked = packed("body { color: red }\r\nZa\xBF\xF3\r\n");
const std::string kDamaged = [] {
    std::string s = kPacked;
    // The last four bytes of a zlib stream are its checksum, so this change leaves the compressed
    // data whole and makes only the final check fail.
    s[s.size() - 3] ^= 0x55;
    return s;
}();
// Shares three bytes with the mark but not the fourth, so it must be read as plain text.
const std::string kNotPacked = "ziPx\nline";
const std::string kShort = "ab";

// The entries point into the strings above, which must therefore be defined first and stay
// unchanged.
const RcDataEntry kTextEntries[] = {
    {"a_b.c", reinterpret_cast<const unsigned char*>("dots\n"), 5},
    {"a_b_c", reinterpret_cast<const unsigned char*>("all\n"), 4},
    {"UPGRADEHISTORY_CSS", reinterpret_cast<const unsigned char*>(kPacked.data()), kPacked.size()},
    {"DAMAGED", reinterpret_cast<const unsigned char*>(kDamaged.data()), kDamaged.size()},
    {"PLAIN", reinterpret_cast<const unsigned char*>(kNotPacked.data()), kNotPacked.size()},
    {"SHORT", reinterpret_cast<const unsigned char*>(kShort.data()), kShort.size()},
    {nullptr, nullptr, 0}};
const ResourceModule kTextModule{kTextEntries};

} // namespace

TEST(TextResources, OnlyTheFirstDotStandsForAnUnderscore) {
    std::vector<std::u16string> lines;
    EXPECT_TRUE(RCDataResourceExists(u"A.b.c", &kTextModule));
    ASSERT_TRUE(LoadRCDataStrings(u"a.b.c", lines, &kTextModule));
    // The name a.b.c is looked up as a_b.c. Getting "all" would mean that the entry a_b_c had
    // answered.
    EXPECT_EQ(lines, std::vector<std::u16string>{u"dots"});
    EXPECT_TRUE(LoadRCDataStrings(u"upgradehistory.css", lines, &kTextModule));
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"body { color: red }", u16("Zażó")}));
}

TEST(TextResources, PackedPlainAndDamagedResources) {
    std::vector<std::u16string> lines{u"kept"};
    EXPECT_FALSE(LoadRCDataStrings(u"DAMAGED", lines, &kTextModule));
    // Two bytes are too few to hold the mark, and such a resource is refused, not read as text.
    EXPECT_FALSE(LoadRCDataStrings(u"SHORT", lines, &kTextModule));
    EXPECT_FALSE(LoadRCDataStrings(u"MISSING", lines, &kTextModule));
    EXPECT_FALSE(RCDataResourceExists(u"MISSING", &kTextModule));
    EXPECT_EQ(lines, std::vector<std::u16string>{u"kept"});
    // A successful load replaces the earlier lines instead of adding to them.
    ASSERT_TRUE(LoadRCDataStrings(u"PLAIN", lines, &kTextModule));
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"ziPx", u"line"}));
}

// Data and list files are read line by line at line feeds; carriage returns never count.
TEST(TextResources, DataFileTextIsSplitAtLineFeeds) {
    using Lines = std::vector<std::u16string>;
    // A line feed ends a line and doesn't start another, so "a\n" is one line and "a\n\n" two.
    // Carriage returns are dropped wherever they stand: "a\rb" is "ab", and "\r" alone leaves no
    // line.
    const struct {
        std::u16string text;
        Lines lines;
    } cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\n", {u"a"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\rb", {u"ab"}},
        {u"a\n\n", {u"a", u""}},
        {u"\n", {u""}},
        {u"a\nb\r", {u"a", u"b"}},
        {u"\r", {}},
        {u"\r\r\n", {u""}},
        {u"x\ry\r\nz", {u"xy", u"z"}},
        {u"\rx\r\r\n\r", {u"x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitAtLineFeeds(c.text), c.lines) << utf16ToUtf8(c.text);
}

// A few KiB that unpack to one byte more than a packed resource may hold are refused without
// touching the list.
TEST(TextResources, APackedResourceBeyondTheBoundIsRefused) {
    // One byte over the limit is the smallest size that has to be refused.
    const std::string bomb = packed(std::string(kMaxUnpackedResource + 1, 'x'));
    const RcDataEntry entries[] = {
        {"BOMB", reinterpret_cast<const unsigned char*>(bomb.data()), bomb.size()},
        {nullptr, nullptr, 0}};
    const ResourceModule module{entries};
    std::vector<std::u16string> lines{u"kept"};
    EXPECT_FALSE(LoadRCDataStrings(u"BOMB", lines, &module));
    EXPECT_EQ(lines, std::vector<std::u16string>{u"kept"});
}

TEST(DocFormats, KnownNamesAndTheLaterVersionText) {
    // Format names are compared without regard to case.
    EXPECT_TRUE(IsKnownDocFormat(u"vimo2016ng_2_0"));
    EXPECT_TRUE(IsKnownDocFormat(u"VIMO2016NG"));
    EXPECT_FALSE(IsKnownDocFormat(u"VIMO2015NG"));
    EXPECT_FALSE(IsKnownDocFormat(u""));
    EXPECT_EQ(GetVersionLaterText(), u16("Vimo2016 ZOQ wersja późniejsza od 1.0.0.0"));
}
