/*
 * Exercises the undo list of a document window frame on real form documents. A test opens a form,
 * calls ClearUndo so that the present state is the single entry at position 0, changes values and
 * records steps, either by letting the undo timer run out or by calling AddUndo. Undo and Redo
 * then move UndoPos through UndoList, and the test compares field values, list length and menu
 * captions with what that position should give. Time comes from the fixture's ticks, so the timer
 * fires just when a test advances them.
 */
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/tests/SetFixture.h"

#include <QAction>
#include <QDialog>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

namespace {

class UndoTest : public test::SetFixture {
protected:
    // A value change as the edit manager reports it: the undo timer starts again.
    void typed(TFormulData* d, std::u16string_view v) {
        // The value goes in first, so the step recorded when the timer fires holds it. Stop
        // followed by Start makes the interval count from the latest change rather than the first
        // one.
        setValue(d, u"11", v);
        frame.UndoTimer.Stop();
        frame.UndoTimer.Start();
    }
    size_t count() const { return frame.UndoList.size(); }
    void refreshMenu() {
        // Menu captions and enabled states are read after this call, since they are not expected
        // to follow a directly recorded step at once.
        frame.MenuUpdate(false);
        settle();
    }
};

TEST_F(UndoTest, ChangesWithinTheIntervalMakeOneStepAndAnUnchangedTextNone) {
    TFormulData* d = open(u"PIT37_23");
    // Drops what opening the form may have recorded and leaves one entry, the state that the first
    // Undo returns to.
    frame.ClearUndo();
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(frame.UndoPos, 0);

    typed(d, u"1");
    ticks.Advance(5);
    typed(d, u"12");
    ticks.Advance(5);
    typed(d, u"123");
    // The three changes come at ticks 0, 5 and 10. Nine more ticks reach 19, and the step appears
    // at 20, ten ticks after the last change, holding "123" alone.
    ticks.Advance(9);
    EXPECT_EQ(count(), 1u); // still within the interval
    ticks.Advance(1);
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(frame.UndoPos, 1);
    EXPECT_FALSE(frame.UndoTimer.Enabled());

    // Writing the same value again leaves the data text as it was.
    typed(d, u"123");
    ticks.Advance(20);
    EXPECT_EQ(count(), 2u);

    // Undo in a list of a single entry does nothing; here it goes back one step.
    frame.SetModified(false);
    frame.Undo();
    EXPECT_EQ(frame.UndoPos, 0);
    EXPECT_EQ(value(d, u"11"), u"");
    EXPECT_TRUE(frame.Modified());
    frame.Redo();
    EXPECT_EQ(frame.UndoPos, 1);
    EXPECT_EQ(value(d, u"11"), u"123");
    // ClearUndo keeps the current value "123" as the single entry, so the Undo after it has
    // nothing earlier to go to and leaves the value alone.
    frame.ClearUndo();
    frame.Undo();
    EXPECT_EQ(frame.UndoPos, 0);
    EXPECT_EQ(value(d, u"11"), u"123");
}

// "Cofnij" chosen before the step of the last change was recorded (within the timer's
// interval) takes back that change, not the one before it, and "Przywróć" gives it back.
TEST_F(UndoTest, AChangeNotYetRecordedIsTheStepUndone) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    typed(d, u"1");
    ticks.Advance(10);
    ASSERT_EQ(count(), 2u);
    typed(d, u"2");
    ticks.Advance(5);
    ASSERT_EQ(count(), 2u);

    // The pending "2" is first recorded at position 2, then undone to position 1. The timer has to
    // be stopped as well, or it would fire later and record a step nobody made.
    frame.Undo();
    EXPECT_EQ(value(d, u"11"), u"1");
    EXPECT_EQ(frame.UndoPos, 1);
    EXPECT_FALSE(frame.UndoTimer.Enabled());
    frame.Redo();
    EXPECT_EQ(value(d, u"11"), u"2");
    EXPECT_EQ(frame.UndoPos, 2);

    // The same for "Przywróć" after an undo: the change is a new step and there is no redo.
    frame.Undo();
    // At position 1 the list still holds the undone "2" at position 2. Redo records the pending
    // "3" first, which takes the place of "2", so the length stays 3 and there is nothing further
    // to redo.
    typed(d, u"3");
    frame.Redo();
    EXPECT_EQ(value(d, u"11"), u"3");
    EXPECT_EQ(frame.UndoPos, 2);
    ASSERT_EQ(count(), 3u);
}

TEST_F(UndoTest, ANewChangeAfterUndoDropsTheRedoTail) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    for (const char16_t* v : {u"1", u"2", u"3"}) {
        setValue(d, u"11", v);
        // Calling AddUndo directly records the step without waiting for the timer. With the entry
        // left by ClearUndo the list grows to four, at position 3.
        frame.AddUndo(v, 0);
    }
    frame.Undo();
    frame.Undo();
    EXPECT_EQ(value(d, u"11"), u"1");
    EXPECT_EQ(frame.UndoPos, 1);
    refreshMenu();
    // At position 1 the redo caption comes from the entry ahead, "2", and the undo caption from
    // the entry at the position itself, "1".
    EXPECT_EQ(frame.Action(u"menu_RedoData")->text().toStdString(), "Przywróć 2");
    EXPECT_EQ(frame.Action(u"menu_UndoData")->text().toStdString(), "Cofnij 1");

    setValue(d, u"11", u"9");
    // The entries "2" and "3" ahead of position 1 are dropped before "9" is added: two kept and
    // one new make three.
    frame.AddUndo(u"9", 0);
    ASSERT_EQ(count(), 3u);
    EXPECT_EQ(frame.UndoPos, 2);
    EXPECT_EQ(TFrame_FormulWindow::UndoEntryCaption(frame.UndoList.back()), u"9");
    refreshMenu();
    EXPECT_FALSE(frame.Action(u"menu_RedoData")->isEnabled());
}

TEST_F(UndoTest, AMultiLineValueComesBackWhole) {
    TFormulData* d = open(u"PIT37_23");
    TFormulData* o = open(u"PITO_22");
    // The line break, the comma and the quotes must all come through the snapshot's text form
    // unchanged.
    setValue(d, u"11", u"pierwsza\r\ndruga, \"trzecia\"");
    setValue(o, u"12", u"x");
    frame.ClearUndo();
    setValue(d, u"11", u"inna");
    setValue(o, u"12", u"y");
    // One step covers both changed documents, so a single Undo has to restore the two of them.
    frame.AddUndo(u"zmiana", 0);
    frame.Undo();
    EXPECT_EQ(value(d, u"11"), u"pierwsza\r\ndruga, \"trzecia\"");
    EXPECT_EQ(value(o, u"12"), u"x");
}

TEST_F(UndoTest, UndoOfAttachingRestoresTheSetWithoutTheAnnexAndRedoInOneStep) {
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    setValue(annex, u"11", u"dochód");
    frame.ClearUndo();
    // A structural change is recorded as a pair: kind 1 before it and kind 2 after it, under the
    // same caption. The list is then the starting snapshot at 0 and the pair at 1 and 2, and Undo
    // and Redo cross the pair in one move.
    frame.AddUndo(u"Dołącz", 1);
    frame.FormulCalcManager1->ConnectSubDataToMainData(annex, u"PITO_Z1", main, false);
    frame.AddUndo(u"Dołącz", 2);
    ASSERT_EQ(count(), 3u);

    frame.Undo();
    EXPECT_EQ(frame.UndoPos, 0); // on the value snapshot before the attach
    ASSERT_EQ(frame.FormulDataList.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TFormulData* d = frame.FormulDataList.FormulData(i);
        EXPECT_EQ(d->MainDataCount(), 0);
        EXPECT_EQ(d->SubDataCount(), 0);
        EXPECT_TRUE(d->Changed());
    }
    settle();
    EXPECT_EQ(frame.Action(u"menu_RedoData")->text().toStdString(), "Przywróć Dołącz");

    frame.Redo();
    EXPECT_EQ(frame.UndoPos, 2);
    ASSERT_EQ(frame.FormulDataList.Count(), 2);
    // The annex is taken from the list again, because Undo and Redo rebuild the set and pointers
    // taken before them need not be valid.
    TFormulData* newAnnex = frame.FormulDataList.FormulData(1);
    ASSERT_EQ(newAnnex->MainDataCount(), 1);
    EXPECT_EQ(newAnnex->MainData(0)->ProjectSymbol(), u"PIT37_23");
    EXPECT_EQ(newAnnex->AliasSymbol(), u"PITO_Z1");
    EXPECT_EQ(value(newAnnex, u"11"), u"dochód");
    // Two loads for one Undo and one Redo: neither passes through the entry in the middle of the
    // pair with a load of its own.
    EXPECT_EQ(commands.loads, 2);
}

TEST_F(UndoTest, TheListKeepsTwentySixAndDropsAnAfterEntryLeftAlone) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    for (int i = 1; i <= 30; ++i) {
        setValue(d, u"11", u16(std::to_string(i)));
        frame.AddUndo(u16(std::to_string(i)), 0);
    }
    // The starting entry and thirty steps make 31. The limit of 26 drops five from the front, the
    // starting entry and "1" to "4", so "5" is now first.
    ASSERT_EQ(count(), 26u);
    EXPECT_EQ(frame.UndoPos, 25);
    EXPECT_EQ(TFrame_FormulWindow::UndoEntryCaption(frame.UndoList.front()), u"5");

    // A structural pair at the front: once its "before" entry goes, the "after" goes too.
    frame.UndoList[0] = u"\x01"
                        u"Dołącz=a";
    frame.UndoList[1] = u"\x02"
                        u"Dołącz=b";
    setValue(d, u"11", u"31");
    frame.AddUndo(u"31", 0);
    // Adding "31" makes 27 entries. The "before" entry goes because of the limit and its "after"
    // entry goes with it, which leaves 25, starting with "7".
    ASSERT_EQ(count(), 25u);
    EXPECT_EQ(frame.UndoPos, 24);
    EXPECT_EQ(TFrame_FormulWindow::UndoEntryCaption(frame.UndoList.front()), u"7");
}

// The step of the state last saved stays that step through "Dołącz" joining nothing, also when
// the full list dropped its oldest step for the step it took back.
TEST_F(UndoTest, TheSavedStepStaysItselfThroughAJoinThatJoinedNothing) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    // Starting from one entry at position 0, step i lands at position i, so a position and the
    // value expected there are the same number.
    const auto step = [&](int i) {
        setValue(d, u"11", u16(std::to_string(i)));
        frame.AddUndo(u16(std::to_string(i)), 0);
    };
    for (int i = 1; i <= 3; ++i)
        step(i);
    frame.SetModified(false);
    for (int i = 4; i <= 25; ++i)
        step(i);
    ASSERT_EQ(count(), 26u) << "the list is full";

    frame.menu_AddClick();
    ASSERT_EQ(count(), 26u) << "nothing joined, nothing recorded";
    // Position 3 still has to hold "3" here. If the join had shifted the list by one without
    // putting the dropped step back, another value would show and the saved state would be matched
    // to the wrong step.
    while (frame.UndoPos > 3)
        frame.Undo();
    EXPECT_EQ(value(d, u"11"), u"3");
    EXPECT_FALSE(frame.Modified()) << "back at the state saved";
    frame.Undo();
    EXPECT_EQ(value(d, u"11"), u"2");
    EXPECT_TRUE(frame.Modified());
}

TEST_F(UndoTest, AnEditorThatRefusesToStopKeepsThePositionAndTheMenu) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    setValue(d, u"11", u"5");
    frame.AddUndo(u"Wpis", 0);
    frame.resize(800, 600);
    frame.show();
    TFormulEditManager* em = frame.FormulEditManager();
    ASSERT_NE(em, nullptr);
    em->EditToField(u"12", u"", false);
    ASSERT_TRUE(em->IsEdit());
    // Setting stop to false makes the editor refuse to close. Undo has to close it before touching
    // the data, so it must then give up with position, value and caption unchanged.
    em->OnBeforeStopEdit = [](TFormulEditManager*, QWidget*&, bool& stop) { stop = false; };
    settle();
    const QString before = frame.Action(u"menu_UndoData")->text();
    frame.Undo();
    EXPECT_EQ(frame.UndoPos, 1);
    EXPECT_EQ(value(d, u"11"), u"5");
    settle();
    EXPECT_EQ(frame.Action(u"menu_UndoData")->text(), before);
    EXPECT_EQ(before.toStdString(), "Cofnij Wpis");

    em->OnBeforeStopEdit = nullptr;
    frame.Undo();
    EXPECT_EQ(frame.UndoPos, 0);
    EXPECT_EQ(value(d, u"11"), u"");
}

TEST_F(UndoTest, ANewSetDropsTheStepsAndItsFirstEditStartsThemAgain) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    frame.AddUndo(u"Dołącz", 1);
    frame.AddUndo(u"Dołącz", 2);
    // Another set read in place of this one: its steps would bring the old set back.
    const formdoc::TStrings text = {u"[BEGINDATA]", u"ProjectSymbol=PIT36_24", u"[ENDDATA]"};
    commands.LoadData(u"", false, &text, false, true, true, false);
    EXPECT_TRUE(frame.UndoList.empty());
    // Unlike ClearUndo, which leaves one entry at position 0, loading another set leaves no entry
    // at all, and -1 stands for that.
    EXPECT_EQ(frame.UndoPos, -1);
    (void)d;

    frame.resize(800, 600);
    frame.show();
    settle();
    TFormulData* loaded = frame.FormulDataList.FormulData(0);
    TFormulEditManager* em = frame.FormulEditManager();
    ASSERT_NE(em, nullptr);
    // Opening the editor records the state before the edit. Without that entry the first change
    // would have nothing to be undone to.
    em->EditToField(u"11", u"", false);
    ASSERT_EQ(count(), 1u);
    setValue(loaded, u"11", u"7");
    frame.AddUndo(u"", 0);
    frame.Undo();
    EXPECT_EQ(value(loaded, u"11"), u"");
}

TEST_F(UndoTest, ANoteStoredInTheNotesWindowIsAStepNamedAfterTheMenuItem) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    // Replaces running the dialog: the note is stored as the window would do it and the result is
    // Accepted, so no window waits for input.
    frame.ExecDialog = [d](QDialog*) {
        d->SetNote(u"sprawdzić");
        return int(QDialog::Accepted);
    };
    bool handled = false;
    frame.FormulEditManagerNoteFieldExec(nullptr, nullptr, handled);
    ASSERT_EQ(count(), 2u);
    refreshMenu();
    EXPECT_EQ(frame.Action(u"menu_UndoData")->text().toStdString(), "Cofnij Notatka");
    frame.Undo();
    EXPECT_EQ(d->Note(), u"");
}

} // namespace
