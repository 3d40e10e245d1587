// The recent files of the tax-return window as a person uses them: a set and data texts opened
// once, then opened again from every list of recent files the window offers, each chosen with
// the mouse or the keyboard. Every list opens a file the way it was first opened.

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/widgets/MenuHistory.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

// What a person sees of a file once it is open in the window.
struct TOpened {
    int32_t documents = 0;
    std::u16string dataFile;
    bool readOnly = false;
    QString title;
    std::vector<std::u16string> messages;
    bool operator==(const TOpened&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TOpened& o) {
    out << o.documents << " documents, data file \"" << utf16ToUtf8(o.dataFile) << "\", "
        << (o.readOnly ? "read-only" : "editable") << ", title \"" << o.title.toStdString() << "\"";
    for (const std::u16string& m : o.messages)
        out << ", told \"" << utf16ToUtf8(m) << "\"";
    return out;
}

// Runs work on the next modal dialog of the given kind once it shows (a menu's own loop may run
// first); looked for every 10 ms, for ten seconds at most.
template <typename Dialog> void onModal(std::function<void(Dialog&)> work) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto tries = std::make_shared<int>(1000);
    QObject::connect(poll, &QTimer::timeout, [poll, work, tries] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && --*tries > 0)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog)
            work(*dialog);
    });
    poll->start();
}

class RecentFiles : public vimo::app::test::EngineWindowTest {
protected:
    void SetUp() override {
        EngineWindowTest::SetUp();
        frame = window->FormulWindowFrame;
        bar = frame->MainMenu1;
        ASSERT_NE(bar, nullptr);
        // The whole lists ("Więcej ...", "Wszystkie ...") show only with more files than the menus.
        for (int i = 0; i < 12; ++i)
            GetApliParams().AddHistory(utf8ToUtf16(
                (folder.path() / ("dawny" + std::to_string(i) + ".VIMO2016NG")).string()));
    }
    fs::path writeText(const std::string& name) {
        const fs::path file = folder.path() / name;
        std::ofstream out(file, std::ios::binary);
        for (const std::u16string& l : vimo::app::test::SampleDataText())
            out << utf16ToCp1250(l) << "\r\n";
        return file;
    }
    TOpened opened() {
        QApplication::processEvents();
        ticks.Advance(10);
        TOpened o;
        o.documents = window->FormulDataList().Count();
        o.dataFile = window->Data().DataFileName();
        o.readOnly = window->ReadOnly();
        o.title = window->windowTitle();
        for (const auto& e : ui.entries)
            if (e.kind == RecordingUiServices::Kind::Message)
                o.messages.push_back(e.text);
        return o;
    }
    void closeDocuments() {
        frame->RemoveFormuls();
        frame->SetModified(false);
        frame->RefreshControls();
        ticks.Advance(10);
        QApplication::processEvents();
        ui.entries.clear();
        // With its last document gone the window is editable again.
        ASSERT_FALSE(window->ReadOnly());
        ASSERT_EQ(window->FormulDataList().Count(), 0);
    }
    // Opens "&Plik" with a click on its title in the menu bar.
    QMenu* openFileMenu() {
        auto* file = bar->findChild<QMenu*>(QStringLiteral("m_File"));
        if (!file)
            return nullptr;
        // A menu left open by the last choice would be closed by the click instead.
        while (QWidget* open = QApplication::activePopupWidget())
            open->close();
        QApplication::setActiveWindow(window);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(file->menuAction()).center());
        return QApplication::activePopupWidget() == file ? file : nullptr;
    }
    // A click on a visible item of an open menu; false when it is not there.
    static bool clickItem(QMenu& menu, QAction* item) {
        if (!item || !item->isVisible() || !item->isEnabled() || !menu.actions().contains(item))
            return false;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
    // The first entry of a list of recent files chosen, as the person chooses it.
    bool chooseFirstEntry(const char* list) {
        const std::string way(list);
        if (way == "numbered") {
            QMenu* file = openFileMenu();
            return file &&
                   clickItem(*file, file->findChild<QAction*>(QStringLiteral("MenuHistory11")));
        }
        if (way == "numbered, Więcej ...") {
            // The whole history in a pick list: Enter takes the newest file, offered first.
            onModal<QInputDialog>([](QInputDialog& d) {
                QWidget* focus = d.focusWidget();
                QTest::keyClick(focus ? focus : &d, Qt::Key_Return);
            });
            QMenu* file = openFileMenu();
            return file &&
                   clickItem(*file, file->findChild<QAction*>(QStringLiteral("MenuHistory1W")));
        }
        QMenu* file = openFileMenu();
        if (!file || !clickItem(*file, window->MenuHistory1->menuAction()))
            return false;
        QMenu* recent = window->MenuHistory1;
        if (QApplication::activePopupWidget() != recent)
            recent->popup(file->mapToGlobal(file->actionGeometry(recent->menuAction()).topRight()));
        if (way == "Ostatnio otwierane")
            return clickItem(*recent, recent->actions().value(0));
        // "Wszystkie ...": a double click on the newest file of the whole list.
        onModal<QDialog>([](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBox"));
            if (!list || list->count() == 0)
                return;
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
        // The menu is made anew each time it opens: the item made last time may not be gone yet.
        for (QAction* a : recent->actions())
            if (a->objectName() == QStringLiteral("MenuHistoryAll"))
                return clickItem(*recent, a);
        return false;
    }

    docwindow::TFrame_FormulWindow* frame = nullptr;
    QMenuBar* bar = nullptr;
};

} // namespace

// The numbered files at the foot of "&Plik" opened every file with the frame's own loading,
// which knows no data text: "Plik …/t5d.dtx jest używany przez inną aplikację, ma nieznany
// format lub jest uszkodzony", while "Ostatnio otwierane" opened it.
TEST_F(RecentFiles, EveryListOpensEveryFileTheWayItWasFirstOpened) {
    const fs::path set = folder.path() / "Kowalski.VIMO2016NG";
    fs::copy_file(utf16ToUtf8(vimo::app::test::SampleSetFile()), set);
    // A set whose payment slip has no calculation of the year is only shown.
    const fs::path slip = folder.path() / "Przelew.VIMO2016NG";
    formdoc::TStrings order;
    for (const char16_t* line :
         {u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=BPW5_1", u"ProjectFileName=BPW5_1.ZrDEF",
          u"[PARAM]", u"ID=PRZELEW-1", u"ALIAS=BPW", u"[FormulData]", u"1=Fundacja", u"[ENDDATA]"})
        order.push_back(line);
    ASSERT_EQ(vimo::app::test::SaveDataTextAs(order, utf8ToUtf16(slip.string())), 1);
    const std::pair<const char*, fs::path> files[] = {
        {"a set", set},
        {"a set shown only", slip},
        {"a data text", writeText("t5d.dtx")},
        {"a data text of another extension", writeText("dane z programu.txt")},
    };
    const char* const lists[] = {"numbered", "numbered, Więcej ...", "Ostatnio otwierane",
                                 "Wszystkie ..."};
    for (const auto& [kind, file] : files) {
        SCOPED_TRACE(kind);
        // First opened as the open command opens a file, which puts it first among the recent.
        closeDocuments();
        window->LoadFormul(utf8ToUtf16(file.string()));
        const TOpened first = opened();
        ASSERT_GT(first.documents, 0) << first;
        ASSERT_TRUE(first.messages.empty()) << first;
        ASSERT_EQ(GetApliParams().GetHistoryItem(0), utf8ToUtf16(file.string()));
        for (const char* list : lists) {
            SCOPED_TRACE(list);
            closeDocuments();
            ASSERT_TRUE(chooseFirstEntry(list));
            EXPECT_EQ(opened(), first);
            EXPECT_EQ(GetApliParams().GetHistoryItem(0), utf8ToUtf16(file.string()));
        }
    }
    closeDocuments();
    // The empty window made when the shown-only set left none to work in.
    for (TForm_FormWindow* w : std::vector<TForm_FormWindow*>(FormWindows()))
        if (w != window.data())
            delete w;
}
