/*
 * Runs the start-up step of the base library and checks the process-wide state it leaves: product
 * name, ANSI code page, floating-point rounding, century window and the portal file in memory. The
 * pack has to be on disk before InitializeBaseLibrary is called, because that call loads it. A
 * second test works out how the century window places two-digit years.
 */
#include "base/program/BaseLibraryStart.h"

#include "base/containers/MemFileBuffer.h"
#include "base/formats/AnsiCodePage.h"
#include "base/formats/W7QFile.h"
#include "base/settings/ApliParams.h"
#include "platform/TextCodec.h"

#include <cfenv>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vimo;

TEST(BaseLibraryStart, StepsRunBeforeTheProgram) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vimo-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    const std::string program = (dir / "vimo2016ng").string();
    {
        TW7QFile w(utf8ToUtf16(program + "_portal.w7q"), true);
        const std::string archive = "HTA01portal";
        w.AddBlock(&archive, true, u"", true);
    }
    const uint32_t before = GetAnsiCodePage();
    // A mode other than the expected one is set first, so the FE_TONEAREST check below can pass
    // only if the start-up changed it.
    std::fesetround(FE_DOWNWARD);

    InitializeBaseLibrary(program);

    EXPECT_EQ(GetApliParams().ProductName(), u"VIMO2016NG");
    // Nothing of this test is to be saved at exit.
    GetApliParams().AutoSave = false;
    EXPECT_EQ(GetAnsiCodePage(), kCodePageCentralEurope);
    // In Windows-1250 the bytes B9 and 9C are these two letters; other code pages read them
    // differently.
    EXPECT_EQ(ansiToUnicode("\xB9\x9C"), u16("ąś"));
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(TwoDigitYearCenturyWindow(), 95);
    const TMemFileStream* portal = GetMemFile(u"portal.hta");
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(std::string(portal->Data.begin(), portal->Data.end()), "HTA01portal");
    DeleteMemFile(u"portal.hta");
    SetAnsiCodePage(before);
    std::filesystem::remove_all(dir);
}

TEST(BaseLibraryStart, TwoDigitYearsFollowTheWindow) {
    const int32_t saved = TwoDigitYearCenturyWindow();
    SetTwoDigitYearCenturyWindow(kTwoDigitYearCenturyWindow);
    for (int32_t current = 2016; current <= 2090; ++current) {
        SCOPED_TRACE(current);
        // The window starts 95 years before the current year. For 2090 that is 1995, so 95 still
        // means 1995; from 2091 on it would become 2095, which is why the loop ends at 2090.
        EXPECT_EQ(ExpandTwoDigitYear(95, current), 1995);
        EXPECT_EQ(ExpandTwoDigitYear(16, current), 2016);
    }
    // 2016 - 95 = 1921, so the window runs from 1921 to 2020: 20 falls on its last year and 21 on
    // its first.
    EXPECT_EQ(ExpandTwoDigitYear(20, 2016), 2020);
    EXPECT_EQ(ExpandTwoDigitYear(21, 2016), 1921);
    // A year already written in full passes through unchanged.
    EXPECT_EQ(ExpandTwoDigitYear(2005, 2016), 2005);
    SetTwoDigitYearCenturyWindow(saved);
}
