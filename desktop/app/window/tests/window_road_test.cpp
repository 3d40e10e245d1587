// The program started on a data text with a screen ("DTX" without "HIDE"): a text that is cut
// off inside a document, that holds a value its field cannot hold or a line no document reads,
// is refused with the message the batch road gives, and the window opens empty; a sound text
// opens as before.

#include "base/formats/tests/FileText.h"
#include "base/formats/tests/TempFolder.h"
#include "base/program/CommandLine.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/StartUp.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/ScreenFormWindow.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <fstream>

using namespace vimo;
using namespace vimo::app;

namespace {

class WindowRoad : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        previous = SetFormWindowClass({});
        InstallScreenFormWindow();
        TFormWindowClass screen = SetFormWindowClass({});
        SetFormWindowClass([this, screen]() -> IFormWindow* {
            IFormWindow* w = screen();
            made = dynamic_cast<TForm_FormWindow*>(w);
            return w;
        });
        sample = ReadWholeFile(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.dtx");
    }
    void TearDown() override {
        if (made) {
            made->FormulWindowFrame->SetNoSave(true);
            made->close();
            delete made.data();
        }
        SetCmdLineParams({});
        SetFormWindowClass(previous);
        docwindow::SetProjectResourceModules({});
    }
    // Starts the program's command line on the text as a file of the test's folder.
    void start(const std::string& text) {
        const std::string file = folder.file("in.dtx");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        SetCmdLineParams({u"dtx=" + utf8ToUtf16(file)});
        EXPECT_EQ(InitFormuls(folder.path().string() + "/"), -1) << "the window shows";
    }
    std::u16string messages() const {
        std::u16string all;
        for (const auto& e : ui.entries)
            all += e.caption + u": " + e.text + u"\n";
        return all;
    }

    TempFolder folder;
    RecordingUiServices ui;
    TFormWindowClass previous;
    QPointer<TForm_FormWindow> made;
    std::string sample;
};

} // namespace

TEST_F(WindowRoad, DamagedInputIsRefusedAndOpensNothing) {
    const std::string amount = "\r\n37=60000.00\r\n";
    ASSERT_NE(sample.find(amount), std::string::npos);
    const std::string line37 = std::to_string(FirstLineStarting(sample, "37="));
    std::string huge = sample;
    huge.replace(huge.find(amount), amount.size(), "\r\n37=123456789012345678901234567890.00\r\n");
    // The annex comes second in the text but first by its ID.
    std::string annex = sample;
    annex.replace(annex.find("ID=PRZYKLAD-PITO"), 16, "ID=A-PITO");
    const size_t annexData = annex.find("[FormulData]", annex.find("ProjectSymbol=PITO_22"));
    annex.insert(annex.find("\r\n", annexData) + 2, "11=123456789012345678901234567890.00\r\n");
    const std::string line11 = std::to_string(FirstLineStarting(annex, "11=123"));
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> said;
    } cases[] = {
        {"cut after an amount",
         sample.substr(0, sample.find("\r\n", sample.find(amount) + 2) + 2),
         {"Dane kończą się wewnątrz dokumentu: dokument PIT37_23 (ID=PRZYKLAD-PIT37)",
          "ostatnie pole 37 w wierszu " + line37}},
        {"an amount its field cannot hold",
         huge,
         {"Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole 37, wiersz " + line37,
          "nie mieści się w polu"}},
        {"an amount of the annex its field cannot hold",
         annex,
         {"Błędne dane: dokument PITO_22 (ID=A-PITO), pole 11, wiersz " + line11}},
        {"a field after another writer's section",
         std::string(sample).replace(sample.find(amount), amount.size(), "\r\n[Uwagi]" + amount),
         {"Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole 37, wiersz " +
              std::to_string(FirstLineStarting(sample, "37=") + 1),
          "wiersz stoi w sekcji [Uwagi], której program nie zna"}},
        {"a field between two documents",
         std::string(sample).insert(sample.find("[ENDDATA]") + 11, "37=600.00\r\n"),
         {"Błędne dane w pliku ", "(\"37=600.00\") stoi poza blokami dokumentów"}},
        {"system values given as yes",
         std::string(sample).replace(sample.find("SysValues=1"), 11, "SysValues=tak"),
         {"Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), wiersz 8: wiersz "
          "\"SysValues=tak\": ustawienie przyjmuje tylko 0 lub 1"}},
        {"plain text", "Ala ma kota.\r\n", {"nie jest tekstem danych"}},
        {"no form symbol",
         "[BEGINDATA]\r\n[FormulData]\r\n37=1.00\r\n[ENDDATA]\r\n",
         {"nie jest tekstem danych", "ProjectSymbol="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.entries.clear();
        start(c.text);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->FormulDataList().Count(), 0) << "nothing damaged is open";
        ASSERT_EQ(ui.entries.size(), 1u) << utf16ToUtf8(messages());
        EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
        for (const std::string& part : c.said)
            EXPECT_NE(utf16ToUtf8(ui.entries[0].text).find(part), std::string::npos)
                << part << "\n"
                << utf16ToUtf8(messages());
        EXPECT_EQ(ReadWholeFile(folder.file("in.dtx")), c.text) << "the file is left as it was";
        made->FormulWindowFrame->SetNoSave(true);
        made->close();
        delete made.data();
    }
}

TEST_F(WindowRoad, ASoundDataTextOpensItsDocuments) {
    start(sample);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FormulDataList().Count(), 2);
    EXPECT_TRUE(ui.entries.empty()) << utf16ToUtf8(messages());
}

// A data text named alone on the command line, as "Open with" names it, opens as "dtx=" opens
// it, where it was read as a set's data file and refused as "of an unknown format"; a damaged
// one is refused with the data text's own words. A window that opens a file does not ask about
// updates.
TEST_F(WindowRoad, ADataTextNamedAloneOpensAsDtxOpensIt) {
    const std::string file = folder.file("t5d.dtx");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << sample;
    SetCmdLineParams({utf8ToUtf16(file)});
    EXPECT_EQ(InitFormuls(folder.path().string() + "/"), -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FormulDataList().Count(), 2);
    EXPECT_TRUE(ui.entries.empty()) << utf16ToUtf8(messages());
    // A file named on the command line switches the first window's update question off: it
    // used to come up over the opened set at the person's first click.
    EXPECT_FALSE(made->FormulWindowFrame->AutoUpdateActive);
    made->FormulWindowFrame->SetNoSave(true);
    made->close();
    delete made.data();

    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << sample.substr(0, sample.find("37=60000.00"));
    EXPECT_EQ(InitFormuls(folder.path().string() + "/"), -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FormulDataList().Count(), 0);
    ASSERT_EQ(ui.entries.size(), 1u) << utf16ToUtf8(messages());
    EXPECT_NE(utf16ToUtf8(ui.entries[0].text).find("Dane kończą się wewnątrz dokumentu"),
              std::string::npos)
        << utf16ToUtf8(messages());
}
