// A sub-field given by its own line is read before the form's sub-field tables exist: the line
// makes a field of text, which the tables later take over and read again by the kind they give.
// A box of a sub-field's group ("1118_1=1") stayed a text field: the road refused "1" changed to
// "True" without a word, and "12.00" in a box was taken without one. Every kind of sub-field of
// the shipped returns (the boxes of a group, the group itself, amounts, texts; none of them has
// a sub-field of a date) is read as the person means it or refused naming its line, on each road
// that reads a data text: the batch road, the saved set's file and the window's loader.

#include "base/program/UiServices.h"
#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/tests/RoadSetUp.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vimo::app::test {
const char* samplesDir();
} // namespace vimo::app::test

// Named, not anonymous: the tests of this folder are compiled together.
namespace subfield_lines {

using namespace vimo;
namespace fs = std::filesystem;

struct Given {
    const char* form;    // the project symbol; PITO_22 is the sample's PIT/O
    const char* line;    // the sub-field's line
    const char* key;     // the line written back for it, the group's for a box
    const char* written; // its value written back; null: the line is refused
};

const Given kGiven[] = {
    {"PIT37_23", "1130_2=1", "1130", "001"},         {"PIT37_23", "1130=001", "1130", "001"},
    {"PIT37_23", "1038=1335.00", "1038", "1335.00"}, {"PIT37_23", "1137=\"abc\"", "1137", "abc"},
    {"PIT37_23", "1130_1=12.00", "1130", nullptr},   {"PIT36_23", "1188_2=1", "1188", "001"},
    {"PIT36_23", "1188_2=True", "1188", "001"},      {"PIT36_23", "1043=12.00", "1043", "12.00"},
    {"PIT36_23", "1451=\"tekst\"", "1451", "tekst"}, {"PIT36_23", "1188_1=tak", "1188", nullptr},
    {"P28_19A", "1118_1=1", "1118", "01"},           {"P28_19A", "1020=12.00", "1020", "12.00"},
    {"P28_19A", "1134=\"x\"", "1134", "x"},          {"P28_19A", "1118_1=12.00", "1118", nullptr},
    {"PITO_22", "1008_1=1", "1008", "01"},           {"PITO_22", "1011=12.00", "1011", "12.00"},
    {"PITO_22", "1008_1=12.00", "1008", nullptr},
};

// The set of the line: the shipped sample for the PIT-37 and its PIT/O (the line at the end of
// the form's block), else the return with only its settlement way. at: the line's number.
std::vector<std::u16string> setLines(const Given& g, size_t& at) {
    const std::u16string form = utf8ToUtf16(g.form), line = utf8ToUtf16(g.line);
    std::vector<std::u16string> lines;
    if (form == u"PIT37_23" || form == u"PITO_22") {
        lines = splitLines(
            cp1250ToUtf16(ReadWholeFile(fs::path(app::test::samplesDir()) / "PIT37_przyklad.dtx")));
    } else {
        lines = {u"[BEGINDATA]",
                 u"[Files]",
                 u"ProjectSymbol=" + form,
                 u"ProjectFileName=" + form + u".ZrDEF",
                 u"[PARAM]",
                 u"ID=PODPOLA",
                 u"ALIAS=" + form,
                 u"SysValues=1",
                 u"[FormulData]",
                 u"65535=1",
                 u"[ENDDATA]"};
    }
    bool inForm = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        inForm = inForm || lines[i] == u"ProjectSymbol=" + form;
        if (inForm && lines[i] == u"[ENDDATA]") {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), line);
            at = i + 1;
            break;
        }
    }
    return lines;
}

// The value of the key's line in the form's block of an output, its attributes left out; null
// when the block has no such line.
std::optional<std::string> writtenValue(const std::vector<std::u16string>& output, const Given& g) {
    const std::u16string form = u"ProjectSymbol=" + utf8ToUtf16(g.form);
    const std::u16string key = utf8ToUtf16(g.key) + u"=";
    bool inForm = false;
    for (const std::u16string& l : output) {
        if (l.starts_with(u"ProjectSymbol="))
            inForm = l == form;
        if (inForm && l.starts_with(key))
            return utf16ToUtf8(l.substr(key.size(), l.find(u',') - key.size()));
    }
    return std::nullopt;
}

class SubFieldLines : public vimo::app::test::RoadTest {
protected:
    // Each road over each line: true when the road refused it (then `refusal` holds why).
    template <typename Road> void everyLine(Road road) {
        for (const Given& g : kGiven) {
            SCOPED_TRACE(std::string(g.form) + ": " + g.line);
            ui.entries.clear();
            size_t at = 0;
            const std::vector<std::u16string> lines = setLines(g, at);
            ASSERT_NE(at, 0u);
            std::vector<std::u16string> output;
            std::string refusal;
            const bool refused = road(lines, output, refusal);
            if (!g.written) {
                // Refused naming the line's field and why.
                EXPECT_TRUE(refused);
                const std::string key =
                    std::string(g.line).substr(0, std::string(g.line).find('='));
                EXPECT_NE(refusal.find("pole " + key), std::string::npos) << refusal;
                EXPECT_NE(refusal.find("nie jest prawidłową wartością logiczną"), std::string::npos)
                    << refusal;
                continue;
            }
            ASSERT_FALSE(refused) << refusal;
            EXPECT_EQ(writtenValue(output, g).value_or("(none)"), g.written);
            EXPECT_EQ(said().find(utf16ToUtf8(u"bez żadnego komunikatu")), std::string::npos)
                << said();
        }
    }
};

TEST_F(SubFieldLines, OnTheBatchRoad) {
    everyLine([this](const std::vector<std::u16string>& lines, std::vector<std::u16string>& output,
                     std::string& refusal) {
        const int32_t code = runBatchRoad(
            vimo::app::test::EncodedDataText(lines, vimo::app::test::Encoding::Windows1250),
            output);
        refusal = said();
        return code != 0;
    });
}

TEST_F(SubFieldLines, InTheSavedSetsFile) {
    everyLine([this](const std::vector<std::u16string>& lines, std::vector<std::u16string>& output,
                     std::string& refusal) {
        const fs::path file = folder.path() / "set.VIMO2016NG";
        vimo::app::test::WriteSetFile(file, lines);
        app::TBatchFormWindow window;
        const bool loaded = app::LoadBatchDataFile(window, utf8ToUtf16(file.string()), true);
        refusal = said();
        if (loaded)
            window.Data().SaveData(&output, true, true, false, false);
        return !loaded;
    });
}

TEST_F(SubFieldLines, WhenTheWindowOpensTheText) {
    everyLine([this](const std::vector<std::u16string>& lines, std::vector<std::u16string>& output,
                     std::string& refusal) {
        app::TDataTextScan scan(u"dane.txt");
        for (size_t i = 0; i < lines.size(); ++i)
            scan.Line(lines[i], static_cast<int32_t>(i + 1));
        scan.End(static_cast<int32_t>(lines.size()));
        app::TBatchFormWindow window;
        const bool loaded = window.Data().LoadData(u"", false, &lines, false, true, true, false);
        refusal = utf16ToUtf8(app::FirstRefusedDataTextValue(window.Documents(), scan.Documents()));
        if (!loaded && refusal.empty())
            refusal = said();
        if (!refusal.empty())
            return true;
        window.Data().SaveData(&output, true, true, false, false);
        return false;
    });
}

} // namespace subfield_lines
