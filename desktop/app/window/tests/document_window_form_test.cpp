#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/tests/MenuClicks.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/settings/FormFontManager.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/QtUiServices.h"
#include "desktop/widgets/WorkArea.h"

#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "desktop/widgets/ZOQToolBar.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>

using namespace vimo;
using namespace vimo::app;
using formdoc::TFormulData;

namespace {

// Counts the questions about unsaved data that a save question would ask.
class AskingCommands : public docwindow::IFrameFileCommands {
public:
    explicit AskingCommands(docwindow::TFrame_FormulWindow& f) : frame(f) {
        frame.FileCommands = this;
    }
    TFormulData* LoadProject(std::u16string_view, std::u16string_view, TFormulData*, bool, bool,
                             bool) override {
        return nullptr;
    }
    bool LoadData(std::u16string_view, bool, const formdoc::TStrings*, bool, bool, bool,
                  bool) override {
        return false;
    }
    bool SaveData(formdoc::TStrings*, bool, bool, bool, bool) override { return false; }
    bool SaveQuery() override {
        if (frame.Modified())
            ++questions;
        return answer;
    }
    docwindow::TFrame_FormulWindow& frame;
    int questions = 0;
    bool answer = true;
};

// The hidden main form of a run: the last document window closes it.
class MainFormStub : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        e->accept();
    }
};

class FormWindowTest : public ::testing::Test, public docwindow::test::AppInit {
protected:
    ~FormWindowTest() override {
        for (TForm_FormWindow* w : std::vector<TForm_FormWindow*>(FormWindows()))
            delete w;
        SetMainForm(nullptr);
    }
    static std::string title(const TForm_FormWindow* w) { return w->windowTitle().toStdString(); }
    static void closeAndFree(TForm_FormWindow* w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    widgets::TTickSource ticks;
};

TEST_F(FormWindowTest, TheCaptionNamesTheSetFileWithoutItsExtensionAndTheProduct) {
    auto* w = new TForm_FormWindow;
    EXPECT_EQ(title(w), "Vimo2016 ZOQ");
    w->FormulWindowFrame->FormulData1->SetClipboard(
        u"DataFileName", formdoc::TextVar(u"/home/jan/Dokumenty/Kowalski.VIMO2016NG"));
    w->UpdateCaption();
    EXPECT_EQ(title(w), "/home/jan/Dokumenty/Kowalski - Vimo2016 ZOQ");
    w->SetReadOnly(true);
    EXPECT_EQ(title(w), "/home/jan/Dokumenty/Kowalski - Vimo2016 ZOQ (Tylko do przeglądania)");
    EXPECT_TRUE(w->FormulWindowFrame->ReadOnly());
    w->OnGetCaption = [](TForm_FormWindow*, std::u16string& c) { c = u"Inny: " + c; };
    w->SetReadOnly(false);
    EXPECT_EQ(title(w), "Inny: /home/jan/Dokumenty/Kowalski - Vimo2016 ZOQ");
}

TEST_F(FormWindowTest, TwoWindowsAreNumberedAndClosingTheFirstDropsTheNumber) {
    auto* first = new TForm_FormWindow;
    auto* second = new TForm_FormWindow;
    EXPECT_EQ(title(first), "Vimo2016 ZOQ (1)");
    EXPECT_EQ(title(second), "Vimo2016 ZOQ (2)");
    closeAndFree(first);
    ASSERT_EQ(FormWindows().size(), 1u);
    EXPECT_EQ(title(second), "Vimo2016 ZOQ");
}

TEST_F(FormWindowTest, ClosingRightAfterOpeningAsksNothing) {
    auto* w = new TForm_FormWindow;
    AskingCommands commands(*w->FormulWindowFrame);
    TFormulData* d = w->FormulWindowFrame->CreateNewFormul(true);
    d->SetChanged(true);
    w->show();
    EXPECT_FALSE(w->FormulWindowFrame->Modified());
    EXPECT_TRUE(w->NextShow);
    EXPECT_TRUE(w->FormCloseQuery());
    EXPECT_EQ(commands.questions, 0);

    // A change after the first show is asked about; Cancel keeps the window open.
    d->SetChanged(true);
    commands.answer = false;
    EXPECT_FALSE(w->close());
    EXPECT_EQ(commands.questions, 1);
    EXPECT_EQ(FormWindows().size(), 1u);
    // Without the save question the window closes at once.
    w->NoSaveQuery = true;
    closeAndFree(w);
    EXPECT_TRUE(FormWindows().empty());
}

TEST_F(FormWindowTest, ClosingTheLastWindowEndsTheProgram) {
    MainFormStub main;
    SetMainForm(&main);
    auto* first = new TForm_FormWindow;
    auto* second = new TForm_FormWindow;
    closeAndFree(first);
    EXPECT_EQ(main.closes, 0);
    closeAndFree(second);
    EXPECT_EQ(main.closes, 1);
}

TEST_F(FormWindowTest, AClosedWindowReopensAtItsSizeAndPlace) {
    auto* w = new TForm_FormWindow;
    w->setGeometry(50, 60, 700, 500);
    closeAndFree(w);
    auto* again = new TForm_FormWindow;
    EXPECT_EQ(again->geometry(), QRect(50, 60, 700, 500));
}

TEST_F(FormWindowTest, AnEmbeddedWindowIsAChildOfItsHostAndKeepsNoPlace) {
    auto* w = new TForm_FormWindow;
    w->setGeometry(50, 60, 700, 500);
    closeAndFree(w);
    QWidget host;
    PendingParentWindow = &host;
    PendingAsChild = true;
    auto* child = new TForm_FormWindow;
    EXPECT_EQ(PendingParentWindow, nullptr);
    EXPECT_EQ(child->MemParentWindow, &host);
    EXPECT_EQ(child->parentWidget(), &host);
    EXPECT_FALSE(child->isWindow());
    child->setGeometry(0, 0, 300, 200);
    closeAndFree(child);
    PendingAsChild = false;
    auto* again = new TForm_FormWindow;
    EXPECT_EQ(again->geometry(), QRect(50, 60, 700, 500));
}

TEST_F(FormWindowTest, TheExitCommandClosesOnlyItsOwnWindow) {
    auto* first = new TForm_FormWindow;
    auto* second = new TForm_FormWindow;
    first->FormulWindowFrame->Action(u"menu_Exit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(FormWindows().size(), 1u);
    EXPECT_EQ(FormWindows().front(), second);
}

TEST_F(FormWindowTest, SavingWithoutTheSaveQuestionIsLeftToTheHost) {
    auto* w = new TForm_FormWindow;
    std::vector<bool> saves;
    w->NoSaveQuery = true;
    w->OnSaveData = [&](TForm_FormWindow*, bool saveAs) { saves.push_back(saveAs); };
    w->FormulWindowFrame->CreateNewFormul(true);
    w->FormulWindowFrame->Action(u"menu_Save")->trigger();
    w->FormulWindowFrame->Action(u"menu_SaveAs")->trigger();
    EXPECT_EQ(saves, (std::vector<bool>{false, true}));
}

// The window takes its smaller font before it makes its frame, so that no widget is told of a
// new font and laid out again. It must show what a frame made in the font the window had
// before and then given the smaller one shows: the widgets in the smaller font, the button
// bar's pictures as tall as a line of the former font, every bar in the same place.
TEST_F(FormWindowTest, TheWindowsOwnFontTakenBeforeItsFrameShowsAsWhenGivenAfter) {
    auto* w = new TForm_FormWindow;
    QWidget reference;
    auto* layout = new QVBoxLayout(&reference);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* after = new docwindow::TFrame_FormulWindow(&reference);
    layout->addWidget(after);
    reference.setFont(w->font());
    reference.resize(w->size());
    w->show();
    reference.show();
    QCoreApplication::processEvents();

    const docwindow::TFrame_FormulWindow* before = w->FormulWindowFrame;
    EXPECT_EQ(w->font().pointSize(), 8);
    EXPECT_EQ(before->l_Fields->font(), after->l_Fields->font());
    EXPECT_EQ(before->tb_Buttons->font(), after->tb_Buttons->font());
    ASSERT_NE(QFontMetrics(w->font()).height(), QFontMetrics(QApplication::font()).height());
    EXPECT_EQ(before->tb_Buttons->iconSize(), after->tb_Buttons->iconSize());
    EXPECT_EQ(before->tb_Buttons->iconSize().height(), QFontMetrics(QApplication::font()).height());
    const auto places = [](const docwindow::TFrame_FormulWindow& f) {
        std::vector<QRect> out;
        for (const QWidget* bar :
             {static_cast<const QWidget*>(f.MainMenu1), static_cast<const QWidget*>(f.tb_Buttons),
              static_cast<const QWidget*>(f.tb_GoToPage),
              static_cast<const QWidget*>(f.tb_GoToField), static_cast<const QWidget*>(f.tb_Scale),
              static_cast<const QWidget*>(f.l_Pages), static_cast<const QWidget*>(f.l_Fields),
              static_cast<const QWidget*>(f.l_Scale)})
            out.push_back(bar->geometry());
        return out;
    };
    EXPECT_EQ(places(*before), places(*after));
}

// A menu opened with the mouse and closed with Esc leaves the keyboard with the menu bar, where
// the menu items that only show the window's keys would answer them beside the window, and a key
// answered twice runs nothing. Every key of the window runs its command there, and the keyboard
// goes back where it was before the menu was opened.
TEST_F(FormWindowTest, EveryShortcutWorksAfterAMenuWasDismissedWithEscape) {
    auto* w = new TForm_FormWindow;
    docwindow::TFrame_FormulWindow& frame = *w->FormulWindowFrame;
    frame.CreateNewFormul(true);
    frame.CreateNewFormul(true);
    frame.TabControlChange();
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    QMenuBar* bar = frame.MainMenu1;
    QMenu* file = bar->findChild<QMenu*>(QStringLiteral("m_File"));
    ASSERT_NE(file, nullptr);
    const auto dismissMenu = [&] {
        QApplication::setActiveWindow(w);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(file->menuAction()).center());
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_EQ(popup, file);
        QTest::keyClick(popup, Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        // The offscreen screen gives the window its activation back only in its own time.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(w);
        ASSERT_EQ(QApplication::focusWidget(), bar);
    };
    // Keys go as the screen hands them over: to the window, which passes them to its focus.
    const auto press = [w](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(w->windowHandle(), key, modifiers);
    };

    struct Key {
        const char16_t* action;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {u"menu_Save", Qt::Key_S, Qt::ControlModifier},
        {u"menu_Print", Qt::Key_P, Qt::ControlModifier},
        {u"menu_OpenAdder", Qt::Key_A, Qt::ControlModifier},
        {u"menu_Notes", Qt::Key_N, Qt::ControlModifier},
        {u"menu_CalcDoc", Qt::Key_O, Qt::ControlModifier},
        {u"menu_ScriptEdit", Qt::Key_F12, Qt::NoModifier},
    };
    // Only the routing of the keys is looked at: each item counts its runs.
    std::map<std::u16string, int> runs;
    for (const Key& k : keys) {
        QAction* a = frame.Action(k.action);
        ASSERT_NE(a, nullptr) << utf16ToUtf8(k.action);
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, w, [&runs, k] { ++runs[k.action]; });
    }
    for (const Key& k : keys) {
        SCOPED_TRACE(utf16ToUtf8(k.action));
        frame.FormulWindow()->setFocus();
        dismissMenu();
        const int before = runs[k.action];
        press(k.key, k.modifiers);
        EXPECT_EQ(runs[k.action], before + 1);
        EXPECT_EQ(QApplication::focusWidget(), frame.FormulWindow());
    }
    // The frame's own keys too: Ctrl+Tab goes to the next tab.
    frame.FormulWindow()->setFocus();
    dismissMenu();
    const int tab = frame.TabControl->currentIndex();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(frame.TabControl->currentIndex(), (tab + 1) % 2);
    // A text box that had the keyboard keeps its own keys: Ctrl+A marks its whole text.
    auto* box = new QLineEdit(w);
    box->show();
    box->setFocus();
    box->setText(QStringLiteral("12"));
    box->deselect();
    dismissMenu();
    const int adder = runs[u"menu_OpenAdder"];
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(runs[u"menu_OpenAdder"], adder);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("12"));
}

// "Nowe okno" shows another window of the window's own class; the program asks about a newer
// version only in the window it started with.
// The save question a closing window asks, as the data file's commands ask it: through the
// program's question boxes.
class QuestionCommands : public AskingCommands {
public:
    using AskingCommands::AskingCommands;
    bool SaveQuery() override {
        if (!frame.Modified())
            return true;
        ++questions;
        return uiServices().questionYesNoCancel(u"UWAGA! Zamykanie dokumentów!",
                                                u"Czy zapisać zmienione dane w formularzach?") ==
               UiServices::Answer::No;
    }
};

// The fonts of the two rows of the page "Ogólne": the document windows' and the other windows'.
struct FontSettings {
    const char16_t* name;
    const char16_t* size;
    const char16_t* name2;
    const char16_t* size2;
    void store() const {
        TApliParams& params = GetApliParams();
        params.SetParam(u"FontName", name);
        params.SetParam(u"FontSize", size);
        params.SetParam(u"FontStyle", u"0");
        params.SetParam(u"FontName2", name2);
        params.SetParam(u"FontSize2", size2);
        params.SetParam(u"FontStyle2", u"0");
    }
    ~FontSettings() {
        for (const char16_t* key :
             {u"FontName", u"FontSize", u"FontStyle", u"FontName2", u"FontSize2", u"FontStyle2"})
            GetApliParams().SetParam(key, u"");
    }
};

std::string faceOf(const QFont& f) {
    return f.family().toStdString() + " " + std::to_string(f.pointSize());
}

// What a person sees of a document window's font: a panel of the window beside its frame (as the
// tax-return window's start panel), the menu bar, the tool bar and the message list.
std::vector<std::string> windowFaces(const TForm_FormWindow& w) {
    const docwindow::TFrame_FormulWindow& f = *w.FormulWindowFrame;
    const auto* panel = w.findChild<const QWidget*>(QStringLiteral("startPanel"));
    std::vector<std::string> out;
    for (const QWidget* part :
         {panel, static_cast<const QWidget*>(f.MainMenu1),
          static_cast<const QWidget*>(f.tb_Buttons), static_cast<const QWidget*>(f.ErrPanel)})
        out.push_back(faceOf(part->font()));
    return out;
}

// Every document window shows the settings' font of document windows from its first showing,
// keeps it when only the other windows' font changes (never a face of its own), and every one of
// them takes a new one at once when the settings that changed it apply.
TEST_F(FormWindowTest, EveryDocumentWindowShowsTheChosenFontFromTheStartAndTakesANewOneAtOnce) {
    FontSettings settings{u"DejaVu Serif", u"11", u"DejaVu Sans Mono", u"9"};
    settings.store();
    auto* first = new TForm_FormWindow;
    auto* second = new TForm_FormWindow;
    for (TForm_FormWindow* w : {first, second}) {
        (new QWidget(w))->setObjectName(QStringLiteral("startPanel"));
        w->FormulWindowFrame->CreateNewFormul(true);
        w->show();
    }
    QApplication::processEvents();
    const std::vector<std::string> chosen(4, "DejaVu Serif 11");
    for (TForm_FormWindow* w : {first, second})
        EXPECT_EQ(windowFaces(*w), chosen) << title(w);

    // "Zastosuj" as the dialog opened from the first window runs it.
    const auto apply = [first] {
        first->FormulWindowFrame->ApliParamsUseAll();
        GetFormFontManager().Update();
        QApplication::processEvents();
    };
    const auto boxes = [](const TForm_FormWindow& w) {
        const docwindow::TFrame_FormulWindow& f = *w.FormulWindowFrame;
        return std::vector<QRect>{f.l_Pages->geometry(), f.l_Fields->geometry(),
                                  f.l_Scale->geometry()};
    };
    const std::vector<QRect> boxesBefore = boxes(*first);
    GetApliParams().SetParam(u"FontName2", u"Liberation Serif");
    apply();
    for (TForm_FormWindow* w : {first, second})
        EXPECT_EQ(windowFaces(*w), chosen) << title(w);
    // Nor do its bars move.
    EXPECT_EQ(boxes(*first), boxesBefore);

    // The window's parts in windows of their own (a floating tool bar, the thumbnails with the
    // tree of documents) go with it.
    docwindow::TFrame_FormulWindow& frame = *first->FormulWindowFrame;
    frame.ControlBarManager->OpenForm(frame.tb_Buttons);
    frame.SetIconsToWindow(true);
    QApplication::processEvents();
    ASSERT_NE(frame.tb_Buttons->window(), first);
    ASSERT_NE(frame.p_Icon->window(), first);
    GetApliParams().SetParam(u"FontName", u"Liberation Mono");
    GetApliParams().SetParam(u"FontSize", u"10");
    apply();
    for (TForm_FormWindow* w : {first, second})
        EXPECT_EQ(windowFaces(*w), std::vector<std::string>(4, "Liberation Mono 10")) << title(w);
    EXPECT_EQ(faceOf(frame.p_Icon->font()), "Liberation Mono 10");
    frame.SetIconsToWindow(false);
    EXPECT_EQ(frame.p_Icon->window(), first);
    EXPECT_FALSE(frame.p_Icon->testAttribute(Qt::WA_SetFont));
}

// An old setting's "MS Sans Serif", which this system lacks, shows the program's default face in
// the document windows as in the other windows, not a face the system stands in for it.
TEST_F(FormWindowTest, AnOldSettingsWindowsFaceShowsTheDefaultFace) {
    FontSettings settings{u"MS Sans Serif", u"8", u"MS Sans Serif", u"8"};
    settings.store();
    auto* w = new TForm_FormWindow;
    (new QWidget(w))->setObjectName(QStringLiteral("startPanel"));
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(windowFaces(*w), std::vector<std::string>(4, "Liberation Sans 8"));
}

// The question before closing shows the other windows' font whether it is asked from the
// window's close button or from "Koniec" of the menu, before and after the settings change it.
TEST_F(FormWindowTest, TheClosingQuestionShowsTheOtherWindowsFontOnEveryRoad) {
    FontSettings settings{u"DejaVu Serif", u"11", u"DejaVu Sans Mono", u"9"};
    settings.store();
    widgets::QtUiServices dialogs;
    UiServices* previous = setUiServices(&dialogs);
    auto* w = new TForm_FormWindow;
    QuestionCommands commands(*w->FormulWindowFrame);
    w->FormulWindowFrame->CreateNewFormul(true);
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    GetFormFontManager().Update();
    // The box's font as shown, then Anuluj: the window stays.
    const auto askedFace = [](const std::function<void()>& road) {
        std::string face;
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, &face] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            face = faceOf(box->font()) + "/" + faceOf(box->buttons().front()->font());
            box->button(QMessageBox::Cancel)->click();
        });
        poll->start();
        road();
        return face;
    };
    const struct {
        const char* road;
        std::function<void()> close;
    } roads[] = {{"close button", [w] { w->close(); }},
                 {"Koniec", [w] { w->FormulWindowFrame->Action(u"menu_Exit")->trigger(); }}};
    for (const char* font2 : {"DejaVu Sans Mono", "Liberation Serif"}) {
        GetApliParams().SetParam(u"FontName2", utf8ToUtf16(font2));
        w->FormulWindowFrame->ApliParamsUseAll();
        GetFormFontManager().Update();
        for (const auto& r : roads) {
            w->FormulWindowFrame->SetModified(true);
            const int asked = commands.questions;
            EXPECT_EQ(askedFace(r.close), std::string(font2) + " 9/" + font2 + " 9") << r.road;
            EXPECT_EQ(commands.questions, asked + 1) << r.road;
            ASSERT_EQ(FormWindows().size(), 1u) << r.road;
        }
    }
    setUiServices(previous);
}

// On a screen smaller than the window (a 1024 x 600 netbook; the test screen is 800 pixels wide)
// the first window and one stored larger or off the screen are shown whole; one that fits keeps
// its place.
TEST_F(FormWindowTest, TheWindowIsShownWholeOnASmallScreen) {
    const QRect work = widgets::WorkAreaOf(nullptr);
    ASSERT_LT(work.width(), 1000);
    const struct {
        const char* what;
        QRect stored; // empty: none
        bool keeps;
    } cases[] = {
        {"the first window", {}, false},
        {"stored larger than the screen", {40, 30, 1400, 1200}, false},
        {"stored off the screen", {work.right() - 100, 50, 500, 400}, false},
        {"stored within the screen", {50, 60, 500, 400}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.stored.isEmpty()) {
            auto* before = new TForm_FormWindow;
            before->setGeometry(c.stored);
            closeAndFree(before);
        }
        auto* w = new TForm_FormWindow;
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(work.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
            << w->frameGeometry().width() << "x" << w->frameGeometry().height();
        if (c.keeps) {
            EXPECT_EQ(w->geometry(), c.stored);
        }
        closeAndFree(w);
    }
}

TEST_F(FormWindowTest, NewWindowShowsAnotherWindowOfItsClass) {
    auto* first = new TForm_FormWindow;
    first->show();
    QApplication::setActiveWindow(first);
    ASSERT_TRUE(app::test::ChooseMenuItem(*first->FormulWindowFrame->MainMenu1, "m_View",
                                          "menu_NewWindow"));
    ASSERT_EQ(FormWindows().size(), 2u);
    TForm_FormWindow* second = FormWindows().back();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(typeid(*second), typeid(TForm_FormWindow));
    EXPECT_EQ(title(first), "Vimo2016 ZOQ (1)");
    EXPECT_EQ(title(second), "Vimo2016 ZOQ (2)");
    EXPECT_TRUE(first->FormulWindowFrame->AutoUpdateActive);
    EXPECT_FALSE(second->FormulWindowFrame->AutoUpdateActive);
}

} // namespace
