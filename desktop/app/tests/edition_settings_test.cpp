// The edition settings read from "KRS.htm" and from the edition file beside the program.

#include "desktop/app/EditionSettings.h"

#include "base/containers/MemFileBuffer.h"
#include "base/formats/AnsiCodePage.h"
#include "base/formats/W7QFile.h"
#include "base/resources/HTAFile.h"
#include "platform/TextCodec.h"
#include "platform/tests/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

TEST(EditionSettings, TheKrsFileSetsTheOrganisationAndItsFlags) {
    const struct {
        std::vector<std::u16string> lines;
        bool exclusive, noDraw, locked, limitSet;
        int64_t limit;
    } cases[] = {
        {{u"0000123456", u"bezLosowaniaOPP", u"blokadaPólOPP", u"dolnyLimitOPP=12.5"},
         false,
         true,
         true,
         true,
         125000},
        {{u"0000123456"}, false, false, false, false, 0},
        {{u"0000123456", u"wyłączność", u"inne", u"gornyLimitOPP=3"}, true, false, false, false, 0},
        {{u"0000123456", u"x", u"blokadaPólOPP", u"dolnyLimitOPP=abc"},
         false,
         false,
         true,
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.lines.back()));
        TEditionSettings s;
        ReadKrsLines(c.lines, s);
        EXPECT_EQ(s.DefaultOPPKRS, u"0000123456");
        EXPECT_EQ(s.OPPExclusive, c.exclusive);
        EXPECT_EQ(s.OPPNoDraw, c.noDraw);
        EXPECT_EQ(s.OPPFieldsLocked, c.locked);
        EXPECT_EQ(s.OPPLowerLimitSet, c.limitSet);
        EXPECT_EQ(s.OPPLowerLimit, c.limit);
    }
}

TEST(EditionSettings, TheLowerLimitIgnoresTheLocalesDecimalComma) {
    CommaDecimalLocale comma;
    TEditionSettings s;
    ReadKrsLines({u"1", u"", u"", u"dolnyLimitOPP=0.35"}, s);
    EXPECT_EQ(s.OPPLowerLimit, 3500);
}

namespace {

// An edition file beside a program file of a temporary folder.
struct EditionFile {
    explicit EditionFile(const std::string& secondBlock) {
        dir = fs::temp_directory_path() / ("vimo-edition-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string archive = makeHtaArchive(
            {{u"KRS.htm", unicodeToAnsi(u"0000123456\r\nwyłączność\r\n")},
             {u"INFOEx.htm", unicodeToAnsi(u"CelSzczegolowy=Na leczenie\u02D9Jana\r\n")},
             {u"index.html", "<html></html>"}});
        TW7QFile w(utf8ToUtf16((dir / "vimo2016ng_html.w7q").string()), true);
        w.Clear();
        w.AddBlock(&archive, true, u"", true);
        w.AddBlock(&secondBlock, true, u"", true);
        w.Save();
    }
    ~EditionFile() { fs::remove_all(dir); }
    std::string program() const { return (dir / "vimo2016ng").string(); }
    fs::path dir;
};

} // namespace

TEST(EditionSettings, TheEditionFileSetsTheOrganisationAndTheWelcomeWindowNeedsMoreThanTenBytes) {
    {
        EditionFile f("0123456789");
        TEditionSettings s;
        const TEditionFile read = ReadEditionFile(f.program(), s);
        EXPECT_TRUE(read.InfoTop);
        EXPECT_FALSE(read.OdAutora);
        EXPECT_EQ(s.DefaultOPPKRS, u"0000123456");
        EXPECT_TRUE(s.OPPExclusive);
        EXPECT_EQ(s.OPPDetailText, u"Na leczenie\r\nJana");
        ASSERT_NE(GetMemFile(u"infoTop.hta"), nullptr);
    }
    {
        EditionFile f("01234567890");
        TEditionSettings s;
        EXPECT_TRUE(ReadEditionFile(f.program(), s).OdAutora);
    }
    TEditionSettings untouched;
    const TEditionFile none = ReadEditionFile("/nonexistent/vimo2016ng", untouched);
    EXPECT_FALSE(none.InfoTop);
    EXPECT_FALSE(none.OdAutora);
    EXPECT_TRUE(untouched.DefaultOPPKRS.empty());
}
