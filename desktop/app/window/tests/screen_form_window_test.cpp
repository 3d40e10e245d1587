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
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>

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
