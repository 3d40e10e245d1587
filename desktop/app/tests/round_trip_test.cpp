// The program's own output read back is the return it describes: for the shipped samples and
// for returns of every kind made here (each amount position of the return and its annex given),
// the calculated data text read again and calculated gives the same bytes and no message the
// first run did not give. An empty amount used to be written as "0.00", which the next reading
// took for a figure given: the spouse's column of a return of one person then held "the spouse's
// data" and every position the calculation leaves empty was "niezgodna z obliczoną". And the
// PIT-36's credit interest (167) given with its shares written beside it (167a, the taxpayer's,
// made by the calculation) was read back as made of its shares: the amount was dropped.

#include "base/formats/tests/FileText.h"
#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/tests/ChildRun.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vimo::app::test {
const char* samplesDir();
} // namespace vimo::app::test

using namespace vimo;

namespace round_trip_test {

namespace fs = std::filesystem;

// One document of a generated return: its form and the form's file, its ID, the main document it is
// an annex of, and its lines after "[FormulData]".
struct Document {
    const char* symbol;
    const char* project; // its file, without ".ZrDEF"
    const char* id;
    const char* main; // "" for a return
    const char* alias;
    std::string fields;
};

// Every shown amount position of the form with a figure of its own (whole złoty where the
// position keeps no grosze), as a person might fill the whole form.
std::string everyAmount(const char16_t* project, int first) {
    RecordingUiServices ui;
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    docwindow::TPlainDocuments docs;
    docwindow::TFormulWindowData data{docs};
    std::string out;
    int n = first;
    if (formdoc::TFormulData* d = data.LoadProject(u"", project, nullptr, false, false, false))
        for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
            const formdoc::TFormulField& f = *d->FieldList.FormulField(i);
            if (f.DataType != formdoc::dt_Currency || f.Hidden)
                continue;
            out += utf16ToUtf8(f.LongSymbol()) + "=" + std::to_string(n * 10) +
                   (f.Decimal == 0 ? ".00" : ".50") + "\r\n";
            ++n;
        }
    docwindow::SetProjectResourceModules({});
    return out;
}

std::string dataText(const std::vector<Document>& documents) {
    std::string text;
    for (const Document& d : documents) {
        text += std::string("[BEGINDATA]\r\n[Files]\r\nProjectSymbol=") + d.symbol +
                "\r\nProjectFileName=" + d.project + ".ZrDEF\r\n[PARAM]\r\nID=" + d.id + "\r\n";
        if (*d.main)
            text += std::string("MDID1=") + d.main + "\r\nALIAS=" + d.alias + "\r\n";
        text += "SysValues=1\r\n[FormulData]\r\n" + d.fields + "[ENDDATA]\r\n";
    }
    return text;
}

// The messages of a run, each with its caption, the lines the input gives the documents and
// fields taken out: the output read back has other lines than the input it came from.
std::set<std::string> messages(const std::string& err) {
    static const std::regex line(R"( z wiersza \d+|, wiersz \d+)");
    std::set<std::string> out;
    size_t from = 0;
    for (size_t end = err.find('\n'); end != std::string::npos;
         from = end + 1, end = err.find('\n', from))
        out.insert(std::regex_replace(err.substr(from, end - from), line, ""));
    return out;
}

std::string joined(const std::set<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

class RoundTrip : public ::testing::Test {
protected:
    TempFolder folder;
};

} // namespace round_trip_test

using namespace round_trip_test;

TEST_F(RoundTrip, TheOutputReadBackIsTheSameReturnWithNoNewMessage) {
    const fs::path samples = app::test::samplesDir();
    const std::string sample = ReadWholeFile(samples / "PIT37_przyklad.dtx");
    std::string joint = sample;
    joint.replace(joint.find("\r\n65535=1\r\n"), 11, "\r\n65535=3\r\n");
    joint.insert(joint.find("\r\n9=") + 2, "2=\"12345678901\"\r\n68=30000.00\r\n");
    joint.insert(joint.find("\r\n7=25600\r\n") + 11,
                 "151=\"16222201237\"\r\n152=\"ANNA\"\r\n153=\"KOWALSKA\"\r\n157=0111111111111"
                 "\r\n");
    const struct {
        const char* what;
        std::string input; // a data text, or empty for the set file
    } cases[] = {
        {"the shipped sample", sample},
        {"the shipped saved set", ""},
        {"a PIT-37 of one person, every amount given",
         dataText({{"PIT37_23", "PIT37_23", "G-37", "", "",
                    "65535=1\r\n" + everyAmount(u"PIT37_23.ZrDEF", 1)},
                   {"PITO_22", "PITO_22", "G-37-O", "G-37", "PITO_Z1",
                    everyAmount(u"PITO_22.ZrDEF", 7)}})},
        {"a joint PIT-37 with a child in its PIT/O", joint},
        {"a joint PIT-37, every amount given",
         dataText({{"PIT37_23", "PIT37_23", "G-37J", "", "",
                    "65535=3\r\n2=\"12345678901\"\r\n" + everyAmount(u"PIT37_23.ZrDEF", 3)}})},
        {"a PIT-36 with its PIT/B", dataText({{"PIT36_23", "PIT36_23", "G-36", "", "",
                                               "65535=1\r\n" + everyAmount(u"PIT36_23.ZrDEF", 2)},
                                              {"PITB_14A", "PITB_14A", "G-36-B", "G-36", "PITB_Z1",
                                               everyAmount(u"PITB_14A.ZrDEF", 5)}})},
        {"a PIT-28 with its PIT-28/A",
         dataText({{"P28_19A", "P28_19A", "G-28", "", "",
                    "65535=1\r\n" + everyAmount(u"P28_19A.ZrDEF", 4)},
                   {"P28A_16A", "P28A_16A", "G-28-A", "G-28", "PIT28A_Z1",
                    everyAmount(u"P28A_16A.ZrDEF", 6)}})},
        {"a PIT-38", dataText({{"PIT38_11A", "P38_11A", "G-38", "", "",
                                "65535=1\r\n" + everyAmount(u"PIT38_11A.ZrDEF", 8)}})},
        {"a PIT-36L with its PIT/B", dataText({{"P36L_12", "P36L_12", "G-36L", "", "",
                                                "65535=1\r\n" + everyAmount(u"P36L_12.ZrDEF", 9)},
                                               {"PITB_14A", "PITB_14A", "G-36L-B", "G-36L",
                                                "PITB_Z1", everyAmount(u"PITB_14A.ZrDEF", 11)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> first = {"set.VIMO2016NG"};
        if (c.input.empty()) {
            fs::copy_file(samples / "PIT37_przyklad.VIMO2016NG", folder.path() / "set.VIMO2016NG",
                          fs::copy_options::overwrite_existing);
        } else {
            std::ofstream(folder.path() / "in.dtx", std::ios::binary | std::ios::trunc) << c.input;
            first = {"dtx=in.dtx"};
        }
        for (const char* out : {"once.dtx", "twice.dtx"})
            fs::remove(folder.path() / out);
        first.insert(first.end(), {"/calc", "dtxout=once.dtx", "-hide"});
        const app::test::ChildRun once = app::test::runProgram(folder.path(), first);
        EXPECT_EQ(once.exitCode, 0) << once.err.substr(0, 3000);
        if (once.exitCode != 0)
            continue;
        const app::test::ChildRun twice = app::test::runProgram(
            folder.path(), {"dtx=once.dtx", "/calc", "dtxout=twice.dtx", "-hide"});
        EXPECT_EQ(twice.exitCode, 0) << twice.err.substr(0, 3000);
        const std::string written = ReadWholeFile(folder.path() / "once.dtx");
        EXPECT_FALSE(written.empty());
        EXPECT_TRUE(written == ReadWholeFile(folder.path() / "twice.dtx"));
        // Each message of the reading back is one the first run gave.
        const std::set<std::string> before = messages(once.err), after = messages(twice.err);
        std::set<std::string> added;
        for (const std::string& m : after)
            if (!before.count(m))
                added.insert(m);
        EXPECT_EQ(joined(added), "") << "first run:\n" << joined(before).substr(0, 3000);
    }
}
