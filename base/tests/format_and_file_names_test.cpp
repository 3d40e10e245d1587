/*
 * Checks the process's default format settings, the collecting of variants and the system error
 * texts, and then how existing files and folders give their long names. The settings test changes
 * a value shared by the whole process and puts it back. The names test builds a small folder tree
 * under the temporary directory and removes it at the end.
 */
#include "base/program/BaseLibraryStart.h"
#include "base/program/OlderRoutines.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace vimo {

TEST(OlderRoutinesPlain, FormatSettingsVariantsAndErrorTexts) {
    TProcessFormatSettings s;
    // Starts from a dot, so the comma expected below proves that the routine overwrites a field
    // already set.
    s.DecimalSeparator = u'.';
    GetDefaultFormatSettings(s);
    EXPECT_EQ(s.DecimalSeparator, u',');
    EXPECT_EQ(s.CurrencyString, u"zł");
    EXPECT_EQ(s.LongMonthNames[0], u"styczeń");
    EXPECT_EQ(s.ShortDayNames[0], u"N");
    // Saved here and restored below, because the window is global to the process and would
    // otherwise leak into later tests.
    const int32_t window = TwoDigitYearCenturyWindow();
    SetTwoDigitYearCenturyWindow(95);
    GetDefaultFormatSettings(s);
    EXPECT_EQ(s.TwoDigitYearCenturyWindow, 95); // the process's current window
    SetTwoDigitYearCenturyWindow(window);

    std::vector<zoq::TVariant> values;
    AddVariant(int64_t{5}, values);
    AddVariant(std::u16string(u"a"), values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(std::get<int64_t>(values[0]), 5);

    struct Case {
        int32_t code;
        bool empty;
    } cases[] = {{ENOENT, false}, {EACCES, false}, {0, true}, {-1, true}, {999999, true}};
    for (const Case& c : cases)
        EXPECT_EQ(SysErrorText(c.code).empty(), c.empty) << c.code;
    EXPECT_EQ(SysErrorText(ENOENT), utf8ToUtf16(std::strerror(ENOENT)));
}

TEST(OlderRoutinesPlain, LongNamesOfExistingElements) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vimo-long-" + std::to_string(getpid()));
    fs::create_directories(dir / "Folder Długi");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before its name is looked up.
    std::ofstream(dir / "Folder Długi" / "plik.txt") << "x";
    const std::u16string base = utf8ToUtf16(dir.string());
    struct Case {
        std::u16string path, longName;
    } cases[] = {
        {base + u"/Folder Długi/plik.txt", u"plik.txt"},
        {base + u"/Folder Długi", u"Folder Długi"},
        {base + u"/brak", u""},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLongName(c.path), c.longName);
    const std::u16string path = base + u"/Folder Długi/plik.txt";
    EXPECT_EQ(ExpandLongFileName(path), path);
    // Elements that do not exist are kept as written, not dropped.
    EXPECT_EQ(ExpandLongFileName(base + u"/brak/nic.txt"), base + u"/brak/nic.txt");
    fs::remove_all(dir);
}

} // namespace vimo
