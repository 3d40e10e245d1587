// An amount given with more places than its position keeps is rounded once, from the amount as
// given, to the position's own places: where the layout keeps grosze and the calculation whole
// złoty, 1 234,496 is 1 234,00. The reading used to round it to the layout's 1 234,50 and the
// calculation that again to 1 235,00, with a line for each rounding; so were amounts of more
// places than an amount's four (1234.49996 read as 1 234,5000), and a position the calculation
// cuts down to ten grosze took the reading's rounding to the nearest. For positions of whole
// złoty and of ten grosze cut down of three forms each, and amounts that cross a half only when
// rounded twice, on each road that reads a data text: the batch road, the saved set's file and
// the window's loader.

#include "base/program/UiServices.h"
#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/tests/RoadSetUp.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vimo::app::test {
const char* samplesDir();
} // namespace vimo::app::test

// Named, not anonymous: the tests of this folder are compiled together.
namespace amount_rounded_once {

using namespace vimo;
namespace fs = std::filesystem;

// A return whose position keeps fewer places than its layout's grosze.
struct Position {
    const char* form;           // the project symbol
    const char* field;          // the position's key
    const char* file = nullptr; // the project's file, where it is named otherwise
};

// Positions of whole złoty.
const Position kPositions[] = {{"PIT37_23", "41"}, {"PIT36_23", "47"}, {"P28_19A", "116"}};

// Positions of ten grosze that the calculation cuts down (the 1% for a public benefit
// organisation).
const Position kCutPositions[] = {
    {"PIT38_11A", "58", "P38_11A"}, {"P28_19A", "135"}, {"P36L_12", "98"}};

struct Amount {
    const char* given;   // the system value of the line
    const char* written; // the position's line written back
    const char* said;    // the one line of the rounding
};

const Amount kAmounts[] = {
    {"1234.496", "1234.00",
     "W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 1 234,496 zł zapisano jako "
     "1 234,00 zł"},
    {"1234.4951", "1234.00",
     "W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 1 234,4951 zł zapisano jako "
     "1 234,00 zł"},
    {"1.234496e3", "1234.00",
     "W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 1 234,496 zł zapisano jako "
     "1 234,00 zł"},
    {"6e-3", "0.00",
     "W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 0,006 zł zapisano jako "
     "0,00 zł"},
    // More places than an amount's four: 1234.49996 was read to 1 234,5000 and then rounded to
    // 1 235,00; as a person writes it and in exponent form the same.
    {"1234.49996", "1234.00",
     "W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 1 234,49996 zł zapisano jako "
     "1 234,00 zł"},
    {"\"1 234,49996\"", "1234.00",
     "W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 1 234,49996 zł zapisano jako "
     "1 234,00 zł"},
    {"1.23449996e3", "1234.00",
     "W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 1 234,49996 zł zapisano jako "
     "1 234,00 zł"},
    // A half that the layout's grosze keep is rounded once, by the calculation, as before.
    {"1234.5", "1235.00",
     "W tym polu kwotę podaje się w pełnych złotych. Wpisaną kwotę 1 234,50 zł zapisano jako "
     "1 235,00 zł"},
};

// Cut down, as the calculation cuts the position: the reading rounded 1 234,5678 to the nearest
// ten grosze, 1 234,60, and the calculation kept it.
const Amount kCutAmounts[] = {
    {"1234.5678", "1234.50",
     "W tym polu kwotę podaje się z dokładnością do 10 groszy. Podaną kwotę 1 234,5678 zł "
     "zapisano jako 1 234,50 zł"},
    {"1234.59996", "1234.50",
     "W tym polu kwotę podaje się z dokładnością do 10 groszy. Podaną kwotę 1 234,59996 zł "
     "zapisano jako 1 234,50 zł"},
};

// The set of the position's return: the shipped sample for the PIT-37, else the return with
// only its settlement way; the position's line among system values.
std::vector<std::u16string> setLines(const Position& p, const Amount& a) {
    const std::u16string line = utf8ToUtf16(std::string(p.field) + "=" + a.given);
    if (std::string(p.form) == "PIT37_23") {
        std::vector<std::u16string> lines = splitLines(
            cp1250ToUtf16(ReadWholeFile(fs::path(app::test::samplesDir()) / "PIT37_przyklad.dtx")));
        std::replace(lines.begin(), lines.end(), std::u16string(u"41=6000.00"), line);
        return lines;
    }
    const std::u16string form = utf8ToUtf16(p.form);
    return {u"[BEGINDATA]",
            u"[Files]",
            u"ProjectSymbol=" + form,
            u"ProjectFileName=" + (p.file ? utf8ToUtf16(p.file) : form) + u".ZrDEF",
            u"[PARAM]",
            u"ID=ZAOKRAGLENIE",
            u"ALIAS=" + form,
            u"SysValues=1",
            u"[FormulData]",
            u"65535=1",
            line,
            u"[ENDDATA]"};
}

// The roundings told, from what the road said and the notes on the fields of the documents: the
// window tells one both in its box, after the position's place ("PIT37_23, poz. 41: …"), and on
// the field itself; told in both, it is one rounding.
std::vector<std::string> roundings(const RecordingUiServices& ui,
                                   app::TBatchFormWindow* window = nullptr) {
    std::vector<std::string> out;
    auto take = [&out](const std::u16string& text) {
        for (const std::u16string& line : splitLines(text)) {
            if (line.find(u"zapisano jako") == std::u16string::npos)
                continue;
            const std::string told = utf16ToUtf8(line);
            const auto same = [&told](const std::string& o) {
                return o.ends_with(told) || told.ends_with(o);
            };
            if (std::none_of(out.begin(), out.end(), same))
                out.push_back(told);
        }
    };
    for (const auto& e : ui.entries)
        take(e.text);
    for (int32_t k = 0; window && k < window->Documents().Count(); ++k) {
        const formdoc::TFormulData* d = window->Documents().FormulData(k);
        for (int32_t i = 0; i < d->FieldList.Count(); ++i)
            for (const auto& e : d->FieldList.FormulField(i)->ExtErrors.List)
                take(e.errTx);
    }
    return out;
}

// The position's line of an output, its attributes left out; empty when it has none.
std::string writtenLine(const std::vector<std::u16string>& output, const Position& p) {
    const std::u16string key = utf8ToUtf16(p.field) + u"=";
    for (const std::u16string& l : output)
        if (l.starts_with(key))
            return utf16ToUtf8(l.substr(key.size(), l.find(u',') - key.size()));
    return {};
}

class AmountRoundedOnce : public vimo::app::test::RoadTest {
protected:
    // Each road over the line of each amount in each position, judged by the check.
    template <typename Road> void everyCase(Road road) {
        const auto each = [&](std::span<const Position> positions,
                              std::span<const Amount> amounts) {
            for (const Position& p : positions)
                for (const Amount& a : amounts) {
                    SCOPED_TRACE(std::string(p.form) + " " + p.field + "=" + a.given);
                    ui.entries.clear();
                    road(p, a, setLines(p, a));
                }
        };
        each(kPositions, kAmounts);
        each(kCutPositions, kCutAmounts);
    }

    // The one line of the rounding, and the position's figure written back.
    void judge(const Amount& a, const Position& p, const std::vector<std::string>& said,
               const std::vector<std::u16string>& output) {
        ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
        EXPECT_NE(said[0].find(a.said), std::string::npos) << said[0];
        EXPECT_EQ(writtenLine(output, p), a.written);
    }
};

TEST_F(AmountRoundedOnce, OnTheBatchRoad) {
    everyCase([this](const auto& p, const auto& a, const std::vector<std::u16string>& lines) {
        std::vector<std::u16string> output;
        ASSERT_EQ(runBatchRoad(vimo::app::test::EncodedDataText(
                                   lines, vimo::app::test::Encoding::Windows1250),
                               output),
                  0);
        const auto said = roundings(ui);
        judge(a, p, said, output);
        if (!said.empty()) {
            EXPECT_TRUE(said[0].starts_with(std::string("dokument ") + p.form)) << said[0];
        }
    });
}

TEST_F(AmountRoundedOnce, InTheSavedSetsFile) {
    everyCase([this](const auto& p, const auto& a, const std::vector<std::u16string>& lines) {
        const fs::path file = folder.path() / "set.VIMO2016NG";
        vimo::app::test::WriteSetFile(file, lines);
        app::TBatchFormWindow window;
        ASSERT_TRUE(app::LoadBatchDataFile(window, utf8ToUtf16(file.string()), true));
        std::vector<std::u16string> output;
        window.Data().SaveData(&output, true, true, false, false);
        // The road says what its fields note.
        judge(a, p, roundings(ui), output);
    });
}

TEST_F(AmountRoundedOnce, WhenTheWindowOpensTheText) {
    everyCase([this](const auto& p, const auto& a, const std::vector<std::u16string>& lines) {
        app::TBatchFormWindow window;
        ASSERT_TRUE(window.Data().LoadData(u"", false, &lines, false, true, true, false));
        std::vector<std::u16string> output;
        window.Data().SaveData(&output, true, true, false, false);
        judge(a, p, roundings(ui, &window), output);
    });
}

} // namespace amount_rounded_once
