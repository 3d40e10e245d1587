/*
 * Checks the help pages, the update history and the help-context numbers given to windows,
 * controls and menu items. Help archives are written to a temporary folder that the program's help
 * base is pointed at, and the text of the opened HTML window shows which page was chosen. The
 * context tests use small windows that carry the class and object names the help manager looks up.
 * Message boxes are recorded instead of shown, so their captions and number can be compared.
 */
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "desktop/app/help/HelpManager.h"
#include "desktop/app/help/ProgramHelp.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/tests/QtTestMain.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vimo {
namespace {

namespace fs = std::filesystem;

// The process number in the folder name keeps test runs in parallel apart. Moving the base also
// turns off the built-in help, which is what makes a case without any help possible.
struct ProgramHelpTest : AppInit, ::testing::Test {
    ProgramHelpTest() {
        dir = fs::temp_directory_path() / ("vimo_program_help_" + std::to_string(getpid()));
        fs::create_directories(dir);
        SetProgramHelpBase(utf8ToUtf16((dir / "Vimo2016NG").string()));
    }
    ~ProgramHelpTest() override {
        // Each delete has to take the form off the OpenForms() list, or this loop would not end;
        // the list is read afresh every time for the same reason.
        while (!TForm_HTML::OpenForms().empty())
            delete TForm_HTML::OpenForms().front();
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the test goes on.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // Reads the form opened last; the caller must be sure that at least one is open.
    std::u16string shownText() const {
        return FromQString(TForm_HTML::OpenForms().back()->HTML->Viewer1->toPlainText());
    }
    fs::path dir;
    RecordingUiServices ui;
};

// The same missing help gives three results: nothing when quiet, the document window's own notice
// from the menu, and the "Uwaga !" box when not quiet.
TEST_F(ProgramHelpTest, WithoutAHelpFileTheDocumentWindowShowsItsNotice) {
    QWidget window;
    auto* frame = new docwindow::TFrame_FormulWindow(&window);
    InstallProgramHelp(frame);
    EXPECT_FALSE(ShowProgramHelp(true, &window, true));
    EXPECT_TRUE(ui.entries.empty()); // quiet
    frame->Action(u"menu_Help")->trigger();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Informacja");
    EXPECT_EQ(ui.entries[0].text.substr(0, 36), u"Pomoc do programu jest jeszcze niedo");
    EXPECT_TRUE(TForm_HTML::OpenForms().empty());

    EXPECT_FALSE(ShowProgramHelp(true, &window, false));
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[1].caption, u"Uwaga !");

    // The page is in windows-1250, where \x9c is "ś". The literal is split after it because a hex
    // escape takes every hex digit that follows, and the "c" of "ci" is one.
    write("Vimo2016NG.hta", makeHtaArchive({{u"index.htm", "<p>Spis tre\x9c"
                                                           "ci</p>"}}));
    // The menu finds the file although it was written after InstallProgramHelp(), so the help is
    // looked up at each use and not once at the start.
    frame->Action(u"menu_Help")->trigger();
    EXPECT_EQ(ui.entries.size(), 2u);
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    EXPECT_EQ(shownText(), u"Spis treści");
}

// The sources are added from the weakest to the strongest: nothing gives the message, then the
// plain page opens, then the archive wins although the page is still there.
TEST_F(ProgramHelpTest, TheHistoryArchiveWinsOverThePlainPage) {
    EXPECT_FALSE(ShowUpdateHistory(nullptr));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Nie ma dostępnej historii aktualizacji.");

    write("Vimo2016NGhist.htm", "<p>plik</p>");
    EXPECT_TRUE(ShowUpdateHistory(nullptr));
    EXPECT_EQ(shownText(), u"plik");
    write("Vimo2016NGhist.hta", makeHtaArchive({{u"Vimo2016NGhist.htm", "<p>archiwum</p>"}}));
    EXPECT_TRUE(ShowUpdateHistory(nullptr));
    EXPECT_EQ(shownText(), u"archiwum");
}

// Windows named as the program's own classes.
struct TForm_AdderGrid : QDialog {};
struct TForm_Import2015 : QDialog {};
// Derives from the other import window so that a lookup stopping at the base class would be
// noticed: this one must get 1046 and not 1013.
struct TForm_Import2015GV : TForm_Import2015 {};
// Carries the object names that the help tables know, plus "other", which they do not.
struct TForm_PITWindow : QWidget {
    TForm_PITWindow() {
        auto* bar = new QMenuBar(this);
        QMenu* file = bar->addMenu(QStringLiteral("Plik"));
        for (const char* name : {"menu_New", "m_Scale", "menu_SaveAs", "m_Print", "other"})
            file->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("btn_Save"));
    }
};

// Gives 0 when the property was never set, since an invalid QVariant converts to 0.
int context(const QObject* o) {
    return o->property(kHelpContextProperty).toInt();
}

TEST(HelpContexts, EachWindowIsHandledOnceAndGetsItsClassContexts) {
    testApp();
    THelpMan man;
    TForm_AdderGrid first, second;
    // The classes have no Q_OBJECT, so Qt's meta-object would say only QDialog; the name has to
    // come from the C++ type, with its namespaces removed.
    EXPECT_EQ(HelpClassName(&first), "TForm_AdderGrid");
    EXPECT_TRUE(man.HandleForm(&first));
    EXPECT_EQ(context(&first), 1017);
    // The 5 is a marker: had the second HandleForm() done its work again, it would be 1017 once
    // more. A second window of the same class is still handled, so the memory is per window and
    // not per class.
    first.setProperty(kHelpContextProperty, 5);
    EXPECT_FALSE(man.HandleForm(&first)); // not again
    EXPECT_EQ(context(&first), 5);
    EXPECT_TRUE(man.HandleForm(&second));
    EXPECT_EQ(context(&second), 1017);

    TForm_Import2015GV gv;
    TForm_Import2015 plain;
    man.HandleForm(&gv);
    man.HandleForm(&plain);
    EXPECT_EQ(context(&gv), 1046);
    EXPECT_EQ(context(&plain), 1013);
}

TEST(HelpContexts, TheTaxReturnWindowsControlsAndMenuItemsGetTheirNumbers) {
    testApp();
    THelpMan man;
    TForm_PITWindow window;
    man.HandleForm(&window);
    EXPECT_EQ(context(&window), 1000);
    EXPECT_EQ(context(window.findChild<QPushButton*>(QStringLiteral("btn_Save"))), 1003);
    std::map<QString, int> items;
    // Actions are collected by object name, because the numbers are given by name and not by
    // caption or position in the menu.
    for (QAction* a : window.findChildren<QAction*>())
        items[a->objectName()] = context(a);
    EXPECT_EQ(items[QStringLiteral("menu_New")], 1000);
    EXPECT_EQ(items[QStringLiteral("m_Scale")], 1019); // the second table wins
    EXPECT_EQ(items[QStringLiteral("menu_SaveAs")], 1003);
    EXPECT_EQ(items[QStringLiteral("m_Print")], 1004);
    EXPECT_EQ(items[QStringLiteral("other")], 0);
}

} // namespace
} // namespace vimo

namespace vimo {
namespace {

TEST(HelpContexts, F1OpensTheTopicOfTheNearestContext) {
    testApp();
    THelpMan man;
    const fs::path dir = fs::temp_directory_path() / ("vimo_help_f1_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Vimo2016NG.hta", std::ios::binary)
        << makeHtaArchive({{u"index.htm", "<p>start</p>"},
                           {u"ustawienia.htm", "<p>ustawienia</p>"},
                           {u"contexts.txt", "1014=ustawienia.htm\r\n"}});
    SetProgramHelpBase(utf8ToUtf16((dir / "Vimo2016NG").string()));
    QWidget window;
    auto* child = new QPushButton(&window);
    window.setProperty(kHelpContextProperty, 1014);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The event is sent straight to the button, so the window need not be shown or hold the focus.
    QApplication::sendEvent(child, &f1);
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    EXPECT_EQ(FromQString(TForm_HTML::OpenForms().front()->HTML->Viewer1->toPlainText()),
              u"ustawienia");
    EXPECT_TRUE(ShowProgramHelpContext(999, nullptr)); // no topic: the start page
    EXPECT_EQ(FromQString(TForm_HTML::OpenForms().front()->HTML->Viewer1->toPlainText()), u"start");
    while (!TForm_HTML::OpenForms().empty())
        delete TForm_HTML::OpenForms().front();

    // Inside a control that answers F1 itself (the document window's frame) the key is left
    // to it; beside it the window's topic still opens.
    // Like the document window's frame: it keeps the F1 that reaches it.
    struct KeepsF1 : QWidget {
        using QWidget::QWidget;
        // Accepting the key ends its way up the parents; a plain QWidget would ignore it and pass
        // it on to the window, which has a topic.
        void keyPressEvent(QKeyEvent* e) override { e->accept(); }
    };
    auto* frame = new KeepsF1(&window);
    // This property marks a control that answers F1 itself. The button inside it opens no help,
    // while the one beside it, under the same window, still does.
    frame->setProperty(widgets::kOwnHelpKeyProperty, true);
    auto* field = new QPushButton(frame);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(field, &again);
    EXPECT_TRUE(TForm_HTML::OpenForms().empty());
    QApplication::sendEvent(child, &again);
    EXPECT_EQ(TForm_HTML::OpenForms().size(), 1u);
    while (!TForm_HTML::OpenForms().empty())
        delete TForm_HTML::OpenForms().front();
    fs::remove_all(dir);
}

} // namespace
} // namespace vimo
