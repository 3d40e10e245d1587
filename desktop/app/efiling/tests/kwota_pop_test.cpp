// The page of the previous year's amounts and the amount of a chosen link.

#include "base/formats/W7QFile.h"
#include "desktop/app/efiling/KwotaPop.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vimo::app {
namespace {

using Lines = std::vector<std::u16string>;

// The value 001 in field 6 gives the joint title and a line for each spouse. The shown amount
// keeps its space and comma, while the link carries 45678.90. What follows the closing quote in
// field 64 is dropped, and the empty field 95 becomes 0,00.
TEST(KwotaPop, AJointReturnShowsTheTaxpayerAndTheSpouse) {
    const std::u16string html = BuildKwotaPopHtml(std::vector<Lines>{
        {u"ProjectSymbol=PIT37_22", u"alias=pit37_22", u"6=001", u"1=80010112345", u"12=JAN",
         u"11=NOWAK", u"64=\"45 678,90\",x", u"2=82020212345", u"25=ANNA", u"24=NOWAK", u"95="}});
    EXPECT_EQ(html,
              u"<p><b>PIT-37 wspólny</b><br>"
              u"<li>80010112345 JAN NOWAK : <a href=\"cmd:KwotaPrzychodu?45678.90\"><b>45 678,90"
              u"</b> </a> zł</li>"
              u"<li>82020212345 ANNA NOWAK : <a href=\"cmd:KwotaPrzychodu?0.00\"><b>0,00</b> "
              u"</a> zł</li></p>");
    EXPECT_EQ(KwotaFromLink(u"0.00"), 0);
}

// An alias ending in _M names the spouse, and a missing alias falls back to the taxpayer. The _X
// alias and the PITO return give no line.
TEST(KwotaPop, TitlesFollowTheAliasAndOnlyKnownReturnsCount) {
    const std::u16string html = BuildKwotaPopHtml(std::vector<Lines>{
        {u"ProjectSymbol=PIT37_22", u"6=002", u"1=1", u"64=\"10,00\""},
        {u"ProjectSymbol=PIT38_11", u"alias=PIT38_11_M", u"1=2", u"24=\"5,00\""},
        {u"ProjectSymbol=PIT38_11", u"alias=PIT38_11_X", u"1=3", u"24=\"6,00\""},
        {u"ProjectSymbol=PITO_21", u"1=4"},
        // The second amount stands in for an empty first one.
        {u"ProjectSymbol=P36L_11", u"1=5", u"13=", u"18=\"7,00\""},
        {u"ProjectSymbol=P36L_11", u"1=6", u"13=\"8,00\"", u"18=\"9,00\",ro=1"},
    });
    EXPECT_NE(html.find(u"<b>PIT-37 podatnika</b>"), std::u16string::npos);
    EXPECT_NE(html.find(u"<b>PIT-38 małżonka</b>"), std::u16string::npos);
    EXPECT_EQ(html.find(u"6,00"), std::u16string::npos);
    EXPECT_EQ(html.find(u"<li>4 "), std::u16string::npos);
    // The three spaces before the colon are the separators left by the missing names.
    EXPECT_NE(html.find(u"<li>5   : <a href=\"cmd:KwotaPrzychodu?7.00\"><b>7,00</b> </a> zł</li>"),
              std::u16string::npos);
    // When both amounts are filled, each gets its own link and "lub" stands between them.
    EXPECT_NE(html.find(u"<b>8,00</b> </a> zł"
                        u"lub <a href=\"cmd:KwotaPrzychodu?9.00\"><b>9,00 </b> </a> zł</li>"),
              std::u16string::npos);
    // With no known return the result is an empty string, not an empty paragraph.
    EXPECT_TRUE(BuildKwotaPopHtml(std::vector<Lines>{{u"ProjectSymbol=PITO_21"}}).empty());
}

// The unreadable file is passed first, so the good one proves that reading goes on after a
// failure.
TEST(KwotaPop, FilesAreReadBlockByBlockAndUnreadableOnesSkipped) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vimo-kwota-pop-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto good = utf8ToUtf16((dir / "a.VIMO2015NG").string());
    const auto bad = utf8ToUtf16((dir / "b.VIMO2015NG").string());
    {
        // The inner scope destroys the writer before the file is read back.
        TW7QFile file(good, true);
        file.AddBlock(Lines{u"ProjectSymbol=PIT39_7", u"1=7", u"20=\"1,50\""}, true, u"", false);
        file.Save();
    }
    { std::ofstream(dir / "b.VIMO2015NG") << "not a container"; }
    const std::u16string html = BuildKwotaPopHtml(std::vector<std::u16string>{bad, good});
    // Removed before the check, so a failed comparison leaves no files behind.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(html, u"<p><b>PIT-39 podatnika</b><br><li>7   : <a href=\"cmd:KwotaPrzychodu?1.50\">"
                    u"<b>1,50</b> </a> zł</li></p>");
}

// Amounts are whole numbers of ten-thousandths, so 12 gives 120 000. They are first rounded to two
// decimal places: 1.005 becomes 1.01 and then 10 100. A comma, letters, an empty text or a second
// point give 0, which a caller cannot tell from a real zero.
TEST(KwotaPop, LinkAmounts) {
    const struct {
        const char16_t* param;
        int64_t amount;
    } cases[] = {
        {u"45678.90", 456'789'000},
        {u"12", 120'000},
        {u"0.5", 5'000},
        {u"1.005", 10'100},
        {u"-3.10", -31'000},
        {u"12,50", 0},
        {u"abc", 0},
        {u"", 0},
        {u"1.2.3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KwotaFromLink(c.param), c.amount) << utf16ToUtf8(c.param);
}

} // namespace
} // namespace vimo::app
