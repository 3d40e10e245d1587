// An import that brings nothing leaves an opened set as it was: the saved sample is opened, each
// import command of the window is chosen from its menu with the mouse and refused as a person
// meets it (the previous year's import given the sample's 2016 data text, the other windows
// given up with "Anuluj", the pre-filled return without its library), and after each the set is
// not marked changed, holds no new undo step and keeps its caption; the next command and
// "Koniec" ask nothing about saving.

#include "desktop/app/imports/WindowImports.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/imports/previous/Import2015Window.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vimo;
using namespace vimo::app;

namespace vimo::app::test {
const char* importerFolder();
} // namespace vimo::app::test

namespace {

void clickButton(QPushButton* b) {
    const QPoint at = b->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &release);
}

QPushButton* visibleButton(QWidget* window, const char* text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(text) && b->isVisible())
            return b;
    return nullptr;
}

// Answers the modal windows of an import as the person of this test. With a file to pick: the
// catalogue of saved returns gets "Dowolny plik" (the file dialog then gives the file), the
// previous year's window, once its file is named, "Importuj", the importer's selection window
// "Anuluj" once its file was read. Every other window gets "Anuluj" or "Zamknij", and so does
// one that waits past a few seconds.
class TAnswerWindows {
public:
    explicit TAnswerWindows(bool pickAFile) : FPickAFile(pickAFile) {
        FTimer.setInterval(20);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            FTicks = modal == FLast ? FTicks + 1 : 0;
            FLast = modal;
            if (FTicks < 200 && !answer(modal))
                return;
            if (!press(modal, "Anuluj"))
                press(modal, "Zamknij");
        });
        FTimer.start();
    }
    std::vector<std::u16string> Answered;

private:
    // False while the window is left to do its own work.
    bool answer(QWidget* modal) {
        if (!FPickAFile)
            return true;
        if (press(modal, "&Dowolny plik"))
            return false;
        if (auto* previous = dynamic_cast<imports::TImport2015Window*>(modal)) {
            if (!previous->e_FileName->text().isEmpty())
                press(modal, "Importuj");
            return false;
        }
        if (modal->windowTitle() == QStringLiteral("Import z Vimo 2015 ZOQ")) {
            auto* file = modal->findChild<QLineEdit*>();
            return file && !file->text().isEmpty() && FTicks >= 20;
        }
        return true;
    }
    bool press(QWidget* modal, const char* text) {
        QPushButton* b = visibleButton(modal, text);
        if (!b)
            return false;
        Answered.push_back(FromQString(modal->windowTitle()) + u": " + u16(text));
        clickButton(b);
        return true;
    }
    QTimer FTimer;
    bool FPickAFile;
    QWidget* FLast = nullptr;
    int FTicks = 0;
};

class RefusedImport : public app::test::EngineWindowTest {
protected:
    void beforeWindow() override { InstallPITWindow(); }

    // Opens the menu that holds the item and clicks the item, as the mouse gives it.
    bool chooseFromMenu(const char16_t* item) {
        docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
        QAction* action = frame.Action(item);
        if (!action)
            action = window->findChild<QAction*>(ToQString(item));
        if (!action)
            return false;
        for (QMenu* menu : frame.MainMenu1->findChildren<QMenu*>()) {
            if (!menu->actions().contains(action))
                continue;
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            QApplication::processEvents();
            const QPoint at = menu->actionGeometry(action).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(menu, &release);
            menu->hide();
            QApplication::processEvents();
            return true;
        }
        return false;
    }
    static bool askedToSave(const RecordingUiServices& ui) {
        for (const auto& e : ui.entries)
            if (e.question && e.text.find(u"zapisać") != std::u16string::npos)
                return true;
        return false;
    }
};

} // namespace

TEST_F(RefusedImport, ARefusedImportLeavesTheOpenedSetAsItWas) {
    namespace fs = std::filesystem;
    const fs::path saved = folder.path() / "Kowalski.VIMO2016NG";
    fs::copy_file(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG", saved);
    window->LoadFormul(utf8ToUtf16(saved.string()));
    driver().settle();
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    ASSERT_GT(frame.FormulDataList.Count(), 0);
    ASSERT_FALSE(frame.Modified());
    const size_t steps = frame.UndoList.size();
    const QString caption = window->windowTitle();

    TWindowImports& imports = *window->Imports();
    // As where the importer library lies beside the program and the accounting-office program
    // is found, so that their windows open.
    imports.ImporterFolders = {app::test::importerFolder()};
    imports.menu_ImportNew->setVisible(true);
    imports.menu_ImportPFR->menuAction()->setVisible(true);
    imports.EnsureGravetFolder = [] { return true; };
    const std::u16string sampleText =
        utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.dtx");

    const struct {
        const char16_t* item;
        bool givenTheSampleText;
        const char16_t* says; // a part of the message the person is shown; none when null
    } roads[] = {
        {u"menu_ImpFormulZOQ", true, u"lecz tekstem danych formularzy za 2016 rok"},
        {u"menu_ImportNew", true, u"lecz tekstem danych formularzy za 2016 rok"},
        {u"m_ImportVimoGV", false, nullptr},
        {u"m_ImportPuzzle", false, nullptr},
        {u"m_ImportPIT5zGV", false, nullptr},
        {u"menu_ImportPFR_PIT37", false, nullptr},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(utf16ToUtf8(road.item));
        RecordingUiServices ui;
        if (road.givenTheSampleText)
            ui.fileAnswers = {{sampleText}};
        std::string answered;
        {
            TAnswerWindows answer(road.givenTheSampleText);
            ASSERT_TRUE(chooseFromMenu(road.item));
            QApplication::processEvents();
            for (const std::u16string& a : answer.Answered)
                answered += utf16ToUtf8(a) + "\n";
        }
        SCOPED_TRACE(answered);
        QApplication::setActiveWindow(window);
        driver().settle();
        EXPECT_FALSE(askedToSave(ui));
        if (road.says) {
            bool said = false;
            for (const auto& e : ui.entries)
                said = said || e.text.find(road.says) != std::u16string::npos;
            EXPECT_TRUE(said) << (ui.entries.empty() ? "nothing said"
                                                     : utf16ToUtf8(ui.entries.back().text));
        }
        EXPECT_FALSE(frame.Modified());
        EXPECT_EQ(frame.UndoList.size(), steps);
        EXPECT_EQ(window->windowTitle(), caption);
    }

    // "Koniec" closes the window without a question.
    RecordingUiServices ui;
    ASSERT_TRUE(chooseFromMenu(u"menu_Exit"));
    driver().settle();
    EXPECT_FALSE(askedToSave(ui));
    EXPECT_TRUE(!window || !window->isVisible());
}
