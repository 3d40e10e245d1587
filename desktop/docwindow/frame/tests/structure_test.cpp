/*
 * Checks how a set of tax documents is put together in one window: attaching annexes to their
 * returns, detaching, deleting, closing, sorting the tabs, and the menus and tree that show the
 * result. StructureTest replaces the dialog that picks a main document with a function that ticks
 * a given row and accepts, so the menu commands run through without a person. TreeTest adds a
 * shown window and sends real mouse and key events to the tree. Most cases go from open() through
 * a command or a direct AddMainData to a refresh, then compare tab order, tree text or recorded
 * messages.
 */
#include "base/program/UiServices.h"
#include "desktop/docwindow/frame/tests/SetFixture.h"
#include "desktop/docwindow/structure/SelectMainDataForm.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

namespace {

class StructureTest : public test::SetFixture {
protected:
    StructureTest() {
        // Stands in for running the dialog modally. It counts how often the dialog was reached,
        // which lets the tests tell a refusal before the choice from one after it.
        frame.SelectMainDataExec = [this](TForm_SelectMainData& f) {
            ++choices;
            if (placeRow >= 0)
                f.TickAlias(placeRow, true);
            return int(QDialog::Accepted);
        };
    }
    void current(TFormulData* d) { frame.SelectTab(tabOf(d)); }
    // Attaches d at the given row of the chosen main document's places.
    void attach(TFormulData* d, int row) {
        // The command acts on the document shown, so the tab has to be selected first, and
        // placeRow has to be set before the dialog function reads it.
        current(d);
        placeRow = row;
        frame.menu_ConnectToMainFormClick();
    }
    std::vector<TFormulData*> tabOrder() const {
        std::vector<TFormulData*> out;
        for (int i = 0; i < frame.TabControl->count(); ++i)
            out.push_back(frame.TabView(i)->FormulData());
        return out;
    }
    int choices = 0;
    // With -1 the dialog function ticks nothing and still accepts; rows count from 0.
    int placeRow = -1;
};

TEST_F(StructureTest, AttachingAnAnnexAgainNamesAllItsMainDocuments) {
    TFormulData* pit37 = open(u"PIT37_23");
    TFormulData* pit36 = open(u"PIT36_24");
    TFormulData* annex = open(u"PITO_22");
    annex->AddMainData(pit37);
    annex->AddMainData(pit36);
    current(annex);
    RecordingUiServices ui;
    // The refusal comes before the dialog is reached, which is why choices stays at 0.
    frame.menu_ConnectToMainFormClick();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text,
              u"Ten dokument jest już załączony jako załącznik do formularza PIT-37, PIT-36!");
    EXPECT_EQ(choices, 0);
}

TEST_F(StructureTest, AnAnnexLeftOfItsReturnMovesRightAfterIt) {
    TFormulData* other = open(u"PITB_1");
    TFormulData* annex = open(u"PITO_22");
    TFormulData* main = open(u"PIT37_23");
    // Clears what opening the three documents left, so the count at the end concerns the attaching
    // alone.
    frame.ClearUndo();
    attach(annex, 0);
    EXPECT_EQ(choices, 1);
    ASSERT_EQ(annex->MainDataCount(), 1);
    EXPECT_EQ(annex->MainData(0), main);
    // Row 0 of the places is the one with this alias, which the annex takes on when attached.
    EXPECT_EQ(annex->AliasSymbol(), u"PITO_Z1");
    const std::vector<TFormulData*> order = tabOrder();
    const auto at = std::find(order.begin(), order.end(), main);
    ASSERT_NE(at, order.end());
    ASSERT_NE(at + 1, order.end());
    // The annex was opened before its return and so stood left of it; attaching moves it to the
    // tab directly after. The unrelated PITB_1 only has to be still there.
    EXPECT_EQ(*(at + 1), annex);
    EXPECT_NE(std::find(order.begin(), order.end(), other), order.end());
    // Attaching is one step to take back.
    ASSERT_EQ(frame.UndoList.size(), 3u);
    EXPECT_EQ(TFrame_FormulWindow::UndoEntryCaption(frame.UndoList[2]), u"Załącz do głównego");
}

TEST_F(StructureTest, TwoAnnexesStandInTheOrderOfTheSetTable) {
    // The tree asked for before any document opens follows them from then on (the tree of
    // the test below is first asked for once its documents are open).
    EXPECT_EQ(frame.DocumentTree()->topLevelItemCount(), 0);
    TFormulData* main = open(u"PIT37_23");
    TFormulData* first = open(u"PITO_22");
    TFormulData* second = open(u"PITO_22");
    // The places are taken in the reverse of the opening order, so a result of main, second, first
    // can come only from the place and not from the time of opening or attaching.
    attach(first, 1);  // the second place
    attach(second, 0); // the first place
    EXPECT_EQ(tabOrder(), (std::vector<TFormulData*>{main, second, first}));
    // Attaching has already put the tabs in order, so sorting again changes nothing.
    frame.SortTabs();
    EXPECT_EQ(tabOrder(), (std::vector<TFormulData*>{main, second, first}));

    // The tree shows them under their return, the tab strip unchanged by detaching.
    frame.UpdateTree();
    ASSERT_EQ(frame.DocumentTree()->topLevelItemCount(), 1);
    EXPECT_EQ(frame.DocumentTree()->topLevelItem(0)->childCount(), 2);
    current(first);
    // Detaching changes the tree but not the tabs: the first annex becomes a second top node
    // without children, while the return keeps one child.
    frame.menu_DisconnectSubFormClick();
    EXPECT_EQ(first->MainDataCount(), 0);
    EXPECT_EQ(tabOrder(), (std::vector<TFormulData*>{main, second, first}));
    ASSERT_EQ(frame.DocumentTree()->topLevelItemCount(), 2);
    EXPECT_EQ(frame.DocumentTree()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(frame.DocumentTree()->topLevelItem(1)->childCount(), 0);
}

TEST_F(StructureTest, SortingPutsEachReturnBeforeItsAnnexesWhereverTheyStood) {
    TFormulData* second = open(u"PITO_22");
    TFormulData* other = open(u"PITB_1");
    TFormulData* main = open(u"PIT37_23");
    TFormulData* first = open(u"PITO_22");
    TFormulData* lone = open(u"PITO_22");
    // The aliases and main documents are set directly, without the menu command, so the tabs still
    // stand in opening order when SortTabs is called.
    for (auto [d, alias] : {std::pair{first, u"PITO_Z1"}, std::pair{second, u"PITO_Z2"}}) {
        d->SetAliasSymbol(alias);
        d->AddMainData(main);
    }
    frame.SortTabs();
    // Opened as second, other, main, first, lone. The return comes first with its annexes by
    // alias, Z1 before Z2, and the two unattached documents follow in their former order.
    EXPECT_EQ(tabOrder(), (std::vector<TFormulData*>{main, first, second, other, lone}));
}

TEST_F(StructureTest, PrintedMarksAskBeforeAttachingOrDetaching) {
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    RecordingUiServices ui;
    // A printed annex is asked about before the main document is chosen: the "no" leaves choices
    // at 0.
    annex->SetPrinted(true);
    ui.answers = {false};
    attach(annex, 0);
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(annex->MainDataCount(), 0);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Ten dokument został już wydrukowany!\n\nCzy załączyć ten "
                                  u"załącznik co może zmienić jego zawartość?");

    annex->SetPrinted(false);
    // A printed return is known only once it has been chosen, so here the dialog runs (choices
    // becomes 1) and the question follows it. The "no" still leaves the annex unattached.
    main->SetPrinted(true);
    ui.answers = {false};
    attach(annex, 0);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(annex->MainDataCount(), 0);
    ui.answers = {true};
    attach(annex, 0);
    ASSERT_EQ(annex->MainDataCount(), 1);
    EXPECT_FALSE(main->Printed()); // the marks of the set are cleared

    // The mark is on the return, yet detaching the annex asks, because the question concerns the
    // whole set. A "no" keeps the annex attached.
    main->SetPrinted(true);
    ui.answers = {false};
    current(annex);
    frame.menu_DisconnectSubFormClick();
    EXPECT_EQ(annex->MainDataCount(), 1);
    EXPECT_EQ(ui.entries.back().text, u"Niektóre dokumenty w zestawie zostały już "
                                      u"wydrukowane.\n\nCzy odłączyć ten załącznik co może "
                                      u"zmienić ich zawartość?");

    // A return is no annex of anything, so the command explains this and changes nothing.
    current(main);
    frame.menu_DisconnectSubFormClick();
    EXPECT_EQ(ui.entries.back().text, u"Ten dokument nie jest załączony do żadnego dokumentu "
                                      u"więc nie można go odłączyć!");
}

TEST_F(StructureTest, UsunRefusesAnAnnexAndClearsTheWindowAfterTheLastDocument) {
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    annex->AddMainData(main);
    RecordingUiServices ui;
    current(annex);
    // An attached annex is refused with a message alone; it has to be detached before the question
    // about deleting is put at all.
    frame.menu_DocDeleteClick();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text,
              u"Ten dokument należy do zestawu. Aby go usunąć odłącz go od zestawu.");
    EXPECT_EQ(frame.FormulDataList.Count(), 2);

    // Once free of its return, the annex can be deleted: "no" keeps both documents and "yes"
    // leaves one, with the window marked as modified.
    annex->RemoveMainData(main);
    ui.answers = {false};
    frame.menu_DocDeleteClick();
    EXPECT_EQ(frame.FormulDataList.Count(), 2);
    EXPECT_EQ(ui.entries.back().text, u"Czy usunąć ten dokument bez zapisania jego danych?");
    ui.answers = {true};
    frame.menu_DocDeleteClick();
    EXPECT_EQ(frame.FormulDataList.Count(), 1);
    EXPECT_TRUE(frame.Modified());

    settle();
    main->SetChanged(true);
    // Gives the window a caption and the document a change, so that the checks below show both
    // being reset when the last document goes.
    frame.FormulData1->Caption = u"zestaw";
    ui.answers = {true};
    frame.menu_DocDeleteClick();
    EXPECT_EQ(frame.TabCount(), 0);
    EXPECT_FALSE(frame.Modified());
    EXPECT_EQ(frame.FormulData1->Caption, u"");
}

TEST_F(StructureTest, ZamknijDokumentyAsksAboutUnsavedDataAndEmptiesTheWindow) {
    open(u"PIT37_23");
    open(u"PITO_22");
    frame.ClearUndo();
    int closed = 0;
    frame.OnCloseAllDoc = [&](TFrame_FormulWindow*) { ++closed; };
    // A false answer from the save question calls the closing off: the documents stay and
    // OnCloseAllDoc is not called. With true the window empties, the callback runs once and the
    // undo list is cleared.
    commands.saveAnswer = false;
    frame.Action(u"menu_CloseDoc")->trigger();
    EXPECT_EQ(frame.FormulDataList.Count(), 2);
    EXPECT_EQ(closed, 0);
    commands.saveAnswer = true;
    frame.Action(u"menu_CloseDoc")->trigger();
    EXPECT_EQ(frame.FormulDataList.Count(), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(frame.UndoList.empty());
}

TEST_F(StructureTest, TheViewMenuListsTheTabsAndOtherWindowsOnlyWhenThereAreSome) {
    open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    current(annex);
    QMenu* view = frame.MainMenu1->findChild<QMenu*>(QStringLiteral("m_View"));
    // Gives text and tick of each entry, leaving separators out. That is why two entries are
    // listed while ViewMenuList holds three.
    const auto listed = [&] {
        std::vector<std::pair<std::string, bool>> out;
        for (QAction* a : frame.ViewMenuList)
            if (!a->isSeparator())
                out.emplace_back(a->text().toStdString(), a->isChecked());
        return out;
    };
    frame.BuildWindowMenu();
    frame.BuildWindowMenu(); // built anew, not twice
    EXPECT_EQ(listed(),
              (std::vector<std::pair<std::string, bool>>{{"PIT-37", false}, {"PIT/O", true}}));
    EXPECT_EQ(frame.ViewMenuList.size(), 3u);

    QWidget form;
    form.setWindowTitle(QStringLiteral("Drugie okno"));
    auto* other = new TFrame_FormulWindow(&form);
    // The other window adds two entries, 3 + 2 = 5, and stands at index 1 under its form's title.
    // Its number 10001 keeps it apart from the small numbers of the tabs.
    frame.BuildWindowMenu();
    ASSERT_EQ(frame.ViewMenuList.size(), 5u); // this frame has no form of its own
    EXPECT_EQ(frame.ViewMenuList[1]->text().toStdString(), "Drugie okno");
    EXPECT_EQ(frame.ViewMenuList[1]->data().toInt(), 10001);
    // Deleting the frame also takes it out of its parent form, so the form does not delete it
    // again at the end of the test.
    delete other;

    // The last entry belongs to the last tab, the annex. Number 1, used next, leads to the other
    // tab.
    frame.ViewMenuList.back()->trigger();
    EXPECT_EQ(frame.FormulData(), annex);
    frame.WindowMenuItemClick(1);
    EXPECT_NE(frame.FormulData(), annex);
    EXPECT_TRUE(view->actions().contains(frame.ViewMenuList.back()));
}

TEST_F(StructureTest, LoadedAnnexesFindTheirMainDocumentsByID) {
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    TFormulData* linked = open(u"PITB_1");
    annex->AddMainDataID(main->ID());
    // An ID that no open document has. The merge passes over it, leaving one main document instead
    // of two.
    annex->AddMainDataID(u"nieobecny");
    annex->AddLinkedDataID(linked->ID());
    // Turns the stored IDs into links between the open documents. The linked pair is joined both
    // ways, so linked also knows the annex.
    frame.FormulKitMerge();
    ASSERT_EQ(annex->MainDataCount(), 1);
    EXPECT_EQ(annex->MainData(0), main);
    EXPECT_EQ(annex->LinkedDataCount(), 1);
    EXPECT_EQ(linked->LinkedData(0), annex);
}

} // namespace

namespace {

TEST_F(StructureTest, TheTreeSortsReturnsByCaptionAndAnnexesBySymbol) {
    TFormulData* b = open(u"PITB_1");
    TFormulData* main = open(u"PIT37_23");
    TFormulData* o1 = open(u"PITO_22");
    TFormulData* o2 = open(u"PITO_22");
    for (TFormulData* d : {b, o1, o2})
        d->AddMainData(main);
    TFormulData* other = open(u"PIT36_24");
    // Called before the tab texts are set by hand, so that it does not write over them. UpdateTree
    // then takes the node texts from the tabs.
    frame.UpdateCaptions();
    frame.TabControl->setTabText(tabOf(o1), QStringLiteral("o pierwszy"));
    frame.TabControl->setTabText(tabOf(o2), QStringLiteral("O drugi"));
    frame.TabControl->setTabText(tabOf(other), QStringLiteral("a inny"));
    frame.UpdateTree();
    ASSERT_EQ(frame.DocumentTree()->topLevelItemCount(), 2);
    // The lower-case "a inny" comes before "PIT-37", so case does not decide the order of the top
    // nodes. In plain code order the capital P would come first.
    EXPECT_EQ(frame.DocumentTree()->topLevelItem(0)->text(0).toStdString(), "a inny");
    const QTreeWidgetItem* root = frame.DocumentTree()->topLevelItem(1);
    ASSERT_EQ(root->childCount(), 3);
    // PITB_1 before PITO_22; two PITO_22 by their texts, descending.
    EXPECT_EQ(root->child(0)->text(0).toStdString(),
              frame.TabControl->tabText(tabOf(b)).toStdString());
    // Both have the same symbol, so the text decides: "pierwszy" comes after "drugi", and in
    // descending order it is therefore first.
    EXPECT_EQ(root->child(1)->text(0).toStdString(), "o pierwszy");
    EXPECT_EQ(root->child(2)->text(0).toStdString(), "O drugi");
    EXPECT_TRUE(root->isExpanded());

    // A click on a node shows its tab; showing a tab selects its node.
    frame.DocumentTree()->setCurrentItem(root->child(2));
    frame.tree_formulClick();
    EXPECT_EQ(frame.FormulData(), o2);
    frame.SelectTab(tabOf(other));
    EXPECT_EQ(frame.DocumentTree()->currentItem(), frame.DocumentTree()->topLevelItem(0));
}

TEST_F(StructureTest, ThePopUpMenuCopiesTheDocumentMenu) {
    open(u"PIT37_23");
    settle();
    frame.FormulMenuPopup();
    QStringList names;
    for (QAction* a : frame.FormulMenu->actions())
        names << a->objectName();
    EXPECT_TRUE(names.contains(QStringLiteral("menu_AttachMain")));
    EXPECT_FALSE(names.contains(QStringLiteral("menu_Cut"))); // no text control has the focus
    frame.FormulMenuPopup();                                  // built anew, not twice
    EXPECT_EQ(frame.FormulMenu->actions().size(), names.size());
    RecordingUiServices ui;
    // The copied entry runs the real command: the message is the same one the document menu gives
    // for a document that is not attached.
    for (QAction* a : frame.FormulMenu->actions())
        if (a->objectName() == QStringLiteral("menu_DetachMain"))
            a->trigger();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Ten dokument nie jest załączony do żadnego dokumentu więc "
                                  u"nie można go odłączyć!");
}

} // namespace

namespace {

// The tree of documents as a person meets it: the window shown, the tree in the thumbnails'
// panel above them.
class TreeTest : public StructureTest {
protected:
    TreeTest() { frame.resize(900, 700); }
    // The settings are shared by the whole program, so a height stored by one test would otherwise
    // shape the windows of the next.
    ~TreeTest() override {
        for (const char16_t* key : {u"TreeHeight", u"IconsVisible", u"IconsPos"})
            GetApliParams().SetParam(key, u"");
    }
    // Static and given the frame, so that it also serves the extra windows some tests open. The
    // window is made active because the checks of keyboard focus depend on it.
    static void showWindow(TFrame_FormulWindow& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }
    // The refreshes run, then the layouts they asked for.
    void settleShown() {
        settle();
        QApplication::processEvents();
    }
    QTreeWidget* tree() { return frame.DocumentTree(); }
    std::string caption(const TFormulData* d) const { return tabText(tabOf(d)); }
    bool treeShown() { return frame.p_tree->isVisible() && frame.DocumentTree()->isVisible(); }
    // The nodes' texts, a main document's annexes in brackets after it: "PIT-37[PIT/O] PIT-36".
    std::string treeText() {
        std::string out;
        QTreeWidget* t = frame.DocumentTree();
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* root = t->topLevelItem(i);
            out += (i ? " " : "") + root->text(0).toStdString();
            for (int k = 0; k < root->childCount(); ++k)
                out += (k ? "," : "[") + root->child(k)->text(0).toStdString() +
                       (k + 1 == root->childCount() ? "]" : "");
        }
        return out;
    }
    // Gives null when no node or more than one has the text, so a test cannot pick one of two
    // equal captions by chance.
    QTreeWidgetItem* node(const char* text) {
        const QList<QTreeWidgetItem*> found =
            tree()->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }
    // A click of the left button on a node, as the mouse gives it.
    void clickNode(const QTreeWidgetItem* item) {
        // An item view takes its mouse events through the viewport, and visualItemRect is in the
        // viewport's coordinates too. On release the set of held buttons is already empty, as in a
        // real click.
        QWidget* viewport = tree()->viewport();
        const QPoint at = tree()->visualItemRect(item).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
        QApplication::processEvents();
    }
    bool pagesHaveTheKeys() const {
        QWidget* focused = QApplication::focusWidget();
        // isAncestorOf is false for the widget itself, so the page window having the focus has to
        // be checked separately.
        return focused &&
               (focused == frame.FormulWindow() || frame.FormulWindow()->isAncestorOf(focused));
    }
    void keyInTree(int key) {
        // The event goes straight to the tree wherever the focus is, so the tests set the focus
        // first and check it separately afterwards.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(tree(), &e);
        QApplication::processEvents();
    }
    // The handle under the tree dragged by dy pixels.
    static void dragTreeSplitter(TFrame_FormulWindow& f, int dy) {
        // QSplitter keeps handle 0 hidden; handle 1 is the one between the first pane, the tree,
        // and the thumbnails below it.
        QWidget* handle = f.Splitter2->handle(1);
        const QPoint from = handle->rect().center();
        const QPoint to = from + QPoint(0, dy);
        const struct {
            QEvent::Type type;
            QPoint at;
            Qt::MouseButtons buttons;
        } steps[] = {{QEvent::MouseButtonPress, from, Qt::LeftButton},
                     {QEvent::MouseMove, to, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, to, Qt::NoButton}};
        for (const auto& step : steps) {
            QMouseEvent e(step.type, step.at, handle->mapToGlobal(step.at), Qt::LeftButton,
                          step.buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        }
        QApplication::processEvents();
    }
};

// The tree stands above the thumbnails with each document of the window, an annex under its
// return, from the first document on (which has no tab strip), and follows every change of
// the set: attaching, detaching, deleting, closing.
TEST_F(TreeTest, ShowsTheSetAboveTheThumbnailsAndFollowsItsChanges) {
    showWindow(frame);
    EXPECT_FALSE(frame.p_tree->isVisible());
    TFormulData* main = open(u"PIT37_23");
    settleShown();
    EXPECT_TRUE(treeShown());
    EXPECT_FALSE(frame.TabControl->isVisible());
    EXPECT_EQ(treeText(), "PIT-37");
    // The tree and the thumbnails share Splitter2, which itself lies inside the panel p_Icon.
    EXPECT_EQ(frame.p_tree->parentWidget(), frame.Splitter2);
    EXPECT_TRUE(frame.p_Icon->isAncestorOf(frame.Splitter2));
    EXPECT_TRUE(frame.IconWindow->isVisible());
    EXPECT_LT(frame.p_tree->geometry().bottom(), frame.IconWindow->geometry().top());
    EXPECT_EQ(frame.p_tree->height(), TFrame_FormulWindow::kTreeHeight);

    TFormulData* annex = open(u"PITO_22");
    EXPECT_TRUE(frame.TabControl->isVisible());
    EXPECT_EQ(treeText(), "PIT-37 PIT/O");
    attach(annex, 0);
    // Compared through caption() because attaching renames the tab; the check after it fixes the
    // new name, so the whole text is "PIT-37[PIT/O nr 1]".
    EXPECT_EQ(treeText(), "PIT-37[" + caption(annex) + "]");
    EXPECT_EQ(caption(annex), "PIT/O nr 1");
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    current(annex);
    frame.menu_DisconnectSubFormClick();
    EXPECT_EQ(treeText(), "PIT-37 " + caption(annex));
    // The captions of the tabs are the nodes' texts.
    annex->SetClipboard(u"ShortUserCaption",
                        formdoc::TextVar(u"PIT/O z ulgą na dzieci i darowiznami"));
    // UpdateStatus works out the caption and UpdateCaptions puts it on the tab, from where the
    // tree has it, so the order matters.
    frame.UpdateStatus(true);
    frame.UpdateCaptions();
    EXPECT_EQ(treeText(), "PIT-37 PIT/O z ulgą na dzieci i darowiznami");
    // Longer than the panel is wide, it is cut short in the tree and whole in its tip, with no
    // scroll bar under the nodes.
    const QList<int> sizes = frame.sp_Icon->sizes();
    ASSERT_EQ(frame.sp_Icon->indexOf(frame.p_Icon), 0);
    // Narrows the thumbnails' column to 80 pixels and gives the rest to the other pane, so the sum
    // stays what it was.
    frame.sp_Icon->setSizes({80, sizes[0] + sizes[1] - 80});
    settleShown();
    ASSERT_LT(tree()->viewport()->width(), 80);
    EXPECT_EQ(node("PIT/O z ulgą na dzieci i darowiznami")->toolTip(0),
              QString::fromUtf8("PIT/O z ulgą na dzieci i darowiznami"));
    // The single column is exactly as wide as the view, which is what cuts the text short and
    // leaves nothing to scroll.
    EXPECT_EQ(tree()->header()->sectionSize(0), tree()->viewport()->width());
    EXPECT_FALSE(tree()->horizontalScrollBar()->isVisible());

    RecordingUiServices ui;
    ui.answers = {true};
    // The annex was detached above, so deleting it is allowed here and needs only the one "yes".
    // The remaining return becomes both the shown document and the current node.
    current(annex);
    frame.menu_DocDeleteClick();
    settle();
    EXPECT_EQ(treeText(), "PIT-37");
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_EQ(frame.FormulData(), main);
    frame.Action(u"menu_CloseDoc")->trigger();
    settle();
    EXPECT_FALSE(frame.p_tree->isVisible());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    // Open again, the set brings its tree back.
    open(u"PIT36_24");
    EXPECT_TRUE(treeShown());
    EXPECT_EQ(treeText(), "PIT-36");
}

// The column widens to the longest name of the tree, up to the column's limit, when the names
// change (an annex of a joint return is "PIT/B podatnika"); a name longer than that is cut short
// in the column and shown whole on hover.
TEST_F(TreeTest, TheColumnWidensToItsLongestNameWithinItsLimit) {
    showWindow(frame);
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    annex->AddMainData(main);
    // AddMainData by itself does not go through the menu command, so the controls are refreshed
    // explicitly.
    frame.RefreshControls();
    settleShown();
    // The width with short names, the lower bound for the names tried below.
    const int narrow = frame.p_Icon->width();
    const auto named = [&](const char* name) {
        annex->SetClipboard(u"ShortUserCaption", formdoc::TextVar(utf8ToUtf16(name)));
        frame.UpdateStatus(true);
        frame.UpdateCaptions();
        settleShown();
        // Run a second time so that layout work asked for during the first pass is also done
        // before anything is measured.
        settleShown();
        return node(name);
    };
    // Whole: the column holds every node's text and indentation.
    const auto needed = [&] {
        // QTreeView makes sizeHintForColumn protected, while it is public in QAbstractItemView,
        // hence the cast to the base.
        return static_cast<QAbstractItemView*>(tree())->sizeHintForColumn(0);
    };
    const auto whole = [&] {
        return tree()->header()->sectionSize(0) >= needed() &&
               !tree()->horizontalScrollBar()->isVisible();
    };
    for (const char* name : {"PIT/B podatnika", "PIT/B małżonka nr 2"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(named(name), nullptr);
        EXPECT_TRUE(whole()) << tree()->header()->sectionSize(0) << " for " << needed();
        EXPECT_GE(frame.p_Icon->width(), narrow);
        EXPECT_LE(frame.p_Icon->width(), frame.IconMaxWidth);
    }
    const char* longName = "PIT/O z ulgą na dzieci, darowiznami i ulgą rehabilitacyjną podatnika";
    // Looked up by its full text: the node keeps the whole name, and only its drawing is cut
    // short.
    QTreeWidgetItem* item = named(longName);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(frame.p_Icon->width(), frame.IconMaxWidth);
    EXPECT_FALSE(whole());
    EXPECT_EQ(item->toolTip(0), QString::fromUtf8(longName));
}

// A click on a node shows its document and takes the keyboard to its pages; the arrows walk the
// tree, each node's document shown while the keys stay in the tree, and Enter goes to the
// pages. A tab chosen otherwise marks its node.
TEST_F(TreeTest, AClickOrTheKeysOnANodeShowItsDocument) {
    showWindow(frame);
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    annex->AddMainData(main);
    TFormulData* other = open(u"PIT36_24");
    frame.RefreshControls();
    settle();
    // PIT-36 was opened last but sorts before PIT-37 by caption. The key steps below rely on this
    // order.
    ASSERT_EQ(treeText(), "PIT-36 PIT-37[" + caption(annex) + "]");
    current(main);
    EXPECT_EQ(tree()->currentItem(), node("PIT-37"));

    clickNode(node(caption(annex).c_str()));
    EXPECT_EQ(frame.FormulData(), annex);
    EXPECT_EQ(frame.TabControl->currentIndex(), tabOf(annex));
    EXPECT_TRUE(pagesHaveTheKeys());

    tree()->setFocus();
    // From the annex, the first Up reaches its return and the second reaches PIT-36 above it.
    // After each the document changes, but the focus has to stay in the tree.
    keyInTree(Qt::Key_Up);
    EXPECT_EQ(frame.FormulData(), main);
    EXPECT_EQ(QApplication::focusWidget(), tree());
    keyInTree(Qt::Key_Up);
    EXPECT_EQ(frame.FormulData(), other);
    EXPECT_EQ(QApplication::focusWidget(), tree());
    // Enter changes no document; it only hands the keyboard from the tree to the pages.
    keyInTree(Qt::Key_Return);
    EXPECT_TRUE(pagesHaveTheKeys());

    current(annex);
    EXPECT_EQ(tree()->currentItem(), node(caption(annex).c_str()));
}

// Moving the splitter under the tree keeps the tree's height for the next window; a stored
// height that is no number, or too small, gives a tree a person can still see and use.
TEST_F(TreeTest, ItsHeightIsKeptForTheNextWindow) {
    showWindow(frame);
    open(u"PIT37_23");
    ASSERT_TRUE(treeShown());
    settleShown();
    // Measured after the layouts have settled, as the expected values below are all this height
    // plus the 60 pixels dragged.
    const int before = frame.p_tree->height();
    dragTreeSplitter(frame, 60);
    EXPECT_EQ(frame.p_tree->height(), before + 60);
    EXPECT_EQ(GetApliParams().GetParam(u"TreeHeight"), u16(std::to_string(before + 60)));

    // 0: the least height of the tree itself.
    const struct {
        const char16_t* stored;
        int height;
    } cases[] = {
        {nullptr, before + 60}, // as the splitter left it
        {u"200", 200},
        {u"", TFrame_FormulWindow::kTreeHeight},
        {u"wysoko", TFrame_FormulWindow::kTreeHeight},
        {u"-40", 0},
        {u"5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? utf16ToUtf8(c.stored) : "dragged");
        if (c.stored)
            GetApliParams().SetParam(u"TreeHeight", c.stored);
        // A new window for each case, since the stored height is meant for windows opened after it
        // was stored.
        TFrame_FormulWindow next;
        next.resize(900, 700);
        test::TextSetCommands nextCommands(next);
        nextCommands.LoadProject(u"", u"PIT37_23", nullptr, true, false, true);
        next.RefreshControls();
        showWindow(next);
        settle();
        QApplication::processEvents();
        EXPECT_TRUE(next.p_tree->isVisible());
        EXPECT_EQ(next.p_tree->height(),
                  c.height ? c.height : next.p_tree->minimumSizeHint().height());
        EXPECT_GT(next.p_tree->height(), 0);
    }
    // Higher than its panel, the tree leaves the thumbnails their room.
    GetApliParams().SetParam(u"TreeHeight", u"5000");
    TFrame_FormulWindow tall;
    tall.resize(900, 700);
    test::TextSetCommands tallCommands(tall);
    tallCommands.LoadProject(u"", u"PIT37_23", nullptr, true, false, true);
    tall.RefreshControls();
    showWindow(tall);
    settleShown();
    EXPECT_LT(tall.p_tree->height(), tall.Splitter2->height());
    EXPECT_GE(tall.IconWindow->height(), tall.IconWindow->minimumSizeHint().height());
}

} // namespace
