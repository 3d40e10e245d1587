/*
 * Checks the texts a document is listed under and the country list offered for choice. The pattern
 * tests fix how a number turns into an alias, and the caption table feeds such aliases, built or
 * written by hand, to MakeDocCaption. The country test rebuilds the expected codes from a standard
 * list plus a few differences and compares them with the program's table. None of the tests needs
 * a running engine.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/engine/CountryChoice.h"
#include "desktop/calc/engine/DocCaption.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <set>

using namespace vimo;
using namespace vimo::calc;

// %n becomes the number and %s the letter at that place in the alphabet, so 2 gives B; capital
// placeholders work alike.
TEST(AliasPatterns, PlaceholdersOfEitherCase) {
    EXPECT_EQ(FormatAliasPattern(u"PITB_Z%n", 3), u"PITB_Z3");
    EXPECT_EQ(FormatAliasPattern(u"ZAL_%s", 2), u"ZAL_B");
    EXPECT_EQ(FormatAliasPattern(u"X%N_%S", 1), u"X1_A");
    // Only the first number placeholder is replaced; the second stays as text.
    EXPECT_EQ(FormatAliasPattern(u"%n%n", 4), u"4%n");
    // This variant fills the number and leaves %s alone, even though 7 would have a letter.
    EXPECT_EQ(FormatFirstNumberPattern(u"A%n_%s", 7), u"A7_%s");
}

TEST(DocCaption, RulesByAliasFormAndFiling) {
    // An empty caption means that no rule accepts the alias for that project. The number in the
    // alias picks the ordinal: 1 adds none, 2 gives "drugi" or "druga" by the noun's gender, and
    // 25 is written in digits. An alias marked _M is "żony" when only separately is set, but
    // "małżonka" when joint is set as well. Non-empty parents are appended after "do: ".
    struct Case {
        const char16_t* project;
        std::u16string alias;
        const char16_t* parents;
        bool joint, separately;
        const char16_t* caption;
    } cases[] = {
        {u"PITB_14A", FormatAlias(u"PITB_Z%n", 1), u"", true, false, u"PIT/B podatnika"},
        {u"PITB_14A", FormatAlias(u"PITB_Z%n", 2), u"PIT-36", true, false,
         u"drugi PIT/B podatnika do: PIT-36"},
        {u"PITZG_5B", FormatAlias(u"PITZG_Z%n", 25), u"", false, false, u"25 PIT/ZG"},
        {u"PITZG_5B", FormatAlias(u"PITZG_Z%n", 51), u"", false, false, u""},
        {u"PITO_22", FormatAlias(u"PITO_M_Z%n", 20), u"", true, false, u"dwudziesty PIT/O"},
        {u"PIT36_23", u"PIT36_23_M", u"", false, true, u"PIT-36 żony"},
        {u"PIT36_23", u"PIT36_23_M", u"", true, true, u"PIT-36 małżonka"},
        {u"PIT36_23", u"PIT36_23", u"", true, true, u"PIT-36 męża"},
        {u"PIT37_23", u"PIT37_23", u"", false, false, u"PIT-37"},
        {u"BPW5_1", FormatAlias(u"BPW_%n", 2), u"", false, false, u"druga Wpłata dla O.P.P."},
        {u"ORZU_2B", u"ORDZU", u"PIT-37", false, false, u"ORD-ZU do: PIT-37"},
        {u"SPROF_1", u"SPROFPIT36_M_Z1", u"", true, false, u"SPR/MT małżonka"},
        {u"SPROF_1", u"SPROFPIT36_Z1", u"", true, false, u"SPR/MT"},
        {u"USPW2_3", u"USPW_CFC_M3", u"", false, false, u"Zapłata podatku"},
        {u"PIT37_23", u"NIEZNANY", u"", true, true, u""},
        // A numbered alias is its pattern with n written as a number alone, 1 to the rule's
        // highest.
        {u"PITO_22", u"PITO_Z1", u"", false, false, u"PIT/O"},
        {u"PITO_22", u"PITO_Z20", u"", false, false, u"dwudziesty PIT/O"},
        {u"PITO_22", u"PITO_Z21", u"", false, false, u""},
        {u"PITO_22", u"PITO_Z02", u"", false, false, u""},
        {u"PITO_22", u"PITO_Z0", u"", false, false, u""},
        {u"PITO_22", u"PITO_Z", u"", false, false, u""},
        {u"PITO_22", u"PITO_Z2A", u"", false, false, u""},
        {u"PITO_22", u"PITO_28_Z3", u"PIT-28", false, false, u"trzeci PIT/O do: PIT-28"},
        {u"BPW5_1", u"BPW_3_M", u"", false, false, u"trzecia Wpłata dla O.P.P."},
        {u"BPW5_1", u"BPW__M", u"", false, false, u""},
        {u"USPW2_3", u"USPW_CFC_M_M10", u"", false, false, u"Zapłata podatku"},
        {u"USPW2_3", u"USPW_CFC_M11", u"", false, false, u""},
    };
    for (const Case& c : cases) {
        // Names the failing row by its alias, since all rows share one expectation.
        SCOPED_TRACE(utf16ToUtf8(c.alias));
        EXPECT_EQ(MakeDocCaption(c.project, c.alias, c.parents, c.joint, c.separately), c.caption);
    }
    // The words carry their own trailing space, so a caption can put them straight before the
    // noun; 1 gives nothing at all, and from 21 on digits replace the word.
    EXPECT_EQ(OrdinalWordM(1), u"");
    EXPECT_EQ(OrdinalWordF(20), u"dwudziesta ");
    EXPECT_EQ(OrdinalWordM(21), u"21 ");
}

TEST(CountryChoice, TableFollowsTheRule) {
    EXPECT_EQ(GetCountryChoiceCount(false), 249);
    EXPECT_EQ(GetCountryChoiceCount(true), 248);
    // This reference is read again after the table without Poland has been fetched, so the two
    // tables must not share storage.
    const TTabWyboruDyn& full = GetCountryChoiceTable(false);
    // One row more than the count of 249, because row 0 holds the heading.
    ASSERT_EQ(full.size(), 250u);
    EXPECT_EQ(full[0].o, u"Spis państw");
    EXPECT_EQ(full[0].d, 2);
    EXPECT_EQ(GetCountryChoiceTable(true)[0].o, u"Spis państw (bez Polski)");

    // ISO 3166-1 alpha-2 as of 2016.
    const std::u16string iso2016 =
        u"AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO "
        u"BQ BR BS BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ "
        u"DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP "
        u"GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG "
        u"KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML "
        u"MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE "
        u"PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL "
        u"SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM "
        u"US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW";
    std::set<std::u16string> expected;
    // Each code takes three characters, two letters and a space. The last has no space after it:
    // 249 codes make 746 characters, the last start is 744, and 745 is still inside.
    for (size_t i = 0; i + 1 < iso2016.size(); i += 3)
        expected.insert(iso2016.substr(i, 2));
    // A set drops duplicates, so 249 also proves that no code was typed twice above.
    ASSERT_EQ(expected.size(), 249u);
    // The program's list differs from the standard one by four codes removed and four added, so
    // the total stays 249.
    for (const char16_t* gone : {u"BQ", u"CW", u"SS", u"SX"})
        expected.erase(gone);
    for (const char16_t* added : {u"AN", u"XC", u"XL", u"XK"})
        expected.insert(added);
    std::set<std::u16string> actual;
    std::map<std::u16string, std::u16string> names;
    for (const TRKodowPanstw& k : GetCountryCodes(false)) {
        actual.insert(k.KOD);
        // The index counts the heading row, so it is used as it stands. at() throws on a bad
        // index, which fails the test instead of reading past the table.
        names[k.KOD] = full.at(static_cast<size_t>(k.itabWyboruPanstw)).o;
    }
    // Comparing whole sets catches a missing code as well as an extra one.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(names[u"AN"], u"Antyle holenderskie");
    EXPECT_EQ(names[u"XK"], u"Kosowo");
    EXPECT_EQ(names[u"PL"], u"Polska");
    EXPECT_EQ(names[u"UM"], u"Minor");
    EXPECT_EQ(names[u"EH"], u"Sahara Zachodnia");
    EXPECT_EQ(names[u"AE"], u"Zjednoczone Emiraty Arabskie");
    for (const TRKodowPanstw& k : GetCountryCodes(true))
        EXPECT_NE(k.KOD, u"PL");
}
