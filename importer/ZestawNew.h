#pragma once

// TZestawNew: a current-year set that the ticked parts of a previous-year tree are copied into
// (the copier), stamped with document symbols and aliases, and written as the desktop
// program's data text.

#include "importer/ImportSections.h"

#include <map>
#include <memory>
#include <string>

namespace vimo::importer {

class TConvertDefFile;

class TZestawNew final : public TImportObject<IZestawNewZOQ> {
public:
    TZestawNew(ComPtr<dti::IDataTransferSet> set, bool swap);
    ~TZestawNew() override;

    dti::IDataTransferSet* GetZestaw() override;
    IImportZestawPITNew* LoadImportDataFromZestaw() override;
    uint8_t TransferZestawNewToVimoZOQString(dti::IDataTransferSet* set, BSTR* text) override;

    // Copies the ticked parts of a previous-year tree into the set.
    void SaveImportDataToZestaw(TCustomFormSection& root);
    // Gives every form of the set its document symbol and alias.
    void StampForms();
    bool ZamianaMalzonkow() const noexcept { return FZamianaMalzonkow; }

private:
    using Counters = std::map<std::u16string, int32_t>;

    bool swapPersons() const;
    dti::TKogoDanePIT person(dti::TKogoDanePIT p) const;
    std::u16string targetPath(const std::u16string& path) const;
    void copyForm(TCustomFormSection& node, uint8_t kind15, dti::TKogoDanePIT p);
    void copyAnnex(TCustomFormSection& node, uint8_t kind15, IDataTransferForm* form,
                   dti::TKogoDanePIT top, Counters& counters);
    void copyRepeating(TCustomFormSection& node, uint8_t kind15, IDataTransferForm* into,
                       dti::TKogoDanePIT top, Counters& counters);
    void copySection(TFormDataSection& section, IDataTransferForm* into, int32_t number);
    void copyItem(TFormDataSectionItem& item, IDataTransferForm* into);
    bool shared(IDataTransferItem* field, TFormDataSectionItem& item);

    bool FZamianaMalzonkow;
    std::unique_ptr<TConvertDefFile> ConvertDefFile;
    ComPtr<dti::IDataTransferSet> FZestaw;
    TCustomFormSection* FRoot = nullptr; // during a copy
    // The forms the copy made: the engine keeps a form only while it is referenced, so they
    // live as long as this object holds the set.
    std::vector<ComPtr<IDataTransferForm>> FForms;
};

// The data text of a set (documents, then "[EXTDATA]" and the identification lines); false
// when the set is nil or no document line was written.
bool TransferZestawToText(dti::IDataTransferSet* set, bool swap, std::u16string& text);

// The 2016 kind of a 2015 kind (the kind of the same name).
uint8_t NewKindOf(uint8_t kind15);

} // namespace vimo::importer
