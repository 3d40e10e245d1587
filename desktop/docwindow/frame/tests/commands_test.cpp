/*
 * Drives a form window through its public calls and named menu actions and checks what they leave
 * behind: the recent-files history, the undo list, the enabled state of menu items and the
 * arguments handed to the window's callbacks. Documents come either from OpenDoc, where a switch
 * in the fixture decides whether loading succeeds, or from the fixture's open. The edit-menu test
 * adds a separate Qt window, because those items depend on the application's focus. Callbacks are
 * replaced by lambdas that record or alter what they receive.
 */
#include "base/formats/tests/TempFolder.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/tests/SetFixture.h"
#include "desktop/widgets/MenuHistory.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <fstream>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

namespace {

class CommandsTest : public test::SetFixture {
protected:
    // The action is dereferenced without a null check, so the name must be one the window knows.
    bool enabled(const char16_t* name) { return frame.Action(name)->isEnabled(); }
};

TEST_F(CommandsTest, AFileThatFailsToLoadIsReportedAndNotRemembered) {
    TempFolder folder;
    const std::string file = folder.file("zeznanie.VIMO2016NG");
    // The stream is a temporary, so the file is closed before OpenDoc runs. Its content does not
    // decide the outcome: the same file fails first and loads once fileLoads is set.
    std::ofstream(file) << "x";
    std::vector<std::u16string> failed;
    frame.OnLoadFileError = [&](TFrame_FormulWindow*, const std::u16string& f) {
        failed.push_back(f);
    };
    // Compared with a starting count rather than zero, so entries already in the history do no
    // harm.
    const size_t before = GetApliParams().HistoryCount();
    EXPECT_FALSE(frame.OpenDoc(utf8ToUtf16(file), false, nullptr, true, true, false, false));
    EXPECT_EQ(failed, std::vector<std::u16string>{utf8ToUtf16(file)});
    EXPECT_EQ(GetApliParams().HistoryCount(), before);

    commands.fileLoads = true;
    EXPECT_TRUE(frame.OpenDoc(utf8ToUtf16(file), false, nullptr, true, true, false, false));
    // Still the one entry from the failed attempt: a successful load must not call the error
    // handler.
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_EQ(GetApliParams().GetHistoryItem(0), utf8ToUtf16(file));
    EXPECT_EQ(frame.FormulData1->Caption, utf8ToUtf16(file));
    EXPECT_EQ(frame.UndoList.size(), 1u); // the loaded state is where undo starts
    EXPECT_FALSE(frame.Modified());

    // A form definition opened as data is a new document.
    EXPECT_TRUE(frame.OpenDoc(u"/f/PIT37_23.zrdef", false, nullptr, true, true, false, false));
    EXPECT_EQ(frame.FormulData1->Caption, u"Nowy dokument");

    // The recent-files menu opens its entries the same way.
    frame.UpdateMenu_Files();
    const int loads = commands.loads;
    QAction* first = frame.findChild<QAction*>(QStringLiteral("MenuHistory11"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    first->trigger();
    EXPECT_EQ(commands.loads, loads + 1);
}

TEST_F(CommandsTest, TheProposedFileNameHasNoSlashesOrColonsAndAtMost250Characters) {
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    TFormulData* second = open(u"PIT36_24");
    annex->AddMainData(main);
    main->UserCaption = u"PIT-37/2016: Jan";
    second->UserCaption = u"PIT-36 \"Anna\"";
    // The slash, the colon and both quotes each become a space, so ": " turns into two spaces and
    // the closing quote leaves one at the end. The annex attached to main adds no part of its own.
    EXPECT_EQ(frame.MakeFileName(), u"PIT-37 2016  Jan; PIT-36  Anna ");
    frame.OnMakeFileName = [](TFrame_FormulWindow*, std::u16string& name) {
        name = std::u16string(300, u'x');
    };
    // The cut is applied after the callback: 300 characters become 250 plus the three dots, 253 in
    // all.
    EXPECT_EQ(frame.MakeFileName(), std::u16string(250, u'x') + u"...");
}

TEST_F(CommandsTest, LockingWithoutAnEditedFieldChangesNothing) {
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    QAction* lock = frame.Action(u"menu_SetNoCalc");
    // Enabled by hand, so that the result does not depend on the state the menu gave the item.
    lock->setEnabled(true);
    lock->trigger();
    // Qt flips a checkable action before it emits triggered, so a command that changes nothing
    // must also leave the mark off.
    EXPECT_FALSE(lock->isChecked());
    EXPECT_FALSE(d->GetField_(u"11", u"")->NoCalc);
    EXPECT_EQ(frame.UndoList.size(), 1u);
}

TEST_F(CommandsTest, LockingTheEditedFieldIsAnUndoStepNamedAfterItsSymbol) {
    frame.resize(800, 600);
    frame.show();
    TFormulData* d = open(u"PIT37_23");
    frame.ClearUndo();
    TFormulEditManager* em = frame.FormulEditManager();
    ASSERT_NE(em, nullptr);
    em->EditToField(u"11", u"", false);
    // Without a field in edit the trigger below would take the no-change path of the previous
    // test.
    ASSERT_TRUE(em->IsEdit());
    frame.MenuUpdate(false);
    settle();
    frame.Action(u"menu_SetNoCalc")->trigger();
    EXPECT_TRUE(d->GetField_(u"11", u"")->NoCalc);
    // Entry 0 is the state kept by ClearUndo and entry 1 the lock; the assert protects the index
    // used next.
    ASSERT_EQ(frame.UndoList.size(), 2u);
    EXPECT_EQ(TFrame_FormulWindow::UndoEntryCaption(frame.UndoList[1]),
              u"Zablokuj obliczanie pola 11");
}

TEST_F(CommandsTest, TheEditMenuFollowsTheFocusedTextControl) {
    open(u"PIT37_23");
    const char16_t* const textItems[] = {u"menu_Undo",  u"menu_Cut", u"menu_Copy",
                                         u"menu_Paste", u"menu_Del", u"menu_SelectAll"};
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus rests on a plain widget, so there is no text control for the items to act on.
    window.setFocus();
    frame.MenuUpdate(false);
    settle();
    frame.menu_EditClick();
    for (const char16_t* name : textItems)
        EXPECT_FALSE(enabled(name)) << utf16ToUtf8(name);
    EXPECT_TRUE(enabled(u"menu_CopyData")); // the data items keep their own state

    edit->setText(QStringLiteral("kwota"));
    edit->setFocus();
    if (QApplication::focusWidget() != edit)
        GTEST_SKIP() << "no keyboard focus on this platform";
    // Selects "kwo", so the cut below leaves "ta". menu_EditClick has to run again after a change
    // of focus, selection or read-only state, since it refreshes the items.
    edit->setSelection(0, 3);
    frame.menu_EditClick();
    for (const char16_t* name : {u"menu_Cut", u"menu_Copy", u"menu_Del", u"menu_SelectAll"})
        EXPECT_TRUE(enabled(name)) << utf16ToUtf8(name);
    frame.Action(u"menu_Cut")->trigger();
    EXPECT_EQ(edit->text().toStdString(), "ta");
    edit->setReadOnly(true);
    // With text selected, a disabled Cut can be put down to the read-only state and not to an
    // empty selection.
    edit->selectAll();
    frame.menu_EditClick();
    EXPECT_FALSE(enabled(u"menu_Cut"));
    EXPECT_FALSE(enabled(u"menu_Paste"));
    EXPECT_TRUE(enabled(u"menu_Copy"));
}

} // namespace

namespace {

TEST_F(CommandsTest, TheHelpOfAFormThatIsNotOpenComesFromATemporaryDocument) {
    // Keeps its own strings; the bookmark arrives as a view, which need not outlive the callback.
    struct Shown {
        QWidget* parent;
        std::u16string file, index, bookmark;
        bool noHelpDoc;
    };
    std::vector<Shown> shown;
    frame.OnOpenDocumentHelp = [&](QWidget* parent, const std::u16string& file,
                                   const std::u16string& index, std::u16string_view bookmark,
                                   bool noHelpDoc) {
        shown.push_back({parent, file, index, std::u16string(bookmark), noHelpDoc});
        return true;
    };
    frame.OpenHelpToDoc(u"PITO_22", nullptr, u"poz45");
    ASSERT_EQ(shown.size(), 1u);
    // A null parent is replaced by the window itself.
    EXPECT_EQ(shown[0].parent, &frame);
    EXPECT_EQ(shown[0].file, u"PITO_22.chm");
    EXPECT_EQ(shown[0].index, u"PITO.htm");
    EXPECT_EQ(shown[0].bookmark, u"poz45");
    EXPECT_EQ(frame.FormulDataList.Count(), 0); // the temporary document went again

    TFormulData* annex = open(u"PITO_22");
    // Differs from the PITO.htm of the temporary document, so the next check shows that the open
    // document was used.
    annex->HelpIndexFileName = u"otwarty.htm";
    frame.OpenHelpToDoc(u"PITO_22", nullptr, u"");
    EXPECT_EQ(shown.back().index, u"otwarty.htm");
    frame.OpenHelpToDoc2(u"PITO_22", u"inny.htm", nullptr, true);
    EXPECT_EQ(shown.back().index, u"inny.htm");
    EXPECT_TRUE(shown.back().noHelpDoc);
    EXPECT_EQ(frame.FormulDataList.Count(), 1);

    // "Pomoc do dokumentu" without an edited field: the current document's help.
    frame.menu_HelpToDocClick();
    // Three explicit calls and this one. The index is the document's own again, so the inny.htm
    // passed earlier was not stored in it.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back().index, u"otwarty.htm");
}

} // namespace
