/*
 * Lets a test call the module purely through binary layout, so a change in slot order or structure
 * size shows up as a failing call. Each interface lists its slots after those of its base, and the
 * order of declarations is the contract. Text lends a string to the module for one call, and Take
 * empties a variant the module filled. Both rely on the two sides sharing malloc and free.
 */
#pragma once

// A host of the print module declared apart from the module's own header: the interfaces as
// a host written elsewhere lays them out (three reference-counting slots, four automation
// slots, the operations in their documented order), and the library loaded by file.

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace host {

using HRESULT = int32_t;
using WideText = char16_t*; // length-prefixed, malloc'ed; the receiver frees it

struct GUID {
    uint32_t d1;
    uint16_t d2, d3;
    uint8_t d4[8];
};

struct Variant {
    // Four 16-bit words take 8 bytes. The two-pointer pad makes the union 16 bytes on a 64-bit
    // platform, so the whole is 24.
    uint16_t vt = 0, r1 = 0, r2 = 0, r3 = 0;
    union {
        int64_t i8;
        int32_t i4;
        int16_t b;
        double r8;
        char16_t* text;
        void* pad[2];
    };
    // Clears the full union, so a fresh variant holds a null text and Take has nothing to free.
    Variant() : pad{nullptr, nullptr} {}
};

// There is no virtual destructor on purpose: it would add slots to the table and shift every
// operation declared after it.
struct IUnknown {
    virtual HRESULT QueryInterface(const GUID& iid, void** obj) = 0;
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
};

struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(int32_t*) = 0;
    virtual HRESULT GetTypeInfo(int32_t, int32_t, void**) = 0;
    virtual HRESULT GetIDsOfNames(const GUID*, void*, int32_t, int32_t, void*) = 0;
    virtual HRESULT Invoke(int32_t, const GUID*, int32_t, uint16_t, void*, void*, void*, void*) = 0;
};

struct IFormsFooter : IDispatch {
    virtual HRESULT Get_Text(Variant*) = 0;
    virtual HRESULT Set_Text(const Variant*) = 0;
};

struct ISetForms_ver1_0;
struct IForm_ver1_0;
struct IField_ver1_0;
struct IPrintWindow_ver1_0;

struct IMain_ver1_0 : IDispatch {
    virtual ISetForms_ver1_0* NewSetForms() = 0;
    virtual int32_t RegisterFormsDefinitionsFromFile(const Variant*) = 0;
    virtual int32_t RegisterFormsDefinitionsFromData(const Variant*) = 0;
    virtual int32_t FormDefinitionCount() = 0;
    virtual HRESULT Get_FormDefinitionSymbols(int32_t, const char16_t**) = 0;
    virtual HRESULT Get_ApplicationHandle(uint64_t*) = 0;
    virtual HRESULT Set_ApplicationHandle(uint64_t) = 0;
    virtual HRESULT Get_FormsFooter(IFormsFooter**) = 0;
};

struct ISetForms_ver1_0 : IDispatch {
    // Direct operations return the object itself, or null on failure, with no status. The caller
    // owns the reference.
    virtual IForm_ver1_0* NewForm(const Variant*) = 0;
    virtual IPrintWindow_ver1_0* NewPrintWindow() = 0;
};

struct IForm_ver1_0 : IDispatch {
    virtual HRESULT Get_FormSymbol(Variant*) = 0;
    virtual HRESULT Get_Title(Variant*) = 0;
    virtual HRESULT Set_Title(const Variant*) = 0;
    virtual HRESULT Get_TitleShort(Variant*) = 0;
    virtual HRESULT Set_TitleShort(const Variant*) = 0;
    virtual HRESULT Get_Field(const Variant*, IField_ver1_0**) = 0;
};

struct IField_ver1_0 : IDispatch {
    virtual HRESULT Get_FieldValue(Variant*) = 0;
    virtual HRESULT Set_FieldValue(const Variant*) = 0;
    virtual HRESULT Get_AsDateTime(Variant*) = 0;
    virtual HRESULT Set_AsDateTime(const Variant*) = 0;
    virtual HRESULT Get_VisibleText(Variant*) = 0;
    virtual HRESULT Set_VisibleText(const Variant*) = 0;
    virtual HRESULT Get_Color(int32_t*) = 0;
    virtual HRESULT Set_Color(int32_t) = 0;
    virtual HRESULT Get_FontName(Variant*) = 0;
    virtual HRESULT Set_FontName(const Variant*) = 0;
    virtual void Symbol(Variant*) = 0;
    virtual HRESULT Get_FontItalic(int16_t*) = 0;
    virtual HRESULT Set_FontItalic(int16_t) = 0;
    virtual HRESULT Get_FontBold(int16_t*) = 0;
    virtual HRESULT Set_FontBold(int16_t) = 0;
};

struct IPrintWindow_ver1_0 : IDispatch {
    virtual HRESULT Show(int16_t) = 0;
    virtual uint64_t WindowHandle() = 0;
    virtual HRESULT Get_DefaultAction(int32_t*) = 0;
    virtual HRESULT Set_DefaultAction(int32_t) = 0;
    virtual HRESULT Get_PrintTitle(Variant*) = 0;
    virtual HRESULT Set_PrintTitle(const Variant*) = 0;
};

struct IMain_ver1_1 : IDispatch {};

struct IFeedBack : IUnknown {
    virtual int16_t LoadData(const Variant*, int32_t, Variant*) = 0;
    virtual int16_t SaveData(const Variant*, int32_t, const Variant*) = 0;
    virtual HRESULT DeleteData(const Variant*, int32_t) = 0;
    virtual HRESULT RegisterFormDefinition(IMain_ver1_1*, const Variant*) = 0;
};

// The module's error lines, through the object base's interface.
struct IBase : IUnknown {
    virtual int32_t ErrorCount() = 0;
    virtual HRESULT ErrorsClear() = 0;
    virtual HRESULT Get_Errors(int32_t index, int32_t* value) = 0;
};
// Must equal the module's value in full, or QueryInterface does not find the error interface.
inline constexpr GUID IID_IBase = {
    0x1EF4779A, 0x00E4, 0x4E10, {0x8C, 0xD3, 0x5B, 0x48, 0xEC, 0xE7, 0x44, 0x5D}};

inline constexpr uint16_t VT_BSTR = 8;

// A length-prefixed text as the module's strings are made (4-byte byte count before the
// characters, a zero after them).
inline char16_t* NewText(const std::u16string& s) {
    // For "abc" this is 4 + (3 + 1) * 2 = 12 bytes: the prefix holds 6, the characters start at
    // offset 4 and the closing zero sits at offset 10.
    auto* block = static_cast<char*>(std::malloc(4 + (s.size() + 1) * 2));
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    std::memcpy(block, &bytes, 4);
    auto* text = reinterpret_cast<char16_t*>(block + 4);
    std::memcpy(text, s.data(), bytes);
    text[s.size()] = 0;
    return text;
}
inline void FreeText(char16_t* t) {
    if (t)
        std::free(reinterpret_cast<char*>(t) - 4);
}

// A variant holding a text, freed when it goes.
struct Text {
    Variant v;
    explicit Text(const std::u16string& s) {
        v.vt = VT_BSTR;
        v.text = NewText(s);
    }
    ~Text() { FreeText(v.text); }
    // Overloaded so that &Text(u"PIT37") gives the variant's address directly. The temporary lives
    // until the end of the full expression, so the text is valid during the call but not
    // afterwards.
    const Variant* operator&() const { return &v; }
};

// The text an out variant received (freed here).
inline std::u16string Take(Variant& v) {
    std::u16string s;
    if (v.vt == VT_BSTR && v.text) {
        // Copies up to the first zero; the length prefix is not consulted.
        s = v.text;
        FreeText(v.text);
    }
    // Resetting drops the freed pointer, so the same variant can serve the next call. One that
    // holds no text gives an empty string.
    v = Variant{};
    return s;
}

using MainEntry = HRESULT (*)(IFeedBack*, IMain_ver1_0**);

} // namespace host
