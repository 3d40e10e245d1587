#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/ScreenFormWindow.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vimo;
using namespace vimo::app;

// The window the program opens on the screen loads a saved set through its frame, one tab per
// document, and its frame's file commands reach the same loading.
TEST(ScreenFormWindow, OpensASavedSetThroughItsFrame) {
    docwindow::test::testApp();
    RecordingUiServices ui;
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    const TFormWindowClass previous = SetFormWindowClass({});
    InstallScreenFormWindow();
    IFormWindow* window = CreateFormWindow();
    ASSERT_NE(window, nullptr);
    auto* form = dynamic_cast<TForm_FormWindow*>(window);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->FormulWindowFrame->FileCommands, nullptr);

    const std::string sample =
        std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG";
    window->LoadFormul(utf8ToUtf16(sample));
    EXPECT_EQ(form->FormulDataList().Count(), 2) << "the PIT-37 and its PIT/O";
    EXPECT_EQ(window->Data().DataFileName(), utf8ToUtf16(sample));
    EXPECT_TRUE(form->FormulWindowFrame->SaveQuery()) << "nothing changed, nothing asked";
    EXPECT_TRUE(ui.entries.empty());

    // "&Otwórz" opens through the frame, so the file heads the recent files.
    ui.fileAnswers.push_back({utf8ToUtf16(sample)});
    form->FormulWindowFrame->findChild<QAction*>("menu_Open")->trigger();
    EXPECT_EQ(form->FormulDataList().Count(), 2);
    ASSERT_GT(GetApliParams().HistoryCount(), 0u);
    EXPECT_EQ(GetApliParams().GetHistoryItem(0), utf8ToUtf16(sample));

    // "Dołącz" brings the documents of another data file into the set as changed ones; the
    // set's own documents stay as they were. The other file holds the PIT/O alone, under an ID
    // of its own.
    const TempFolder tmp;
    const std::string other = tmp.file("dolacz.VIMO2016NG");
    {
        docwindow::TPlainDocuments plain;
        docwindow::TFormulWindowData writer(plain);
        const formdoc::TStrings text = {u"[BEGINDATA]",
                                        u"[Files]",
                                        u"ProjectSymbol=PITO_22",
                                        u"ProjectFileName=PITO_22.ZrDEF",
                                        u"[PARAM]",
                                        u"ID=DOLACZONY-PITO",
                                        u"ALIAS=PITO_Z2",
                                        u"[FormulData]",
                                        u"[ENDDATA]"};
        ASSERT_TRUE(writer.LoadData(u"", false, &text, false, false, false, false));
        writer.BackupD7Q = false;
        writer.SetDataFileName(utf8ToUtf16(other));
        ASSERT_TRUE(writer.SaveData(nullptr, false, false, false, false));
    }
    ui.fileAnswers.push_back({utf8ToUtf16(other)});
    form->FormulWindowFrame->findChild<QAction*>("menu_Add")->trigger();
    ASSERT_EQ(form->FormulDataList().Count(), 3);
    EXPECT_TRUE(form->FormulDataList().DataByID(u"DOLACZONY-PITO")->Changed());
    EXPECT_FALSE(form->FormulDataList().DataByID(u"PRZYKLAD-PIT37")->Changed());
    for (const auto& e : ui.entries)
        if (e.kind != RecordingUiServices::Kind::OpenFiles)
            ADD_FAILURE() << utf16ToUtf8(e.caption) << ": " << utf16ToUtf8(e.text);

    form->close();
    SetFormWindowClass(previous);
    docwindow::SetProjectResourceModules({});
}

// "Z Formularzy ZOQ" of a transfer file whose form the program has no project for (its choice
// cancelled) imports nothing: the set the window held stays with its documents, its file and
// its unsaved change, the box names the form, and nothing says the import was done.
TEST(ScreenFormWindow, ATransferFileThatDoesNotLoadKeepsTheSetAndImportsNothing) {
    docwindow::test::testApp();
    RecordingUiServices ui;
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    const TFormWindowClass previous = SetFormWindowClass({});
    InstallScreenFormWindow();
    IFormWindow* window = CreateFormWindow();
    ASSERT_NE(window, nullptr);
    auto* form = dynamic_cast<TForm_FormWindow*>(window);
    ASSERT_NE(form, nullptr);
    const std::string sample =
        std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG";
    window->LoadFormul(utf8ToUtf16(sample));
    ASSERT_EQ(form->FormulDataList().Count(), 2);
    formdoc::TFormulData* pit37 = form->FormulDataList().DataByID(u"PRZYKLAD-PIT37");
    formdoc::TFormulData* pito = form->FormulDataList().DataByID(u"PRZYKLAD-PITO");
    pit37->SetChanged(true);

    const TempFolder tmp;
    const std::string transfer = tmp.file("obcy.PIT");
    std::ofstream(transfer, std::ios::binary)
        << "[Zestawy]\r\nCount=1\r\n[Zest_1]\r\nFormCount=1\r\nform_1=F1\r\nalias_1=PIT99_1\r\n"
           "[F1]\r\nSymbol=PIT99_1\r\np1=70020112359\r\n";
    ui.choices.push_back(UiServices::Answer::No);
    ui.fileAnswers.push_back({utf8ToUtf16(transfer)});
    form->FormulWindowFrame->findChild<QAction*>("menu_ImpFormulZOQ")->trigger();

    EXPECT_EQ(form->FormulDataList().Count(), 2);
    EXPECT_EQ(form->FormulDataList().DataByID(u"PRZYKLAD-PIT37"), pit37);
    EXPECT_EQ(form->FormulDataList().DataByID(u"PRZYKLAD-PITO"), pito);
    EXPECT_EQ(window->Data().DataFileName(), utf8ToUtf16(sample));
    EXPECT_TRUE(window->Data().Modified()) << "the change the person declined to save is kept";
    bool told = false;
    for (const auto& e : ui.entries) {
        EXPECT_EQ(e.text.find(u"zakończony"), std::u16string::npos) << utf16ToUtf8(e.text);
        told = told || (e.kind == RecordingUiServices::Kind::Message &&
                        e.text.find(u"PIT99_1") != std::u16string::npos);
    }
    EXPECT_TRUE(told);

    form->FormulWindowFrame->SetNoSave(true);
    form->close();
    SetFormWindowClass(previous);
    docwindow::SetProjectResourceModules({});
}
