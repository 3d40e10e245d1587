#pragma once

// The data-transfer interfaces through which the desktop program, the previous-year importer
// and the tests drive a set of forms of the calculation engine. Every deliverable that talks to
// the engine declares these interfaces with the same identifiers and the same method order:
// the order of the virtual methods is the binary contract, so methods may only be appended to
// an interface that nobody else extends.
//
// Binding: Boolean and 1-byte enumerations are uint8_t wide, Word is uint16_t, Integer is
// int32_t, Currency is int64_t scaled by 10,000, Double/TDateTime are double, Extended is
// long double. A WideString argument is a caller-owned BSTR (null = empty); a WideString
// result is a new BSTR the caller frees; an interface result is already referenced.

#include "platform/Bstr.h"
#include "platform/Guid.h"
#include "platform/Interface.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// The interface unit has its own TErrorWeight and TRoundType beside the engine's, so it lives in
// a namespace of its own.
namespace vimo::dti {

// ---- enumerations (one byte each) ----------------------------------------------------------

// The four-level weight of a message as the host sees it.
enum TErrorWeight : uint8_t { err_Info, err_Low, err_Mid, err_High };

// Who produced an item's value.
enum TDataTransferValueState : uint8_t { vs_undefined, vs_user, vs_default };

// The person a form or item belongs to.
enum TKogoDane_transfer : uint8_t { kdtUndef, kdtPod, kdtMal };

enum TDataTransferType : uint8_t {
    dtt_Text = 0,
    dtt_Integer = 1,
    dtt_Float = 2,
    dtt_Currency = 3,
    dtt_DateTime = 4,
    dtt_Bits = 5,
    dtt_Bool = 6
};

enum TRoundType : uint8_t { rtNone, rtNearest, rtUp, rtDown };

static_assert(sizeof(TErrorWeight) == 1);
static_assert(sizeof(TDataTransferValueState) == 1);
static_assert(sizeof(TKogoDane_transfer) == 1);
static_assert(sizeof(TDataTransferType) == 1);
static_assert(sizeof(TRoundType) == 1);

// ---- value types ---------------------------------------------------------------------------

// A set of 0..255 laid out as 32 bytes, member b in bit b % 8 of byte b / 8.
struct TSetOfByte {
    uint8_t bytes[32] = {};

    bool contains(int b) const noexcept {
        return b >= 0 && b < 256 && (bytes[b / 8] >> (b % 8)) & 1u;
    }
    void include(int b) noexcept {
        if (b >= 0 && b < 256)
            bytes[b / 8] = static_cast<uint8_t>(bytes[b / 8] | (1u << (b % 8)));
    }
    void exclude(int b) noexcept {
        if (b >= 0 && b < 256)
            bytes[b / 8] = static_cast<uint8_t>(bytes[b / 8] & ~(1u << (b % 8)));
    }
    friend bool operator==(const TSetOfByte&, const TSetOfByte&) = default;
};
static_assert(sizeof(TSetOfByte) == 32);

// A Word array handed to the host: allocated with malloc by the engine, freed by the receiver
// with std::free (freeWordArray). Count 0 may come with a null pointer.
struct TWordDynArray {
    uint16_t* data = nullptr;
    int32_t count = 0;
};

inline std::vector<uint16_t> takeWordArray(TWordDynArray a) {
    std::vector<uint16_t> r(a.data, a.data + (a.data ? a.count : 0));
    std::free(a.data);
    return r;
}

struct IDataTransferItem;
struct IDataTransferForm;
struct IDataTransferBits;

// An array of referenced item interfaces handed to the host: the array is allocated with
// malloc; the receiver releases every item and frees the array (takeItems does both).
struct TDataTransferItems {
    IDataTransferItem** items = nullptr;
    int32_t count = 0;
};

// COM's answer for an interface identifier text that does not parse.
inline constexpr HRESULT CO_E_IIDSTRING = static_cast<HRESULT>(0x800401F4u);

// ---- interface identifiers -----------------------------------------------------------------

inline const TGUID IID_IKuvoLibInterface = parseGuid("{B61377B6-1AA3-4AAE-8FB6-F57E2718D28C}");
inline const TGUID IID_IKuvoLibInterfaceEvents =
    parseGuid("{DE523CF6-BAD8-4894-875C-6669A91042DD}");
inline const TGUID IID_IDataTransferItem = parseGuid("{A869DFA3-EAB2-4122-9DEB-A2D590565E96}");
inline const TGUID IID_IDataTransferString = parseGuid("{4C03DFEC-778E-48F5-B6B2-6645A85DD3FC}");
inline const TGUID IID_IDataTransferInt = parseGuid("{DC2C941B-4C1C-4E4A-806D-25CAE5D4C085}");
inline const TGUID IID_IDataTransferFloat = parseGuid("{FB01C807-2686-4B6A-9261-3DE40AC5AB38}");
inline const TGUID IID_IDataTransferCurr = parseGuid("{9F0A3E83-3186-4DC7-A950-60CAB8D10532}");
inline const TGUID IID_IDataTransferDate = parseGuid("{A3BE2FF5-8471-4FF9-9530-169DCFF43EB1}");
inline const TGUID IID_IDataTransferBits = parseGuid("{38FEEE45-871C-42BA-8477-D6494BDE0348}");
inline const TGUID IID_IDataTransferBool = parseGuid("{35ADF6BA-A0C9-41FD-82B0-AD23C69124D2}");
inline const TGUID IID_IDataTransferForm = parseGuid("{6F204C56-A67C-42C6-9558-D763977C4A45}");
inline const TGUID IID_ICustomDataTransferSet = parseGuid("{9F0DEE25-5BE4-4CB9-AAA7-07041FB29C09}");
inline const TGUID IID_IDataTransferSumator = parseGuid("{F580064D-19B3-4382-8BBC-5C23E78C09FF}");
inline const TGUID IID_IDataTransferSumatorItem =
    parseGuid("{253F7D0A-7FBC-4B76-BB3C-54FF5847AFD0}");

// ---- interfaces ----------------------------------------------------------------------------

struct IKuvoLibInterface;

// The sink told when an object's destruction begins.
struct IKuvoLibInterfaceEvents : IInterface {
    virtual void OnDestroy(IKuvoLibInterface* sender) = 0;
};

struct IKuvoLibInterface : IInterface {
    virtual void SetEvents(IKuvoLibInterfaceEvents* value) = 0;
    virtual IKuvoLibInterfaceEvents* GetEvents() = 0;
};

// One message as the host reads it (no interface identifier).
struct IDataTransferError : IInterface {
    virtual BSTR GetText() = 0;
    virtual TErrorWeight GetWeight() = 0;
};

// The root shared by items and forms (no interface identifier).
struct IDataTransfer : IInterface {
    virtual void SetTag(uint16_t value) = 0;
    virtual uint16_t GetTag() = 0;
    // iid is the usual "{8-4-4-4-12}" text; CO_E_IIDSTRING when it does not parse.
    virtual HRESULT QueryInterfaceStr(const char16_t* iid, void** obj) = 0;
    virtual int32_t ErrorCount() = 0;
    virtual IDataTransferError* GetError(int32_t index) = 0;
};

struct IDataTransferSumatorItem : IInterface {
    virtual void SetDescription(const char16_t* value) = 0;
    virtual BSTR GetDescription() = 0;
    virtual void SetValue(const char16_t* value) = 0;
    virtual BSTR GetValue() = 0;
    virtual void SetCalculated(uint8_t value) = 0;
    virtual uint8_t GetCalculated() = 0;
};

struct IDataTransferSumator : IInterface {
    virtual void Clear() = 0;
    virtual void Add(const char16_t* description, const char16_t* value, uint8_t calculated) = 0;
    virtual int32_t Count() = 0;
    // Null outside 0..Count-1.
    virtual IDataTransferSumatorItem* GetItem(int32_t index) = 0;
    virtual void SaveToItem() = 0;
};

struct IDataTransferItem : IDataTransfer {
    virtual BSTR GetAsText() = 0;                                    // 1
    virtual void SetAsText(const char16_t* value) = 0;               // 2
    virtual BSTR GetAsString() = 0;                                  // 3
    virtual void SetAsString(const char16_t* value) = 0;             // 4
    virtual int32_t GetAsInt() = 0;                                  // 5
    virtual void SetAsInt(int32_t value) = 0;                        // 6
    virtual long double GetAsFloat() = 0;                            // 7
    virtual void SetAsFloat(long double value) = 0;                  // 8
    virtual int64_t GetAsCurr() = 0;                                 // 9
    virtual void SetAsCurr(int64_t value) = 0;                       // 10
    virtual double GetAsDate() = 0;                                  // 11
    virtual void SetAsDate(double value) = 0;                        // 12
    virtual TSetOfByte GetAsBits() = 0;                              // 13
    virtual void SetAsBits(const TSetOfByte& value) = 0;             // 14
    virtual uint8_t GetAsBool() = 0;                                 // 15
    virtual void SetAsBool(uint8_t value) = 0;                       // 16
    virtual uint8_t GetModified() = 0;                               // 17
    virtual IDataTransferItem* GetSubField(int32_t index) = 0;       // 18
    virtual BSTR GetSymbol() = 0;                                    // 19
    virtual BSTR GetUserSymbol() = 0;                                // 20
    virtual uint16_t GetnrPola() = 0;                                // 21
    virtual void SetCalcLock(uint8_t value) = 0;                     // 22
    virtual uint8_t GetCalcLock() = 0;                               // 23
    virtual void SetCalcLockByUser(uint8_t value) = 0;               // 24
    virtual uint8_t GetCalcLockByUser() = 0;                         // 25
    virtual void SetImputValue(const char16_t* value) = 0;           // 26
    virtual BSTR GetImputValue() = 0;                                // 27
    virtual void SetNote(const char16_t* value) = 0;                 // 28
    virtual BSTR GetNote() = 0;                                      // 29
    virtual TDataTransferType DataType() = 0;                        // 30
    virtual TKogoDane_transfer KogoDane() = 0;                       // 31
    virtual BSTR Caption() = 0;                                      // 32
    virtual void ClearModified() = 0;                                // 33
    virtual int32_t SubfieldCount() = 0;                             // 34
    virtual IDataTransferItem* GetParentItem() = 0;                  // 35
    virtual uint8_t IsResultField() = 0;                             // 36
    virtual BSTR GetAnalytic() = 0;                                  // 37
    virtual uint8_t GetEnabled() = 0;                                // 38
    virtual IDataTransferSumator* GetSumator() = 0;                  // 39
    virtual BSTR GetSumatorObliczeniowki() = 0;                      // 40
    virtual void SetSumatorObliczeniowki(const char16_t* value) = 0; // 41
    virtual uint8_t GetIsEmpty() = 0;                                // 42
    virtual void SetIsEmpty(uint8_t value) = 0;                      // 43
    virtual void SetFormattedValue(const char16_t* value) = 0;       // 44
    virtual BSTR GetFormattedValue() = 0;                            // 45
    virtual IDataTransferForm* GetMainForm() = 0;                    // 46
    virtual void SetValueState(TDataTransferValueState value) = 0;   // 47
    virtual TDataTransferValueState GetValueState() = 0;             // 48
    virtual int32_t AliasCount() = 0;                                // 49
    virtual BSTR GetAlias(int32_t index) = 0;                        // 50
    virtual uint8_t GetIsDuplikat() = 0;                             // 51
    virtual IDataTransferItem* GetSourceItem() = 0;                  // 52
};

struct IDataTransferString : IDataTransferItem {};
struct IDataTransferInt : IDataTransferItem {};
struct IDataTransferDate : IDataTransferItem {};

struct IDataTransferFloat : IDataTransferItem {
    virtual double GetDigit() = 0;
    virtual BSTR GetOutputFormat() = 0;
    virtual TRoundType GetRoundType() = 0;
};

struct IDataTransferCurr : IDataTransferItem {
    virtual double GetDigit() = 0;
    virtual BSTR GetOutputFormat() = 0;
    virtual TRoundType GetRoundType() = 0;
};

struct IDataTransferBits : IDataTransferItem {
    virtual BSTR GetBitsCaption(int32_t index) = 0;
    virtual BSTR GetBitsAnalytic(int32_t index) = 0;
    virtual int32_t BitsCount() = 0;
    virtual BSTR GetBitsUserSymbol(int32_t index) = 0;
};

struct IDataTransferBool : IDataTransferItem {
    // Null when the item belongs to no bit set.
    virtual IDataTransferBits* Bits() = 0;
    // The item's position in its bit set; -1 when it has none.
    virtual int32_t Index() = 0;
};

struct IDataTransferForm : IDataTransfer {
    virtual uint8_t Modified() = 0;                                        // 1
    virtual void ClearModified() = 0;                                      // 2
    virtual uint8_t GetToInitValues() = 0;                                 // 3
    virtual void SetToInitValues(uint8_t value) = 0;                       // 4
    virtual IDataTransferItem* GetItem(int32_t index) = 0;                 // 5
    virtual int32_t ItemCount() = 0;                                       // 6
    virtual IDataTransferItem* FindItem(uint16_t nrPola) = 0;              // 7
    virtual IDataTransferItem* FindItem(const char16_t* symbol) = 0;       // 8
    virtual IDataTransferItem* FindItemByAnalytic(const char16_t* cn) = 0; // 9
    virtual uint8_t GetCalcEnabled() = 0;                                  // 10
    virtual void SetCalcEnabled(uint8_t value) = 0;                        // 11
    virtual TWordDynArray GetCalcNrPolList() = 0;                          // 12
    virtual void SetAlias(const char16_t* value) = 0;                      // 13
    virtual BSTR GetAlias() = 0;                                           // 14
    virtual TKogoDane_transfer KogoForm() = 0;                             // 15
    virtual void SetUserCaption(const char16_t* value) = 0;                // 16
    virtual BSTR GetUserCaption() = 0;                                     // 17
    virtual BSTR GetShortCaption() = 0;                                    // 18
    virtual BSTR GetFormSymbol() = 0;                                      // 19
    virtual void SetFormSymbol(const char16_t* value) = 0;                 // 20
    virtual int32_t ChildFormCount() = 0;                                  // 21
    // Null outside 0..ChildFormCount-1.
    virtual IDataTransferForm* GetChildFormIntf(int32_t index) = 0; // 22
    virtual int32_t GetFormIndex() = 0;                             // 23
    virtual BSTR GetUPOData() = 0;                                  // 24
    virtual void SetUPOData(const char16_t* value) = 0;             // 25
    virtual uint8_t IsKorekta() = 0;                                // 26
};

// The engine parameters of a set (no interface identifier).
struct IDataTransferParams : IInterface {
    virtual double GetDouble(const char16_t* symbol, uint16_t rok) = 0;
    virtual BSTR GetString(const char16_t* symbol, uint16_t rok) = 0;
};

struct ICustomDataTransferSet : IInterface {
    virtual void Clear() = 0;                                                                  // 1
    virtual uint8_t GetCheckAllErrors() = 0;                                                   // 2
    virtual void SetCheckAllErrors(uint8_t value) = 0;                                         // 3
    virtual int32_t FormCount() = 0;                                                           // 4
    virtual IDataTransferForm* GetForms(int32_t index) = 0;                                    // 5
    virtual void RemoveForm(IDataTransferForm* form, uint8_t onlyTransfer) = 0;                // 6
    virtual int32_t ErrorCount() = 0;                                                          // 7
    virtual IDataTransferError* GetError(int32_t index) = 0;                                   // 8
    virtual void SetinitializingValues(uint8_t value) = 0;                                     // 9
    virtual uint8_t GetinitializingValues() = 0;                                               // 10
    virtual void SetNoRemoveForms(uint8_t value) = 0;                                          // 11
    virtual uint8_t GetNoRemoveForms() = 0;                                                    // 12
    virtual void RemoveFormWithoutDataTransfer() = 0;                                          // 13
    virtual IDataTransferItem* FindItemByItemID(const char16_t* id) = 0;                       // 14
    virtual IDataTransferItem* FindItemByAnalytic(const char16_t* cn) = 0;                     // 15
    virtual uint8_t FindAllItemsByAnalytic(const char16_t* cn, TDataTransferItems* found) = 0; // 16
    virtual uint8_t FindByAnalytic(const char16_t* cn, BSTR* fieldSymbol,
                                   BSTR* formClassName) = 0; // 17
};

// Takes over an item array handed out by FindAllItemsByAnalytic.
inline std::vector<ComPtr<IDataTransferItem>> takeItems(TDataTransferItems a) {
    std::vector<ComPtr<IDataTransferItem>> r;
    for (int32_t i = 0; a.items && i < a.count; ++i)
        r.push_back(ComPtr<IDataTransferItem>::attach(a.items[i]));
    std::free(a.items);
    return r;
}

} // namespace vimo::dti
