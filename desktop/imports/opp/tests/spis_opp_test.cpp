#include "desktop/imports/opp/OPPDraw.h"
#include "desktop/imports/opp/SpisOPP.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace vimo {
namespace {

std::string dataPath(const char* name) {
    return std::string(VIMO_TEST_DATA_DIR) + "/" + name;
}

std::vector<std::u16string> fixtureLines() {
    return ReadOPPRegisterFile(dataPath("LISTA_OPP"));
}

// Always takes the last remaining line, so the shuffled part comes out reversed.
size_t pickLast(size_t n) {
    return n - 1;
}

std::vector<std::u16string> krsOrder(const TSpisOPP& spis) {
    std::vector<std::u16string> r;
    for (int i = 0; i < spis.Count(); ++i)
        r.push_back(spis.DajKRSOPP(i));
    return r;
}

class SpisOPPTest : public ::testing::Test {
protected:
    void SetUp() override { OPPEnabledList().clear(); }
    void TearDown() override { OPPEnabledList().clear(); }
};

TEST_F(SpisOPPTest, ReadsThePackedWindows1250RegisterAndItsFields) {
    const std::vector<std::u16string> lines = fixtureLines();
    ASSERT_EQ(lines.size(), 6u);
    const TSpisOPP spis(lines, u"", false, VIMO_TEST_DATA_DIR, pickLast);
    const int zuraw = spis.IndexByKRS(u"0000900001");
    ASSERT_GE(zuraw, 0);
    EXPECT_EQ(spis.TworzNazweOPP(zuraw), u16("Fundacja Zielony Żuraw"));
    EXPECT_EQ(spis.DajCelWplat(zuraw), u16("Ochrona ptaków"));
    EXPECT_EQ(spis.DajIloscUdzialow(zuraw), 2);
    EXPECT_EQ(spis.DajTextOPP(zuraw), u16("<p>Chronimy żurawie.</p>"));
    EXPECT_TRUE(spis.HTAExists(u"0000900001"));
    EXPECT_FALSE(spis.HTAExists(u"0000900002")); // named, but not in the folder
    EXPECT_EQ(spis.TworzNazweOPP(spis.IndexByKRS(u"0000900002")),
              u16("Stowarzyszenie Miłośników Kamieni, Oddział Północ"));
    EXPECT_EQ(spis.TworzNazweOPP(spis.IndexByKRS(u"0000900004")), u16("Fundacja \"Uśmiech Jeża\""));
    // A share count that is not a number, and a record too short to hold one, count as 1.
    EXPECT_EQ(spis.DajIloscUdzialow(spis.IndexByKRS(u"0000900005")), 1);
    const TSpisOPP shortOne({u"5,0000000001,Krótka"}, u"", false);
    EXPECT_EQ(shortOne.DajIloscUdzialow(0), 1);
    EXPECT_EQ(shortOne.DajCelWplat(0), u"");
}

TEST_F(SpisOPPTest, AMissingOrDamagedRegisterIsAPolishError) {
    EXPECT_THROW(ReadOPPRegisterFile(dataPath("BRAK_LISTY")), PolishError);
    EXPECT_THROW(ReadOPPRegisterFile(dataPath("LISTA_OPP_USZKODZONA")), PolishError);
    EXPECT_TRUE(OPPRegisterPath().ends_with("/resources/opp/LISTA_OPP"));
    // A stream cut short, and one that unpacks beyond any real register (32 MiB), are refused.
    const std::string text(33u << 20, ' ');
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                       reinterpret_cast<const Bytef*>(text.data()),
                       static_cast<uLong>(text.size())),
              Z_OK);
    packed.resize(size);
    EXPECT_THROW(UnpackOPPRegister(packed), PolishError);
    EXPECT_THROW(UnpackOPPRegister(std::string_view(packed).substr(0, 100)), PolishError);
}

TEST_F(SpisOPPTest, MainOrganisationFirstThenFixedInRegisterOrderThenTheRest) {
    // No main KRS: the fixed entries ("!") in register order, then the others as drawn.
    const TSpisOPP plain(fixtureLines(), u"", false, {}, pickLast);
    EXPECT_EQ(krsOrder(plain),
              (std::vector<std::u16string>{u"0000900002", u"0000900005", u"0000900006",
                                           u"0000900004", u"0000900001"}));
    // The main organisation goes first, also when it is fixed in place.
    for (const char16_t* mainKRS : {u"0000900001", u"0000900005"}) {
        const TSpisOPP spis(fixtureLines(), mainKRS, false, {}, pickLast);
        EXPECT_EQ(spis.DajKRSOPP(0), mainKRS);
        EXPECT_EQ(spis.Count(), 5);
    }
    // Each construction shuffles anew through the given pick.
    const TSpisOPP firstPick(fixtureLines(), u"", false, {}, [](size_t) { return size_t{0}; });
    EXPECT_EQ(krsOrder(firstPick)[2], u"0000900001");
}

TEST_F(SpisOPPTest, HiddenEntriesAreListedOnlyOnceEnabled) {
    const TSpisOPP before(fixtureLines(), u"", false);
    EXPECT_EQ(before.IndexByKRS(u"0000900003"), -1);
    EXPECT_EQ(before.Count(), 5);

    OPPEnabledList().push_back(u"0000900003");
    TSpisOPP after(fixtureLines(), u"", false);
    EXPECT_EQ(after.Count(), 6);
    EXPECT_GE(after.IndexByKRS(u"0000900003"), 0);
    after.SetFilter(u"gwiazd");
    EXPECT_EQ(after.Count(), 1);
}

TEST_F(SpisOPPTest, FilterWordsMatchAnyFieldInAnyCase) {
    TSpisOPP spis(fixtureLines(), u"", false);
    struct Case {
        const char* filter;
        std::vector<std::u16string> krs; // sorted
    };
    const std::vector<Case> cases = {
        {"", {u"0000900001", u"0000900002", u"0000900004", u"0000900005", u"0000900006"}},
        {"żuraw", {u"0000900001"}},
        {"JEŻ fikcja", {u"0000900004", u"0000900006"}},      // either word
        {"mglisko,rzeczka", {u"0000900001", u"0000900005"}}, // towns, comma-separated
        {"\"pod mostem\"", {u"0000900005"}},                 // quoted words stay together
        {"OCHRONA", {u"0000900001"}},                        // purpose field
        {"gwiazd", {}},                                      // hidden entry not enabled
        {"nic-takiego", {}},
    };
    for (const Case& c : cases) {
        spis.SetFilter(u16(c.filter));
        std::vector<std::u16string> got = krsOrder(spis);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.krs) << c.filter;
    }
}

TEST_F(SpisOPPTest, LookupsByIdAndKRSSearchByValue) {
    const TSpisOPP spis(fixtureLines(), u"", true, {}, pickLast);
    // Record numbers are not in ascending order in the register.
    EXPECT_EQ(spis.DajKRSOPP(spis.IndexById(25)), u"0000900005");
    EXPECT_EQ(spis.DajKRSOPP(spis.IndexById(1)), u"0000900004");
    EXPECT_EQ(spis.DajKRSOPP(spis.IndexById(12)), u"0000900006");
    EXPECT_EQ(spis.IndexById(2), -1);
    EXPECT_EQ(spis.IndexById(8), -1); // hidden
    EXPECT_EQ(spis.IndexByKRS(u"000090000"), -1);
    // "Any organisation" comes last.
    const int any = spis.Count() - 1;
    EXPECT_EQ(spis.IndexById(9099), any);
    EXPECT_EQ(spis.DajKRSOPP(any), u"???");
    EXPECT_EQ(spis.TworzNazweOPP(any), u"Dowolna OPP");
}

TEST_F(SpisOPPTest, ArchiveNamesAndSafeFileNames) {
    OPPEnabledList().push_back(u"0000900003");
    const TSpisOPP spis(fixtureLines(), u"", false);
    EXPECT_EQ(spis.DajNazweHTA(spis.IndexByKRS(u"0000900001")), u"zuraw.hta");
    EXPECT_EQ(spis.DajNazweHTA(spis.IndexByKRS(u"0000900002")), u"kamienie.HTA");
    EXPECT_EQ(spis.DajNazweHTA(spis.IndexByKRS(u"0000900003")), u"");

    // Names from the register never leave its folder.
    const TSpisOPP escaping({u"1,0000000001,X,,,,,,,../../etc/passwd,,,,,,,1,,,../zuraw"}, u"",
                            false, VIMO_TEST_DATA_DIR);
    EXPECT_EQ(escaping.DajTextOPP(0), u"");
    EXPECT_FALSE(escaping.HTAExists(u"0000000001"));
    for (const char16_t* bad : {u"", u"..", u".hidden", u"a/b", u"a\\b", u"c:x"})
        EXPECT_FALSE(IsPlainOPPFileName(bad)) << utf16ToUtf8(bad);
    EXPECT_TRUE(IsPlainOPPFileName(u"tx1_txt"));
}

TEST(OPPTexts, ShortenAndRemove) {
    EXPECT_EQ(ShortenText(u"Fundacja", 8, u"..."), u"Fundacja");
    EXPECT_EQ(ShortenText(u"Fundacja Jeża", 8, u"..."), u"Funda...");
    EXPECT_EQ(ShortenText(u"abc", 2, u"..."), u"...");
    EXPECT_EQ(RemoveTexts(u16("Fundacja FUNDACJA Żuraw"), {u16("fundacja "), u""}), u16("Żuraw"));
}

TEST(OPPDraw, WeightsFromTheFileOrTheRegister) {
    OPPEnabledList().clear();
    const TSpisOPP spis(fixtureLines(), u"", false);
    // Without a weights file: the register's shares (2 + 1 + 3 + 1 + 1).
    EXPECT_EQ(TOPPDrawLists(spis, {}).DrawList().size(), 8u);

    // "exclude" and one organisation with weight 1: every draw gives it.
    const TOPPDrawLists only(spis, {u"exclude=*", u"0000900006=1"});
    ASSERT_EQ(only.DrawList().size(), 1u);
    for (size_t pick : {0u, 1u, 7u})
        EXPECT_EQ(only.Draw([&](size_t) { return pick; }), u"0000900006");

    // A negative or unreadable weight falls back to the register; zero drops the organisation.
    const TOPPDrawLists mixed(
        spis, {u"0000900001=-4", u"0000900004=0", u"0000900006=abc", u"0000900002=5"});
    const auto& list = mixed.DrawList();
    EXPECT_EQ(std::count(list.begin(), list.end(), u"0000900001"), 2);
    EXPECT_EQ(std::count(list.begin(), list.end(), u"0000900004"), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), u"0000900006"), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), u"0000900002"), 5);

    EXPECT_EQ(TOPPDrawLists(spis, {u"exclude=*"}).Draw(), u"");
    EXPECT_EQ(mixed.NameByKRS(u"0000900006"), u"Klub Sportowy Fikcja");
    EXPECT_EQ(mixed.NameByKRS(u""), u"");
    EXPECT_EQ(mixed.NameByKRS(u"0000900003"), u""); // hidden
}

TEST(OPPDraw, ProgramWithoutRegisterDrawsNothing) {
    // No register is shipped beside the test program.
    EXPECT_EQ(DrawRandomOPPKRS(), u"");
    EXPECT_EQ(GetOPPNameByKRS(u"0000900001"), u"");
}

} // namespace
} // namespace vimo
