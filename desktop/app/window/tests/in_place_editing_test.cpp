/*
 * Checks editing on the page of an open document: how a field's editor is opened, typed into,
 * committed or refused, and how tool buttons, hint balloons, scrolling and zooming go along with
 * it. The fixture loads a sample set into a newly created window; the tests then call the edit
 * manager or send Qt events straight to its widgets. Typed text passes from the editor into the
 * document's field, and the frame counts the recalculations that follow. Questions and dialogs are
 * answered in code, through the recorded UI services and the frame's ExecDialog hook. Hooks and
 * form procedures that capture a test's locals have to be taken off before that test returns.
 */
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/ScreenFormWindow.h"
#include "desktop/app/window/tests/ScreenClick.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/edit/AdderGrid.h"
#include "desktop/docwindow/edit/AutoFieldFrame.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/edit/NotesForm.h"
#include "desktop/docwindow/export/PasteDataForm.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FieldHelpProvider.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/BalloonHint.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::app;
using namespace vimo::docwindow;
using formdoc::TFormulField;

namespace {

// The sample PIT-37 open in the window the program shows on the screen.
class InPlaceEditing : public ::testing::Test {
protected:
    // The order matters: the application and the resource modules are there before a window is
    // created, and the window class is installed before CreateFormWindow uses it. A failed ASSERT
    // leaves SetUp early, and TearDown still runs after it.
    void SetUp() override {
        docwindow::test::testApp();
        SetProjectResourceModules({&programResources(), &formResources()});
        // Clearing the class hands back the one set before, which TearDown puts back so that other
        // tests in the same process find it unchanged.
        previous = SetFormWindowClass({});
        InstallScreenFormWindow();
        window = CreateFormWindow();
        ASSERT_NE(window, nullptr);
        // The same object under two types: window for loading through the interface, form for its
        // Qt side and its frame. The cast also proves that the screen window was created and not
        // another class.
        form = dynamic_cast<TForm_FormWindow*>(window);
        ASSERT_NE(form, nullptr);
        form->resize(900, 700);
        form->show();
        window->LoadFormul(
            utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG"));
        frame = form->FormulWindowFrame;
        manager = frame->FormulEditManager();
        ASSERT_NE(manager, nullptr);
        doc = frame->FormulData();
        ASSERT_NE(doc, nullptr);
        // The order the form module's navigation table gives; the modules are not installed here.
        doc->SetTabsQueue({{u"37", u""}, {u"38", u""}, {u"41", u""}, {u"99", u""}, {u"116", u""}});
        QApplication::processEvents();
    }
    void TearDown() override {
        // Null when SetUp stopped before the cast succeeded. Once form is set, SetUp has no
        // further ASSERT before it sets frame, so this one test covers both pointers.
        if (form) {
            // Has to come before close(), because most of these tests leave the document changed.
            frame->SetNoSave(true);
            form->close();
        }
        SetFormWindowClass(previous);
        SetProjectResourceModules({});
    }
    // Looks the field up in doc at each call, for an empty sub-symbol. After doc is pointed at
    // another document, the same call answers from that one, while a TFormulField pointer kept
    // from before does not follow.
    TFormulField* field(std::u16string_view symbol) { return doc->GetField_(symbol, u""); }
    // Sends the press and the release directly to w, so neither focus nor an active window is
    // needed and the effect is there on return. A press may close the editor or move it to another
    // field; the release still goes to w, which therefore has to outlive its own press.
    static void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier,
                    const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m, text);
        QApplication::sendEvent(w, &release);
    }
    // Each character travels as the event's text with key code 0, so signs such as + or a comma
    // need no key code of their own.
    static void type(QWidget* w, const QString& text) {
        for (QChar c : text)
            key(w, 0, Qt::NoModifier, QString(c));
    }
    // The point of the field's box in the coordinates of its page.
    QPoint centreOf(TFormulField* f, formdoc::TFormulPanel*& panel) {
        // The panel goes back to the caller through the reference and is null when the page has
        // none. The page is brought to the front before the box is read.
        panel = manager->FormulScrollBox()->PanelByPage(f->PageNum());
        QRect r;
        if (panel)
            manager->FormulScrollBox()->FormulPanelToFront(panel);
        // The point is (0,0) when there is no panel or the field has no box on it. Callers that
        // assert only the panel do not notice the second case.
        if (!panel || !panel->GetElementRect(f->Source, r))
            return {};
        return r.center();
    }
    // Takes two points, so that one helper makes both a click (equal or close points) and a drag.
    static void click(QWidget* w, QPoint down, QPoint up) {
        QMouseEvent press(QEvent::MouseButtonPress, down, w->mapToGlobal(down), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // The held buttons are NoButton here, since Qt reports a release with the released button
        // already gone from the set.
        QMouseEvent release(QEvent::MouseButtonRelease, up, w->mapToGlobal(up), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    TFormWindowClass previous;
    IFormWindow* window = nullptr;
    TForm_FormWindow* form = nullptr;
    TFrame_FormulWindow* frame = nullptr;
    TFormulEditManager* manager = nullptr;
    // Not followed automatically: a test that has the set replaced must read it again from the
    // frame before it uses field().
    formdoc::TFormulData* doc = nullptr;
    // Takes the place of message boxes: entries records what was said, answers holds the replies
    // to questions. As a member it exists before SetUp creates the window.
    RecordingUiServices ui;
};

} // namespace

// The screen window's documents calculate through their plain calculators until the tax-return
// window binds the engine's; what matters here is that a typed value starts the calculation of
// its document.
TEST_F(InPlaceEditing, ATypedIncomeRecalculatesTheReturnWhenTabLeavesTheField) {
    TFormulField* income = field(u"37");
    ASSERT_NE(income, nullptr);
    int calculations = 0;
    // The handler already there is kept and called from the new one, so the window still reacts to
    // the calculation while the test counts it.
    auto previousAfterCalc = frame->FormulCalcManager1->OnAfterCalc;
    frame->FormulCalcManager1->OnAfterCalc = [&](calc::TFormulCalcManager* m) {
        ++calculations;
        if (previousAfterCalc)
            previousAfterCalc(m);
    };
    manager->EditToField(u"37", u"", false);
    ASSERT_TRUE(manager->IsEdit());
    ASSERT_EQ(manager->EditField(), income);
    QWidget* memo = manager->Editor()->Control();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->parentWidget(), manager->FormulScrollBox()->PanelByPage(income->PageNum()));

    // The typed text replaces the whole value: select all first.
    key(memo, Qt::Key_A, Qt::ControlModifier);
    type(memo, u"70000+5000"_qs);
    key(memo, Qt::Key_Tab);

    // Amounts are compared in ten-thousandths: 70000+5000 is 75000, times 10000 gives 750000000.
    // The text typed is kept beside the amount as the field's formula.
    EXPECT_EQ(income->AsCurrency(), 750000000);
    EXPECT_EQ(income->Formula(), u"70000+5000");
    // The edit starts one recalculation, and the calculation manager reports one finished. A count
    // of 2 would mean that leaving the field and opening the next one both calculated.
    EXPECT_EQ(frame->EditRecalcCount, 1);
    EXPECT_EQ(calculations, 1);
    ASSERT_TRUE(manager->IsEdit()) << "Tab opens the next field";
    EXPECT_EQ(manager->EditField(), field(u"38"));

    // Reopened, the amount shows what was typed.
    manager->EditToField(u"37", u"", false);
    auto* reopened = dynamic_cast<TFormulMemo*>(manager->Editor()->Control());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->toPlainText(), u"70000+5000"_qs);
    EXPECT_TRUE(frame->StopEdit());
    EXPECT_FALSE(manager->IsEdit());
    EXPECT_EQ(frame->EditRecalcCount, 1) << "closing an unchanged editor calculates nothing";
    // The lambda refers to locals of this test, so it must not stay installed for the calculations
    // that may come later, while the window closes.
    frame->FormulCalcManager1->OnAfterCalc = previousAfterCalc;
}

// No Ctrl+A is sent here, unlike in the other typing tests: the editor has to open in a state
// where the first character replaces the old amount.
TEST_F(InPlaceEditing, WhatIsTypedIntoAnOpenedFieldReplacesItsValue) {
    // A sample amount other than zero is needed, otherwise digits added to the old text could give
    // the same result as digits replacing it.
    ASSERT_NE(field(u"37")->AsCurrency(), 0);
    // Opened by a jump, by Tab and by a click: the typing stands for the whole value.
    manager->EditToField(u"37", u"", false);
    type(manager->Editor()->Control(), u"70000"_qs);
    key(manager->Editor()->Control(), Qt::Key_Tab);
    EXPECT_EQ(field(u"37")->AsCurrency(), 700000000);
    ASSERT_TRUE(manager->IsEdit());
    ASSERT_EQ(manager->EditField(), field(u"38"));
    // Nothing is typed into 38, so this Tab only moves on to 41, the next entry of the Tab order
    // set in SetUp.
    key(manager->Editor()->Control(), Qt::Key_Tab);
    ASSERT_EQ(manager->EditField(), field(u"41"));
    ASSERT_NE(field(u"41")->AsCurrency(), 0);
    type(manager->Editor()->Control(), u"5000"_qs);
    // The last typing is committed by closing the editor instead of by a key: 5000 is stored as
    // 50000000.
    EXPECT_TRUE(frame->StopEdit());
    EXPECT_EQ(field(u"41")->AsCurrency(), 50000000);

    formdoc::TFormulPanel* panel = nullptr;
    const QPoint at = centreOf(field(u"37"), panel);
    ASSERT_NE(panel, nullptr);
    click(panel, at, at);
    ASSERT_EQ(manager->EditField(), field(u"37"));
    type(manager->Editor()->Control(), u"80000"_qs);
    EXPECT_TRUE(frame->StopEdit());
    EXPECT_EQ(field(u"37")->AsCurrency(), 800000000);
}

// The two distances pin down the limit: 3 pixels along one axis is a drag, 2 along both is still a
// click. The limit is thus not on the sum of the two, as 2+2 is more than 3+0.
TEST_F(InPlaceEditing, AClickOpensTheFieldUnderThePointerADragOpensNothing) {
    TFormulField* costs = field(u"41");
    ASSERT_NE(costs, nullptr);
    formdoc::TFormulPanel* panel = nullptr;
    const QPoint at = centreOf(costs, panel);
    ASSERT_NE(panel, nullptr);

    click(panel, at, at + QPoint(3, 0));
    EXPECT_FALSE(manager->IsEdit());
    click(panel, at, at + QPoint(2, 2));
    ASSERT_TRUE(manager->IsEdit());
    EXPECT_EQ(manager->EditField(), costs);

    // A release whose press went to a control over the page, which let the release go on, is
    // no click, though the page's last press was at the same point.
    EXPECT_TRUE(frame->StopEdit());
    const QPoint inSight = centreOf(costs, panel); // the editor brought the field into sight
    click(panel, inSight, inSight);
    ASSERT_TRUE(manager->IsEdit());
    EXPECT_TRUE(frame->StopEdit());
    // A release without a press of its own, at the very point of the last complete click, so that
    // the position alone cannot tell it from a click.
    QMouseEvent release(QEvent::MouseButtonRelease, inSight, panel->mapToGlobal(inSight),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    EXPECT_FALSE(manager->IsEdit());
}

// Clicks on a box as the screen delivers them: the first opens its editor and ticks it, and
// each further click lands on the editor's square lying over the box and turns it once, so a
// box just ticked can be cleared again at once. Before, the square passed its press on to the
// page, whose click reopened the editor and turned the box back.
TEST_F(InPlaceEditing, EveryClickOnABoxTurnsItOnceAlsoWhenItsEditorIsOpen) {
    TFormulField* box = doc->GetField_(u"7", u"1");
    ASSERT_NE(box, nullptr);
    // The sequence below counts from an empty box: on, off, on.
    ASSERT_FALSE(box->GetAsBoolean());
    QPoint at;
    formdoc::TFormulPanel* panel = app::test::FieldBoxCentre(*manager, *box, at);
    ASSERT_NE(panel, nullptr);
    // In this test the name hides the fixture's click(). The clicks go through ClickOnScreen,
    // because sending them to the panel would miss the editor lying over the box.
    int click = 0;
    for (const bool ticked : {true, false, true}) {
        SCOPED_TRACE("click " + std::to_string(++click));
        // The same point serves all three clicks. The first one meets the bare page, the later
        // ones the editor that the first one opened.
        ASSERT_TRUE(app::test::ClickOnScreen(*panel, at));
        EXPECT_EQ(box->GetAsBoolean(), ticked);
        ASSERT_TRUE(manager->IsEdit());
        EXPECT_EQ(manager->EditField(), box);
        EXPECT_EQ(manager->Editor()->CheckBox()->isChecked(), ticked);
    }
    // Each tick is stored at once, with the editor still open, so the count does not wait for
    // StopEdit.
    EXPECT_EQ(frame->EditRecalcCount, 3) << "one calculation a click";
}

// Both halves open the same field: Escape closes the editor and drops the text, Enter stores the
// text and keeps the editor open.
TEST_F(InPlaceEditing, EscapeGivesUpTheTypingAndEnterCommitsInPlace) {
    TFormulField* income = field(u"37");
    const int64_t before = income->AsCurrency();
    manager->EditToField(u"37", u"", false);
    QWidget* memo = manager->Editor()->Control();
    key(memo, Qt::Key_A, Qt::ControlModifier);
    type(memo, u"1"_qs);
    key(memo, Qt::Key_Escape);
    EXPECT_FALSE(manager->IsEdit());
    EXPECT_EQ(income->AsCurrency(), before);

    manager->EditToField(u"37", u"", false);
    // Escape closed the editor, so the control has to be asked for again; the earlier pointer
    // belongs to the closed one.
    memo = manager->Editor()->Control();
    key(memo, Qt::Key_A, Qt::ControlModifier);
    type(memo, u"1000"_qs);
    key(memo, Qt::Key_Return);
    EXPECT_TRUE(manager->IsEdit()) << "Enter commits and stays without EnterTab";
    EXPECT_EQ(manager->EditField(), income);
    EXPECT_EQ(income->AsCurrency(), 10000000);
}

TEST_F(InPlaceEditing, AnEditorThatRefusesToCloseKeepsTabInItsField) {
    manager->EditToField(u"37", u"", false);
    // Setting stop to false vetoes the closing. Tab has to close the open editor before it can
    // open the next, so the veto holds the editing in 37 and makes StopEdit return false.
    manager->OnBeforeStopEdit = [](TFormulEditManager*, QWidget*&, bool& stop) { stop = false; };
    key(manager->Editor()->Control(), Qt::Key_Tab);
    EXPECT_EQ(manager->EditField(), field(u"37"));
    EXPECT_FALSE(frame->StopEdit());
    // Lifted before TearDown, which closes the window and would otherwise meet the same refusal.
    manager->OnBeforeStopEdit = nullptr;
}

// The form's window procedure decides the edit control of its fields.
TEST_F(InPlaceEditing, TheFormsWindowProcedureChoosesOrRefusesTheEditControl) {
    // The list is installed by its address and the procedure captures locals by reference, so it
    // has to be uninstalled before they go out of scope.
    formdoc::TFormulInfoProcList procs;
    std::vector<int32_t> asked;
    // Turns null when the widget is deleted, which is how the end of the test sees that the
    // control was freed.
    QPointer<QWidget> own;
    // Captured by reference: changing it between the calls changes what code 1 answers without
    // registering the procedure again.
    void* answer1 = nullptr;
    procs.Add(doc->ProjectSymbol(), [&](int32_t id, void*, void* fc, void* em, TFormulField* f) {
        asked.push_back(id);
        EXPECT_NE(fc, nullptr);
        EXPECT_EQ(em, manager);
        EXPECT_NE(f, nullptr);
        if (id == 222 && f->Symbol() == u"41") {
            // Created without a parent and handed over through the return value; from then on
            // freeing it is up to the editing code, and the test only watches.
            own = new QWidget();
            own->resize(40, 20);
            return static_cast<void*>(own.data());
        }
        return id == 1 ? answer1 : nullptr;
    });
    calc::SetFormulInfoProcList(&procs);

    // Code 1 answered with 1: no editor at all.
    answer1 = reinterpret_cast<void*>(1);
    manager->EditToField(u"37", u"", false);
    // Code 222 is asked first and code 1 after it, as 222 returned nothing. The exact comparison
    // also shows that opening this field asks for no other code.
    EXPECT_EQ((std::vector<int32_t>{222, 1}), asked);
    EXPECT_FALSE(manager->IsEdit());

    // Nothing answered: the memo.
    answer1 = nullptr;
    manager->EditToField(u"38", u"", false);
    ASSERT_TRUE(manager->IsEdit());
    EXPECT_NE(dynamic_cast<TFormulMemo*>(manager->Editor()->Control()), nullptr);

    // Code 222: the form's own control, placed below the field and freed when editing stops.
    manager->EditToField(u"41", u"", false);
    ASSERT_TRUE(own);
    EXPECT_EQ(manager->Editor()->Control(), own.data());
    TFormulField* costs = field(u"41");
    formdoc::TFormulPanel* panel = nullptr;
    QRect r;
    panel = manager->FormulScrollBox()->PanelByPage(costs->PageNum());
    ASSERT_TRUE(panel->GetElementRect(costs->Source, r));
    // QRect::bottom() is the last row inside the box, so adding 1 gives the first row under it: a
    // box with top 100 and height 20 has bottom 119, and the control starts at 120.
    EXPECT_EQ(own->pos(), QPoint(r.left(), r.bottom() + 1));
    EXPECT_TRUE(manager->StopEdit());
    QApplication::processEvents();
    // Called outside an event loop, processEvents leaves deferred deletions waiting; they have to
    // be sent explicitly before the pointer can turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(own);

    calc::SetFormulInfoProcList(nullptr);
}

// A help table the form gives a field offers help and is handed to the help shown.
TEST_F(InPlaceEditing, TheFormsHelpTableOffersHelpForTheFieldAndItsSubfields) {
    struct Table : formdoc::TRTabPomocyEx {
        bool PodstawaPrawnaExists() override { return true; }
        std::u16string PodstawaPrawna() override { return u"art. 27"; }
        bool PomocExExists() override { return false; }
        std::u16string PomocEx() override { return {}; }
    };
    Table* table = new Table;
    // The test holds a reference of its own, so the table stays alive whatever references the
    // frame takes and gives back; _Release at the end drops it.
    table->_AddRef();
    formdoc::TFormulInfoProcList procs;
    std::vector<std::u16string> asked;
    procs.Add(doc->ProjectSymbol(), [&](int32_t id, void*, void*, void*, TFormulField* f) -> void* {
        if (id != 322)
            return nullptr;
        asked.push_back(f->Symbol());
        // The cast to the interface comes before the conversion to void*, because the receiver
        // turns the bare address back into that interface, and a base class may lie at another
        // address than the whole object.
        return f->Symbol() == u"37" ? static_cast<formdoc::IRTabPomocyEx*>(table) : nullptr;
    });
    calc::SetFormulInfoProcList(&procs);
    TFormulField* income = field(u"37");
    TFormulField* costs = field(u"38");
    EXPECT_EQ(frame->GetFieldHelpTable(income), table);
    EXPECT_EQ(frame->GetFieldHelpTable(costs), nullptr);
    // Whether 38 has a help link depends on the loaded form, so the expected answer is read from
    // the field instead of being written down.
    const bool costsHaveLink = !costs->HelpLink().empty();
    EXPECT_EQ(HasToolbarButton(manager->GetToolbarButtons(income), tb_Help), true);

    std::vector<std::pair<TFormulField*, formdoc::IRTabPomocyEx*>> shown;
    // Returning true tells the caller that the help was shown. The recorded pair proves that the
    // table offered for the field is the one handed over.
    frame->OnShowFieldHelp = [&](QWidget*, TFormulField* f, formdoc::IRTabPomocyEx* t) {
        shown.emplace_back(f, t);
        return true;
    };
    EXPECT_TRUE(manager->FieldHelpExec(income));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, income);
    EXPECT_EQ(shown[0].second, table);
    EXPECT_EQ(manager->FieldHelpExec(costs), costsHaveLink) << "no table and no link: no help";
    frame->OnShowFieldHelp = {};
    calc::SetFormulInfoProcList(nullptr);
    table->_Release();
}

// A printed set asks once before its document is changed.
TEST_F(InPlaceEditing, TypingIntoAPrintedSetAsksFirst) {
    TFormulField* income = field(u"37");
    const int64_t before = income->AsCurrency();
    doc->SetPrinted(true);
    // The reply has to be in place before the typing, because the question is put while the key
    // event is being handled.
    ui.answers = {false};
    manager->EditToField(u"37", u"", false);
    QWidget* memo = manager->Editor()->Control();
    // One character is enough to bring up the question, and after No it does not reach the field:
    // the amount is still the old one once the editor closes.
    type(memo, u"5"_qs);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text,
              u"Ten dokument został już wydrukowany lub wysłany! Czy ma być ponownie edytowany?");
    EXPECT_TRUE(manager->ReadOnly()) << "No keeps the document read-only";
    EXPECT_TRUE(frame->StopEdit());
    EXPECT_EQ(income->AsCurrency(), before);
    EXPECT_TRUE(doc->Printed());

    // The No above left the document read-only, which would keep the second half from typing at
    // all.
    doc->ReadOnlyData = false;
    ui.entries.clear();
    ui.answers = {true};
    manager->EditToField(u"37", u"", false);
    memo = manager->Editor()->Control();
    key(memo, Qt::Key_A, Qt::ControlModifier);
    type(memo, u"5"_qs);
    EXPECT_EQ(ui.entries.size(), 1u);
    EXPECT_FALSE(doc->Printed()) << "Yes clears the printed marks";
    // Added to the 5 typed before, which makes 50, stored as 500000. The printed mark is already
    // gone, so no second question comes.
    type(memo, u"0"_qs);
    EXPECT_EQ(ui.entries.size(), 1u) << "asked once";
    EXPECT_TRUE(frame->StopEdit());
    EXPECT_EQ(income->AsCurrency(), 500000);
}

// Tab follows the document's Tab order, wraps at its end and passes over calculated fields unless
// they show an error or TabResult is on.
TEST_F(InPlaceEditing, TabFollowsTheTabOrderAndPassesOverCalculatedFields) {
    // Asks the document itself for the order, so that the keys below are compared with the model
    // and not just with a list written into the test.
    auto next = [&](TFormulField* f) {
        return doc->GetNextField(f->Symbol(), f->SubSymbol(), true, true, nullptr, true);
    };
    TFormulField* income = field(u"37");
    TFormulField* second = next(income);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, income);
    TFormulField* third = next(second);
    ASSERT_EQ(second, field(u"38"));
    ASSERT_EQ(third, field(u"41"));

    manager->EditToField(u"37", u"", false);
    key(manager->Editor()->Control(), Qt::Key_Tab);
    EXPECT_EQ(manager->EditField(), second);
    // Qt reports Shift+Tab as the key Backtab with Shift held, so a plain Tab with the modifier
    // would not imitate the keyboard.
    key(manager->Editor()->Control(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(manager->EditField(), income);

    // The last field of the order wraps to the first; Shift+Tab from the first to the last.
    TFormulField* first = income;
    TFormulField* last = field(u"116");
    ASSERT_NE(last, nullptr);
    manager->EditToField(last->Symbol(), last->SubSymbol(), false);
    ASSERT_EQ(manager->EditField(), last);
    key(manager->Editor()->Control(), Qt::Key_Tab);
    EXPECT_EQ(manager->EditField(), first);
    key(manager->Editor()->Control(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(manager->EditField(), last);

    // Marks 38 as calculated. With 37, 38, 41 as the order, Tab from 37 now has to land on 41.
    second->SetIsResultField(true);
    manager->EditToField(u"37", u"", false);
    key(manager->Editor()->Control(), Qt::Key_Tab);
    EXPECT_EQ(manager->EditField(), third) << "a calculated field is passed over";

    second->SetError(formdoc::fe_CurrNotValid);
    manager->EditToField(u"37", u"", false);
    key(manager->Editor()->Control(), Qt::Key_Tab);
    EXPECT_EQ(manager->EditField(), second) << "unless it shows an error";
    // Cleared before TabResult is switched on, so that the last case rests on TabResult alone.
    second->SetError(formdoc::fe_none);

    manager->TabResult = true;
    manager->EditToField(u"37", u"", false);
    key(manager->Editor()->Control(), Qt::Key_Tab);
    EXPECT_EQ(manager->EditField(), second) << "or TabResult is on";
    second->SetIsResultField(false);
}

TEST_F(InPlaceEditing, WithEnterTabEnterMovesLikeTab) {
    TFormulField* income = field(u"37");
    TFormulField* second =
        doc->GetNextField(income->Symbol(), income->SubSymbol(), true, true, nullptr, true);
    ASSERT_EQ(second, field(u"38"));
    // With the option off, the same key commits and stays in its field, as the Escape and Enter
    // test shows.
    manager->EnterTab = true;
    manager->EditToField(u"37", u"", false);
    key(manager->Editor()->Control(), Qt::Key_Return);
    EXPECT_EQ(manager->EditField(), second);
}

// The frame asks the form's window procedure for a field's pick list (code 22) and whether the
// form runs it itself (code 122); F2 runs it on the open field.
TEST_F(InPlaceEditing, APickListFromTheFormIsOfferedOnTheToolBarAndByF2) {
    formdoc::TFormulInfoProcList procs;
    // Both switches are read by reference at each call, so flipping one changes the answer of the
    // procedure already installed.
    bool offers = true;
    bool runsItself = false;
    std::vector<int32_t> asked;
    procs.Add(doc->ProjectSymbol(), [&](int32_t id, void*, void*, void*, TFormulField* f) {
        if (id == 22 || id == 122)
            asked.push_back(id);
        if (id == 22 && offers && f->Symbol() == u"38")
            return reinterpret_cast<void*>(1);
        if (id == 122 && runsItself)
            return reinterpret_cast<void*>(1);
        return static_cast<void*>(nullptr);
    });
    calc::SetFormulInfoProcList(&procs);

    formdoc::TSelectList* list = manager->GetFieldSelectList(field(u"38"));
    ASSERT_NE(list, nullptr);
    // The form answered 1, not a list of its own, and the manager turns that into a list with the
    // single entry "ok".
    EXPECT_EQ(list->List(), (formdoc::TStrings{u"ok"}));
    EXPECT_EQ(manager->GetFieldSelectList(field(u"37")), nullptr);

    manager->EditToField(u"38", u"", false);
    TFrame_FieldToolbar* bar = manager->Editor()->ToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->b_SelectList->isVisible());
    QWidget* memo = manager->Editor()->Control();
    // The bar leaves one free row under the editor: with y 100 and height 20 the bottom is 119,
    // the bar starts at 121 and row 120 stays empty.
    EXPECT_EQ(bar->pos(), QPoint(memo->x(), memo->geometry().bottom() + 2));

    QStringList shown;
    // Stands in for the pop-up list, which would wait for the user. The result -1 is no index into
    // the items, so nothing is chosen.
    manager->SelectFromList = [&](QWidget* under, const QString&, const QStringList& items, int) {
        EXPECT_EQ(under, memo);
        shown = items;
        return -1;
    };
    // Opening the field has already asked the form in order to build the tool bar; only the codes
    // asked by F2 are to be compared.
    asked.clear();
    key(memo, Qt::Key_F2);
    EXPECT_EQ(shown, QStringList{u"ok"_qs});
    // The list is looked up first (22), then the form is offered to run it itself (122). It
    // declined, so the list reached SelectFromList.
    EXPECT_EQ(asked, (std::vector<int32_t>{22, 122}));

    runsItself = true;
    shown.clear();
    bar->b_SelectList->click();
    EXPECT_TRUE(shown.isEmpty()) << "the form ran its own list";

    manager->EditToField(u"37", u"", false);
    EXPECT_EQ(manager->Editor()->ToolBar(), nullptr) << "a field without buttons has no bar";
    EXPECT_TRUE(frame->StopEdit());
    calc::SetFormulInfoProcList(nullptr);
}

// Unlocking is offered for a field whose calculation is blocked, the calendar for a date field,
// neither in a read-only window; the unlock asks first.
TEST_F(InPlaceEditing, ToolButtonsFollowTheFieldAndTheWindow) {
    TFormulField* income = field(u"37");
    // GetToolbarButtons returns a set of bits, one a button, so whole sets can be compared and an
    // unexpected extra button fails the test too.
    const auto bit = [](int n) { return ToolbarButtonBit(n); };
    EXPECT_EQ(manager->GetToolbarButtons(income), 0);
    income->NoCalc = true;
    income->Note = u"z umowy";
    EXPECT_EQ(manager->GetToolbarButtons(income), bit(tb_FieldLock) | bit(tb_Note));
    // Kept because the field is turned into a date field for a while. The variable hides the
    // fixture's type(), which this test does not use.
    const auto type = income->DataType;
    income->DataType = formdoc::dt_Date;
    income->NoCalc = false;
    EXPECT_EQ(manager->GetToolbarButtons(income), bit(tb_Calendar) | bit(tb_Note));
    doc->ReadOnlyData = true;
    EXPECT_EQ(manager->GetToolbarButtons(income), bit(tb_Note));
    // Asked once more with the block on: a read-only window drops the unlock button as it dropped
    // the calendar, while the note can still be reached.
    income->NoCalc = true;
    EXPECT_EQ(manager->GetToolbarButtons(income), bit(tb_Note));
    doc->ReadOnlyData = false;
    income->DataType = type;

    ui.answers = {false};
    // The result is true for No as well as for Yes, so it says that the lock was dealt with, not
    // that it was removed. NoCalc shows the outcome.
    EXPECT_TRUE(manager->FieldLockExec(income));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Pytanie?");
    EXPECT_EQ(ui.entries[0].text, u"To pole ma zablokowane obliczenia. Czy odblokować?");
    EXPECT_TRUE(income->NoCalc) << "No keeps the block";
    ui.answers = {true};
    EXPECT_TRUE(manager->FieldLockExec(income));
    EXPECT_FALSE(income->NoCalc);
    income->Note.clear();
}

TEST_F(InPlaceEditing, TheAddersSumBecomesTheFieldsValueWhichIsThenTypedOnlyInTheAdder) {
    TFormulField* income = field(u"37");
    manager->EditToField(u"37", u"", false);
    ASSERT_EQ(manager->EditField(), income);
    QString title;
    // Replaces the modal dialog: the hook fills the adder, presses its OK and returns its result
    // as exec() would. It is called while the menu action is still being handled.
    frame->ExecDialog = [&](QDialog* d) {
        auto* adder = dynamic_cast<TForm_AdderGrid*>(d);
        EXPECT_NE(adder, nullptr);
        // EXPECT only records the failure, and ASSERT cannot be used in a lambda that returns a
        // value, so the wrong dialog is turned away by hand.
        if (!adder)
            return int(QDialog::Rejected);
        title = adder->windowTitle();
        adder->tabela->item(0, TForm_AdderGrid::colKwota)->setText(u"1000"_qs);
        adder->tabela->item(1, TForm_AdderGrid::colKwota)->setText(u"2*500,25"_qs);
        adder->tabela->item(1, TForm_AdderGrid::colOpis)->setText(u"premia"_qs);
        adder->OKBtnClick();
        return adder->result();
    };
    frame->Action(u"menu_OpenAdder")->trigger();
    EXPECT_TRUE(title.startsWith(u"Sumator kwot dla pola "_qs));
    // Each addend is stored as amount=description, separated by commas. The second one is quoted
    // because its amount contains a comma.
    EXPECT_EQ(income->AddendsString(), u"1000=,\"2*500,25=premia\"");
    // 1000 plus 2*500,25, which is 1000,50, makes 2000,50, stored as 20005000. The amounts are
    // worked out as expressions before they are added.
    EXPECT_EQ(income->AsCurrency(), 20005000);
    EXPECT_TRUE(TFrame_FormulWindow::IsFieldEditLocked(income));
    EXPECT_EQ(manager->GetToolbarButtons(income) & ToolbarButtonBit(tb_Adder),
              ToolbarButtonBit(tb_Adder));

    // Typing into it asks for the adder; No leaves the field read-only.
    ui.answers = {false};
    EXPECT_TRUE(manager->FieldReadOnly(income, false));
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_EQ(ui.entries.back().text, u"To pole zawiera dane wprowadzone w sumatorze i nie jest "
                                      u"dostępne do bezpośredniej edycji. Czy otworzyć sumator?");

    frame->ExecDialog = [&](QDialog* d) {
        auto* notes = dynamic_cast<TForm_Notes*>(d);
        EXPECT_NE(notes, nullptr);
        if (!notes)
            return int(QDialog::Rejected);
        notes->Memo->setPlainText(u"z dwóch umów"_qs);
        // Text set by the program does not count as the user's typing, so the flag is set by hand
        // to make OK see a changed note.
        notes->Memo->document()->setModified(true);
        notes->OKBtnClick();
        return notes->result();
    };
    frame->Action(u"menu_Notes")->trigger();
    EXPECT_EQ(income->Note, u"z dwóch umów");
    EXPECT_TRUE(doc->Changed());
    frame->ExecDialog = {};
    income->SetAddendsString(u"");
    income->Note.clear();
}

TEST_F(InPlaceEditing, TheSetGoesToTheClipboardAndComesBackInPlaceOfTheOpenDocuments) {
    // Kept as a number and not as a field pointer, because the import replaces the document that
    // owns the field.
    const int64_t income = field(u"37")->AsCurrency();
    const int32_t documents = frame->FormulDataList.Count();
    frame->Action(u"menu_ExportClipboard")->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(u"VIMO2016NG_2_0\r\n[BEGINDATA]"_qs))
        << text.left(40).toStdString();
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_EQ(ui.entries.back().text, u"Export do schowka został wykonany!");
    EXPECT_FALSE(frame->SavetoClip);

    // The clipboard now holds a whole set, not copied field values. The paste command answers with
    // a message that speaks of the import format.
    frame->Action(u"menu_PasteData")->trigger();
    EXPECT_NE(ui.entries.back().text.find(u"format do importu formularzy"), std::u16string::npos);

    // Gives the field another value than the exported one; without it the comparison at the end
    // would pass even if nothing had been imported.
    field(u"37")->SetValueText(u"1");
    frame->SetNoSave(true);
    frame->Action(u"menu_ImportClipboard")->trigger();
    // The import put new documents in place of the old, so the pointer from SetUp is out of date
    // and field() would look in the wrong document.
    doc = frame->FormulData();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(frame->FormulDataList.Count(), documents) << "the documents are replaced";
    EXPECT_EQ(field(u"37")->AsCurrency(), income);
}

TEST_F(InPlaceEditing, CopiedValuesPastedBackRestoreOnlyTheChosenLines) {
    TFormulField* income = field(u"37");
    income->SetValueText(u"5000");
    frame->Action(u"menu_CopyData")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.toUpper().startsWith(u"[FORMULDATA]"_qs)) << copied.left(30).toStdString();
    const QStringList lines = copied.split(u"\r\n"_qs);
    // The position among the copied lines is later used as the row in the dialog's list, so the
    // dialog must show the clipboard text line by line.
    const int incomeRow = int(lines.indexOf(QRegularExpression(u"^37=.*"_qs)));
    // Row 0 is the section header and -1 means not found; a real value line lies after both.
    ASSERT_GT(incomeRow, 0);

    // Both fields are changed after the copying, but only the line of 37 gets selected: 37 goes
    // back to 5000, while 38 keeps its 7, stored as 70000.
    income->SetValueText(u"1");
    field(u"38")->SetValueText(u"7");
    frame->ExecDialog = [incomeRow](QDialog* d) {
        auto* paste = dynamic_cast<TForm_PasteData*>(d);
        EXPECT_NE(paste, nullptr);
        if (!paste)
            return int(QDialog::Rejected);
        paste->lb_Text->item(incomeRow)->setSelected(true);
        paste->OKBtnClick();
        return paste->result();
    };
    const bool accepting = doc->AcceptUndefinedField;
    frame->Action(u"menu_PasteData")->trigger();
    EXPECT_EQ(income->AsCurrency(), 50000000);
    EXPECT_EQ(field(u"38")->AsCurrency(), 70000) << "an unselected line is not pasted";
    EXPECT_EQ(doc->AcceptUndefinedField, accepting) << "the paste puts the document's rule back";
    frame->ExecDialog = {};
}

// The window's timers made after the tick source run on it.
class FieldHints : public InPlaceEditing {
protected:
    // Built with the fixture, before SetUp creates the window, so the window's timers run on it.
    // Time passes only through Advance, and the pauses can be measured to the millisecond.
    widgets::TTickSource ticks;
};

TEST_F(FieldHints, TheEditedFieldsHintAppearsBesideItsEditorAfterAPause) {
    TFormulField* income = field(u"37");
    income->AddHint(u"Przychód ze stosunku pracy", u"1", u"1", false);
    ASSERT_TRUE(frame->FieldsHints()) << "on unless the settings say otherwise";
    manager->EditToField(u"37", u"", false);
    ASSERT_TRUE(manager->IsEdit());
    // The page moved to show the editor. Scrolled out of sight it has no balloon; back in
    // sight, it has.
    QWidget* editor = manager->Editor()->Control();
    formdoc::TFormulScrollBox* view = manager->FormulScrollBox();
    // The editor's rectangle in the coordinates of the visible area. It has to lie wholly inside,
    // otherwise the scrolling below would not start from a field in sight.
    const QRect shown(editor->mapTo(view->viewport(), QPoint()), editor->size());
    EXPECT_TRUE(view->viewport()->rect().contains(shown));
    const int32_t inSight = view->VPosition();
    // Moved to the top of the page, the field is out of sight: even the full pause of 300 brings
    // no balloon.
    view->SetVPosition(0);
    ticks.Advance(300);
    EXPECT_FALSE(frame->FieldBalloon->Showing());
    // Coming back into sight starts the pause anew. After 299 there is still nothing, and the one
    // tick more completes the 300.
    view->SetVPosition(inSight);
    ticks.Advance(299);
    EXPECT_FALSE(frame->FieldBalloon->Showing());
    ticks.Advance(1);
    EXPECT_TRUE(frame->FieldBalloon->Showing());
    EXPECT_EQ(frame->FieldBalloon->Text(), income->Hint());
    EXPECT_NE(income->Hint().find(u"Przychód ze stosunku pracy"), std::u16string::npos);
    EXPECT_EQ(frame->FieldBalloon->Target(), manager->Editor()->Control());

    frame->Action(u"m_FieldHint")->trigger();
    EXPECT_FALSE(frame->FieldsHints());
    EXPECT_FALSE(frame->FieldBalloon->Showing());
    EXPECT_FALSE(frame->Action(u"b_FieldHint")->isChecked());
    frame->SetFieldsHints(true);
    // 200 before the update and 100 after it make the 300. Had the update restarted the pause, the
    // balloon would still be missing at the check.
    ticks.Advance(200);
    frame->UpdateFieldBalloon(); // the same field and text: the pause goes on
    ticks.Advance(100);
    EXPECT_TRUE(frame->FieldBalloon->Showing()) << "switched on again, after its pause";

    // A blocked field typed into answers with the error balloon at the focused control.
    income->NoCalc = true;
    manager->Editor()->Control()->setFocus();
    QApplication::setActiveWindow(form);
    // The focus is set again once the window is active, because the error balloon is placed at the
    // focused control.
    manager->Editor()->Control()->setFocus();
    EXPECT_TRUE(manager->FieldReadOnly(income, false));
    // Some platforms give no focus to a window under test; the balloon is then not checked,
    // because it would have no control to stand at.
    if (QApplication::focusWidget()) {
        EXPECT_TRUE(frame->ErrBalloon->Showing());
        EXPECT_EQ(frame->ErrBalloon->Header(), u"UWAGA!");
        ticks.Advance(5000);
        EXPECT_FALSE(frame->ErrBalloon->Showing());
    }
    income->NoCalc = false;
}

// Without an editor the keys move the page; with one, Home and End stay in the editor unless
// Ctrl is held, and Left and Right always do.
TEST_F(InPlaceEditing, HomeEndAndTheArrowsScrollThePage) {
    formdoc::TFormulScrollBox* view = manager->FormulScrollBox();
    // Made smaller so that the page no longer fits and the scroll bars have a range to move in.
    form->resize(500, 300);
    QApplication::processEvents();
    QScrollBar* vbar = view->verticalScrollBar();
    QScrollBar* hbar = view->horizontalScrollBar();
    ASSERT_GT(vbar->maximum(), 0);
    // A page still fitting in the width is enlarged, or the sideways keys would have nothing to
    // scroll.
    if (hbar->maximum() == 0) {
        view->SetScale(250);
        QApplication::processEvents();
    }
    ASSERT_GT(hbar->maximum(), 0);
    QApplication::setActiveWindow(form);
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());

    key(view, Qt::Key_End);
    EXPECT_EQ(vbar->value(), vbar->maximum());
    key(view, Qt::Key_Home);
    EXPECT_EQ(vbar->value(), 0);
    key(view, Qt::Key_Right);
    EXPECT_EQ(hbar->value(), 10);
    key(view, Qt::Key_Right, Qt::ControlModifier);
    // Ctrl scrolls by eight tenths of the visible width, divided in whole numbers: a width of 487
    // gives 8*48, that is 384, on top of the 10 already scrolled.
    EXPECT_EQ(hbar->value(), 10 + 8 * (view->viewport()->width() / 10));
    // The two steps are taken back in reverse order, and the bar returns exactly to 0.
    key(view, Qt::Key_Left, Qt::ControlModifier);
    key(view, Qt::Key_Left);
    EXPECT_EQ(hbar->value(), 0);

    manager->EditToField(u"37", u"", false);
    QWidget* memo = manager->Editor()->Control();
    const int at = vbar->value();
    key(memo, Qt::Key_End);
    EXPECT_EQ(vbar->value(), at) << "End moves the caret of the open editor";
    key(memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(vbar->value(), vbar->maximum());
    const int h = hbar->value();
    key(memo, Qt::Key_Right);
    EXPECT_EQ(hbar->value(), h);
    // Ctrl with an arrow scrolls by 10 pixels, also in a field with remembered texts.
    field(u"37")->LinkSymbols = u"kwota";
    // Going to 38 and back has the editor of 37 opened anew, after LinkSymbols was set; the
    // control has to be fetched again as well.
    manager->EditToField(u"38", u"", false);
    manager->EditToField(u"37", u"", false);
    memo = manager->Editor()->Control();
    // Brings the page to its top, so that the 10 pixels of the next step can be checked as an
    // absolute value.
    key(memo, Qt::Key_Home, Qt::ControlModifier);
    key(memo, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(vbar->value(), 10);
    key(memo, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(vbar->value(), 0);
    EXPECT_TRUE(frame->StopEdit());
}

// A position made of subfields opens the subfield frame below it, also when the position itself
// takes no typing, unless the form's window procedure declines (code 222).
TEST_F(InPlaceEditing, AClickOnAPositionWithSubfieldsOpensTheSubfieldFrame) {
    TFormulField* costs = field(u"41");
    ASSERT_NE(costs, nullptr);
    // CreateSubField gets the address of each row, and the document lives on until TearDown.
    // Static storage keeps those addresses valid after the test body ends.
    static const formdoc::TRTabPodpol rows[] = {
        {41, 4101, u"41a", u"Koszty z umowy", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
        {41, 4102, u"41b", u"Koszty podwyższone", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
    };
    for (const formdoc::TRTabPodpol& r : rows)
        ASSERT_NE(doc->CreateSubField(r.nrTx, u"", costs, r.nrTx, r.o, &r), nullptr);
    // Closes the position itself to typing, so that the click can only be opening the frame for
    // the sake of its subfields.
    costs->SetNoEdit(true);
    formdoc::TFormulPanel* panel = nullptr;
    const QPoint at = centreOf(costs, panel);
    ASSERT_NE(panel, nullptr);

    click(panel, at, at);
    ASSERT_TRUE(manager->IsEdit());
    auto* frameOfSubfields = dynamic_cast<TFrame_AutoField*>(manager->Editor()->Control());
    ASSERT_NE(frameOfSubfields, nullptr);
    EXPECT_EQ(frameOfSubfields->l_Caption->text(),
              u"Podpola do poz."_qs + ToQString(costs->ExtSymbol()));
    EXPECT_EQ(frameOfSubfields->parentWidget(), panel);
    // The frame names its input lines S_ followed by the subfield's symbol, which is how the one
    // for 41a is found.
    auto* first = frameOfSubfields->findChild<QLineEdit*>(u"S_41a"_qs);
    ASSERT_NE(first, nullptr);
    first->setText(u"1000+200,5"_qs);
    // QLineEdit::setText clears the modified flag, so it is set by hand to pass the text off as
    // typed; 1000+200,5 then arrives as 12005000.
    first->setModified(true);
    EXPECT_TRUE(frame->StopEdit());
    EXPECT_EQ(field(u"41a")->AsCurrency(), 12005000);
    EXPECT_EQ(frame->EditRecalcCount, 1);

    formdoc::TFormulInfoProcList procs;
    procs.Add(doc->ProjectSymbol(), [](int32_t id, void*, void*, void*, TFormulField*) {
        // Here 222 is answered with 1 and not with a widget's address: the form declines, and the
        // click must not open the subfield frame.
        return id == 222 ? reinterpret_cast<void*>(1) : nullptr;
    });
    calc::SetFormulInfoProcList(&procs);
    click(panel, at, at);
    // After a refusal there may be no editor at all, so Editor() is tested before its control is
    // asked for.
    EXPECT_EQ(
        dynamic_cast<TFrame_AutoField*>(manager->Editor() ? manager->Editor()->Control() : nullptr),
        nullptr);
    EXPECT_TRUE(frame->StopEdit());
    calc::SetFormulInfoProcList(nullptr);
}

// Zooming the page in or out, from the tool bar or the menu, moves and sizes the open editor
// with its field's box: the page's own text never shows beside or under it.
TEST_F(InPlaceEditing, TheOpenEditorFollowsItsFieldWhenThePageIsZoomed) {
    TFormulField* income = field(u"37");
    manager->EditToField(u"37", u"", false);
    QApplication::processEvents();
    QWidget* editor = manager->Editor()->Control();
    ASSERT_NE(editor, nullptr);
    auto* panel = dynamic_cast<formdoc::TFormulPanel*>(editor->parentWidget());
    ASSERT_NE(panel, nullptr);
    // Each command starts from the scale the one before it left, and each has to change the page's
    // size; otherwise the checks on the editor would pass without any zoom.
    for (const char16_t* command :
         {u"b_ZoomIn", u"menu_ZoomIn", u"b_ZoomOut", u"b_AdjustW", u"menu_ZoomOut"}) {
        SCOPED_TRACE(utf16ToUtf8(command));
        const QSize before = panel->size();
        frame->Action(command)->trigger();
        QApplication::processEvents();
        EXPECT_NE(panel->size(), before);
        // The same widget must still be there: the editor is moved and sized, not closed and
        // opened again.
        ASSERT_EQ(manager->Editor()->Control(), editor);
        QRect box;
        ASSERT_TRUE(panel->GetElementRect(income->Source, box));
        EXPECT_EQ(editor->pos(), box.topLeft());
        EXPECT_EQ(editor->width(), box.width());
        // Position and width match the box exactly, but the editor may be taller than its box, so
        // only a lower limit is set for the height.
        EXPECT_GE(editor->height(), box.height());
    }
}
