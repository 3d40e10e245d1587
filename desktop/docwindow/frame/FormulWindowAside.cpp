// The set a load replaces, held aside until the load is kept or refused: a refused load (a value
// the reading refuses, two documents of one ID, a project of another form, memory running
// out) gives the window back its documents as they were - the same objects with their page
// views, tabs and calculators, its set-wide values, caption, modified flag and undo steps -
// instead of leaving it with nothing.

#include "desktop/docwindow/frame/FormulWindowFrame.h"

#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TFormulScrollBox;

bool TFrame_FormulWindow::PutDocumentsAside() {
    // One set at a time: a load inside a load replaces as it always did.
    if (FAside || FDestroying) {
        RemoveFormuls();
        return false;
    }
    auto aside = std::make_unique<TDocumentsAside>();
    p_tree->hide();
    // Its nodes name the page views going aside.
    if (FDocumentTree) {
        const QSignalBlocker block(FDocumentTree);
        FDocumentTree->clear();
    }
    aside->currentTab = TabControl->currentIndex();
    {
        const QSignalBlocker block(TabControl);
        for (int32_t i = TabCount() - 1; i >= 0; --i) {
            TFormulScrollBox* v = TabView(i);
            if (!v || !v->FormulData())
                continue;
            aside->tabs.emplace_back(TabControl->tabText(i), v);
            aside->tabIndexes.push_back(i);
            TabControl->removeTab(i);
            v->hide();
        }
    }
    std::reverse(aside->tabs.begin(), aside->tabs.end());
    std::reverse(aside->tabIndexes.begin(), aside->tabIndexes.end());
    for (const auto& d : FDocuments) {
        if (IconWindow && IconWindow->FormulData() == d.get())
            IconWindow->SetFormulData(nullptr);
        if (ErrPanel->FormulData() == d.get())
            ErrPanel->SetFormulData(nullptr);
        d->SetFormulDataList(nullptr);
    }
    aside->documents = std::move(FDocuments);
    FDocuments.clear();
    // The calculators stay with their documents; the load's get a manager of their own.
    aside->manager = std::move(FormulCalcManager1);
    FormulCalcManager1 = makeCalcManager();
    FormulCalcManager1->FormulStates = aside->manager->FormulStates;
    aside->setValues = FormulData1->ClipboardItems();
    aside->caption = FormulData1->Caption;
    aside->modified = FModified;
    aside->undoList = UndoList;
    aside->undoPos = UndoPos;
    aside->undoSavedPos = UndoSavedPos;
    aside->undoWaiting = UndoTimer.Enabled();
    // The steps belong to the documents going aside; a set loaded back by undo keeps them.
    if (!NoUndoAdd)
        DropUndo();
    else
        UndoTimer.Stop();
    FAside = std::move(aside);
    clearAfterDocuments();
    if (OnDocumentsPutAside)
        OnDocumentsPutAside(this);
    return true;
}

void TFrame_FormulWindow::GiveDocumentsBack() {
    if (!FAside)
        return;
    std::unique_ptr<TDocumentsAside> aside = std::move(FAside);
    // The load's documents go, with whatever the window made beside them.
    RemoveFormuls();
    FormulCalcManager1 = std::move(aside->manager);
    if (OnDocumentsGivenBack)
        OnDocumentsGivenBack(this);
    for (auto& d : aside->documents) {
        d->SetFormulDataList(&FormulDataList);
        FDocuments.push_back(std::move(d));
    }
    {
        const QSignalBlocker block(TabControl);
        for (size_t k = 0; k < aside->tabs.size(); ++k) {
            const int at = TabControl->insertTab(
                std::min(aside->tabIndexes[k], TabControl->count()), aside->tabs[k].first);
            TabControl->setTabData(at,
                                   QVariant::fromValue(static_cast<void*>(aside->tabs[k].second)));
        }
        if (aside->currentTab >= 0 && aside->currentTab < TabControl->count())
            TabControl->setCurrentIndex(aside->currentTab);
    }
    FormulData1->ClipboardClear();
    for (const auto& [name, value] : aside->setValues)
        FormulData1->SetClipboard(name, value);
    FormulData1->Caption = aside->caption;
    FModified = aside->modified;
    UndoList = std::move(aside->undoList);
    UndoPos = aside->undoPos;
    UndoSavedPos = aside->undoSavedPos;
    if (aside->undoWaiting)
        UndoTimer.Start();
    ++FNoSetFocus;
    TabControlChange();
    --FNoSetFocus;
    RefreshControls();
    ErrPanel->UpdateErrors();
    ShowHideErrPanel();
    MenuUpdate(false);
}

void TFrame_FormulWindow::DropDocumentsAside() {
    if (!FAside)
        return;
    std::unique_ptr<TDocumentsAside> aside = std::move(FAside);
    // As RemoveFormuls lets a document go: its calculator first, then its page view, then the
    // document; whatever the window kept beside them last.
    for (const auto& d : aside->documents) {
        d->SetActive(false);
        aside->manager->DocumentRemoved(d.get());
    }
    for (const auto& tab : aside->tabs)
        if (auto* v = dynamic_cast<TFormulScrollBox*>(tab.second)) {
            v->SetFormulData(nullptr);
            delete v;
        }
    aside->documents.clear();
    aside->manager.reset();
    if (OnDocumentsAsideDropped)
        OnDocumentsAsideDropped(this);
}

std::u16string TFrame_FormulWindow::CheckLoaded() {
    std::u16string refusal = FLoadedCheck ? FLoadedCheck() : std::u16string();
    if (refusal.empty() && OnCheckLoaded)
        refusal = OnCheckLoaded(this);
    return refusal;
}

} // namespace vimo::docwindow
