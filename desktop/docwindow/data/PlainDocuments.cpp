/*
 * Keeps a window's documents in a vector that owns them, beside the document list and the
 * calculator manager that refer to them. A new document joins the list and takes the load flags as
 * they stand at that moment. Removal undoes this in a fixed order: the calculator goes first, then
 * the list entry, then the document itself.
 */
#include "desktop/docwindow/data/PlainDocuments.h"

#include <algorithm>

namespace vimo::docwindow {

TPlainDocuments::TPlainDocuments() : FManager(std::make_unique<calc::TFormulCalcManager>()) {}

// DocumentGoing called from here runs this class's empty version, so a derived class that needs
// the hook must remove its documents in its own destructor.
TPlainDocuments::~TPlainDocuments() {
    // The calculators go before the documents they read.
    RemoveFormuls();
    FManager.reset();
}

// Without tabs, the save order is simply the order of creation.
std::vector<TFormulData*> TPlainDocuments::DocumentsInSaveOrder() {
    std::vector<TFormulData*> docs;
    for (const auto& d : FOwned)
        docs.push_back(d.get());
    return docs;
}

TFormulData* TPlainDocuments::CreateNewFormul(bool) {
    auto d = std::make_unique<TFormulData>();
    d->SetFormulDataList(&FList);
    d->DataLoadToVimoCalc = DataLoadToVimoCalc;
    d->DataLoadOnlyNoEmpty = DataLoadOnlyNoEmpty;
    d->NoShortLockVimoCalc = NoShortLockVimoCalc;
    FOwned.push_back(std::move(d));
    return FOwned.back().get();
}

void TPlainDocuments::removeOne(TFormulData* document, bool allKit) {
    // Sub-documents go before their main document, the last first, so the indexes still to visit
    // hold if the list shrinks.
    if (allKit)
        for (int32_t i = document->SubDataCount() - 1; i >= 0; --i)
            removeOne(document->SubData(i), true);
    auto it = std::find_if(FOwned.begin(), FOwned.end(),
                           [&](const auto& d) { return d.get() == document; });
    if (it == FOwned.end())
        return;
    FManager->DocumentRemoved(document);
    document->SetFormulDataList(nullptr);
    DocumentGoing(document);
    FOwned.erase(it);
}

std::unique_ptr<TFormulData> TPlainDocuments::TakeDocument(TFormulData* document) {
    auto it = std::find_if(FOwned.begin(), FOwned.end(),
                           [&](const auto& d) { return d.get() == document; });
    if (it == FOwned.end())
        return nullptr;
    // The manager must hear of it while the document is still alive and listed.
    FManager->DocumentRemoved(document);
    document->SetFormulDataList(nullptr);
    std::unique_ptr<TFormulData> taken = std::move(*it);
    FOwned.erase(it);
    return taken;
}

void TPlainDocuments::PutDocument(std::unique_ptr<TFormulData> document, TFormulData* replaced) {
    auto it = std::find_if(FOwned.begin(), FOwned.end(),
                           [&](const auto& d) { return d.get() == replaced; });
    FManager->DocumentRemoved(replaced);
    replaced->SetFormulDataList(nullptr);
    // The new document takes the slot of the old one, so the save order doesn't shift.
    document->SetFormulDataList(&FList);
    document->DataLoadToVimoCalc = DataLoadToVimoCalc;
    document->DataLoadOnlyNoEmpty = DataLoadOnlyNoEmpty;
    document->NoShortLockVimoCalc = NoShortLockVimoCalc;
    *it = std::move(document);
}

bool TPlainDocuments::RemoveFormul(TFormulData* document, bool allKit) {
    if (!document || document == &FTemplate)
        return false;
    // A kit is removed whole from whichever member was given: climb to the top, then go down.
    if (allKit)
        while (document->MainDataCount() > 0)
            document = document->MainData(0);
    removeOne(document, allKit);
    return true;
}

void TPlainDocuments::RemoveFormuls() {
    while (!FOwned.empty())
        removeOne(FOwned.front().get(), false);
    // Set-wide values such as DataFileName must not pass to the next set.
    FTemplate.ClipboardClear();
}

TFormulData* TPlainDocuments::CurrentDocument() {
    return FOwned.empty() ? nullptr : FOwned.front().get();
}

} // namespace vimo::docwindow
