#pragma once

// The e-filing hand-over as the engine shows it to a host (ICustomSendToEDeklaracje) and as
// the engine drives the outside e-filing library (IEFormZOQLib...). Interfaces follow the
// binding rule: methods in the documented order, texts as BSTRs, no destructor slot. The
// library's methods the engine never calls are declared only to keep the slots in place.

#include "engine/transfer/include/DataTransferIntf.h"

#include <cstdint>

namespace vimo::efiling {

using dti::IDataTransferForm;
using dti::IDataTransferSet;

inline const TGUID IID_ICustomSendToEDeklaracje =
    parseGuid("{5469CCDC-5E7B-4B19-AC8C-C7EB80358983}");
using dti::IID_ISendToEDeklaracje;
inline const TGUID IID_IEFormZOQLibMainIntf = parseGuid("{44DCC2B7-C423-488A-A92B-A99947B513AF}");
inline const TGUID IID_IEFormZOQLibMainExIntf = parseGuid("{582F614E-BF08-429B-BA1E-E573E1E80D57}");

// ---- callbacks (no identifiers) ----

// Implemented by the host: prints a receipt.
struct IEFormZOQLibUPOPrint : IInterface {
    virtual void UPOPrint(uint64_t ParentWindowHandle, const char16_t* Status, const char16_t* UPO,
                          const char16_t* Extra) = 0;
};

// Implemented by the host: the previous year's amount (Currency).
struct IEFormZOQLibGetKwotaPop : IInterface {
    virtual void GetKwota(uint64_t ParentWindowHandle, int64_t* Amount) = 0;
};

// Implemented by the sender: the library has the result of one handed-over form.
struct IEFormZOQLibOnSaveData : IInterface {
    virtual void OnSaveData(const char16_t* FormID, const char16_t* Extra) = 0;
};

// ---- the outside library ----

struct IEFormZOQLibMainIntf : IInterface {
    virtual void Reserved1() = 0;                                             // 1
    virtual void AddData(const char16_t* Data) = 0;                           // 2
    virtual void AddDIGX(const char16_t* DIGXName, const char16_t* DIGX) = 0; // 3
    virtual void Reserved4() = 0;                                             // 4
    virtual void Reserved5() = 0;                                             // 5
    // Runs the wizard modally; WordBool result. The engine passes -1, 0, 0.
    virtual uint16_t ShowWizard(uint64_t ParentWindow, int32_t A, int32_t B, int32_t C) = 0; // 6
    virtual void Reserved7() = 0;                                                            // 7
    // The result text of one handed-over form; WordBool result. The engine passes 1.
    virtual uint16_t GetFormResult(const char16_t* FormID, BSTR* Data, int32_t Kind) = 0; // 8
    virtual void Reserved9() = 0;                                                         // 9
};

struct IEFormZOQLibMainExIntf : IEFormZOQLibMainIntf {
    virtual void SetUPOPrint(IEFormZOQLibUPOPrint* Value) = 0;       // 1
    virtual void SetGetKwotaPop(IEFormZOQLibGetKwotaPop* Value) = 0; // 2
    virtual void SetOnSaveData(IEFormZOQLibOnSaveData* Value) = 0;   // 3
};

// The library's entry point: its main interface, already referenced.
using GetEFormZOQLibMainExIntfFn = IEFormZOQLibMainExIntf* (*)();
// The library's status reader, handed out unread by the sender (WordBool results).
using TReadStatus = uint16_t (*)(uint64_t ParentWND, const char16_t* NrRef, BSTR* Raport,
                                 int32_t* StatusNo, BSTR* statusTx, uint16_t TestMode,
                                 uint16_t Silent);

// ---- the sender ----

struct ICustomSendToEDeklaracje;

// Implemented by the host: the result of one form has been read.
struct ISendToEdeklaracje_OnSaveData : IInterface {
    virtual void OnSaveData(ICustomSendToEDeklaracje* Sender, IDataTransferForm* Form,
                            const char16_t* Data) = 0;
};

struct ICustomSendToEDeklaracje : IInterface {
    virtual uint8_t AddForm(IDataTransferForm* MainForm, const char16_t* FormSymbol,
                            const char16_t* FormAlias, const char16_t* Caption,
                            const char16_t* UPOData) = 0; // 1
    virtual uint8_t AddChildForm(IDataTransferForm* MainForm, IDataTransferForm* Childform,
                                 const char16_t* ChildFormSymbol, const char16_t* ChildFormAlias,
                                 const char16_t* Caption) = 0;                 // 2
    virtual uint8_t SendToEDeklaracje(uint64_t ParentWindow) = 0;              // 3
    virtual BSTR rOdaStatus(IDataTransferForm* Form) = 0;                      // 4
    virtual BSTR rOdaNrRef(IDataTransferForm* Form) = 0;                       // 5
    virtual BSTR rOdaUPOData(IDataTransferForm* Form) = 0;                     // 6
    virtual uint8_t GetLastError(int32_t* errID, BSTR* errText) = 0;           // 7
    virtual void Clear() = 0;                                                  // 8
    virtual void SetUPOPrint(IEFormZOQLibUPOPrint* UPOPrint) = 0;              // 9
    virtual void SetGetKwotaPop(IEFormZOQLibGetKwotaPop* GetKwotaPop) = 0;     // 10
    virtual void SetOnSaveData(ISendToEdeklaracje_OnSaveData* OnSaveData) = 0; // 11
    // Already referenced; null when the library cannot be bound (an error is recorded).
    virtual IEFormZOQLibMainExIntf* Intf() = 0; // 12
    // Instance: the module whose definitions are read; null stands for the engine.
    virtual BSTR GetDIGX(void* Instance, const char16_t* FormSymbol) = 0; // 13
    virtual TReadStatus GetReadStatusProc() = 0;                          // 14
};

struct ISendToEDeklaracje : ICustomSendToEDeklaracje {};

// Exports of the engine library.
using GetSendToEDeklaracjeFn = ISendToEDeklaracje* (*)(IDataTransferSet* ASet);
using GetSendToEDeklaracjeIntFn = ISendToEDeklaracje* (*)();

} // namespace vimo::efiling
