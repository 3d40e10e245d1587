// The batch road names the lines of its input file in every message, in every set of a text of
// several: a refused value, the reading's warnings (each naming an earlier line too), and the
// check of what was read after the calculation. A text of three sets of the sample, the fault in
// the third: what the reading counts from a document's block is said as the file counts it.

#include "base/formats/tests/FileText.h"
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
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace vimo;
using namespace vimo::app;
using namespace vimo::app::test;

namespace {

// A line of the third set replaced by the lines given.
struct ThirdSetChange {
    std::u16string line;
    std::vector<std::u16string> by;
};

// Three sets of the sample, each with IDs of its own ("S0-PIT37", "S1-PITO", ...), the changes
// made in the third.
std::vector<std::u16string> threeSets(const std::vector<ThirdSetChange>& inThird) {
    const std::vector<std::u16string> sample = splitLines(
        cp1250ToUtf16(ReadWholeFile(std::filesystem::path(samplesDir()) / "PIT37_przyklad.dtx")));
    std::vector<std::u16string> text;
    for (int set = 0; set < 3; ++set) {
        const std::u16string prefix = u"S" + formdoc::IntToText(set) + u"-";
        for (std::u16string line : sample) {
            for (const char16_t* id : {u"PRZYKLAD-PIT37", u"PRZYKLAD-PITO"})
                if (line.ends_with(u"=" + std::u16string(id)))
                    line = line.substr(0, line.find(u'=') + 1) + prefix + (id + 9);
            const auto change =
                std::find_if(inThird.begin(), inThird.end(),
                             [&line](const ThirdSetChange& c) { return c.line == line; });
            if (set < 2 || change == inThird.end()) {
                text.push_back(line);
                continue;
            }
            text.insert(text.end(), change->by.begin(), change->by.end());
        }
    }
    return text;
}

// The number (1-based) of the line of the third set that starts with the text: the first one,
// or the last.
int32_t lineInThird(const std::vector<std::u16string>& text, std::u16string_view start,
                    bool last = false) {
    const auto third = std::find(text.begin(), text.end(), u"ID=S2-PIT37");
    int32_t found = 0;
    for (auto it = third; it != text.end(); ++it)
        if (it->starts_with(start)) {
            found = static_cast<int32_t>(it - text.begin()) + 1;
            if (!last)
                break;
        }
    return found;
}

bool saysPart(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class LaterSetLines : public RoadTest {};

} // namespace

TEST_F(LaterSetLines, EveryMessageOfTheThirdSetNamesTheFilesLines) {
    const std::string pit37 = "dokument PIT37_23 (ID=S2-PIT37), ";
    const struct {
        const char* name;
        std::vector<ThirdSetChange> changes;
        int32_t exitCode;
        // What is said, with the lines the run must name (its key's first or last line in the
        // third set).
        std::function<std::string(const std::vector<std::u16string>&)> said;
    } cases[] = {
        {"a field given twice",
         {{u"37=60000.00", {u"37=60000.00", u"41=5000.00"}}},
         0,
         [&](const std::vector<std::u16string>& t) {
             return "Ostrzeżenie: " + pit37 + "pole 41, wiersz " +
                    std::to_string(lineInThird(t, u"41=", true)) +
                    ": pole podano ponownie (pierwszy raz w wierszu " +
                    std::to_string(lineInThird(t, u"41=")) + "); obowiązuje ostatnia wartość.";
         }},
        {"a group of boxes given again",
         {{u"10=01", {u"10=01", u"10/2=1"}}},
         -1,
         [&](const std::vector<std::u16string>& t) {
             return pit37 + "pole 10/2, wiersz " + std::to_string(lineInThird(t, u"10/2=")) +
                    ": grupę kratek poz. 10 podano ponownie (wcześniej w wierszu " +
                    std::to_string(lineInThird(t, u"10=")) + ")";
         }},
        {"a value refused",
         {{u"37=60000.00", {u"37=60 000.00"}}},
         1,
         [&](const std::vector<std::u16string>& t) {
             return "UWAGA!: Błędne dane: " + pit37 + "pole 37, wiersz " +
                    std::to_string(lineInThird(t, u"37=")) + ": ";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::u16string> text = threeSets(c.changes);
        ui.entries.clear();
        std::vector<std::u16string> output;
        const int32_t code = runBatchRoad(EncodedDataText(text, Encoding::Windows1250), output);
        if (c.exitCode >= 0) {
            EXPECT_EQ(code, c.exitCode) << said();
        }
        EXPECT_TRUE(saysPart(said(), c.said(text))) << c.said(text) << "\n" << said();
    }
}

// The check after the calculation names the file's line of the value as well. A stand-in for a
// faulty step of the load (the window data's OnAfterLoadData) puts another figure in the third
// set's income after it was read.
TEST_F(LaterSetLines, TheReadChecksLineInTheThirdSetIsTheFiles) {
    const std::vector<std::u16string> text = threeSets({});
    TBatchFormWindow window;
    window.Data().OnAfterLoadData = [&window] {
        if (formdoc::TFormulData* d = window.Documents().DataByID(u"S2-PIT37"))
            d->GetField_(u"37", u"")->SetValueText(u"61 000,00");
    };
    std::vector<std::u16string> output;
    EXPECT_EQ(runBatchRoad(window, EncodedDataText(text, Encoding::Windows1250), output), 1);
    const std::string expected =
        "UWAGA!: Błędne dane: dokument PIT37_23 (ID=S2-PIT37), pole 37, wiersz " +
        std::to_string(lineInThird(text, u"37=")) +
        ": podaną wartość \"60000.00\" zmieniono bez żadnego komunikatu na \"61000.00\"";
    EXPECT_TRUE(saysPart(said(), expected)) << expected << "\n" << said();
}
