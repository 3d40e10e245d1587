#pragma once

// The document window of a batch run: the documents of the run without a screen, with the
// set calculator a tax-return window holds, built from the settlement way of a loaded return.

#include "desktop/app/FormWindow.h"
#include "desktop/app/InputRefusals.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/docwindow/data/PlainDocuments.h"

#include <memory>
#include <vector>

namespace vimo::app {

// The settlement way a document records: field "65535", else "1005", else 0.
int32_t SettlementWayOf(formdoc::TFormulData& document);
// The engine kind of a settlement way (1 -> 1, 2 -> 2, 3 and 6 -> 3, 4 and 5 -> 4); rrUndefined
// for 0 and ways above 6.
dti::TDataTransfer_RodzajRozliczenia EngineKindOfWay(int32_t way);

class TBatchFormWindow : public IFormWindow,
                         public docwindow::TPlainDocuments,
                         public calc::IFormulWindowFrame,
                         public calc::IPITWindow {
public:
    TBatchFormWindow();
    ~TBatchFormWindow() override;

    docwindow::TFormulWindowData& Data() override { return FData; }
    calc::IPITWindow* PITWindow() override { return this; }
    calc::TZestawVimoCalc* ZestawVimoCalc() override { return FZestaw.get(); }

    // Keeps the set calculator in step with a loaded document; true when the document records
    // a settlement way.
    bool SetZestawFromDocument(formdoc::TFormulData& document);
    // Some document of the last load recorded a settlement way.
    bool LoadedSettlementWay() const noexcept { return FLoadedWay; }
    // The settlement boxes and ways of the last load's scale returns as they were read, before
    // the calculation (ReadSettlementBox).
    const std::vector<TSettlementBoxRead>& SettlementBoxesRead() const noexcept {
        return FBoxesRead;
    }

    // Before the next set of a batch: the documents of the last one go with their set
    // calculator, so that memory stays as it was whatever the number of sets.
    void ClearSet();
    // A document of the batch road is never drawn: its layout is read for its fields only.
    formdoc::TFormulData* CreateNewFormul(bool userInterface) override;

    // The data being read: its folder is searched for the projects its blocks name.
    std::u16string InputFileName;
    std::u16string OpenDataDialogFileName() override { return InputFileName; }

    // The project of a data-file block was not found: said on stderr, nothing chosen.
    bool ChooseProjectFile(std::u16string_view title, std::u16string& fileName) override;

    // The documents built from the program's resources are kept for the next set: another set
    // of the data follows this one.
    bool KeepBuiltDocuments = false;
    formdoc::TFormulData* KeptDocument(std::u16string_view project,
                                       formdoc::TFormulData* made) override;
    void DocumentBuilt(std::u16string_view project, formdoc::TFormulData* document) override;
    // A document of the project kept from a set before, emptied to what a fresh build of the
    // project holds, with the identity id, out of the window; state is what it was emptied to.
    // Null when none is kept.
    std::unique_ptr<formdoc::TFormulData>
    TakeKeptDocument(std::u16string_view project, std::u16string_view id,
                     std::unique_ptr<formdoc::TFormulData::TBuiltState>& state);

protected:
    void DocumentGoing(formdoc::TFormulData* document) override;

private:
    // A document built from a project of the resources, with what it held when built.
    struct TKeptDocument {
        std::u16string project;
        std::unique_ptr<formdoc::TFormulData> document;
        std::unique_ptr<formdoc::TFormulData::TBuiltState> state;
    };
    // The documents of the sets before, waiting for a set of their form (emptied when handed out).
    std::vector<TKeptDocument> FShelf;
    // The kept documents of the set being loaded, owned by the window meanwhile.
    struct TInUse {
        std::u16string project;
        formdoc::TFormulData* document;
        std::unique_ptr<formdoc::TFormulData::TBuiltState> state;
    };
    std::vector<TInUse> FInUse;
    // A document of the window went: the kept ones go with the set.
    bool FShelfSpoilt = false;
    docwindow::TFormulWindowData FData;
    std::unique_ptr<calc::TZestawVimoCalc> FZestaw;
    bool FLoadedWay = false;
    std::vector<TSettlementBoxRead> FBoxesRead;
};

} // namespace vimo::app
