#pragma once

// The form print module's interfaces, shared by the module and every host that binds it.
// Plain declarations over the platform's types only: a host built apart declares the same
// structs and drives the module through them.
//
// Every interface but IFeedBack and IMainEvents_v1_1 is an automation interface: the three
// reference-counting slots, the four automation slots (which do nothing and succeed), then its
// own operations in the order below. Texts and values cross as TOleVariant (by pointer; an out
// variant receives a new text the caller frees with OleVariantClear); booleans as 16-bit values
// (true = -1); colours as 32-bit integers; window handles as 64-bit native window ids.
// A status operation answers 0 or E_UNEXPECTED and hands its value through a trailing out
// pointer; a direct operation returns its value (an interface with one reference the caller
// owns, null for none). No exception leaves either kind.

#include "platform/Bstr.h"
#include "platform/Interface.h"

#include <cstdint>
#include <string_view>

namespace vimo::formzoq {

inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);

// An automation value: a type tag, three reserved words and an 8-byte value (two pointers
// wide, as on 64-bit systems).
struct TOleVariant {
    uint16_t vt = 0;
    uint16_t wReserved1 = 0;
    uint16_t wReserved2 = 0;
    uint16_t wReserved3 = 0;
    union {
        int64_t llVal;
        int32_t lVal;
        int16_t boolVal;
        double dblVal; // also a date: days since 30 December 1899
        char16_t* bstrVal;
        void* pad[2];
    };
    TOleVariant() : pad{nullptr, nullptr} {}
};
static_assert(sizeof(TOleVariant) == 24);

inline constexpr uint16_t VT_EMPTY = 0;
inline constexpr uint16_t VT_I4 = 3;
inline constexpr uint16_t VT_R8 = 5;
inline constexpr uint16_t VT_DATE = 7;
inline constexpr uint16_t VT_BSTR = 8;
inline constexpr uint16_t VT_BOOL = 11;
inline constexpr uint16_t VT_I8 = 20;
inline constexpr int16_t VARIANT_TRUE = -1;
inline constexpr int16_t VARIANT_FALSE = 0;

// Frees what a variant holds and leaves it empty.
inline void OleVariantClear(TOleVariant& v) noexcept {
    if (v.vt == VT_BSTR)
        SysFreeString(v.bstrVal);
    v = TOleVariant{};
}

// The text of a variant holding one; empty for any other.
inline std::u16string_view OleVariantText(const TOleVariant& v) noexcept {
    return v.vt == VT_BSTR ? bstrView(v.bstrVal) : std::u16string_view{};
}

// A variant holding a copy of the text; cleared (and its text freed) when it goes.
class TOleText {
public:
    explicit TOleText(std::u16string_view text) {
        v.vt = VT_BSTR;
        v.bstrVal = allocBstr(text);
    }
    ~TOleText() { OleVariantClear(v); }
    TOleText(const TOleText&) = delete;
    TOleText& operator=(const TOleText&) = delete;
    const TOleVariant* get() const noexcept { return &v; }

private:
    TOleVariant v;
};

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

inline constexpr TGUID IID_IMain_ver1_0 = {
    0xA16D37ED, 0x6EE4, 0x482D, {0x88, 0x04, 0xCC, 0x5F, 0xAE, 0x98, 0x78, 0xAC}};
inline constexpr TGUID IID_IMain_ver1_1 = {
    0xB7D7DF24, 0xB149, 0x42D2, {0x96, 0x1F, 0xB1, 0x06, 0xBF, 0x9D, 0x35, 0xBA}};
inline constexpr TGUID IID_ISetForms_ver1_0 = {
    0x36B9F094, 0x8795, 0x447C, {0x89, 0xD0, 0x61, 0xD5, 0xA5, 0xC2, 0xEE, 0x42}};
inline constexpr TGUID IID_ISetForms_ver1_1 = {
    0xDB5E4F1E, 0xF80D, 0x4447, {0x9C, 0xA6, 0x07, 0x74, 0x0C, 0x7D, 0x1A, 0xE7}};
inline constexpr TGUID IID_ISetForms_ver1_2 = {
    0x981F51C4, 0x0C09, 0x403F, {0xA6, 0x91, 0xC5, 0xA9, 0x25, 0x7A, 0x20, 0x1D}};
inline constexpr TGUID IID_IForm_ver1_0 = {
    0x2536C604, 0xA170, 0x4F89, {0xAD, 0xF7, 0x6D, 0x1D, 0x75, 0x84, 0x97, 0x82}};
inline constexpr TGUID IID_IForm_ver1_1 = {
    0xC491FF3A, 0xC1E9, 0x4777, {0xBB, 0x93, 0x11, 0xC0, 0x69, 0x7C, 0xF3, 0xEA}};
inline constexpr TGUID IID_IField_ver1_0 = {
    0xBDB842B5, 0x8286, 0x4E47, {0xAF, 0x63, 0x66, 0xDE, 0x5B, 0x87, 0xE6, 0x4D}};
inline constexpr TGUID IID_IField_ver1_1 = {
    0x4EA0D7EB, 0x9A5E, 0x48BF, {0xBF, 0x3F, 0xFB, 0x19, 0xB3, 0x0C, 0x61, 0x47}};
inline constexpr TGUID IID_IPrintWindow_ver1_0 = {
    0x5C92807F, 0xEDD0, 0x41C4, {0xAB, 0xFE, 0xFF, 0xB4, 0x78, 0x20, 0x26, 0x37}};
inline constexpr TGUID IID_IPrintWindow_ver1_1 = {
    0x81FE074C, 0x3173, 0x4E8A, {0xA4, 0x52, 0xB4, 0xE6, 0x36, 0x8D, 0x2A, 0xB4}};
inline constexpr TGUID IID_IPrintWindow_ver1_2 = {
    0xE538189C, 0xB918, 0x4EFF, {0xB2, 0x02, 0x19, 0xD9, 0x64, 0x2B, 0x9C, 0x76}};
inline constexpr TGUID IID_IPrintWindow_ver1_3 = {
    0x33AC3898, 0x3A66, 0x4D24, {0xAE, 0xEA, 0x1D, 0xB2, 0xAF, 0x63, 0x04, 0xDA}};
inline constexpr TGUID IID_IFormsFooter = {
    0x91E850F7, 0xAA43, 0x407D, {0xBB, 0x37, 0x1A, 0x8E, 0x22, 0xF6, 0x3A, 0x94}};
inline constexpr TGUID IID_IFeedBack = {
    0xA598E4A2, 0x5A28, 0x44D2, {0xBF, 0xF7, 0x5F, 0x0B, 0xFA, 0x85, 0x13, 0x5C}};
inline constexpr TGUID IID_IMainEvents_v1_1 = {
    0xE4114261, 0x5484, 0x4C16, {0xBC, 0x12, 0x64, 0x5F, 0xE0, 0x59, 0x22, 0x1D}};

struct IMain_ver1_1;
struct ISetForms_ver1_0;
struct ISetForms_ver1_1;
struct ISetForms_ver1_2;
struct IForm_ver1_0;
struct IForm_ver1_1;
struct IField_ver1_0;
struct IField_ver1_1;
struct IPrintWindow_ver1_0;
struct IPrintWindow_ver1_1;
struct IPrintWindow_ver1_2;
struct IPrintWindow_ver1_3;
struct IMainEvents_v1_1;

struct IFormsFooter : IDispatch {
    virtual HRESULT Get_Text(TOleVariant* Value) = 0;
    virtual HRESULT Set_Text(const TOleVariant* Value) = 0;

protected:
    ~IFormsFooter() = default;
};

struct IMain_ver1_0 : IDispatch {
    virtual ISetForms_ver1_0* NewSetForms() = 0;
    virtual int32_t RegisterFormsDefinitionsFromFile(const TOleVariant* FileName) = 0;
    virtual int32_t RegisterFormsDefinitionsFromData(const TOleVariant* Data) = 0;
    virtual int32_t FormDefinitionCount() = 0;
    virtual HRESULT Get_FormDefinitionSymbols(int32_t Index, const char16_t** Value) = 0;
    virtual HRESULT Get_ApplicationHandle(uint64_t* Value) = 0;
    virtual HRESULT Set_ApplicationHandle(uint64_t Value) = 0;
    virtual HRESULT Get_FormsFooter(IFormsFooter** Value) = 0;

protected:
    ~IMain_ver1_0() = default;
};

struct IMain_ver1_1 : IDispatch {
    virtual ISetForms_ver1_1* NewSetForms() = 0;
    virtual int32_t RegisterFormsDefinitionsFromFile(const TOleVariant* FileName) = 0;
    virtual int32_t RegisterFormsDefinitionsFromData(const TOleVariant* Data) = 0;
    virtual int32_t FormDefinitionCount() = 0;
    virtual HRESULT Get_FormDefinitionSymbols(int32_t Index, const char16_t** Value) = 0;
    virtual HRESULT Get_ApplicationHandle(uint64_t* Value) = 0;
    virtual HRESULT Set_ApplicationHandle(uint64_t Value) = 0;
    virtual HRESULT Get_FormsFooter(IFormsFooter** Value) = 0;
    virtual HRESULT Get_Events(IMainEvents_v1_1** Value) = 0;
    virtual HRESULT Set_Events(IMainEvents_v1_1* Value) = 0;

protected:
    ~IMain_ver1_1() = default;
};

// Has no interface ID: reached only through FormZOQMainInterface_ver1_2.
struct IMain_ver1_2 : IMain_ver1_1 {
    virtual ISetForms_ver1_2* NewSetForms_ver1_2() = 0;

protected:
    ~IMain_ver1_2() = default;
};

struct ISetForms_ver1_0 : IDispatch {
    virtual IForm_ver1_0* NewForm(const TOleVariant* AFormSymbol) = 0;
    virtual IPrintWindow_ver1_0* NewPrintWindow() = 0;

protected:
    ~ISetForms_ver1_0() = default;
};

struct ISetForms_ver1_1 : IDispatch {
    virtual IForm_ver1_1* NewForm(const TOleVariant* AFormSymbol) = 0;
    virtual IPrintWindow_ver1_1* NewPrintWindow() = 0;
    virtual IPrintWindow_ver1_2* NewPrintWindow_ver1_2() = 0;

protected:
    ~ISetForms_ver1_1() = default;
};

struct ISetForms_ver1_2 : ISetForms_ver1_1 {
    virtual IPrintWindow_ver1_3* NewPrintWindow_ver1_3() = 0;

protected:
    ~ISetForms_ver1_2() = default;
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

struct IForm_ver1_1 : IForm_ver1_0 {
    using IForm_ver1_0::Get_Field;
    virtual HRESULT Get_MainSetForms(ISetForms_ver1_1** Value) = 0;
    virtual HRESULT Get_Field(const TOleVariant* Symbol, IField_ver1_1** Value) = 0;

protected:
    ~IForm_ver1_1() = default;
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

struct IField_ver1_1 : IField_ver1_0 {
    virtual HRESULT Get_MainForm(IForm_ver1_1** Value) = 0;

protected:
    ~IField_ver1_1() = default;
};

struct IPrintWindow_ver1_0 : IDispatch {
    virtual HRESULT Show(int16_t Modal) = 0;
    virtual uint64_t WindowHandle() = 0;
    virtual HRESULT Get_DefaultAction(int32_t* Value) = 0;
    virtual HRESULT Set_DefaultAction(int32_t Value) = 0;
    virtual HRESULT Get_PrintTitle(TOleVariant* Value) = 0;
    virtual HRESULT Set_PrintTitle(const TOleVariant* Value) = 0;

protected:
    ~IPrintWindow_ver1_0() = default;
};

struct IPrintWindow_ver1_1 : IDispatch {
    virtual HRESULT Show() = 0;
    virtual uint64_t WindowHandle() = 0;
    virtual HRESULT Get_DefaultAction(int32_t* Value) = 0;
    virtual HRESULT Set_DefaultAction(int32_t Value) = 0;
    virtual HRESULT Get_PrintTitle(TOleVariant* Value) = 0;
    virtual HRESULT Set_PrintTitle(const TOleVariant* Value) = 0;
    virtual HRESULT Get_ShowMode(int32_t* Value) = 0;
    virtual HRESULT Set_ShowMode(int32_t Value) = 0;
    virtual HRESULT Get_ParentWindowHandle(uint64_t* Value) = 0;
    virtual HRESULT Set_ParentWindowHandle(uint64_t Value) = 0;
    virtual HRESULT Get_IsCancel(int16_t* Value) = 0;

protected:
    ~IPrintWindow_ver1_1() = default;
};

struct IPrintWindow_ver1_2 : IPrintWindow_ver1_1 {
    virtual HRESULT Get_Selectedform(IForm_ver1_1** Value) = 0;
    virtual HRESULT Set_Selectedform(IForm_ver1_1* Value) = 0;

protected:
    ~IPrintWindow_ver1_2() = default;
};

struct IPrintWindow_ver1_3 : IPrintWindow_ver1_2 {
    // A new text the caller frees with SysFreeString.
    virtual char16_t* Get_PDFDir() = 0;
    virtual void Set_PDFDir(const char16_t* Value) = 0;

protected:
    ~IPrintWindow_ver1_3() = default;
};

// The host's callback: stored data of the module and print definitions it lacks. DataType:
// 0 print profiles, 1 a definition's print setup, 2 field-position corrections, 3 window
// placement.
struct IFeedBack : IInterface {
    virtual int16_t LoadData(const TOleVariant* DataID, int32_t DataType, TOleVariant* Data) = 0;
    virtual int16_t SaveData(const TOleVariant* DataID, int32_t DataType,
                             const TOleVariant* Data) = 0;
    virtual HRESULT DeleteData(const TOleVariant* DataID, int32_t DataType) = 0;
    // Main: the asking set's main object as its 1.1 interface, null for a 1.0 main object.
    virtual HRESULT RegisterFormDefinition(IMain_ver1_1* Main, const TOleVariant* FormSymbol) = 0;

protected:
    ~IFeedBack() = default;
};

struct IMainEvents_v1_1 : IFeedBack {
    virtual HRESULT OnPrintWindowCloseQuery(IPrintWindow_ver1_0* Window, int16_t* CanClose) = 0;
    virtual HRESULT OnPrintWindowDestroy(IPrintWindow_ver1_0* Window) = 0;

protected:
    ~IMainEvents_v1_1() = default;
};

// The module's entries, looked up by name.
using TFormZOQMainInterface = HRESULT (*)(IFeedBack* Events, IMain_ver1_0** Main);
using TFormZOQMainInterface_ver1_1 = HRESULT (*)(IMainEvents_v1_1* Events, IMain_ver1_1** Main);
using TFormZOQMainInterface_ver1_2 = HRESULT (*)(IMainEvents_v1_1* Events, IMain_ver1_2** Main);

} // namespace vimo::formzoq
