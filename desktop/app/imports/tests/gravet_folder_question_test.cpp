// The accounting-office program not found: the import's question opens the program's settings
// on the folders page, and the folder given there is the one the import then uses.

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/imports/WindowImports.h"
#include "desktop/app/settings/ApliParamsForm.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/imports/office/FoldersParams.h"
#include "desktop/imports/office/GravetFolders.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace vimo;
using namespace vimo::app;

namespace {

// Runs work on the settings dialog once its modal loop shows it.
void gravetQuestionOnSettings(std::function<void(TForm_ApliParams&)> work, int attempts = 200) {
    // A zero timer fires only once an event loop runs, so this has to be called before the code
    // that opens the modal dialog. Each miss queues another try until the attempts run out, which
    // turns a dialog that never appears into a failure instead of endless polling.
    QTimer::singleShot(0, [work, attempts] {
        auto* dialog = dynamic_cast<TForm_ApliParams*>(QApplication::activeModalWidget());
        if (!dialog && attempts > 0) {
            gravetQuestionOnSettings(work, attempts - 1);
            return;
        }
        ASSERT_NE(dialog, nullptr);
        work(*dialog);
    });
}

class GravetFolderQuestion : public ::testing::Test {
protected:
    // Both the stored folder and the process-wide location are cleared, since a value left by
    // another test could make the program count as found without a question.
    void SetUp() override {
        docwindow::test::testApp();
        GetApliParams().DeleteKey(u"Folders", u"GVDir");
        imports::GravetLocation() = {};
    }
    void TearDown() override {
        // Removes a dialog that a failed test may have left open; deleting a null pointer does
        // nothing.
        delete ApliParamsForm();
        GetApliParams().DeleteKey(u"Folders", u"GVDir");
        imports::GravetLocation() = {};
    }
    RecordingUiServices ui;
    TempFolder tmp;
};

TEST_F(GravetFolderQuestion, TheFoldersPageOfTheSettingsGivesTheProgramFolder) {
    const std::u16string gravet = utf8ToUtf16(tmp.path().string());
    // This file is what lets the search recognise the temporary folder as the program's.
    std::ofstream(tmp.path() / "FORMUL.INI") << "[Formularze]\n";
    ui.answers = {true};
    int applied = 0;
    gravetQuestionOnSettings([&](TForm_ApliParams& dialog) {
        ASSERT_GE(dialog.PageControl->count(), 1);
        EXPECT_EQ(dialog.PageControl->currentIndex(), 0);
        EXPECT_EQ(dialog.PageControl->tabText(0), QStringLiteral("Foldery"));
        auto* page = dynamic_cast<TFrame_FoldersParamsPage*>(dialog.FrameList().front());
        ASSERT_NE(page, nullptr);
        page->Folders->e_GVDir->setText(QString::fromStdU16String(gravet));
        // Replaces the saving step, so that OK applies the folder without writing the settings
        // store.
        dialog.SaveStore = [] {};
        dialog.b_OK->click();
    });
    EXPECT_TRUE(EnsureGravetFolderKnown([&](QObject*) { ++applied; }));
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(imports::GravetLocation().GravetFound);
    // A prefix check: the location may add a separator or a subfolder to the folder typed.
    EXPECT_EQ(imports::GravetLocation().GravetProgramDir.rfind(gravet, 0), 0u);
    // A single entry shows that the second search succeeded and the question was not asked again.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Brak programu...");
    EXPECT_EQ(ApliParamsForm(), nullptr);
}

TEST_F(GravetFolderQuestion, NoToTheQuestionOrCancelInTheSettingsLeavesItUnknown) {
    ui.answers = {false};
    EXPECT_FALSE(EnsureGravetFolderKnown());
    ui.answers = {true};
    // Queued first, because the call below blocks in the dialog until Cancel is clicked.
    gravetQuestionOnSettings([](TForm_ApliParams& dialog) { dialog.b_Cancel->click(); });
    EXPECT_FALSE(EnsureGravetFolderKnown());
    EXPECT_FALSE(imports::GravetLocation().GravetFound);
    EXPECT_EQ(ApliParamsForm(), nullptr);
}

} // namespace
