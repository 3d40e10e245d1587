#pragma once

// The programming interface of the previous-year importer (libImportVimoZOQ15_16.so): the
// import tree, the roots of the previous-year and current-year trees, the object holding a new
// set, and the types of the three exports. Shared by the library and the desktop program.
//
// Binding: every interface starts with the three IInterface slots and then lists its own
// operations in the order below; no destructor slot. An operation that returns an interface
// returns it with one reference for the caller; a returned wide string is a BSTR the caller
// frees; Booleans are one byte.

#include "engine/transfer/include/DataTransferIntf.h"
#include "engine/transfer/include/DataTransferIntf2015.h"
#include "platform/Bstr.h"
#include "platform/Guid.h"
#include "platform/Interface.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vimo::importer {

enum TImportKogoDane : uint8_t { ikd_default, ikd_podatnika, ikd_malzonka };
enum TImportKogoFormularz : uint8_t { ikf_podatnika, ikf_malzonka, ikf_wspolny };
enum TRodzajRozliczeniaPIT : uint8_t {
    rrp_podatnika,
    rrp_osobySamotnieWychDzieci,
    rrp_malzonkowRazem,
    rrp_malzonkowOsobno
};
static_assert(sizeof(TImportKogoDane) == 1 && sizeof(TImportKogoFormularz) == 1 &&
              sizeof(TRodzajRozliczeniaPIT) == 1);

inline const TGUID IID_IImportFormSection = parseGuid("{D6204DE3-9745-439B-844B-9C633386B757}");
inline const TGUID IID_IImportDataSection = parseGuid("{93B5E497-0F9F-4F82-9C51-56B06DB26867}");
inline const TGUID IID_IImportDataSectionItem = parseGuid("{365648DD-EFE8-4696-B8FC-D6C63E000EC7}");
inline const TGUID IID_IImportFormSectionOld = parseGuid("{166F380C-AD9C-4553-AD6A-88530DD490F0}");
inline const TGUID IID_IImportZestawPITOld = parseGuid("{E189C0F5-239A-46DC-A34E-3C57F0F9258B}");
inline const TGUID IID_IImportFormSectionNew = parseGuid("{E3F21B51-9585-415F-8267-781AA70306EE}");
inline const TGUID IID_IImportZestawPITNew = parseGuid("{D10DF852-B52D-4D7A-A4F8-AA9AA993235C}");

struct IImportDataSectionItem;
struct IImportDataSection;
struct IImportFormSection;

// Items found by FindAllImportItem: a malloc'd array of references the caller releases and
// frees (takeImportItems does both).
struct TImportDataSectionItems {
    IImportDataSectionItem** items = nullptr;
    int32_t count = 0;
};

// One conversion line of a data section.
struct IImportDataSectionItem : IInterface {
    virtual void SetClassNameOld(const char16_t* value) = 0;    // 1
    virtual BSTR GetClassNameNew() = 0;                         // 2
    virtual BSTR GetClassNameOld() = 0;                         // 3
    virtual void SetClassNameNew(const char16_t* value) = 0;    // 4
    virtual dti::IDataTransferItem* GetItem(int32_t index) = 0; // 5
    virtual int32_t ItemsCount() = 0;                           // 6
    virtual uint8_t IsEmpty() = 0;                              // 7
    virtual void SetChecked(uint8_t value) = 0;                 // 8
    virtual uint8_t GetChecked() = 0;                           // 9
    virtual TImportKogoDane KogoDane() = 0;                     // 10
    virtual uint8_t GetHide() = 0;                              // 11
};

// One data section of a node.
struct IImportDataSection : IInterface {
    virtual void SetLP(int32_t value) = 0;                       // 1
    virtual int32_t GetLP() = 0;                                 // 2
    virtual IImportDataSectionItem* GetItems(int32_t index) = 0; // 3
    virtual int32_t ItemCount() = 0;                             // 4
    virtual uint8_t IsEmpty() = 0;                               // 5
    virtual uint8_t IsHide() = 0;                                // 6
    virtual void SetChecked(uint8_t value) = 0;                  // 7
    virtual uint8_t GetChecked() = 0;                            // 8
    virtual void SetCaption(const char16_t* value) = 0;          // 9
    virtual BSTR GetCaption() = 0;                               // 10
    virtual TImportKogoDane KogoDane() = 0;                      // 11
    virtual void SetMaxDataSectionInForm(int32_t value) = 0;     // 12
    virtual int32_t GetMaxDataSectionInForm() = 0;               // 13
};

// One node of the tree: a form, an annex or a repeating part.
struct IImportFormSection : IInterface {
    virtual IImportDataSection* GetDataSection(int32_t index) = 0; // 1
    virtual int32_t DataSectionCount() = 0;                        // 2
    virtual BSTR GetCaption() = 0;                                 // 3
    virtual IImportFormSection* GetFormSection(int32_t index) = 0; // 4
    virtual int32_t FormSectionCount() = 0;                        // 5
    virtual uint8_t IsEmpty() = 0;                                 // 6
    virtual void SetChecked(uint8_t value) = 0;                    // 7
    virtual uint8_t GetChecked() = 0;                              // 8
    virtual TImportKogoFormularz KogoFormularz() = 0;              // 9
    virtual void SetID(int32_t value) = 0;                         // 10
    virtual int32_t GetID() = 0;                                   // 11
    virtual dti::IDataTransferForm* GetMainForm() = 0;             // 12
    virtual uint8_t FindAllImportItem(dti::IDataTransferItem* item,
                                      TImportDataSectionItems* found) = 0; // 13
};

// A node of a previous-year tree: its form's 2015 kind.
struct IImportFormSectionOld : IImportFormSection {
    virtual uint8_t GetPIT() = 0;
};
struct IImportZestawPITOld : IImportFormSectionOld {
    virtual void SetRodzajRozliczeniaPIT(TRodzajRozliczeniaPIT value) = 0;
    virtual TRodzajRozliczeniaPIT GetRodzajRozliczeniaPIT() = 0;
};

// A node of a current-year tree: its form's 2016 kind.
struct IImportFormSectionNew : IImportFormSection {
    virtual uint8_t GetPIT() = 0;
};
struct IImportZestawPITNew : IImportFormSectionNew {
    virtual void SetRodzajRozliczeniaPIT(TRodzajRozliczeniaPIT value) = 0;
    virtual TRodzajRozliczeniaPIT GetRodzajRozliczeniaPIT() = 0;
};

// The object holding a current-year set (no identifier: reached only as an export's result).
struct ICustomZestawNew : IInterface {
    virtual dti::IDataTransferSet* GetZestaw() = 0;
    virtual IImportZestawPITNew* LoadImportDataFromZestaw() = 0;
};
struct IZestawNewZOQ : ICustomZestawNew {
    virtual uint8_t TransferZestawNewToVimoZOQString(dti::IDataTransferSet* set, BSTR* text) = 0;
};

// The exports, bound by name. Out parameters come first where the library writes them; the
// callee frees an out string's or releases an out interface's old content first.
using TImportOldVimoZOQ = void (*)(IImportZestawPITOld** tree, const char16_t* fileName,
                                   BSTR* errorText);
using TTransferZestawNewToVimoZOQString = uint8_t (*)(dti::IDataTransferSet* set,
                                                      uint8_t swapSpouses, BSTR* text);
using TCreateNewVimoZOQ = void (*)(IZestawNewZOQ** result, IImportZestawPITOld* tree,
                                   uint8_t swapSpouses, dti::IDataTransferSet* target);

inline std::vector<ComPtr<IImportDataSectionItem>> takeImportItems(TImportDataSectionItems a) {
    std::vector<ComPtr<IImportDataSectionItem>> r;
    for (int32_t i = 0; a.items && i < a.count; ++i)
        r.push_back(ComPtr<IImportDataSectionItem>::attach(a.items[i]));
    std::free(a.items);
    return r;
}

} // namespace vimo::importer
