#pragma once

// The import tree: one node per form (its annexes and repeating parts below it), each with data
// sections that group the form's fields as the conversion definitions say. Nodes, sections and
// items are reference counted; the root keeps the set of the tree alive.

#include "importer/ImportObject.h"
#include "importer/include/ImportVimo15_16Intf.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::importer {

using dti::IDataTransferForm;
using dti::IDataTransferItem;
using FieldList = std::vector<ComPtr<IDataTransferItem>>;

class TConvertDefFile;

// What differs between the two tax years' trees.
struct TYearTraits {
    uint16_t year;
    const TGUID* formIID; // the year's IDataTransferForm_
    int kindCount;
    const char16_t* const* symbols;
    const char16_t* const* captions;
    const TGUID* nodeIID; // IImportFormSectionOld / New
    const TGUID* rootIID; // IImportZestawPITOld / New
};
const TYearTraits& Year2015();
const TYearTraits& Year2016();

// The kind a form reports through the year's IDataTransferForm_; false when none.
bool FormKind(const TYearTraits& year, IDataTransferForm* form, uint8_t& kind);

class TFormDataSectionItem final : public TImportObject<IImportDataSectionItem> {
public:
    void SetClassNameOld(const char16_t* value) override;
    BSTR GetClassNameNew() override { return allocBstr(FClassNameNew); }
    BSTR GetClassNameOld() override { return allocBstr(FClassNameOld); }
    void SetClassNameNew(const char16_t* value) override { FClassNameNew = bstrView(value); }
    IDataTransferItem* GetItem(int32_t index) override;
    int32_t ItemsCount() override { return static_cast<int32_t>(FItems.size()); }
    uint8_t IsEmpty() override;
    void SetChecked(uint8_t value) override { FChecked = value != 0; }
    uint8_t GetChecked() override { return FChecked || FHide; }
    TImportKogoDane KogoDane() override;
    uint8_t GetHide() override { return FHide; }

    void AddItem(ComPtr<IDataTransferItem> item) { FItems.push_back(std::move(item)); }
    const FieldList& Fields() const noexcept { return FItems; }
    const std::u16string& ClassNameOld() const noexcept { return FClassNameOld; }
    const std::u16string& ClassNameNew() const noexcept { return FClassNameNew; }
    void SetTarget(std::u16string v) { FClassNameNew = std::move(v); }

protected:
    void* interfaceFor(const TGUID& iid) override;

private:
    std::u16string FClassNameOld;
    std::u16string FClassNameNew;
    FieldList FItems;
    bool FChecked = false;
    bool FHide = false;
};

class TCustomFormSection;

class TFormDataSection final : public TImportObject<IImportDataSection> {
public:
    explicit TFormDataSection(std::u16string caption, int32_t maxNew)
        : FCaption(std::move(caption)), FMaxDataSectionInForm(maxNew) {}

    void SetLP(int32_t value) override { FLp = value; }
    int32_t GetLP() override { return FLp; }
    IImportDataSectionItem* GetItems(int32_t index) override;
    int32_t ItemCount() override { return static_cast<int32_t>(FItems.size()); }
    uint8_t IsEmpty() override;
    uint8_t IsHide() override;
    void SetChecked(uint8_t value) override { FChecked = value != 0; }
    uint8_t GetChecked() override { return FChecked; }
    void SetCaption(const char16_t* value) override { FCaption = bstrView(value); }
    BSTR GetCaption() override { return allocBstr(FCaption); }
    TImportKogoDane KogoDane() override;
    void SetMaxDataSectionInForm(int32_t value) override { FMaxDataSectionInForm = value; }
    int32_t GetMaxDataSectionInForm() override {
        return FMaxDataSectionInForm == 0 ? 1 : FMaxDataSectionInForm;
    }

    // Appends a line; the owner's person decides which person flag it sets.
    TFormDataSectionItem& Add(std::u16string_view source, std::u16string_view target,
                              FieldList fields, int32_t maxNew);
    const std::vector<ComPtr<TFormDataSectionItem>>& Items() const noexcept { return FItems; }
    void SetOwner(TCustomFormSection* owner) noexcept { FFormSection = owner; }

protected:
    void* interfaceFor(const TGUID& iid) override;

private:
    std::vector<ComPtr<TFormDataSectionItem>> FItems;
    int32_t FLp = 0;
    TCustomFormSection* FFormSection = nullptr;
    bool FChecked = false;
    std::u16string FCaption;
    bool FKogoDane_podatnika = false;
    bool FKogoDane_malzonka = false;
    int32_t FMaxDataSectionInForm = 0;
};

// Answered by the library's own nodes only: the object itself, so that a tree handed back by
// a caller is known to be one of ours before it is used as such.
inline const TGUID IID_TCustomFormSectionImpl = parseGuid("{5A0C7E11-9D3B-4C62-8E1F-15A16B0D2015}");

// A node; the root of a tree also answers the year's root interface. One class serves both
// years: the layouts of their node interfaces are the same, only the identifiers differ.
class TCustomFormSection final : public TImportObject<IImportZestawPITOld> {
public:
    TCustomFormSection(const TYearTraits& year, ComPtr<IDataTransferForm> form,
                       std::u16string caption, bool joint);

    IImportDataSection* GetDataSection(int32_t index) override;
    int32_t DataSectionCount() override { return static_cast<int32_t>(FFormSection.size()); }
    BSTR GetCaption() override { return allocBstr(FCaption); }
    IImportFormSection* GetFormSection(int32_t index) override;
    int32_t FormSectionCount() override { return static_cast<int32_t>(FSubSekcje.size()); }
    uint8_t IsEmpty() override;
    void SetChecked(uint8_t value) override { FChecked = value != 0; }
    uint8_t GetChecked() override { return FChecked; }
    TImportKogoFormularz KogoFormularz() override;
    void SetID(int32_t value) override { FID = value; }
    int32_t GetID() override { return FID; }
    IDataTransferForm* GetMainForm() override;
    uint8_t FindAllImportItem(IDataTransferItem* item, TImportDataSectionItems* found) override;
    uint8_t GetPIT() override;
    void SetRodzajRozliczeniaPIT(TRodzajRozliczeniaPIT value) override { FRodzaj = value; }
    TRodzajRozliczeniaPIT GetRodzajRozliczeniaPIT() override { return FRodzaj; }

    TFormDataSection& NewDataSection(std::u16string caption, int32_t ordinal, int32_t maxNew);
    void Add(const ComPtr<TFormDataSection>& section);
    TCustomFormSection& NewFormSection(int32_t level, ComPtr<IDataTransferForm> form, bool joint,
                                       std::u16string caption);
    void AddFormToBuf(ComPtr<IDataTransferForm> form) { FFormBuf.push_back(std::move(form)); }

    const std::vector<ComPtr<TFormDataSection>>& Sections() const noexcept { return FFormSection; }
    const std::vector<ComPtr<TCustomFormSection>>& Children() const noexcept { return FSubSekcje; }
    const ComPtr<IDataTransferForm>& Form() const noexcept { return FForm; }
    const std::u16string& Caption() const noexcept { return FCaption; }
    // The root holds the set of its tree.
    void SetRoot(ComPtr<IInterface> set, TRodzajRozliczeniaPIT kind,
                 std::vector<ComPtr<IDataTransferForm>> keep);
    void Collect(IDataTransferItem* item, std::vector<ComPtr<TFormDataSectionItem>>& out);

protected:
    void* interfaceFor(const TGUID& iid) override;

private:
    const TYearTraits& FYear;
    std::vector<ComPtr<TFormDataSection>> FFormSection;
    ComPtr<IDataTransferForm> FForm;
    std::vector<ComPtr<TCustomFormSection>> FSubSekcje;
    std::u16string FCaption;
    bool FChecked = false;
    int32_t FID = 0;
    std::vector<ComPtr<IDataTransferForm>> FFormBuf;
    bool FJoint = false;
    bool FIsRoot = false;
    ComPtr<IInterface> FZestaw;
    std::vector<ComPtr<IDataTransferForm>> FKeptForms; // the root: every form of its set
    TRodzajRozliczeniaPIT FRodzaj = rrp_podatnika;
};

// Resolves a source path against a form: everything up to the first ":" is skipped, the rest
// is analytic paths joined by "+"; a path the form does not have and that starts with
// "allforms." is looked up in the whole set.
FieldList ResolveSourcePath(std::u16string_view source, IDataTransferForm* form,
                            dti::ICustomDataTransferSet* set);

// Builds the tree of a set: settlement kind as the engine reports it (1..4).
ComPtr<TCustomFormSection> BuildImportTree(const TYearTraits& year,
                                           dti::ICustomDataTransferSet* set, uint8_t setKind,
                                           const TConvertDefFile& defs,
                                           ComPtr<TCustomFormSection>* rootOut = nullptr,
                                           const std::vector<ComPtr<IDataTransferForm>>& keep = {});

// "[n]" replaced by "[" + number + "]" (the first one only).
std::u16string ReplaceN(std::u16string_view path, int number);
// Case-insensitive search; npos when missing.
size_t FindNoCase(std::u16string_view text, std::u16string_view what);

} // namespace vimo::importer
