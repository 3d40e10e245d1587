#include "base/program/UiServices.h"
#include "desktop/docwindow/frame/tests/SetFixture.h"
#include "desktop/docwindow/structure/SelectMainDataForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

namespace {

class StructureTest : public test::SetFixture {
protected:
    StructureTest() {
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
    frame.ClearUndo();
    attach(annex, 0);
    EXPECT_EQ(choices, 1);
    ASSERT_EQ(annex->MainDataCount(), 1);
    EXPECT_EQ(annex->MainData(0), main);
    EXPECT_EQ(annex->AliasSymbol(), u"PITO_Z1");
    const std::vector<TFormulData*> order = tabOrder();
    const auto at = std::find(order.begin(), order.end(), main);
    ASSERT_NE(at, order.end());
    ASSERT_NE(at + 1, order.end());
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
    attach(first, 1);  // the second place
    attach(second, 0); // the first place
    EXPECT_EQ(tabOrder(), (std::vector<TFormulData*>{main, second, first}));
    frame.SortTabs();
    EXPECT_EQ(tabOrder(), (std::vector<TFormulData*>{main, second, first}));

    // The tree shows them under their return, the tab strip unchanged by detaching.
    frame.UpdateTree();
    ASSERT_EQ(frame.DocumentTree()->topLevelItemCount(), 1);
    EXPECT_EQ(frame.DocumentTree()->topLevelItem(0)->childCount(), 2);
    current(first);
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
    for (auto [d, alias] : {std::pair{first, u"PITO_Z1"}, std::pair{second, u"PITO_Z2"}}) {
        d->SetAliasSymbol(alias);
        d->AddMainData(main);
    }
    frame.SortTabs();
    EXPECT_EQ(tabOrder(), (std::vector<TFormulData*>{main, first, second, other, lone}));
}

TEST_F(StructureTest, PrintedMarksAskBeforeAttachingOrDetaching) {
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    RecordingUiServices ui;
    annex->SetPrinted(true);
    ui.answers = {false};
    attach(annex, 0);
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(annex->MainDataCount(), 0);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Ten dokument został już wydrukowany!\n\nCzy załączyć ten "
                                  u"załącznik co może zmienić jego zawartość?");

    annex->SetPrinted(false);
    main->SetPrinted(true);
    ui.answers = {false};
    attach(annex, 0);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(annex->MainDataCount(), 0);
    ui.answers = {true};
    attach(annex, 0);
    ASSERT_EQ(annex->MainDataCount(), 1);
    EXPECT_FALSE(main->Printed()); // the marks of the set are cleared

    main->SetPrinted(true);
    ui.answers = {false};
    current(annex);
    frame.menu_DisconnectSubFormClick();
    EXPECT_EQ(annex->MainDataCount(), 1);
    EXPECT_EQ(ui.entries.back().text, u"Niektóre dokumenty w zestawie zostały już "
                                      u"wydrukowane.\n\nCzy odłączyć ten załącznik co może "
                                      u"zmienić ich zawartość?");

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
    frame.menu_DocDeleteClick();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text,
              u"Ten dokument należy do zestawu. Aby go usunąć odłącz go od zestawu.");
    EXPECT_EQ(frame.FormulDataList.Count(), 2);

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
    frame.BuildWindowMenu();
    ASSERT_EQ(frame.ViewMenuList.size(), 5u); // this frame has no form of its own
    EXPECT_EQ(frame.ViewMenuList[1]->text().toStdString(), "Drugie okno");
    EXPECT_EQ(frame.ViewMenuList[1]->data().toInt(), 10001);
    delete other;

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
    annex->AddMainDataID(u"nieobecny");
    annex->AddLinkedDataID(linked->ID());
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
    frame.UpdateCaptions();
    frame.TabControl->setTabText(tabOf(o1), QStringLiteral("o pierwszy"));
    frame.TabControl->setTabText(tabOf(o2), QStringLiteral("O drugi"));
    frame.TabControl->setTabText(tabOf(other), QStringLiteral("a inny"));
    frame.UpdateTree();
    ASSERT_EQ(frame.DocumentTree()->topLevelItemCount(), 2);
    EXPECT_EQ(frame.DocumentTree()->topLevelItem(0)->text(0).toStdString(), "a inny");
    const QTreeWidgetItem* root = frame.DocumentTree()->topLevelItem(1);
    ASSERT_EQ(root->childCount(), 3);
    // PITB_1 before PITO_22; two PITO_22 by their texts, descending.
    EXPECT_EQ(root->child(0)->text(0).toStdString(),
              frame.TabControl->tabText(tabOf(b)).toStdString());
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
    for (QAction* a : frame.FormulMenu->actions())
        if (a->objectName() == QStringLiteral("menu_DetachMain"))
            a->trigger();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Ten dokument nie jest załączony do żadnego dokumentu więc "
                                  u"nie można go odłączyć!");
}

} // namespace
