#pragma once

// The open documents of a window without a screen: a plain list in creation order with its own
// calculator manager. The batch road and the tests of the loaders use it.

#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/docwindow/data/OpenDocuments.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"

#include <memory>
#include <vector>

namespace vimo::docwindow {

class TPlainDocuments : public IOpenDocuments {
public:
    TPlainDocuments();
    ~TPlainDocuments();
    TPlainDocuments(const TPlainDocuments&) = delete;
    TPlainDocuments& operator=(const TPlainDocuments&) = delete;

    TFormulData& TemplateDocument() override { return FTemplate; }
    formdoc::TFormulDataList& Documents() override { return FList; }
    std::vector<TFormulData*> DocumentsInSaveOrder() override;
    TFormulData* CreateNewFormul(bool userInterface) override;
    bool RemoveFormul(TFormulData* document, bool allKit) override;
    void RemoveFormuls() override;
    TFormulData* CurrentDocument() override;
    calc::TFormulCalcManager& CalcManager() override { return *FManager; }

    // Copied to every new document.
    bool DataLoadToVimoCalc = false;
    bool DataLoadOnlyNoEmpty = false;
    bool NoShortLockVimoCalc = false;

protected:
    // The document out of the window, its calculator let go, the document itself kept.
    std::unique_ptr<TFormulData> TakeDocument(TFormulData* document);
    // The document in the place of another, which goes.
    void PutDocument(std::unique_ptr<TFormulData> document, TFormulData* replaced);
    // The document is about to be destroyed, its calculator gone.
    virtual void DocumentGoing(TFormulData* document) { (void)document; }

private:
    void removeOne(TFormulData* document, bool allKit);

    TFormulData FTemplate;
    formdoc::TFormulDataList FList;
    std::vector<std::unique_ptr<TFormulData>> FOwned;
    std::unique_ptr<calc::TFormulCalcManager> FManager;
};

} // namespace vimo::docwindow
