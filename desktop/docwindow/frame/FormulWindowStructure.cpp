// The set's structure in the document window: attaching an annex to a main document and
// detaching it, the links after loading, the order of the tabs, the tree of documents, the list
// of windows and tabs in "Widok", and the two commands that close documents.

#include "base/program/UiServices.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/FrameParams.h"
#include "desktop/docwindow/structure/SelectMainDataForm.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/QtText.h"
#include "platform/ScopeGuard.h"

#include <QAction>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TFormulScrollBox;

namespace {

constexpr char16_t kCaption[] = u"UWAGA!";
// Tags of the window list: tabs count from 1, windows from this number.
constexpr int32_t kWindowTag = 10000;

std::u16string mainCaptions(TFormulData* d) {
    std::u16string out;
    for (int32_t i = 0; i < d->MainDataCount(); ++i)
        out += (i ? u", " : u"") + d->MainData(i)->GetShortCaption(true);
    return out;
}

QWidget* nodeObject(const QTreeWidgetItem* item) {
    return item ? static_cast<QWidget*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// A node of the tree as the tabs want it: its text (the tab's caption), its object (the tab's
// page view or other widget) and, for a main document, its annexes.
struct TTreeNodeWanted {
    QString text;
    QWidget* object = nullptr;
    std::vector<TTreeNodeWanted> children;
};

// Root nodes by their texts; child nodes by their documents' project symbols, equal symbols
// by text in descending order.
bool rootBefore(const TTreeNodeWanted& a, const TTreeNodeWanted& b) {
    return formdoc::CompareNoCase(FromQString(a.text), FromQString(b.text)) < 0;
}

std::u16string symbolOf(const TTreeNodeWanted& node) {
    const auto* view = dynamic_cast<TFormulScrollBox*>(node.object);
    return view && view->FormulData() ? view->FormulData()->ProjectSymbol() : std::u16string();
}

bool childBefore(const TTreeNodeWanted& a, const TTreeNodeWanted& b) {
    const int bySymbol = formdoc::CompareNoCase(symbolOf(a), symbolOf(b));
    if (bySymbol != 0)
        return bySymbol < 0;
    return formdoc::CompareNoCase(FromQString(b.text), FromQString(a.text)) < 0;
}

bool sameNode(const QTreeWidgetItem* item, const TTreeNodeWanted& node) {
    if (item->text(0) != node.text || nodeObject(item) != node.object ||
        item->childCount() != static_cast<int>(node.children.size()))
        return false;
    for (int i = 0; i < item->childCount(); ++i)
        if (!sameNode(item->child(i), node.children[static_cast<size_t>(i)]))
            return false;
    return true;
}

bool treeShows(const QTreeWidget& tree, const std::vector<TTreeNodeWanted>& roots) {
    if (tree.topLevelItemCount() != static_cast<int>(roots.size()))
        return false;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (!sameNode(tree.topLevelItem(i), roots[static_cast<size_t>(i)]))
            return false;
    return true;
}

QTreeWidgetItem* newNode(const TTreeNodeWanted& node) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, node.text);
    item->setToolTip(0, node.text);
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(node.object)));
    for (const TTreeNodeWanted& child : node.children)
        item->addChild(newNode(child));
    return item;
}

} // namespace

void TFrame_FormulWindow::connectStructure() {
    connect(Action(u"menu_AttachMain"), &QAction::triggered, this,
            [this] { menu_ConnectToMainFormClick(); });
    connect(Action(u"menu_DetachMain"), &QAction::triggered, this,
            [this] { menu_DisconnectSubFormClick(); });
    connect(Action(u"menu_DocDelete"), &QAction::triggered, this,
            [this] { menu_DocDeleteClick(); });
    connect(Action(u"menu_CloseDoc"), &QAction::triggered, this, [this] { menu_CloseDocClick(); });
    if (QMenu* view = MainMenu1->findChild<QMenu*>(QStringLiteral("m_View")))
        connect(view, &QMenu::aboutToShow, this, [this] {
            UpdateMenuState();
            BuildWindowMenu();
        });
}

void TFrame_FormulWindow::menu_ConnectToMainFormClick() {
    TFormulData* fd = FormulData0;
    if (!fd)
        return;
    if (fd->MainDataCount() > 0) {
        uiServices().message(kCaption, u"Ten dokument jest już załączony jako załącznik do "
                                       u"formularza " +
                                           mainCaptions(fd) + u"!");
        return;
    }
    if (fd->Printed() &&
        !AskYesNo(kCaption, u"Ten dokument został już wydrukowany!\n\nCzy załączyć "
                            u"ten załącznik co może zmienić jego zawartość?"))
        return;
    std::u16string alias;
    TFormulData* main = SelectMainData(window(), FormulDataList, {fd}, alias, SelectMainDataExec);
    if (!main)
        return;
    if (main->GetPrintedAll(true) &&
        !AskYesNo(kCaption, u"Niektóre dokumenty w zestawie zostały już "
                            u"wydrukowane.\n\nCzy załączyć ten załącznik co może "
                            u"zmienić ich zawartość?"))
        return;
    const std::u16string caption = FromQString(Action(u"menu_AttachMain")->text());
    AddUndo(caption, 1);
    // A window that calculates its documents beside them starts that again from the documents
    // once the annex is attached; calculating here first would copy back into the annex what
    // its new place held before it (nothing of its data).
    FormulCalcManager1->ConnectSubDataToMainData(fd, alias, main, !OnStructureChanged);
    fd->SetPrintedAll(true, false);
    fd->SetChanged(true);
    UpdateStatus(true);
    UpdateCaptions();
    SortTabs();
    UpdateTree();
    if (OnStructureChanged)
        OnStructureChanged(this);
    AddUndo(caption, 2);
    MenuUpdate(false);
}

void TFrame_FormulWindow::menu_DisconnectSubFormClick() {
    TFormulData* fd = FormulData0;
    if (!fd)
        return;
    if (fd->MainDataCount() == 0) {
        uiServices().message(kCaption, u"Ten dokument nie jest załączony do żadnego dokumentu "
                                       u"więc nie można go odłączyć!");
        return;
    }
    for (int32_t i = 0; i < fd->MainDataCount(); ++i)
        if (fd->MainData(i)->GetPrintedAll(true) &&
            !AskYesNo(kCaption, u"Niektóre dokumenty w zestawie zostały już "
                                u"wydrukowane.\n\nCzy odłączyć ten załącznik co może "
                                u"zmienić ich zawartość?"))
            return;
    const std::u16string caption = FromQString(Action(u"menu_DetachMain")->text());
    AddUndo(caption, 1);
    fd->SetPrintedAll(true, false);
    FormulCalcManager1->UnconnectSubData(fd, nullptr);
    fd->SetChanged(true);
    UpdateStatus(true);
    UpdateCaptions();
    UpdateTree();
    if (OnStructureChanged)
        OnStructureChanged(this);
    AddUndo(caption, 2);
    MenuUpdate(false);
}

void TFrame_FormulWindow::FormulKitMerge() {
    for (int32_t i = 0; i < FormulDataList.Count(); ++i) {
        TFormulData* d = FormulDataList.FormulData(i);
        if (d->MainDataCount() == 0)
            for (int32_t k = 0; k < d->MainDataIDCount(); ++k)
                if (TFormulData* m = FormulDataList.DataByID(d->MainDataID(k)); m && m != d)
                    d->AddMainData(m);
        for (int32_t k = 0; k < d->LinkedDataIDCount(); ++k)
            if (TFormulData* l = FormulDataList.DataByID(d->LinkedDataID(k)); l && l != d)
                d->AddLinkedData(l);
    }
    for (int32_t i = 0; i < FormulCalcManager1->FormulCalcCount(); ++i) {
        calc::TCustomFormulCalc* fc = FormulCalcManager1->GetFormulCalc(i);
        if (FOnCreateTabPodpol && fc->FormulData())
            FOnCreateTabPodpol(fc->FormulData());
        if (auto* pit = dynamic_cast<calc::TPITFormulCalc*>(fc))
            pit->InitializeCalcFromDLL();
    }
}

void TFrame_FormulWindow::SortTabs() {
    const int32_t count = TabCount();
    if (count == 0)
        return;
    const QSignalBlocker block(TabControl);
    const auto docOf = [this](int32_t i) -> TFormulData* {
        TFormulScrollBox* v = TabView(i);
        return v ? v->FormulData() : nullptr;
    };
    const auto objects = [this, count] {
        std::vector<QWidget*> out;
        for (int32_t k = 0; k < count; ++k)
            out.push_back(TabObject(k));
        return out;
    };
    for (int32_t i = 0; i < count; ++i) {
        TFormulData* main = docOf(i);
        if (!main || main->SubDataCount() == 0)
            continue;
        // The attached places in the order of the main document's set table.
        std::vector<std::u16string> attached;
        formdoc::TAliases& aliases = main->Aliases();
        for (int32_t a = 0; a < aliases.Count(); ++a) {
            const std::u16string alias = aliases.GetAliasSymbol(a);
            if (main->SubDataByAlias(alias, false))
                attached.push_back(alias);
        }
        // One walk from the last tab to the first can step over an annex that a move pushed
        // to the right; walking again until nothing moves puts every annex in its place.
        for (int32_t pass = 0; pass <= count; ++pass) {
            const std::vector<QWidget*> before = objects();
            for (int32_t j = count - 1; j >= 0; --j) {
                TFormulData* sub = docOf(j);
                if (!sub || sub->IndexOfMainData(main) < 0)
                    continue;
                if (j < i) {
                    TabControl->moveTab(i, j);
                    i = j;
                    continue;
                }
                const auto at = std::find_if(attached.begin(), attached.end(), [&](const auto& a) {
                    return formdoc::SameText(a, sub->AliasSymbol());
                });
                if (at == attached.end())
                    continue;
                const auto to = i + static_cast<int32_t>(at - attached.begin()) + 1;
                if (to < count)
                    TabControl->moveTab(j, to);
            }
            if (objects() == before)
                break;
        }
    }
}

QTreeWidget* TFrame_FormulWindow::DocumentTree() {
    if (FDocumentTree)
        return FDocumentTree;
    auto* tree = new QTreeWidget(p_tree);
    tree->setObjectName(QStringLiteral("tree_formul"));
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    // The column is as wide as the tree, however narrow its panel: a caption longer than that
    // ends in "..." (its tip shows it whole) instead of a scroll bar under two or three nodes.
    // The column's first width is the floor the header never stretches it below.
    tree->header()->setMinimumSectionSize(0);
    tree->header()->resizeSection(0, 0);
    p_tree->layout()->addWidget(tree);
    FDocumentTree = tree;
    // A node chosen with the keyboard (or pressed) shows its document and leaves the keys to
    // the tree; a click, Enter or a double click also takes the keyboard to its pages.
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { showTreeNode(item, false); });
    connect(tree, &QTreeWidget::itemClicked, this, [this] { tree_formulClick(); });
    connect(tree, &QTreeWidget::itemActivated, this, [this] { tree_formulClick(); });
    return tree;
}

void TFrame_FormulWindow::UpdateTree() {
    // Without a tab there is nothing to show: no tree is made for it, and one made is emptied
    // and put away with its panel.
    if (TabCount() == 0) {
        if (FDocumentTree) {
            const QSignalBlocker block(FDocumentTree);
            FDocumentTree->clear();
        }
        p_tree->hide();
        return;
    }
    bool namesChanged = false;
    try {
        std::vector<TTreeNodeWanted> roots;
        std::vector<std::pair<TFormulData*, size_t>> mains;
        for (int32_t i = 0; i < TabCount(); ++i) {
            TFormulScrollBox* v = TabView(i);
            if (!v) {
                roots.push_back({TabControl->tabText(i), TabObject(i), {}});
            } else if (v->FormulData() && v->FormulData()->MainDataCount() == 0) {
                mains.emplace_back(v->FormulData(), roots.size());
                roots.push_back({TabControl->tabText(i), v, {}});
            }
        }
        for (int32_t i = 0; i < TabCount(); ++i) {
            TFormulScrollBox* v = TabView(i);
            TFormulData* d = v ? v->FormulData() : nullptr;
            if (!d)
                continue;
            for (int32_t m = 0; m < d->MainDataCount(); ++m)
                for (const auto& [doc, root] : mains)
                    if (doc == d->MainData(m))
                        roots[root].children.push_back({TabControl->tabText(i), v, {}});
        }
        std::stable_sort(roots.begin(), roots.end(), rootBefore);
        // The objects that are no page view come first, in their order.
        std::stable_partition(roots.begin(), roots.end(), [](const TTreeNodeWanted& r) {
            return !dynamic_cast<TFormulScrollBox*>(r.object);
        });
        for (TTreeNodeWanted& r : roots)
            std::stable_sort(r.children.begin(), r.children.end(), childBefore);
        QTreeWidget* const tree = DocumentTree();
        // A tree that shows all this already is left as it is (a node the user closed stays
        // closed): the tabs' captions are set again at every refresh.
        if (!treeShows(*tree, roots)) {
            const QSignalBlocker block(tree);
            tree->setUpdatesEnabled(false);
            tree->clear();
            QList<QTreeWidgetItem*> items;
            for (const TTreeNodeWanted& r : roots)
                items.push_back(newNode(r));
            tree->addTopLevelItems(items);
            tree->expandAll();
            tree->setUpdatesEnabled(true);
            namesChanged = true;
        }
        SelectTree(FormulWindow0);
    } catch (...) {
    }
    if (p_tree->isHidden()) {
        p_tree->show();
        applyTreeSize();
        namesChanged = true;
    }
    // Only new names widen the column: a column the person narrowed stays so meanwhile. A
    // load's names are not yet those the documents keep ("PIT/O(22)" before its settlement
    // way's caption): the column waits for the end of the load.
    if (namesChanged && FLoadDepth > 0)
        FTreeFitPending = true;
    else if (namesChanged)
        fitColumnToTree();
}

void TFrame_FormulWindow::BeginLoad() {
    ++FLoadDepth;
}

void TFrame_FormulWindow::EndLoad() {
    if (FLoadDepth > 0 && --FLoadDepth > 0)
        return;
    if (FDestroying)
        return;
    // What the refresh after the load would give a moment later, given now: the boxes of the
    // load show over the captions the set keeps, and the column fits those names alone.
    if (OnLoadEnded)
        OnLoadEnded(this);
    UpdateStatus(true);
    UpdateCaptions();
    if (std::exchange(FTreeFitPending, false))
        fitColumnToTree();
}

int32_t TFrame_FormulWindow::TreeNamesWidth() {
    QTreeWidget* const tree = FDocumentTree;
    if (!tree || p_tree->isHidden() || !p_Icon)
        return 0;
    // The view's own measure of its column: every visible node's text with its indentation.
    const int names = static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0);
    if (names <= 0)
        return 0;
    const QScrollBar* bar = tree->verticalScrollBar();
    const int column = names + 2 * tree->frameWidth() + (bar->isVisible() ? bar->width() : 0);
    // What the panel holds beside the tree while the tree stands above the thumbnails.
    const bool above = Splitter2->orientation() == Qt::Vertical;
    const int around = above ? p_Icon->width() - p_tree->width() : 0;
    const int limit = IconMaxWidth > 0 ? IconMaxWidth : kTreeWidthLimit;
    return std::min(column + std::max(around, 0), limit);
}

void TFrame_FormulWindow::fitColumnToTree() {
    const int32_t wanted = TreeNamesWidth();
    if (wanted <= 0)
        return;
    if (Splitter2->orientation() == Qt::Horizontal) {
        // Beside thumbnails running left to right: the tree's own width.
        if (p_tree->width() < wanted) {
            FTreeWidth = wanted;
            applyTreeSize();
        }
        return;
    }
    if (FIconsToWindow || p_Icon->isHidden() || p_Icon->width() >= wanted)
        return;
    const int index = sp_Icon->indexOf(p_Icon);
    QList<int> sizes = sp_Icon->sizes();
    if (sp_Icon->orientation() != Qt::Horizontal || index < 0 || sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    sizes[index] = wanted;
    sizes[1 - index] = std::max(0, total - wanted);
    sp_Icon->setSizes(sizes);
}

void TFrame_FormulWindow::applyTreeSize() {
    const bool vertical = Splitter2->orientation() == Qt::Vertical;
    const int32_t wanted = vertical ? OrgFormulTreeHeight : FTreeWidth;
    const int32_t total = vertical ? Splitter2->height() : Splitter2->width();
    // The thumbnails take the rest; a panel too small for both keeps the thumbnails' least
    // size (the splitter's children do not collapse).
    Splitter2->setSizes({wanted, std::max(total - wanted - Splitter2->handleWidth(), 1)});
}

void TFrame_FormulWindow::arrangeTree(bool vertical) {
    const Qt::Orientation orientation = vertical ? Qt::Vertical : Qt::Horizontal;
    if (Splitter2->orientation() == orientation)
        return;
    Splitter2->setOrientation(orientation);
    if (!p_tree->isHidden())
        applyTreeSize();
}

void TFrame_FormulWindow::Splitter2Moved() {
    if (p_tree->isHidden())
        return;
    FTreeDividerMoved = true;
    if (Splitter2->orientation() == Qt::Horizontal) {
        FTreeWidth = p_tree->width();
        return;
    }
    OrgFormulTreeHeight = p_tree->height();
    storeInt(u"TreeHeight", OrgFormulTreeHeight);
}

void TFrame_FormulWindow::SelectTree(TFormulScrollBox* fs) {
    QTreeWidget* const tree = FDocumentTree;
    if (!tree || !fs)
        return;
    try {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (nodeObject(*it) == fs) {
                if (tree->currentItem() != *it) {
                    const QSignalBlocker block(tree);
                    tree->setCurrentItem(*it);
                }
                return;
            }
    } catch (...) {
    }
}

void TFrame_FormulWindow::showTreeNode(QTreeWidgetItem* item, bool focusPages) {
    try {
        QWidget* object = nodeObject(item);
        for (int32_t i = 0; object && i < TabCount(); ++i) {
            if (TabObject(i) != object)
                continue;
            if (TabControl->currentIndex() != i) {
                selectTab(i);
                // The keys stay with the tree while it walks from node to node.
                const int32_t keepKeys = focusPages ? 0 : 1;
                FNoSetFocus += keepKeys;
                auto restore = ScopeGuard([this, keepKeys] { FNoSetFocus -= keepKeys; });
                TabControlChange();
            }
            if (focusPages)
                FocusCurrentView();
            return;
        }
    } catch (...) {
    }
}

void TFrame_FormulWindow::tree_formulClick() {
    showTreeNode(DocumentTree()->currentItem(), true);
}

void TFrame_FormulWindow::ClearWindowMenu() {
    for (QAction* a : ViewMenuList)
        delete a;
    ViewMenuList.clear();
}

void TFrame_FormulWindow::BuildWindowMenu() {
    QMenu* view = MainMenu1->findChild<QMenu*>(QStringLiteral("m_View"));
    if (!view || view->actions().isEmpty())
        return;
    ClearWindowMenu();
    const auto add = [&](const QString& caption, int32_t tag) {
        auto* a = new QAction(caption, view);
        a->setData(tag);
        view->addAction(a);
        ViewMenuList.push_back(a);
        connect(a, &QAction::triggered, this, [this, tag] { WindowMenuItemClick(tag); });
        return a;
    };
    const auto separator = [&] { ViewMenuList.push_back(view->addSeparator()); };
    const std::vector<TFrame_FormulWindow*>& windows = FormulWindowList();
    if (windows.size() > 1) {
        separator();
        for (size_t k = 0; k < windows.size(); ++k)
            if (QWidget* form = windows[k]->window(); form && form != windows[k])
                add(form->windowTitle(), kWindowTag + static_cast<int32_t>(k));
    }
    separator();
    for (int32_t i = 0; i < TabCount(); ++i) {
        QAction* a = add(TabControl->tabText(i), i + 1);
        a->setCheckable(true);
        a->setChecked(i == TabControl->currentIndex());
    }
}

void TFrame_FormulWindow::WindowMenuItemClick(int32_t tag) {
    if (tag < kWindowTag) {
        SelectTab(tag - 1);
        return;
    }
    const auto index = static_cast<size_t>(tag - kWindowTag);
    const std::vector<TFrame_FormulWindow*>& windows = FormulWindowList();
    if (index >= windows.size())
        return;
    QWidget* form = windows[index]->window();
    form->show();
    form->raise();
    form->activateWindow();
}

void TFrame_FormulWindow::menu_DocDeleteClick() {
    TFormulData* fd = FormulData0;
    if (!fd)
        return;
    if (fd->MainDataCount() > 0 || fd->SubDataCount() > 0) {
        uiServices().message(
            kCaption, u"Ten dokument należy do zestawu. Aby go usunąć odłącz go od zestawu.");
        return;
    }
    if (!AskYesNo(kCaption, u"Czy usunąć ten dokument bez zapisania jego danych?",
                  UiServices::Answer::No))
        return;
    RemoveFormul(fd, true);
    SetModified(true);
    ErrPanel->UpdateErrors();
    ShowHideErrPanel();
    ShowHideErrPanel();
    MenuUpdate(false);
    RefreshControls();
    if (TabCount() == 0) {
        SetModified(false);
        FormulData1->ClipboardClear();
        FormulData1->Caption.clear();
    }
}

void TFrame_FormulWindow::menu_CloseDocClick() {
    if (!StopEdit() || !SaveQuery())
        return;
    SetCalcAllErrors(false);
    RemoveFormuls();
    // Steps of documents no longer open would bring nothing or the closed set back.
    DropUndo();
    if (OnCloseAllDoc)
        OnCloseAllDoc(this);
    FillPagesBox();
    FillFieldsBox();
    UpdateStatus(true);
    MenuUpdate(false);
}

} // namespace vimo::docwindow
