// The conversion definitions: headers serving several names, section values and the shipped file.

#include "engine/transfer/include/DataTransferIntf2015.h"
#include "importer/ConvertDefFile.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace vimo;
using namespace vimo::importer;
namespace fs = std::filesystem;

namespace {

// Each instance owns a folder whose name joins the process id with a running counter, so test
// processes running side by side, and several instances within one process, get different folders.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("vimo_ini_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload taking an error code reports failure through ec instead of throwing a
        // filesystem error; an exception leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name, const std::string& utf8Text) const {
        const auto p = (path_ / name).string();
        // The definitions are written in code page 1250, and binary mode keeps the \r\n pairs as
        // given. The stream is a temporary, closed at the end of this statement, so the file is
        // complete before its path is handed on.
        std::ofstream(p, std::ios::binary) << utf16ToCp1250(utf8ToUtf16(utf8Text));
        return p;
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

TEST(ConvertDefFile, AHeaderServesEveryNameItListsTheFirstHeaderWinning) {
    TempDir dir;
    TConvertDefFile defs(dir.file("d.ini", "[PITO, PITZ]\r\n"
                                           "a=1\r\n"
                                           "[PITO]\r\n"
                                           "a=2\r\n"
                                           "[\"PIT 2K\" PITD]\r\n"
                                           "a=3\r\n"
                                           "[Empty]\r\n"));
    // PITO is listed by two headers, with a=1 under the first and a=2 under the second. The answer
    // 1 shows that the sections are neither merged nor overridden by the later one.
    EXPECT_EQ(defs.ReadString(u"PITO", u"a", u""), u"1");
    // The name is asked for in small letters although the header has PITZ, so section names match
    // without regard to case.
    EXPECT_EQ(defs.ReadString(u"pitz", u"a", u""), u"1");
    // Quotes keep the space inside the name PIT 2K. Outside quotes a space separates names just as
    // the comma does in the first header, which is why PITD finds the same section.
    EXPECT_EQ(defs.ReadString(u"PIT 2K", u"a", u""), u"3");
    EXPECT_EQ(defs.ReadString(u"PITD", u"a", u""), u"3");
    // A name that no header lists comes back unchanged.
    EXPECT_EQ(defs.SectionName(u"PITM"), u"PITM");
    // A header with no lines under it counts as no definition at all.
    EXPECT_FALSE(defs.FormExists(u"Empty"));
    EXPECT_FALSE(defs.GetSectionValues(u"PITM"));
}

TEST(ConvertDefFile, SectionValuesWalkTheConversionLinesWithDefaults) {
    TempDir dir;
    // Keys beginning with an underscore are settings of the section, not conversion lines. They
    // stand between the real lines here to show that the walk steps over them wherever they occur.
    TConvertDefFile defs(dir.file("d.ini", "[Part]\r\n"
                                           "_MaxOld=3\r\n"
                                           "a.[n].x=b.[n].y\r\n"
                                           "_Ignored=1\r\n"
                                           "c=d\r\n"
                                           "[Bare]\r\n"
                                           "e=f\r\n"));
    auto part = defs.GetSectionValues(u"Part");
    ASSERT_TRUE(part);
    std::u16string s, t;
    ASSERT_TRUE(part->NextLink(s, t));
    EXPECT_EQ(s, u"a.[n].x");
    EXPECT_EQ(t, u"b.[n].y");
    ASSERT_TRUE(part->NextLink(s, t));
    EXPECT_EQ(s, u"c");
    // Two conversion lines were given out and _Ignored was skipped, so the third call reports the
    // end.
    EXPECT_FALSE(part->NextLink(s, t));
    // The section keeps its position between calls; without the reset a second walk would start at
    // the end.
    part->Reset();
    EXPECT_TRUE(part->NextLink(s, t));
    EXPECT_EQ(s, u"a.[n].x");
    EXPECT_EQ(part->MaxOld(), 3);
    // A section with no underscore keys falls back to the caption "?" and to limits of 0.
    auto bare = defs.GetSectionValues(u"Bare");
    EXPECT_EQ(bare->Caption(), u"?");
    EXPECT_EQ(bare->MaxOld(), 0);
    EXPECT_EQ(bare->MaxNew(), 0);
}

TEST(ConvertDefFile, AMissingFileNamesItsPath) {
    try {
        TConvertDefFile defs("/nonexistent/defs.ini");
        // Reached only if the constructor did not throw, so a missing file cannot pass unnoticed.
        FAIL();
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"Nie znaleziono pliku /nonexistent/defs.ini");
    }
}

} // namespace

namespace {

TEST(ShippedDefinitions, EveryPreviousYearKindWithACurrentCounterpartIsDefined) {
    TConvertDefFile defs(std::string(VIMO_RESOURCES_DIR) + "/importer/libImportVimoZOQ15_16.ini");
    for (int k = 0; k < dti2015::kVimoCount; ++k) {
        bool counterpart = false;
        // The kinds of the two years are matched by symbol text and not by number, so the check
        // does not depend on both enumerations having the same order.
        for (int j = 0; j < dti::kVimoCount; ++j)
            counterpart =
                counterpart || std::u16string_view(dti2015::VimoSymbols[k]) == dti::VimoSymbols[j];
        if (counterpart) {
            EXPECT_TRUE(defs.FormExists(dti2015::VimoSymbols[k]))
                << utf16ToUtf8(dti2015::VimoSymbols[k]);
        }
    }
    // The tax year itself is never carried over.
    EXPECT_EQ(defs.ReadString(u"PIT37", u"PIT37.PIT36PIT37.Rok.Rok", u"<none>"), u"<none>");
}

} // namespace
