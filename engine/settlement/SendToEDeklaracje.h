#pragma once

// TEFormZOQ: the e-filing sender. It collects the main returns of a set with their annexes,
// loads the schema-mapping definition of every main return, binds the outside e-filing library
// at run time, hands it the definitions and the hand-over text, runs its wizard and keeps what
// the library reports back for each return.

#include "engine/settlement/include/SendToEDeklaracjeIntf.h"
#include "engine/transfer/MainInterfacedObject.h"
#include "platform/DynamicLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::efiling {

// The file of the outside e-filing library, looked for beside the engine and then in the folder
// the maker's installer registered.
inline constexpr const char* kEFormZOQLibFile = "libeFormZOQLib.so";

class TEFormZOQ final : public transfer::TMainInterfacedObject,
                        public transfer::InterfaceFace<ISendToEDeklaracje, TEFormZOQ> {
public:
    // A sender for the forms of a set (the set may be null).
    explicit TEFormZOQ(IDataTransferSet* ASet);
    // A sender with no set that hands over a ready text.
    explicit TEFormZOQ(std::u16string AData);

    void* findInterface(const TGUID& iid) noexcept override;

    uint8_t AddForm(IDataTransferForm* MainForm, const char16_t* FormSymbol,
                    const char16_t* FormAlias, const char16_t* Caption,
                    const char16_t* UPOData) override;
    uint8_t AddChildForm(IDataTransferForm* MainForm, IDataTransferForm* Childform,
                         const char16_t* ChildFormSymbol, const char16_t* ChildFormAlias,
                         const char16_t* Caption) override;
    uint8_t SendToEDeklaracje(uint64_t ParentWindow) override;
    BSTR rOdaStatus(IDataTransferForm* Form) override;
    BSTR rOdaNrRef(IDataTransferForm* Form) override;
    BSTR rOdaUPOData(IDataTransferForm* Form) override;
    uint8_t GetLastError(int32_t* errID, BSTR* errText) override;
    void Clear() override;
    void SetUPOPrint(IEFormZOQLibUPOPrint* UPOPrint) override;
    void SetGetKwotaPop(IEFormZOQLibGetKwotaPop* GetKwotaPop) override;
    void SetOnSaveData(ISendToEdeklaracje_OnSaveData* OnSaveData) override;
    IEFormZOQLibMainExIntf* Intf() override;
    BSTR GetDIGX(void* Instance, const char16_t* FormSymbol) override;
    TReadStatus GetReadStatusProc() override;

    // The hand-over text of the forms added so far.
    std::u16string HandOverText();

private:
    struct TRForms {
        std::u16string ID;
        ComPtr<IDataTransferForm> Form;
        std::u16string Formsymbol, FormAlias, FormCaption, UPOData;
        std::vector<std::unique_ptr<TRForms>> ChildForms;
        std::u16string OutNrRef, OutStatus, OutData;
    };
    struct TRDIGXList {
        std::u16string FormSymbol;
        std::u16string DIGXName; // the resource the definition came from
        std::vector<std::u16string> DIGX;
    };

    // Called by the library when it has the result of a form.
    class OnSaveDataFace final : public IEFormZOQLibOnSaveData {
    public:
        explicit OnSaveDataFace(TEFormZOQ& owner) : owner_(owner) {}
        HRESULT QueryInterface(const TGUID& iid, void** obj) override {
            return owner_.queryInterface(iid, obj);
        }
        int32_t _AddRef() override { return owner_.addRef(); }
        int32_t _Release() override { return owner_.release(); }
        void OnSaveData(const char16_t* FormID, const char16_t* Extra) override;

    private:
        TEFormZOQ& owner_;
    };

    IEFormZOQLibMainExIntf* bind();
    bool LoadDIGX(const std::u16string& pSymbol);
    const TRDIGXList* FindDIGX(std::u16string_view pSymbol) const;
    TRForms* FindByForm(IDataTransferForm* AForm) const;
    void ReadFormResult(TRForms& pRecord);
    void WriteBlock(std::u16string& pText, const TRForms& pRecord, const std::u16string& pMainID);
    void AddError(int32_t pId, std::u16string pText);
    BSTR OutOf(IDataTransferForm* Form, std::u16string TRForms::*pField);

    // Declared first so that it goes last: the library's objects are released before its code.
    std::unique_ptr<DynamicLibrary> Flib;
    ComPtr<IEFormZOQLibMainExIntf> FIntf;
    std::vector<TRDIGXList> FDIGXList;
    std::vector<std::unique_ptr<TRForms>> FForms;
    ComPtr<IDataTransferSet> FSet;
    std::u16string FData;
    std::vector<std::pair<int32_t, std::u16string>> FErrors;
    ComPtr<IEFormZOQLibUPOPrint> FUPOPrint;
    ComPtr<IEFormZOQLibGetKwotaPop> FGetKwotaPop;
    ComPtr<ISendToEdeklaracje_OnSaveData> FOnSaveData;
    OnSaveDataFace FOnSaveDataFace{*this};
};

} // namespace vimo::efiling
