// The batch road tells on stderr what the window's list shows at its default checking once the
// set is loaded and calculated: a child's PESEL with a letter or twelve digits used to pass the
// batch road without a word while the window listed "Wpisano błędny numer PESEL dziecka.". For
// each input both are had: the program run on it as a user runs it, and the window that opens
// the same file and calculates it. Every error the list shows of any document of the set (the
// notes left out) is one "Błąd" line of the run, in the list's words, under the caption and
// position the list gives it; and the run says nothing the list does not.

#include "base/formats/tests/FileText.h"
#include "desktop/app/tests/ChildRun.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/errpanel/ErrPanel.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace vimo;

namespace {

namespace fs = std::filesystem;

class BatchRoadMessages : public vimo::app::test::EngineWindowTest {
protected:
    void settle() {
        QApplication::processEvents();
        ticks.Advance(300);
        QApplication::processEvents();
    }
    // What the window's list holds for each document of the set while that document is the
    // current one: its own messages, listed there without a caption, under the caption the list
    // gives it when another document is current. Notes (information) left out.
    std::set<std::string> windowErrors(const fs::path& file, size_t& notes) {
        // Only the lists are read: the window draws nothing of the pages it goes through.
        window->setUpdatesEnabled(false);
        window->LoadFormul(utf8ToUtf16(file.string()));
        settle();
        docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
        EXPECT_FALSE(frame.CalcAllErrors());
        frame.Action(u"menu_CalcDoc")->trigger();
        settle();
        std::set<std::string> out;
        notes = 0;
        for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
            formdoc::TFormulData* d = frame.FormulDataList.FormulData(k);
            frame.SelectTab(frame.FormulDataList.IndexOf(d));
            settle();
            const widgets::TErrList& list = frame.ErrPanel->ErrListBox()->ErrList;
            for (int32_t i = 0; i < list.Count(); ++i) {
                const widgets::TErrRec& r = *list.GetErrRec(i);
                if (r.Text.starts_with(u"["))
                    continue; // another document's, taken while that one is current
                if (r.ErrMsgType == widgets::emt_Info) {
                    ++notes;
                    continue;
                }
                out.insert(utf16ToUtf8(u"[" + d->GetShortCaption(true) + u"]" + r.Text));
            }
        }
        return out;
    }
    // The run's "Błąd" lines, each without its caption and the document the input names.
    std::set<std::string> batchErrors(const std::vector<std::string>& args, std::string& err) {
        const vimo::app::test::ChildRun r = vimo::app::test::runProgram(folder.path(), args);
        err = r.err;
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::set<std::string> out;
        size_t from = 0;
        for (size_t end = err.find('\n'); end != std::string::npos;
             from = end + 1, end = err.find('\n', from)) {
            const std::string line = err.substr(from, end - from);
            const std::string caption = "Błąd: ";
            if (!line.starts_with(caption))
                continue;
            const size_t text = line.find(": ", caption.size());
            EXPECT_NE(text, std::string::npos) << line;
            if (text != std::string::npos)
                out.insert(line.substr(text + 2));
        }
        return out;
    }
};

std::string sampleText() {
    std::ifstream in(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.dtx",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample with lines put after the line that begins with `after` (in the document whose
// "[FormulData]" holds it first), or that line replaced.
std::string sampleWith(const std::string& after, const std::string& lines, bool replace = false) {
    std::string text = sampleText();
    const size_t at = text.find("\r\n" + after);
    EXPECT_NE(at, std::string::npos) << after;
    const size_t end = text.find("\r\n", at + 2);
    if (replace)
        text.replace(at + 2, end - at - 2, lines);
    else
        text.insert(end + 2, lines);
    return text;
}

std::string singleReturn(const std::string& symbol, const std::string& lines) {
    return "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=" + symbol + "\r\nProjectFileName=" + symbol +
           ".ZrDEF\r\n[PARAM]\r\nID=" + symbol +
           "-1\r\nSysValues=1\r\n[FormulData]\r\n65535=1\r\n" + lines + "[ENDDATA]\r\n";
}

std::string joined(const std::set<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

} // namespace

TEST_F(BatchRoadMessages, TheRunSaysEveryErrorTheWindowListsAndNothingElse) {
    const std::string childRow = "151=\"%s\"\r\n152=\"ANNA\"\r\n153=\"NOWAK\"\r\n";
    const auto child = [&childRow](const std::string& pesel) {
        std::string row = childRow;
        row.replace(row.find("%s"), 2, pesel);
        return sampleWith("7=25600", row);
    };
    // The other person of the set: the spouse's identifier beside the taxpayer's.
    std::string jointly = sampleWith("65535=1", "65535=3", true);
    jointly.insert(jointly.find("\r\n9=") + 2, "2=\"12345678901\"\r\n");
    // The program's own output read back: every position of the forms, those an annex fills
    // included (the PIT/O's deductions in the return's 120), the empty ones written empty. An
    // empty amount written as "0.00" was read back as a figure given, and the list showed every
    // empty position the calculation fills as "niezgodna z obliczoną".
    std::ofstream(folder.path() / "in.dtx", std::ios::binary | std::ios::trunc) << sampleText();
    ASSERT_EQ(vimo::app::test::runProgram(folder.path(),
                                          {"dtx=in.dtx", "/calc", "dtxout=own.txt", "-hide"})
                  .exitCode,
              0);
    const std::string own = ReadWholeFile((folder.path() / "own.txt").string());
    ASSERT_NE(own.find("\r\n120="), std::string::npos);
    const struct {
        const char* what;
        std::string text;
        const char* listed; // one error the list must show ("": none at all)
        bool notes;         // the list shows notes too, which the run leaves out
    } cases[] = {
        {"the program's own output", own, "", false},
        {"the sample", sampleText(), "", false},
        {"the contributions typed into their total, not into its sub-field",
         sampleWith("1038=1335.00", "38=1335.00", true),
         "[PIT-37](Poz.38) W poz. 38 wartość jest niezgodna z obliczoną.", false},
        {"a child's PESEL with a letter", child("8581150123A"),
         "[PIT/O](Poz.E.1.1) Wpisano błędny numer PESEL dziecka.", false},
        {"a child's PESEL of twelve digits", child("858115012361"),
         "[PIT/O](Poz.E.1.1) Wpisano błędny numer PESEL dziecka.", false},
        {"spouses filing jointly, the spouse's PESEL wrong", jointly,
         "[PIT-37](Poz.2) Wpisano błędny numer PESEL.", false},
        {"a PIT-28 with a wrong identifier", singleReturn("P28_19A", "1=\"12345678901\"\r\n"),
         "[PIT-28](Poz.1) Wpisano błędny numer PESEL.", false},
        // Contributions beyond the income: the list notes that they were cut to it.
        {"a PIT-36L with a wrong identifier and contributions beyond its income",
         singleReturn("P36L_12", "1=\"12345678901\"\r\n1013=10000.00\r\n1014=2000.00\r\n"
                                 "1024=50000.00\r\n"),
         "[PIT-36L](Poz.1) Wpisano błędny NIP.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder.path() / "in.dtx";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        std::string err;
        const std::set<std::string> said =
            batchErrors({"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"}, err);
        size_t notes = 0;
        const std::set<std::string> listed = windowErrors(file, notes);
        EXPECT_EQ(joined(said), joined(listed)) << err;
        EXPECT_EQ(notes > 0, c.notes) << notes;
        if (*c.listed == '\0')
            EXPECT_TRUE(listed.empty()) << joined(listed);
        else
            EXPECT_TRUE(listed.count(c.listed)) << joined(listed);
        // The run still writes its output: errors are the person's to mend, as in the window.
        EXPECT_TRUE(fs::exists(folder.path() / "out.txt"));
        fs::remove(folder.path() / "out.txt");
    }
}

// The saved-set road of the run ("SET.VIMO2016NG /calc -hide") says what the window lists for the
// same set too, the program's own output saved as a set among them.
TEST_F(BatchRoadMessages, TheSavedSetRoadSaysWhatTheWindowLists) {
    std::ofstream(folder.path() / "in.dtx", std::ios::binary | std::ios::trunc) << sampleText();
    ASSERT_EQ(vimo::app::test::runProgram(folder.path(),
                                          {"dtx=in.dtx", "/calc", "dtxout=own.txt", "-hide"})
                  .exitCode,
              0);
    for (const char* text : {"in.dtx", "own.txt"}) {
        SCOPED_TRACE(text);
        const fs::path set = folder.path() / "zestaw.VIMO2016NG";
        fs::remove(set);
        formdoc::TStrings lines;
        const std::string whole = ReadWholeFile(folder.path() / text);
        for (size_t at = 0, end; (end = whole.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(cp1250ToUtf16(whole.substr(at, end - at)));
        ASSERT_GT(vimo::app::test::SaveDataTextAs(lines, utf8ToUtf16(set.string())), 0);
        std::string err;
        const std::set<std::string> said =
            batchErrors({"zestaw.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"}, err);
        size_t notes = 0;
        const std::set<std::string> listed = windowErrors(set, notes);
        EXPECT_EQ(joined(said), joined(listed)) << err;
        fs::remove(folder.path() / "out.txt");
    }
}

// The program's own output opened in the window lists no error the window lists for the input it
// was made of, for a return of every kind: the empty positions written empty, the calculated
// ones read back as the calculation's.
TEST_F(BatchRoadMessages, TheWindowListsNothingNewForTheProgramsOwnOutput) {
    std::string joint = sampleWith("65535=1", "65535=3", true);
    joint.insert(joint.find("\r\n9=") + 2, "2=\"12345678901\"\r\n68=30000.00\r\n");
    joint.insert(joint.find("\r\n7=25600\r\n") + 11,
                 "151=\"16222201237\"\r\n152=\"ANNA\"\r\n153=\"KOWALSKA\"\r\n");
    const std::string annex = "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PITB_14A\r\n"
                              "ProjectFileName=PITB_14A.ZrDEF\r\n[PARAM]\r\nID=PITB-1\r\n"
                              "MDID1=%s-1\r\nALIAS=PITB_Z1\r\nSysValues=1\r\n[FormulData]\r\n"
                              "10=120000.00\r\n11=45000.00\r\n[ENDDATA]\r\n";
    const auto withAnnex = [&annex](const std::string& symbol, const std::string& lines) {
        std::string b = annex;
        b.replace(b.find("%s"), 2, symbol);
        return singleReturn(symbol, lines) + b;
    };
    std::string pit38 = singleReturn("PIT38_11A", "22=10000.00\r\n23=4000.00\r\n");
    pit38.replace(pit38.find("PIT38_11A.ZrDEF"), 15, "P38_11A.ZrDEF");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"the sample", sampleText()},
        {"a joint PIT-37 with a child in its PIT/O", joint},
        {"a PIT-36 with its PIT/B", withAnnex("PIT36_23", "1=\"70020112359\"\r\n")},
        {"a PIT-28", singleReturn("P28_19A", "1=\"70020112359\"\r\n")},
        {"a PIT-38", pit38},
        {"a PIT-36L with its PIT/B",
         withAnnex("P36L_12", "1013=10000.00\r\n1014=2000.00\r\n1024=50000.00\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path in = folder.path() / "in.dtx", own = folder.path() / "own.txt";
        std::ofstream(in, std::ios::binary | std::ios::trunc) << c.text;
        fs::remove(own);
        const vimo::app::test::ChildRun r = vimo::app::test::runProgram(
            folder.path(), {"dtx=in.dtx", "/calc", "dtxout=own.txt", "-hide"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        size_t notes = 0;
        const std::set<std::string> before = windowErrors(in, notes);
        const std::set<std::string> after = windowErrors(own, notes);
        std::set<std::string> added;
        for (const std::string& e : after)
            if (!before.count(e))
                added.insert(e);
        EXPECT_EQ(joined(added), "") << "the input's list:\n" << joined(before);
    }
}
