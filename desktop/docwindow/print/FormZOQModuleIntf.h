#pragma once

// The interfaces of the form print module as the document window uses them, version 1.0.
// Every interface but IFeedBack is an automation interface: the three reference-counting
// slots, the four automation slots, then its own operations in the order below. Texts cross as
// TOleVariant (by pointer); booleans as 16-bit values (true = -1); handles and colours as
// 32-bit integers. A status operation answers an HRESULT and hands its value through a trailing
// out pointer; a direct operation returns its value, an interface with one reference that the
// caller owns (null for none).

#include "platform/Bstr.h"
#include "platform/Interface.h"

#include <cstdint>
#include <string_view>

namespace vimo::docwindow {

// An automation variant as laid out by the system: a type tag, three reserved words and an
// 8-byte value (two pointers wide, as on 64-bit systems).
struct TOleVariant {
    uint16_t vt = 0;
    uint16_t wReserved1 = 0;
    uint16_t wReserved2 = 0;
    uint16_t wReserved3 = 0;
    union {
        int64_t llVal;
        int32_t lVal;
        int16_t boolVal;
        double dblVal;
        char16_t* bstrVal;
        void* pad[2];
    };
    TOleVariant() : pad{nullptr, nullptr} {}
};
static_assert(sizeof(TOleVariant) == 24);

inline constexpr uint16_t VT_EMPTY = 0;
inline constexpr uint16_t VT_I4 = 3;
inline constexpr uint16_t VT_BSTR = 8;
inline constexpr uint16_t VT_BOOL = 11;
inline constexpr int16_t VARIANT_TRUE = -1;
inline constexpr int16_t VARIANT_FALSE = 0;

struct IDispatch : IInterface {
    virtual HRESULT GetTypeInfoCount(int32_t* count) = 0;
    virtual HRESULT GetTypeInfo(int32_t index, int32_t localeId, void** typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(const TGUID* iid, void* names, int32_t nameCount,
                                  int32_t localeId, void* dispIds) = 0;
    virtual HRESULT Invoke(int32_t dispId, const TGUID* iid, int32_t localeId, uint16_t flags,
                           void* params, void* varResult, void* excepInfo, void* argErr) = 0;

protected:
    ~IDispatch() = default;
};

struct IFormsFooter;
struct ISetForms_ver1_0;
struct IForm_ver1_0;
struct IField_ver1_0;
struct IPrintWindow_ver1_0;

inline constexpr TGUID IID_IMain_ver1_0 = {
    0xA16D37ED, 0x6EE4, 0x482D, {0x88, 0x04, 0xCC, 0x5F, 0xAE, 0x98, 0x78, 0xAC}};
inline constexpr TGUID IID_ISetForms_ver1_0 = {
    0x36B9F094, 0x8795, 0x447C, {0x89, 0xD0, 0x61, 0xD5, 0xA5, 0xC2, 0xEE, 0x42}};
inline constexpr TGUID IID_IForm_ver1_0 = {
    0x2536C604, 0xA170, 0x4F89, {0xAD, 0xF7, 0x6D, 0x1D, 0x75, 0x84, 0x97, 0x82}};
inline constexpr TGUID IID_IField_ver1_0 = {
    0xBDB842B5, 0x8286, 0x4E47, {0xAF, 0x63, 0x66, 0xDE, 0x5B, 0x87, 0xE6, 0x4D}};
inline constexpr TGUID IID_IPrintWindow_ver1_0 = {
    0x5C92807F, 0xEDD0, 0x41C4, {0xAD, 0xEA, 0x1D, 0xB2, 0xAF, 0x63, 0x04, 0xDA}};
inline constexpr TGUID IID_IFeedBack = {
    0xA598E4A2, 0x5A28, 0x44D2, {0xBF, 0xF7, 0x5F, 0x0B, 0xFA, 0x85, 0x13, 0x5C}};

struct IMain_ver1_0 : IDispatch {
    virtual ISetForms_ver1_0* NewSetForms() = 0;
    virtual int32_t RegisterFormsDefinitionsFromFile(const TOleVariant* FileName) = 0;
    virtual int32_t RegisterFormsDefinitionsFromData(const TOleVariant* Data) = 0;
    virtual int32_t FormDefinitionCount() = 0;
    virtual HRESULT Get_FormDefinitionSymbols(int32_t Index, const char16_t** Value) = 0;
    virtual HRESULT Get_ApplicationHandle(int32_t* Value) = 0;
    virtual HRESULT Set_ApplicationHandle(int32_t Value) = 0;
    virtual HRESULT Get_FormsFooter(IFormsFooter** Value) = 0;

protected:
    ~IMain_ver1_0() = default;
};

struct ISetForms_ver1_0 : IDispatch {
    virtual IForm_ver1_0* NewForm(const TOleVariant* AFormSymbol) = 0;
    virtual IPrintWindow_ver1_0* NewPrintWindow() = 0;

protected:
    ~ISetForms_ver1_0() = default;
};

struct IForm_ver1_0 : IDispatch {
    virtual HRESULT Get_FormSymbol(TOleVariant* Value) = 0;
    virtual HRESULT Get_Title(TOleVariant* Value) = 0;
    virtual HRESULT Set_Title(const TOleVariant* Value) = 0;
    virtual HRESULT Get_TitleShort(TOleVariant* Value) = 0;
    virtual HRESULT Set_TitleShort(const TOleVariant* Value) = 0;
    virtual HRESULT Get_Field(const TOleVariant* Symbol, IField_ver1_0** Value) = 0;

protected:
    ~IForm_ver1_0() = default;
};

struct IField_ver1_0 : IDispatch {
    virtual HRESULT Get_FieldValue(TOleVariant* Value) = 0;
    virtual HRESULT Set_FieldValue(const TOleVariant* Value) = 0;
    virtual HRESULT Get_AsDateTime(TOleVariant* Value) = 0;
    virtual HRESULT Set_AsDateTime(const TOleVariant* Value) = 0;
    virtual HRESULT Get_VisibleText(TOleVariant* Value) = 0;
    virtual HRESULT Set_VisibleText(const TOleVariant* Value) = 0;
    virtual HRESULT Get_Color(int32_t* Value) = 0;
    virtual HRESULT Set_Color(int32_t Value) = 0;
    virtual HRESULT Get_FontName(TOleVariant* Value) = 0;
    virtual HRESULT Set_FontName(const TOleVariant* Value) = 0;
    virtual void Symbol(TOleVariant* Result) = 0;
    virtual HRESULT Get_FontItalic(int16_t* Value) = 0;
    virtual HRESULT Set_FontItalic(int16_t Value) = 0;
    virtual HRESULT Get_FontBold(int16_t* Value) = 0;
    virtual HRESULT Set_FontBold(int16_t Value) = 0;

protected:
    ~IField_ver1_0() = default;
};

struct IPrintWindow_ver1_0 : IDispatch {
    virtual HRESULT Show(int16_t Modal) = 0;
    virtual int32_t WindowHandle() = 0;
    virtual HRESULT Get_DefaultAction(int32_t* Value) = 0;
    virtual HRESULT Set_DefaultAction(int32_t Value) = 0;
    virtual HRESULT Get_PrintTitle(TOleVariant* Value) = 0;
    virtual HRESULT Set_PrintTitle(const TOleVariant* Value) = 0;

protected:
    ~IPrintWindow_ver1_0() = default;
};

// The host's callback: stored data of the module and print definitions it lacks.
struct IFeedBack : IInterface {
    virtual int16_t LoadData(const TOleVariant* DataID, int32_t DataType, TOleVariant* Data) = 0;
    virtual int16_t SaveData(const TOleVariant* DataID, int32_t DataType,
                             const TOleVariant* Data) = 0;
    virtual HRESULT DeleteData(const TOleVariant* DataID, int32_t DataType) = 0;
    virtual HRESULT RegisterFormDefinition(IMain_ver1_0* Main, const TOleVariant* FormSymbol) = 0;

protected:
    ~IFeedBack() = default;
};

// The module's entry: FormZOQMainInterface(Events, out Main).
using TFormZOQMainInterface = HRESULT (*)(IFeedBack* Events, IMain_ver1_0** Main);

// A variant holding a copy of the text; cleared (and its text freed) when it goes.
class TOleText {
public:
    explicit TOleText(std::u16string_view text) {
        v.vt = VT_BSTR;
        v.bstrVal = allocBstr(text);
    }
    ~TOleText() { SysFreeString(v.bstrVal); }
    TOleText(const TOleText&) = delete;
    TOleText& operator=(const TOleText&) = delete;
    const TOleVariant* get() const noexcept { return &v; }

private:
    TOleVariant v;
};

// The text of a variant holding one; empty for any other.
inline std::u16string_view OleVariantText(const TOleVariant& v) noexcept {
    return v.vt == VT_BSTR ? bstrView(v.bstrVal) : std::u16string_view{};
}

} // namespace vimo::docwindow
