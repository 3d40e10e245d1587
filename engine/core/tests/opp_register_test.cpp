/*
 * Checks the register of organisations read from a CSV file: lookup by number, the current record,
 * damaged files and the splitting of a line. A successful lookup moves the current record, and the
 * getters for number, name and town read from that record, so a test looks up first and reads
 * afterwards. The last test uses the engine's shared register, which has no file here.
 */
#include "engine/core/OppRegister.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

const std::string kSample = std::string(VIMO_RESOURCES_DIR) + "/opp/WYKAZ_OPP_PROBNY.csv";

std::string fixture(const char* name) {
    return std::string(VIMO_TEST_DATA_DIR) + "/" + name;
}

TEST(OppRegister, FindsNameAndTownByKRS) {
    TBazaKRS base(kSample);
    // Counts the lines kept, including those whose number is not ten digits long and so cannot be
    // found.
    EXPECT_EQ(base.Count(), 6);
    struct Case {
        const char16_t* krs;
        const char* name;
        const char* town;
    };
    const Case cases[] = {
        {u"0000054321", "STOWARZYSZENIE PRZYJACIÓŁ SZKOŁY, NAUKI I SPORTU", "KRAKÓW"},
        {u"0000012345", "FUNDACJA POMOCY ZWIERZĘTOM \"ŁAPA\"", "WARSZAWA"},
        {u"0000098765", "TOWARZYSTWO OPIEKI NAD ZABYTKAMI", "BIELANY WROCŁAWSKIE"},
        {u"0000000777", "HOSPICJUM ŚW. ŁUKASZA", "POZNAŃ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.krs));
        // The lookup selects the record that the three getters below read; after a failure they
        // would answer for an earlier one.
        ASSERT_TRUE(base.FindOPP(c.krs));
        EXPECT_EQ(base.KRS(), c.krs);
        EXPECT_EQ(base.Nazwa(), u16(c.name));
        EXPECT_EQ(base.Miejscowosc(), u16(c.town));
    }
}

TEST(OppRegister, FailedLookupKeepsTheCurrentRecord) {
    TBazaKRS base(kSample);
    ASSERT_TRUE(base.FindOPP(u"0000012345"));
    const int current = base.CurrentIndex();
    // The match is exact: the register itself neither pads 12345 nor trims the trailing space.
    // Padding is left to the caller.
    for (const char16_t* krs : {u"0000000000", u"9999999999", u"12345", u"", u"0000012345 "}) {
        SCOPED_TRACE(utf16ToUtf8(krs));
        EXPECT_FALSE(base.FindOPP(krs));
        EXPECT_EQ(base.CurrentIndex(), current);
        EXPECT_EQ(base.KRS(), u"0000012345");
    }
}

TEST(OppRegister, OnlyTenDigitNumbersAreIndexed) {
    TBazaKRS base(kSample);
    EXPECT_FALSE(base.FindOPP(u"000012346"));
    EXPECT_FALSE(base.FindOPP(u"0000012346"));
    EXPECT_FALSE(base.FindOPP(u"00000123456"));
    EXPECT_FALSE(base.FindOPP(u"0000123456"));
    // The lines stay in the register all the same.
    base.SetCurrentIndex(2);
    EXPECT_EQ(base.KRS(), u"000012346");
}

TEST(OppRegister, EqualNumbersAnswerTheFirstInTheFile) {
    TBazaKRS base(fixture("opp_duplicate.csv"));
    ASSERT_TRUE(base.FindOPP(u"0000011111"));
    EXPECT_EQ(base.Nazwa(), u16("WCZEŚNIEJSZA W PLIKU"));
}

TEST(OppRegister, MissingNameColumnAnswersTheFirstColumn) {
    TBazaKRS base(fixture("opp_no_name_column.csv"));
    ASSERT_TRUE(base.FindOPP(u"0000011111"));
    // 17 is the text of the first column, given in place of the name; the town still comes from
    // its own column.
    EXPECT_EQ(base.Nazwa(), u"17");
    EXPECT_EQ(base.Miejscowosc(), u16("TORUŃ"));
}

TEST(OppRegister, TitleAloneIndexesNothing) {
    TBazaKRS base(fixture("opp_title_only.csv"));
    EXPECT_EQ(base.Count(), 0);
    EXPECT_FALSE(base.FindOPP(u"0000011111"));
    EXPECT_EQ(TBazaKRS::FromText("", "pusty").Count(), 0);
}

TEST(OppRegister, DamagedFilesAreReported) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"opp_unclosed_quote.csv", "niesparowany cudzysłów w wierszu 4."},
        {"opp_bad_utf8.csv", "niepoprawny tekst UTF-8 w wierszu 3."},
        {"opp_not_a_register.csv", "brak kolumny \"NR KR\" w nagłówku w wierszu 2."},
        {"nie_ma_takiego_pliku.csv", "Nie można odczytać pliku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            TBazaKRS base(fixture(c.file));
            // Reached only if the constructor did not throw. FAIL leaves the whole test function,
            // so the cases after this one would not run.
            FAIL() << "no error";
        } catch (const PolishError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
}

TEST(OppRegister, LineSplitting) {
    struct Case {
        const char16_t* line;
        bool closed;
        std::vector<std::u16string> fields;
    };
    // A comma inside quotes belongs to the field and a doubled quote stands for one, so the first
    // line gives four fields, the third of them empty. An empty line has no fields, but a lone
    // comma separates two. Text after a closing quote and a quote left open both answer false,
    // with the fields still filled in.
    const Case cases[] = {
        {u"1,\"a,b\",,\"c\"\"d\"", true, {u"1", u"a,b", u"", u"c\"d"}},
        {u"", true, {}},
        {u",", true, {u"", u""}},
        {u"\"x\"y,z", false, {u"xy", u"z"}},
        {u"1,\"otwarty", false, {u"1", u"otwarty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.line));
        std::vector<std::u16string> fields;
        EXPECT_EQ(SplitRegisterLine(c.line, fields), c.closed);
        EXPECT_EQ(fields, c.fields);
    }
}

// The test program has no register beside it: the engine's register stays empty and says why.
TEST(OppRegister, EngineRegisterWithoutFileIsEmptyWithAReason) {
    // Asking for the register without its file does not throw; the reason is kept as text and read
    // separately.
    EXPECT_EQ(DajBazeKRS().Count(), 0);
    EXPECT_FALSE(DajBazeKRS().FindOPP(u"0000012345"));
    EXPECT_NE(DajBladBazyKRS().find(u16("Nie można odczytać pliku")), std::u16string::npos);
    EXPECT_TRUE(OppRegisterPath().ends_with("/resources/opp/WYKAZ_OPP.csv"));
}

} // namespace
