/*
 * The tests host a TFrame_FormulWindow in a plain window, give it documents laid out from text,
 * and check that its boxes, tool bars, menu items and thumbnails agree with the view and with the
 * stored parameters. Time moves when a test advances the tick source, so work the frame puts off
 * runs at a known point. Most key tests hand the event to AppMessageHook through key(), whose
 * answer tells whether the frame took it. The parameter store is shared by the whole process, so
 * fixtures and tests empty what they have set, or it would reach the next test.
 */
#include "base/program/OlderRoutines.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/ToolButtonIcons.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "desktop/widgets/UniversalForm.h"
#include "desktop/widgets/ZOQToolBar.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

namespace {

// A layout of `pages` pages with one field on each ("11", "12", ...).
formdoc::TStrings pagesLayout(int pages) {
    formdoc::TStrings out{u"[OPIS]", u"symbol=T"};
    // A page and its field are tied by the same nrStr. The field number is 10 + page, so
    // pagesLayout(2) puts field "11" on page 1 and field "12" on page 2.
    for (int page = 1; page <= pages; ++page) {
        const std::string p = std::to_string(page);
        for (const std::string& l :
             {std::string("[Kartka]"), std::string("p1.x=0"), std::string("p1.y=0"),
              std::string("szer=2100"), std::string("wys=2970"), "nrStr=" + p,
              std::string("[Pole]"), "nrp=" + std::to_string(10 + page), std::string("p1.x=100"),
              std::string("p1.y=100"), std::string("szer=400"), std::string("wys=50"),
              "nrStr=" + p})
            out.push_back(u16(l));
    }
    return out;
}

// The frame in a shown, active window, as the keyboard hook expects it.
class BoxesTest : public ::testing::Test, public test::AppInit {
protected:
    BoxesTest() {
        // The zoom texts are compared with a decimal comma ("12,5 %"), so the separator is set
        // here instead of being left to the machine's settings.
        ProcessFormatSettings().DecimalSeparator = u',';
        window.resize(900, 700);
        auto* layout = new QVBoxLayout(&window);
        // The window owns the frame as its child and deletes it, so the fixture keeps a plain
        // pointer and does not delete it.
        frame = new TFrame_FormulWindow(&window);
        layout->addWidget(frame);
    }
    // Empties the zoom parameters that the tests here write; an empty value is what paramInt and
    // paramBool treat as missing.
    ~BoxesTest() override {
        for (const char16_t* key :
             {u"UserScale", u"LastScale", u"ScaleDefs", u"ScaleStep", u"BeginDocScaleId"})
            GetApliParams().SetParam(key, u"");
    }
    // The alias tells documents apart in the tests with several tabs. The refresh comes after the
    // document is loaded and active, and the 200 ms let the work that the frame puts off run
    // before the caller looks at the controls.
    TFormulData* add(int pages, std::u16string_view alias = u"T") {
        TFormulData* d = frame->CreateNewFormul(true);
        d->LoadProject(pagesLayout(pages), formdoc::fft_DIG, 1);
        d->SetAliasSymbol(alias);
        d->SetActive(true);
        frame->RefreshControls();
        ticks.Advance(200);
        return d;
    }
    // A failed ASSERT leaves this helper but not the test that called it: the failure is recorded
    // and the test goes on.
    void show() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_EQ(QApplication::activeWindow(), &window);
    }
    // A key as it arrives at the focused control.
    bool key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The focus is set first and the event then goes straight to the frame's hook, past Qt's
        // own delivery. True means the frame used the key up; false means that it is left to the
        // focused control.
        target->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return frame->AppMessageHook(target, &e);
    }
    // The 10 ms let an update that MenuUpdate puts off run before the caller reads the actions.
    void menuRefresh() {
        frame->MenuUpdate(false);
        ticks.Advance(10);
    }
    QAction* action(const char16_t* name) { return frame->Action(name); }

    // Declared before the window so that it is destroyed after it: the frame's timers go with the
    // window while their tick source still exists.
    widgets::TTickSource ticks;
    QWidget window;
    TFrame_FormulWindow* frame;
};

} // namespace

// With a single page there is nowhere to step, so both step buttons are off. With two pages the
// view starts on page 1 and the button for the next page comes on.
TEST_F(BoxesTest, PageBoxFollowsTheViewAndCtrlDigitAsksForAPage) {
    add(1);
    EXPECT_EQ(frame->l_Pages->count(), 1);
    EXPECT_FALSE(action(u"b_PrevPage")->isEnabled());
    EXPECT_FALSE(action(u"b_NextPage")->isEnabled());

    // The one-page document goes first, so that the counts below belong to the two-page one alone.
    frame->RemoveFormuls();
    show();
    add(2);
    ASSERT_EQ(frame->l_Pages->count(), 2);
    EXPECT_TRUE(action(u"b_NextPage")->isEnabled());
    EXPECT_EQ(frame->l_Pages->currentText(), QStringLiteral("1"));
    // Ctrl+3 on two pages goes to the view, which stays on a page it has.
    EXPECT_TRUE(key(frame->FormulWindow(), Qt::Key_3, Qt::ControlModifier));
    // The hook answers true for page 3 as well, which does not exist; the page reached is
    // therefore checked after Ctrl+2.
    EXPECT_TRUE(key(frame->FormulWindow(), Qt::Key_2, Qt::ControlModifier));
    EXPECT_EQ(frame->FormulWindow()->ActivePage(), 2);
    // Called by hand, so the check does not depend on when the frame brings the box up to date by
    // itself.
    frame->SyncPagesBox();
    EXPECT_EQ(frame->l_Pages->currentText(), QStringLiteral("2"));
    // Without Ctrl a digit is the control's own.
    EXPECT_FALSE(key(frame->FormulWindow(), Qt::Key_1));
}

// Three tabs have the indexes 0 to 2. Forward from 2 wraps to 0, backward with Shift from 0 wraps
// to 2, and forward from 1 to 2 is the plain step without a wrap.
TEST_F(BoxesTest, CtrlTabWrapsAroundTheTabs) {
    add(1, u"A");
    add(1, u"B");
    add(1, u"C");
    show();
    struct Case {
        int from;
        Qt::KeyboardModifiers mods;
        int to;
    } cases[] = {
        {2, Qt::ControlModifier, 0},
        {0, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {1, Qt::ControlModifier, 2},
    };
    for (const Case& c : cases) {
        frame->SelectTab(c.from);
        EXPECT_TRUE(key(frame->FormulWindow(), Qt::Key_Tab, c.mods));
        EXPECT_EQ(frame->TabControl->currentIndex(), c.to) << c.from;
        // The tab bar alone is not enough: the frame's current view has to be the one that belongs
        // to the new tab.
        EXPECT_EQ(frame->FormulWindow(), frame->TabView(c.to));
    }
}

TEST_F(BoxesTest, KeysReachTheToolBarsFloatingInTheirOwnWindow) {
    add(1);
    show();
    QWidget* focus = frame->FormulWindow();
    // Records the keys and returns false, so the watched window still handles them as it would
    // without the filter.
    struct Recorder : QObject {
        std::vector<int> keys;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(e)->key());
            return false;
        }
    } recorder;
    // Docked, nothing goes anywhere else.
    EXPECT_FALSE(key(focus, Qt::Key_X));
    // Takes the tool bars out of the frame into a window of their own, the state in which the hook
    // has a second window to serve.
    widgets::TUniversalForm host;
    host.SetChildControl(frame->ControlBar);
    host.SetParent(&window);
    host.SetActive(true);
    ASSERT_NE(host.Form(), nullptr);
    host.Form()->show();
    host.Form()->installEventFilter(&recorder);
    // Showing the host may have made it the active window; the keys below are meant to arrive
    // while the document window is active.
    QApplication::setActiveWindow(&window);

    // The answer is false although the key was passed to the tool bars' window: the focused
    // control gets it too.
    EXPECT_FALSE(key(focus, Qt::Key_X));
    ASSERT_EQ(recorder.keys, std::vector<int>{Qt::Key_X});
    // Alt makes the tool bars' window the active one; the key itself is not handed on.
    EXPECT_FALSE(key(focus, Qt::Key_S, Qt::AltModifier));
    EXPECT_EQ(recorder.keys.size(), 1u);
    // The change of active window is carried out through the event loop, so it has to run before
    // the active window is read.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), host.Form());
    // Gives the tool bars back to the frame before the host is destroyed at the end of the test.
    host.SetActive(false);
    EXPECT_EQ(frame->ControlBar->window(), &window);
}

TEST_F(BoxesTest, ToolBarsAreShownFloatedAndKeptByTheirManager) {
    constexpr char16_t kSection[] = u"WindowParam\\";
    // The menu entries are used by their position: 0 to 3 are the four tool bars, 4 and 6 are
    // separators, 5 floats the whole area and 7 restores the standard layout. An entry put in
    // between shifts the indexes used below; the caption check fails first and shows it.
    const auto entries = [](TFrame_FormulWindow& f) {
        return f.MainMenu1->findChild<QMenu*>(QStringLiteral("m_Toolbars"))->actions();
    };
    QStringList captions;
    for (QAction* a : entries(*frame))
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{"Przyciski", "Strona", "Pole", "Skala", "-",
                                     QString::fromUtf8("W osobnym oknie"), "-",
                                     QString::fromUtf8("Przywróć ustawienia standardowe")}));
    EXPECT_TRUE(entries(*frame)[1]->isChecked());

    // The whole area in a window of its own, and back.
    show();
    // The same entry works as a switch: the first trigger takes the area out of the window and the
    // second brings it back.
    entries(*frame)[5]->trigger();
    EXPECT_NE(frame->ControlBar->window(), &window);
    entries(*frame)[5]->trigger();
    EXPECT_EQ(frame->ControlBar->window(), &window);
    EXPECT_FALSE(frame->ControlBar->isHidden());

    // "Idź do pola", "Skala" and "Pokaż stronę" open their box's tool bar in a window of its
    // own with the box focused; closing it puts the bar back where it stood.
    add(1);
    menuRefresh();
    const struct {
        const char16_t* item;
        QToolBar* bar;
        QComboBox* box;
    } openers[] = {{u"menu_GoToField", frame->tb_GoToField, frame->l_Fields},
                   {u"m_Scale", frame->tb_Scale, frame->l_Scale},
                   {u"m_GotoPage", frame->tb_GoToPage, frame->l_Pages}};
    for (const auto& o : openers) {
        SCOPED_TRACE(utf16ToUtf8(o.item));
        // Taken before the bar floats, as the measure for its return: closing the window must
        // restore the parent and also the exact place and size.
        const QRect docked = o.bar->geometry();
        action(o.item)->trigger();
        QWidget* own = o.bar->window();
        ASSERT_NE(own, &window);
        EXPECT_TRUE(own->isVisible());
        EXPECT_EQ(own->focusWidget(), o.box);
        own->close();
        EXPECT_EQ(o.bar->parentWidget(), frame->ControlBar);
        EXPECT_EQ(o.bar->geometry(), docked);
        EXPECT_FALSE(o.bar->isHidden());
    }

    // A hidden tool bar is stored when its frame goes and stays hidden in the next frame.
    GetApliParams().DeleteSection(kSection);
    {
        // The inner scope is needed because the state is written when the frame is destroyed; the
        // stored value can be read after the closing brace.
        TFrame_FormulWindow first;
        entries(first)[1]->trigger();
        EXPECT_TRUE(first.tb_GoToPage->isHidden());
    }
    EXPECT_EQ(GetApliParams().GetValues(kSection, u"tb_GoToPage_V"), std::u16string(u"0"));
    {
        // A frame made later reads the section. The page bar alone starts hidden, with its menu
        // entry unchecked, and the other bars checked here are not affected.
        TFrame_FormulWindow next;
        EXPECT_TRUE(next.tb_GoToPage->isHidden());
        EXPECT_FALSE(entries(next)[1]->isChecked());
        EXPECT_FALSE(next.tb_Buttons->isHidden());
        EXPECT_FALSE(next.tb_GoToField->isHidden());
    }
    // Comes after both frames are gone, since each of them may write the section as it is
    // destroyed.
    GetApliParams().DeleteSection(kSection);
}

TEST_F(BoxesTest, TabInTheFieldBoxOpensTheTypedField) {
    TFormulData* d = add(2);
    show();
    ASSERT_EQ(frame->l_Fields->count(), 2);
    TFormulEditManager* em = frame->FormulEditManager();
    ASSERT_NE(em, nullptr);
    // Entering the box by hand sets the text against which Tab later compares; the list is closed
    // in case entering opened it.
    frame->l_FieldsEnter();
    frame->l_Fields->hidePopup();
    // Unchanged text: Tab leaves the box as usual.
    EXPECT_FALSE(key(frame->l_Fields, Qt::Key_Tab));
    EXPECT_EQ(em->EditField(), nullptr);
    // "12" differs from the text the box was entered with, so Tab now counts as a choice: the hook
    // takes the key and editing opens in field 12, which lies on the second page.
    frame->l_Fields->setEditText(QStringLiteral("12"));
    EXPECT_TRUE(key(frame->l_Fields, Qt::Key_Tab));
    ASSERT_NE(em->EditField(), nullptr);
    EXPECT_EQ(em->EditField(), d->GetField_(u"12", u""));
}

// The field box lists the fields of the document shown when it is first used, also before its
// filling comes due, and keeps what was typed into it meanwhile.
TEST_F(BoxesTest, TheFieldBoxListsTheShownDocumentWhenFirstUsed) {
    // The two documents differ in length, one field against two, so a box still holding the list
    // of the other document cannot pass the comparison.
    TFormulData* one = add(1, u"A");
    TFormulData* two = add(2, u"B");
    show();
    // The expected entries come from the document itself, in the order in which GetFieldList gives
    // them.
    const auto listed = [](TFormulData* d) {
        std::vector<std::pair<std::u16string, formdoc::TFormulField*>> list;
        d->GetFieldList(&list);
        QStringList out;
        for (const auto& [label, field] : list)
            out << ToQString(label);
        return out;
    };
    const auto boxed = [this] {
        QStringList out;
        for (int i = 0; i < frame->l_Fields->count(); ++i)
            out << frame->l_Fields->itemText(i);
        return out;
    };
    const struct {
        TFormulData* shown;
        const char* use;
    } cases[] = {{two, "focus"}, {one, "key"}, {two, "wheel"}, {one, "timer"}};
    // The first document shown starts its editing, which shows its field in the box.
    frame->GoFormulWindow(one);
    // Each round shows the other document and then uses the box in a different way: by focus, by a
    // key, by the wheel, or not at all until the timer fills it. The documents alternate, so every
    // round starts from a list that has gone out of date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        frame->GoFormulWindow(c.shown);
        ASSERT_EQ(frame->FormulData(), c.shown);
        // The box has to be usable before its list is filled, or the user could not reach it to
        // set off the filling.
        EXPECT_TRUE(frame->l_Fields->isEnabled());
        frame->l_Fields->lineEdit()->setText(QStringLiteral("1"));
        const std::string use = c.use;
        if (use == "focus") {
            frame->l_Fields->setFocus();
        } else if (use == "key") {
            // The End key moves the cursor without changing the text, so the "1" typed above can
            // still be checked afterwards.
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QApplication::sendEvent(frame->l_Fields->lineEdit(), &end);
        } else if (use == "wheel") {
            // An angle of 120 is one notch of an ordinary wheel.
            QWheelEvent wheel(QPointF(5, 5), frame->l_Fields->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(frame->l_Fields, &wheel);
        } else {
            // No use of the box at all: the 100 ms are enough for the filling that the frame has
            // put off.
            ticks.Advance(100);
        }
        EXPECT_EQ(boxed(), listed(c.shown));
        // A wheel turned over the box picks an entry of the list; otherwise the text stays.
        if (use != "wheel") {
            EXPECT_EQ(frame->l_Fields->currentText(), QStringLiteral("1"));
        }
        // Takes the focus away from the box, so the next round does not start with the box already
        // in use.
        frame->setFocus();
    }
}

TEST_F(BoxesTest, EnterInTheFieldBoxOpensTheTypedFieldEveryTime) {
    TFormulData* d = add(2);
    show();
    TFormulEditManager* em = frame->FormulEditManager();
    ASSERT_NE(em, nullptr);
    // The same number typed again after editing ended opens its field again.
    for (const char* typed : {"12", "11", "11"}) {
        SCOPED_TRACE(typed);
        frame->l_Fields->setFocus();
        // Setting the text of the line edit does not choose an entry of the list. In the third
        // round the text is "11" as before, so nothing changes in the box and Enter alone has to
        // open the field.
        frame->l_Fields->lineEdit()->setText(QString::fromLatin1(typed));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Sent to the line edit through Qt and not through key(), because the box's own handling
        // of Enter is what is tested.
        QApplication::sendEvent(frame->l_Fields->lineEdit(), &press);
        ASSERT_NE(em->EditField(), nullptr);
        EXPECT_EQ(em->EditField(), d->GetField_(u16(typed), u""));
        // Ends the editing, so that an open field in the next round can come from that round's
        // Enter alone.
        em->StopEdit();
    }
}

TEST_F(BoxesTest, ZoomBoxChoicesAndTheFreeZoom) {
    // The stored list separates its entries with commas and writes decimals with a point. The box
    // puts two fixed entries in front, so 12.5 is entry 2, 100 is entry 3 and 150 is entry 4.
    GetApliParams().SetParam(u"ScaleDefs", u"12.5,100,150");
    add(1);
    frame->FillScaleList();
    QStringList entries;
    for (int i = 0; i < frame->l_Scale->count(); ++i)
        entries << frame->l_Scale->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Dopasuj", "Dowolna", "12,5 %", "100 %", "150 %"}));

    int asked = 0;
    // Stands for a dialog that was cancelled after a number had been typed: x is changed but the
    // answer is false. The 999 has to be dropped and the scale has to stay at 100.
    frame->ChangeScaleDialog = [&](double& x, QWidget*) {
        ++asked;
        x = 999;
        return false;
    };
    frame->FormulWindow()->SetScale(100);
    frame->l_Scale->setCurrentIndex(1);
    frame->l_ScaleClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(frame->FormulWindow()->Scale(), 100.0);

    // Entry 4 is 150: the view takes the scale and it is stored as the last one used.
    frame->l_Scale->setCurrentIndex(4);
    frame->l_ScaleClick();
    EXPECT_EQ(frame->FormulWindow()->Scale(), 150.0);
    EXPECT_EQ(GetApliParams().GetParam(u"LastScale"), std::u16string(u"150"));

    // An accepted dialog: the 80 becomes the scale of the view and also the user's free zoom, both
    // in the frame and in the store.
    frame->ChangeScaleDialog = [](double& x, QWidget*) {
        x = 80;
        return true;
    };
    frame->l_Scale->setCurrentIndex(1);
    frame->l_ScaleClick();
    EXPECT_EQ(frame->FormulWindow()->Scale(), 80.0);
    EXPECT_EQ(frame->UserScale(), 80.0);
    EXPECT_EQ(GetApliParams().GetParam(u"UserScale"), std::u16string(u"80"));

    // 120 is neither an entry nor the free zoom: nothing is selected.
    frame->FormulWindow()->SetScale(120);
    // Matching works from the view to the box: 120 is found nowhere and gives -1, while 80 equals
    // the free zoom accepted above and selects entry 1.
    frame->SyncScaleBox();
    EXPECT_EQ(frame->l_Scale->currentIndex(), -1);
    frame->FormulWindow()->SetScale(80);
    frame->SyncScaleBox();
    EXPECT_EQ(frame->l_Scale->currentIndex(), 1);

    // A zoom step shows the free zoom with one decimal.
    GetApliParams().SetParam(u"ScaleStep", u"12.5");
    // The step is added to the current scale: 80 + 12.5 = 92.5. That is no entry of the list, so
    // it becomes the free zoom and entry 1 takes the number as its caption.
    action(u"b_ZoomIn")->trigger();
    EXPECT_EQ(frame->FormulWindow()->Scale(), 92.5);
    EXPECT_EQ(frame->l_Scale->itemText(1), QStringLiteral("92,5 %"));
    EXPECT_EQ(frame->l_Scale->currentIndex(), 1);
    action(u"b_AdjustW")->trigger();
    // Fitting to the width is kept as the scale -1 and not as a computed percentage; the box shows
    // it as entry 0.
    EXPECT_EQ(frame->FormulWindow()->Scale(), -1.0);
    EXPECT_EQ(frame->l_Scale->currentIndex(), 0);
}

TEST_F(BoxesTest, MenuStateWithoutTabsAndForTheUndoSteps) {
    // No document is open yet. Everything that needs one must be off, while menu_New has to stay
    // on as the way to get one.
    menuRefresh();
    for (const char16_t* name :
         {u"menu_UndoData", u"menu_RedoData", u"menu_CopyData", u"menu_PasteData",
          u"menu_ExportClipboard", u"menu_Save", u"menu_SaveAs", u"menu_CloseDoc", u"menu_Print",
          u"menu_exportPDF", u"menu_Send", u"menu_ZoomIn", u"menu_ZoomOut", u"menu_AdjustW",
          u"b_ZoomIn", u"b_ZoomOut", u"b_AdjustW", u"menu_Add"})
        EXPECT_FALSE(action(name)->isEnabled()) << utf16ToUtf8(name);
    EXPECT_TRUE(action(u"menu_New")->isEnabled());

    add(1);
    const QString design = QString::fromUtf8("Cofnij dane");
    // An entry is a name, "=", and data; a control character in front is a marker and not part of
    // the name. Undo is named after the entry at UndoPos and redo after the one behind it. At
    // position 0 there is nothing to undo and redo names entry 1, "Wpisanie kwoty".
    frame->UndoList = {u"\x01=stan", u"Wpisanie kwoty=dane", u"\x02=dane"};
    frame->UndoPos = 0;
    menuRefresh();
    EXPECT_FALSE(action(u"menu_UndoData")->isEnabled());
    EXPECT_EQ(action(u"menu_UndoData")->text(), design);
    EXPECT_TRUE(action(u"menu_RedoData")->isEnabled());
    EXPECT_EQ(action(u"menu_RedoData")->text(), QString::fromUtf8("Przywróć Wpisanie kwoty"));
    frame->UndoPos = 1;
    menuRefresh();
    // Position 1 is the middle of the list: entry 1, which redo named a moment ago, now names
    // undo.
    EXPECT_EQ(action(u"menu_UndoData")->text(), QString::fromUtf8("Cofnij Wpisanie kwoty"));
    // The next entry's name is only the marker: the design caption stays.
    EXPECT_EQ(action(u"menu_RedoData")->text(), QString::fromUtf8("Przywróć dane"));
    // Position 2 is the last entry: undo is possible, but the entry has a marker and no name, so
    // the caption falls back to the design text. Nothing is left to redo.
    frame->UndoPos = 2;
    menuRefresh();
    EXPECT_TRUE(action(u"menu_UndoData")->isEnabled());
    EXPECT_EQ(action(u"menu_UndoData")->text(), design);
    EXPECT_FALSE(action(u"menu_RedoData")->isEnabled());

    // The marker is dropped and the name ends at the first "=", so the "a=b" behind it belongs to
    // the data. Mind the literal when changing it: \x takes in every hex digit that follows, so a
    // name starting with a letter from A to F would be swallowed.
    EXPECT_EQ(TFrame_FormulWindow::UndoEntryCaption(u"\x02Usuni\u0119cie=a=b"), u"Usunięcie");
    // Text with neither a marker nor "=" comes back whole.
    EXPECT_EQ(TFrame_FormulWindow::UndoEntryCaption(u"bez nazwy"), u"bez nazwy");
}

TEST_F(BoxesTest, LockAndNoteItemsFollowTheEditedFieldAndReadOnly) {
    TFormulData* d = add(1);
    show();
    TFormulEditManager* em = frame->FormulEditManager();
    formdoc::TFormulField* field = d->GetField_(u"11", u"");
    ASSERT_NE(field, nullptr);
    menuRefresh();
    // No field is being edited, so the lock has nothing to act on: the item is off and the button
    // shows image 5, the open padlock.
    EXPECT_FALSE(action(u"menu_SetNoCalc")->isEnabled());
    EXPECT_EQ(action(u"btn_lock")->property("ImageIndex").toInt(), 5);

    struct Case {
        bool locked;
        const char* caption;
        int image;
    } cases[] = {{true, "Odblokuj obliczanie pola", 6}, {false, "Zablokuj obliczanie pola", 5}};
    for (const Case& c : cases) {
        // The flag is set before editing starts, so the menu update that follows finds it on the
        // edited field. The caption names what a click will do, not the present state: a locked
        // field offers "Odblokuj".
        field->NoCalc = c.locked;
        em->EditToField(u"11", u"", false);
        ASSERT_TRUE(em->IsEdit());
        menuRefresh();
        EXPECT_TRUE(action(u"menu_SetNoCalc")->isEnabled());
        EXPECT_EQ(action(u"menu_SetNoCalc")->isChecked(), c.locked);
        EXPECT_EQ(action(u"menu_SetNoCalc")->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(action(u"btn_lock")->property("ImageIndex").toInt(), c.image);
        // The button shows the picture of its image and says its caption as its tip.
        EXPECT_EQ(action(u"btn_lock")->icon().pixmap(16).toImage(),
                  ImageListIcon(c.image).pixmap(16).toImage());
        EXPECT_EQ(action(u"btn_lock")->toolTip(), QString::fromUtf8(c.caption));
        // Each round opens the field anew, so the second does not inherit the editing of the
        // first.
        em->StopEdit();
    }
    field->NoCalc = false;

    EXPECT_EQ(action(u"b_note")->property("ImageIndex").toInt(), 11);
    d->SetNote(u"uwaga");
    menuRefresh();
    EXPECT_EQ(action(u"b_note")->property("ImageIndex").toInt(), 12);
    EXPECT_EQ(action(u"b_note")->icon().pixmap(16).toImage(),
              ImageListIcon(12).pixmap(16).toImage());
    // Guards the comparison above: if both indexes gave the same picture, equal images would prove
    // nothing.
    EXPECT_NE(ImageListIcon(11).pixmap(16).toImage(), ImageListIcon(12).pixmap(16).toImage());
    EXPECT_TRUE(action(u"menu_Notes")->isEnabled());

    // "Zapisz jako" waits for a saved set unless the host saved it.
    EXPECT_FALSE(action(u"menu_SaveAs")->isEnabled());
    // Set by hand in place of a host that has saved the set; the set has no file of its own here.
    frame->BylZapisZewnetrzny = true;
    menuRefresh();
    EXPECT_TRUE(action(u"menu_SaveAs")->isEnabled());

    // Read-only has to win over all that was arranged before: the set counts as saved by the host,
    // a note exists and a field was asked for editing, and still none of the items below may be
    // on.
    frame->SetReadOnly(true);
    em->EditToField(u"11", u"", false);
    menuRefresh();
    for (const char16_t* name :
         {u"menu_Save", u"menu_SaveAs", u"menu_DocDelete", u"menu_AttachMain", u"menu_DetachMain",
          u"menu_SetNoCalc", u"btn_lock", u"menu_Notes", u"b_note"})
        EXPECT_FALSE(action(name)->isEnabled()) << utf16ToUtf8(name);
}

namespace {

class ThumbnailsTest : public BoxesTest {
protected:
    // These parameters decide where the thumbnails stand when a window is first shown, so a value
    // left behind would change how the next test starts. This runs before the base destructor,
    // which empties the zoom parameters.
    ~ThumbnailsTest() override {
        for (const char16_t* key : {u"IconsPos", u"IconsForm", u"IconsInForm", u"IconsVisible",
                                    u"IconsWidth", u"IconsHeight", u"FieldsHints"})
            GetApliParams().SetParam(key, u"");
    }
};

} // namespace

// The numbers of the edges are 1 left, 2 top, 3 right and 4 bottom. At the left and right the
// splitter is horizontal and the panel's width is limited to 200; at the top it is vertical, the
// limit moves to the height and the width is set free again. The gap between thumbnails goes from
// 15 at the left to 10 at the top.
TEST_F(ThumbnailsTest, EdgesSwapTheSizeLimitAndTheGap) {
    add(2);
    show();
    GetApliParams().SetParam(u"IconsPos", u"");
    frame->AfterShowForm();
    // With nothing stored the thumbnails go to the left edge, as the first pane of the splitter.
    EXPECT_EQ(frame->IconsPos(), 1);
    EXPECT_TRUE(frame->IconsVisible());
    EXPECT_EQ(frame->sp_Icon->orientation(), Qt::Horizontal);
    EXPECT_EQ(frame->sp_Icon->indexOf(frame->p_Icon), 0);
    EXPECT_EQ(frame->p_Icon->maximumWidth(), 200);
    EXPECT_EQ(frame->IconWindow->DistancePanels, 15);
    EXPECT_EQ(frame->IconWindow->FormulData(), frame->FormulData());

    action(u"m_IconTop")->trigger();
    EXPECT_EQ(GetApliParams().GetParam(u"IconsPos"), std::u16string(u"2"));
    EXPECT_EQ(frame->sp_Icon->orientation(), Qt::Vertical);
    EXPECT_EQ(frame->p_Icon->maximumHeight(), 200);
    EXPECT_EQ(frame->p_Icon->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(frame->IconWindow->DistancePanels, 10);
    EXPECT_TRUE(action(u"m_IconTop")->isChecked());
    EXPECT_FALSE(action(u"m_IconLeft")->isChecked());
    action(u"m_IconRight")->trigger();
    EXPECT_EQ(frame->sp_Icon->indexOf(frame->p_Icon), 1);
    EXPECT_EQ(frame->p_Icon->maximumWidth(), 200);

    // Hiding and showing gives back the size they had.
    frame->SetIconsPos(1);
    QList<int> sizes = frame->sp_Icon->sizes();
    // The second pane gets what the first gives up, so the sum stays the same: 200 and 690 would
    // become 140 and 750. This line has to come before the next one, which overwrites the old size
    // it needs.
    sizes[1] += sizes[0] - 140;
    sizes[0] = 140;
    frame->sp_Icon->setSizes(sizes);
    // Measured and not taken as 140, since the splitter may adjust the sizes it is given.
    const int width = frame->p_Icon->width();
    action(u"b_Icons")->trigger();
    EXPECT_FALSE(frame->IconsVisible());
    EXPECT_EQ(GetApliParams().GetParam(u"IconsVisible"), std::u16string(u"0"));
    action(u"b_Icons")->trigger();
    EXPECT_TRUE(frame->IconsVisible());
    EXPECT_EQ(frame->p_Icon->width(), width);
}

TEST_F(ThumbnailsTest, OwnWindowComesBackAsThePanelAndKeepsItsPlace) {
    add(2);
    show();
    frame->SetIconsVisible(true);
    GetApliParams().SetParam(u"IconsForm", u"");
    action(u"m_ToWindow")->trigger();
    ASSERT_TRUE(frame->IconsToWindow());
    widgets::TUniversalForm* host = frame->IconForm();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->Form(), nullptr);
    EXPECT_EQ(frame->p_Icon->parentWidget(), host->Form());
    // The limit of 200 belongs to the panel at the window's edge; in a window of its own the panel
    // has to fill whatever size the user gives it.
    EXPECT_EQ(frame->p_Icon->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(GetApliParams().GetParam(u"IconsInForm"), std::u16string(u"1"));
    host->Form()->setGeometry(300, 200, 150, 500);

    // Closed by the user: the panel is back at its edge and the place is stored.
    host->Form()->close();
    // Closing the window has the same effect as switching it off: the panel returns to the first
    // pane, its limit of 200 is back and the stored switch goes to 0.
    EXPECT_FALSE(frame->IconsToWindow());
    EXPECT_EQ(frame->p_Icon->parentWidget(), frame->sp_Icon);
    EXPECT_EQ(frame->sp_Icon->indexOf(frame->p_Icon), 0);
    EXPECT_EQ(frame->p_Icon->maximumWidth(), 200);
    EXPECT_EQ(GetApliParams().GetParam(u"IconsInForm"), std::u16string(u"0"));
    const std::u16string place = *GetApliParams().GetParam(u"IconsForm");
    EXPECT_TRUE(place.starts_with(u"FL=")) << utf16ToUtf8(place);
    // Just the size is compared with what was set above; of the position the test asks no more
    // than that it is stored.
    EXPECT_NE(place.find(u",FW=150,FH=500"), std::u16string::npos) << utf16ToUtf8(place);

    // A stored place read back: left 120, top 90, width 160 and height 420 are compared with the
    // new window's position and size below.
    GetApliParams().SetParam(u"IconsForm", u"FL=120,FT=90,FW=160,FH=420");
    // An empty title must not leave a dangling " - " behind "Miniaturki".
    window.setWindowTitle(QString());
    frame->SetIconsToWindow(true);
    ASSERT_NE(frame->IconForm()->Form(), nullptr);
    EXPECT_EQ(frame->IconForm()->Form()->windowTitle(), QStringLiteral("Miniaturki"));
    // The caption follows the window's.
    window.setWindowTitle(QStringLiteral("Zestaw.VIMO2016NG"));
    EXPECT_EQ(frame->IconForm()->Form()->windowTitle(),
              QStringLiteral("Miniaturki - Zestaw.VIMO2016NG"));
    ASSERT_NE(frame->IconForm()->Form(), nullptr);
    EXPECT_EQ(frame->IconForm()->Form()->pos(), QPoint(120, 90));
    EXPECT_EQ(frame->IconForm()->Form()->size(), QSize(160, 420));
    // Grown to the stored size, the view still starts at the first thumbnail.
    EXPECT_EQ(frame->IconWindow->VPosition(), 0);
    // Growing a view can leave its content scrolled or shifted; a first thumbnail above 0 would be
    // cut off at the top.
    EXPECT_GE(frame->IconWindow->PanelList.GetPanel(0)->y(), 0);
    frame->SetIconsToWindow(false);
    EXPECT_EQ(frame->p_Icon->parentWidget(), frame->sp_Icon);
}

TEST_F(ThumbnailsTest, TheirOwnWindowNarrowsToThumbnailsThatLeaveRoom) {
    add(2);
    show();
    frame->SetIconsVisible(true);
    GetApliParams().SetParam(u"IconsForm", u"");
    const struct {
        const char* name;
        int32_t pos;
        QSize size;
        bool narrows;
    } cases[] = {
        // Two thumbnails side by side fill less than the window: it narrows to them.
        {"side by side", 2, {700, 220}, true},
        // Thumbnails one under the other that need scrolling keep the window's width.
        {"one under the other", 1, {220, 300}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetIconsToWindow(true);
        frame->SetIconsPos(c.pos);
        QWidget* own = frame->IconForm()->Form();
        ASSERT_NE(own, nullptr);
        own->resize(c.size);
        // The resize has to be delivered first and the tick given after it, because the fitting of
        // the width is put off until the resize is over.
        QApplication::processEvents();
        ticks.Advance(1);
        // The right edge of the outermost thumbnail, computed as x + width because QRect::right()
        // is one less. If it is 210, the view must be 212 wide, and the window wider than that by
        // the tree and the splitter handle.
        int right = 0;
        for (int32_t i = 0; i < frame->IconWindow->PanelList.Count(); ++i) {
            const QRect r = frame->IconWindow->PanelList.GetPanel(i)->geometry();
            right = std::max(right, r.x() + r.width());
        }
        ASSERT_GT(right, 0);
        if (c.narrows) {
            // The tree of documents keeps its place at their left.
            EXPECT_EQ(frame->IconWindow->width(), right + 2);
            EXPECT_TRUE(frame->p_tree->isVisible());
            EXPECT_EQ(own->width(),
                      frame->p_tree->width() + frame->Splitter2->handleWidth() + right + 2);
            EXPECT_LT(own->width(), c.size.width());
        } else {
            // These thumbnails need scrolling, so narrowing must leave the width of 220 as it was.
            EXPECT_EQ(own->width(), c.size.width());
        }
        // Once narrowed it stays so.
        const int width = own->width();
        // Narrowing is itself a resize and could set off another fitting; a second pass shows that
        // the width has come to rest and that the height was left alone.
        QApplication::processEvents();
        ticks.Advance(1);
        EXPECT_EQ(own->width(), width);
        EXPECT_EQ(own->height(), c.size.height());
        frame->SetIconsToWindow(false);
    }
}

TEST_F(ThumbnailsTest, TheFirstShowRestoresTheStoredPlace) {
    // Written after the frame was made but before its window is shown, so the values can take
    // effect through the first show and not through the constructor. 3 is the right edge, which
    // makes the thumbnails the second pane.
    GetApliParams().SetParam(u"IconsPos", u"3");
    GetApliParams().SetParam(u"IconsWidth", u"150");
    GetApliParams().SetParam(u"IconsVisible", u"1");
    GetApliParams().SetParam(u"FieldsHints", u"0");
    add(2);
    show();
    EXPECT_TRUE(frame->IconsVisible());
    EXPECT_EQ(frame->IconsPos(), 3);
    EXPECT_EQ(frame->sp_Icon->indexOf(frame->p_Icon), 1);
    EXPECT_EQ(frame->p_Icon->width(), 150);
    // The stored width reaches the panel and also the size that the frame remembers for it.
    EXPECT_EQ(frame->OrgIconWidth, 150);
    EXPECT_FALSE(frame->FieldsHints());
    EXPECT_FALSE(action(u"m_FieldHint")->isChecked());

    // Shown again later, the window keeps what the user did meanwhile.
    action(u"m_IconTop")->trigger();
    window.hide();
    show();
    EXPECT_EQ(frame->IconsPos(), 2);
}

TEST_F(ThumbnailsTest, PopupMenusFollowWhereTheThumbnailsSit) {
    GetApliParams().SetParam(u"IconsPos", u"");
    GetApliParams().SetParam(u"IconsForm", u"");
    add(2);
    show();
    // There are two menus: this one serves while the thumbnails sit in the document window, and
    // PopupIconWindowMenu while they have their own. The view and the button b_Icons have to
    // change over together.
    ASSERT_NE(frame->PopupIconMenu, nullptr);
    EXPECT_EQ(frame->IconWindow->PopupMenu, frame->PopupIconMenu);
    EXPECT_EQ(action(u"b_Icons")->menu(), frame->PopupIconMenu);
    EXPECT_TRUE(action(u"pmIcon_Left")->isChecked());
    EXPECT_TRUE(action(u"pm_Portrait")->isChecked());

    // A choice in the popup menu has to reach the position, the store and the matching item of the
    // main menu. The bottom edge also turns the orientation mark from portrait to landscape.
    action(u"pmIcon_bottom")->trigger();
    EXPECT_EQ(frame->IconsPos(), 4);
    EXPECT_EQ(GetApliParams().GetParam(u"IconsPos"), std::u16string(u"4"));
    EXPECT_TRUE(action(u"m_IconBottom")->isChecked());
    EXPECT_FALSE(action(u"pmIcon_Left")->isChecked());
    EXPECT_TRUE(action(u"pm_Landscape")->isChecked());

    // "Ukryj" hides them, and again shows them.
    action(u"pm_IconsHide0")->trigger();
    EXPECT_FALSE(frame->IconsVisible());
    // Hiding is shown in several places at once: the main menu item loses its mark, and the hide
    // item of the other popup menu gains one although that menu is not in use.
    EXPECT_FALSE(action(u"m_Icons")->isChecked());
    EXPECT_TRUE(action(u"pm_IconsHide1")->isChecked());
    EXPECT_EQ(GetApliParams().GetParam(u"IconsVisible"), std::u16string(u"0"));
    action(u"pm_IconsHide0")->trigger();
    EXPECT_TRUE(frame->IconsVisible());
    EXPECT_TRUE(action(u"m_Icons")->isChecked());

    // In their own window the other menu serves; its orientation turns the window.
    action(u"pm_ToWindow")->trigger();
    ASSERT_TRUE(frame->IconsToWindow());
    EXPECT_EQ(GetApliParams().GetParam(u"IconsInForm"), std::u16string(u"1"));
    EXPECT_EQ(frame->IconWindow->PopupMenu, frame->PopupIconWindowMenu);
    EXPECT_EQ(action(u"b_Icons")->menu(), frame->PopupIconWindowMenu);
    QWidget* own = frame->IconForm()->Form();
    ASSERT_NE(own, nullptr);
    // A wide window, so that the turn to portrait can be seen: 400 x 150 becomes 150 x 400 and the
    // position changes from 4 to 1.
    own->resize(400, 150);
    action(u"pm_Portrait")->trigger();
    EXPECT_EQ(frame->IconsPos(), 1);
    EXPECT_EQ(own->size(), QSize(150, 400));
    // Hidden on purpose before the step back below, which has to show the thumbnails again as well
    // as move them.
    action(u"pm_IconsHide1")->trigger();
    EXPECT_FALSE(frame->IconsVisible());
    EXPECT_TRUE(action(u"pm_IconsHide0")->isChecked());

    // "Razem z formularzem" brings them back into the window, shown.
    action(u"pm_IconsInFormul")->trigger();
    EXPECT_FALSE(frame->IconsToWindow());
    EXPECT_TRUE(frame->IconsVisible());
    EXPECT_EQ(frame->p_Icon->parentWidget(), frame->sp_Icon);
    EXPECT_EQ(GetApliParams().GetParam(u"IconsInForm"), std::u16string(u"0"));
    EXPECT_EQ(frame->IconWindow->PopupMenu, frame->PopupIconMenu);
    EXPECT_EQ(action(u"b_Icons")->menu(), frame->PopupIconMenu);
}

TEST_F(ThumbnailsTest, AResizedPageViewIsFollowedByTheThumbnails) {
    GetApliParams().SetParam(u"IconsVisible", u"1");
    add(2);
    show();
    // Runs what showing the window has put off, so that the rectangle taken as the starting point
    // is a settled one.
    ticks.Advance(1);
    formdoc::TFormulPanel* thumb = frame->IconWindow->PanelByPage(1);
    ASSERT_NE(thumb, nullptr);
    const vimo::TRect before = thumb->SelectedRect();
    ASSERT_GT(before.Bottom, before.Top);
    // The height alone changes, from 700 to 450, so the marked part of the page must become
    // shorter.
    window.resize(900, 450);
    QApplication::processEvents();
    // The page view's new size reaches the thumbnails once the resize is over.
    EXPECT_EQ(thumb->SelectedRect().Bottom, before.Bottom);
    ticks.Advance(1);
    const vimo::TRect after = thumb->SelectedRect();
    EXPECT_LT(after.Bottom - after.Top, before.Bottom - before.Top);
    // The view was not scrolled, so the marked part keeps its top and loses height at the bottom.
    EXPECT_EQ(after.Top, before.Top);
}

TEST_F(ThumbnailsTest, AClickOnAThumbnailShowsThatPlaceForASecond) {
    add(2);
    show();
    frame->SetIconsVisible(true);
    frame->SyncThumbnails();
    ASSERT_EQ(frame->IconWindow->PanelList.Count(), 2);
    formdoc::TFormulPanel* thumb = frame->IconWindow->PanelByPage(2);
    ASSERT_NE(thumb, nullptr);
    // A point at half the width and a quarter of the height of the second thumbnail. The balloon
    // has to appear at the same fraction of the large page, so y is compared with a quarter of its
    // height, with 2 pixels allowed for rounding.
    const QPoint global = thumb->mapToGlobal(QPoint(thumb->width() / 2, thumb->height() / 4));
    frame->IconWindowMouseUp(global);
    formdoc::TFormulPanel* page = frame->FormulWindow()->PanelByPage(2);
    ASSERT_NE(frame->TutajBalloon, nullptr);
    EXPECT_EQ(frame->TutajBalloon->parentWidget(), page);
    EXPECT_TRUE(frame->TutajBalloon->isVisible());
    EXPECT_EQ(frame->TutajBalloon->text(), QStringLiteral("Tutaj"));
    EXPECT_NEAR(frame->TutajBalloon->y(), page->height() / 4, 2);
    EXPECT_EQ(frame->FormulWindow()->ActivePage(), 2);
    // The second is tested at its edge: after 999 ms the balloon still stands, and one more
    // millisecond hides it.
    ticks.Advance(999);
    EXPECT_TRUE(frame->TutajBalloon->isVisible());
    ticks.Advance(1);
    EXPECT_FALSE(frame->TutajBalloon->isVisible());

    // Two columns: the item, the button and the view follow.
    frame->Action(u"b_ColCount")->trigger();
    // Button and menu item are two switches of one setting: the button turns two columns on, the
    // item turns them off again, and each has to show what the other did.
    EXPECT_EQ(frame->ColCount(), 2);
    EXPECT_TRUE(frame->Action(u"m_2Cols")->isChecked());
    EXPECT_EQ(frame->FormulWindow()->ColCount, 2);
    EXPECT_EQ(GetApliParams().GetParam(u"ColCount"), std::u16string(u"2"));
    frame->Action(u"m_2Cols")->trigger();
    EXPECT_EQ(frame->ColCount(), 1);
    EXPECT_FALSE(frame->Action(u"b_ColCount")->isChecked());
    // Emptied here because neither fixture's destructor covers this parameter.
    GetApliParams().SetParam(u"ColCount", u"");
}

TEST_F(BoxesTest, AClosedWindowLeavesTheApplicationHooksAndTheOpenOneKeepsItsKeys) {
    add(1, u"A");
    add(1, u"B");
    // Compared as a difference, since the fixture's own frame has already added its hook to the
    // count.
    const int hooks = widgets::AppMessageHookCount();
    {
        QWidget other;
        auto* second = new TFrame_FormulWindow(&other);
        EXPECT_EQ(widgets::AppMessageHookCount(), hooks + 1);
        // Deleted ahead of its parent; Qt takes a deleted child off the parent's list, so the
        // window does not delete it a second time.
        delete second;
        EXPECT_EQ(widgets::AppMessageHookCount(), hooks);
    }
    show();
    frame->SelectTab(0);
    // Ctrl+Tab sent to the focused view as the keyboard sends it: the frame's hook takes it.
    QWidget* view = frame->FormulWindow();
    view->setFocus();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    // Goes through Qt's delivery and not through key(), so it shows that the first frame's hook is
    // still installed after the second one's was removed. The view is the fallback when no widget
    // holds the focus.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : view, &e);
    EXPECT_EQ(frame->TabControl->currentIndex(), 1);
}
