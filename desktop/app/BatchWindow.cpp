#include "desktop/app/BatchWindow.h"

#include "base/program/UiServices.h"
#include "desktop/calc/calculators/SubFieldTables.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::app {

namespace {

int32_t wayOfField(formdoc::TFormulData& d, std::u16string_view symbol) {
    formdoc::TFormulField* f = d.GetField_(symbol, u"");
    if (!f)
        return 0;
    const std::u16string v = f->ValueText();
    int32_t n = 0;
    for (char16_t c : v) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c - u'0');
        if (n > 1000)
            break;
    }
    return n;
}

} // namespace

int32_t SettlementWayOf(formdoc::TFormulData& document) {
    const int32_t way = wayOfField(document, u"65535");
    return way ? way : wayOfField(document, u"1005");
}

dti::TDataTransfer_RodzajRozliczenia EngineKindOfWay(int32_t way) {
    switch (way) {
    case 1:
        return dti::rrPodatnika;
    case 2:
        return dti::rrOsobySamotnieWychowujacejDziecko;
    case 3:
    case 6:
        return dti::rrMalzonkowRazem;
    case 4:
    case 5:
        return dti::rrMalzonkowOsobno;
    default:
        return dti::rrUndefined;
    }
}

TBatchFormWindow::TBatchFormWindow() : FData(*this) {
    CalcManager().OwnerFrame = this;
    // Loaded values go into the engine set whole, as the tax-return window loads them.
    DataLoadToVimoCalc = true;
    DataLoadOnlyNoEmpty = true;
    FData.OnBeforeLoadData = [this](bool&) {
        FLoadedWay = false;
        FBoxesRead.clear();
    };
    FData.OnDocumentsLoaded = [this](const std::vector<formdoc::TFormulData*>& docs) {
        for (formdoc::TFormulData* d : docs) {
            if (SetZestawFromDocument(*d))
                FLoadedWay = true;
            if (TSettlementBoxRead read = ReadSettlementBox(*d); read.Document)
                FBoxesRead.push_back(std::move(read));
        }
        // Before the calculation: sub-fields the data did not name are made, and those read
        // as text are read again by their kind.
        for (formdoc::TFormulData* d : docs)
            calc::BuildSubFieldTables(CalcManager(), *d);
    };
}

TBatchFormWindow::~TBatchFormWindow() {
    // Documents and their calculators go before the set they are bound to.
    RemoveFormuls();
}

void TBatchFormWindow::ClearSet() {
    // A document let go deletes the memory files of its form's help pages, which the kept
    // documents of the form list too: when one goes, none is kept (and nothing of the window
    // lists them any more).
    bool allKept = !FShelfSpoilt;
    for (formdoc::TFormulData* d : DocumentsInSaveOrder())
        if (!d->IsEmpty() && std::none_of(FInUse.begin(), FInUse.end(),
                                          [&](const TInUse& k) { return k.document == d; }))
            allKept = false;
    if (allKept)
        for (TInUse& k : FInUse)
            if (auto taken = TakeDocument(k.document)) {
                taken->DropOutsideLinks();
                FShelf.push_back({std::move(k.project), std::move(taken), std::move(k.state)});
            }
    FInUse.clear();
    RemoveFormuls();
    if (!allKept)
        FShelf.clear();
    FShelfSpoilt = false;
    FZestaw.reset();
    FLoadedWay = false;
    FBoxesRead.clear();
}

bool TBatchFormWindow::SetZestawFromDocument(formdoc::TFormulData& document) {
    const int32_t way = SettlementWayOf(document);
    if (way == 0)
        return false;
    if (!FZestaw)
        FZestaw = std::make_unique<calc::TZestawVimoCalc>();
    const dti::TDataTransfer_RodzajRozliczenia kind = EngineKindOfWay(way);
    if (kind != dti::rrUndefined)
        FZestaw->SetZestaw(kind);
    return kind != dti::rrUndefined;
}

std::unique_ptr<formdoc::TFormulData>
TBatchFormWindow::TakeKeptDocument(std::u16string_view project, std::u16string_view id,
                                   std::unique_ptr<formdoc::TFormulData::TBuiltState>& state) {
    auto it = std::find_if(FShelf.begin(), FShelf.end(),
                           [&](const TKeptDocument& k) { return k.project == project; });
    if (it == FShelf.end() || FShelfSpoilt)
        return nullptr;
    std::unique_ptr<formdoc::TFormulData> d = std::move(it->document);
    state = std::move(it->state);
    FShelf.erase(it);
    d->EmptyToBuiltState(*state, id);
    return d;
}

formdoc::TFormulData* TBatchFormWindow::KeptDocument(std::u16string_view project,
                                                     formdoc::TFormulData* made) {
    std::unique_ptr<formdoc::TFormulData::TBuiltState> state;
    std::unique_ptr<formdoc::TFormulData> kept = TakeKeptDocument(project, made->ID(), state);
    if (!kept)
        return nullptr;
    formdoc::TFormulData* d = kept.get();
    PutDocument(std::move(kept), made);
    FInUse.push_back({std::u16string(project), d, std::move(state)});
    return d;
}

void TBatchFormWindow::DocumentBuilt(std::u16string_view project, formdoc::TFormulData* document) {
    if (KeepBuiltDocuments)
        FInUse.push_back({std::u16string(project), document, document->KeepBuiltState()});
}

void TBatchFormWindow::DocumentGoing(formdoc::TFormulData* document) {
    std::erase_if(FInUse, [&](const TInUse& k) { return k.document == document; });
    // The kept documents go at the end of the set, once no document of it lists their files.
    if (!document->IsEmpty())
        FShelfSpoilt = true;
}

formdoc::TFormulData* TBatchFormWindow::CreateNewFormul(bool userInterface) {
    formdoc::TFormulData* document = TPlainDocuments::CreateNewFormul(userInterface);
    if (document)
        document->LayoutScope = formdoc::TDigReadScope::FieldsOnly;
    return document;
}

bool TBatchFormWindow::ChooseProjectFile(std::u16string_view title, std::u16string&) {
    uiServices().message(u"UWAGA!", title);
    return false;
}

} // namespace vimo::app
