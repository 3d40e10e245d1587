#pragma once

// The objects of the form print module: the main object with its registry of definitions, a
// set of forms for one print job, a form, a field and the forms footer. Every object keeps the
// object that made it alive (set -> main, form -> set, field -> form); a module object answers
// its error lines through IBase ("code=text": 1 a date that does not convert, 3 the engine's
// messages while a form's data is read, 4 a refused application window).

#include "base/containers/InterfacedObject.h"
#include "desktop/printlayout/module/FormDefinitionRegistry.h"
#include "desktop/printlayout/module/FormZOQModuleCOM_TLB.h"

#include <memory>
#include <string>

namespace vimo::zerf2 {
class TZerf2VCLFormuls;
class TZerf2CustomFieldData;
class TZerf2FormulDefinition;
class TZerf2FormulData;
} // namespace vimo::zerf2

namespace vimo::formzoq {

// The IInterface and automation slots of a module object, answered by its object base.
#define VIMO_FORMZOQ_OBJECT_SLOTS                                                                  \
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {                                \
        return TKuvoLibInterfacedObject::QueryInterface(iid, obj);                                 \
    }                                                                                              \
    int32_t _AddRef() override {                                                                   \
        return TKuvoLibInterfacedObject::_AddRef();                                                \
    }                                                                                              \
    int32_t _Release() override {                                                                  \
        return TKuvoLibInterfacedObject::_Release();                                               \
    }                                                                                              \
    HRESULT GetTypeInfoCount(int32_t* c) override {                                                \
        return TKuvoAutoObjectNoCOM::GetTypeInfoCount(c);                                          \
    }                                                                                              \
    HRESULT GetTypeInfo(int32_t i, int32_t l, void** t) override {                                 \
        return TKuvoAutoObjectNoCOM::GetTypeInfo(i, l, t);                                         \
    }                                                                                              \
    HRESULT GetIDsOfNames(const TGUID* iid, void* n, int32_t c, int32_t l, void* d) override {     \
        return TKuvoAutoObjectNoCOM::GetIDsOfNames(iid, n, c, l, d);                               \
    }                                                                                              \
    HRESULT Invoke(int32_t d, const TGUID* iid, int32_t l, uint16_t f, void* p, void* r, void* e,  \
                   void* a) override {                                                             \
        return TKuvoAutoObjectNoCOM::Invoke(d, iid, l, f, p, r, e, a);                             \
    }

class TFormsFooter;
class TSetForms;

// The main object of one export: version 0, 1 or 2 (IMain_ver1_0, _1, _2).
class TMain final : public TKuvoMainObjectNOCOM, public IMain_ver1_0 {
public:
    explicit TMain(int32_t version);
    VIMO_FORMZOQ_OBJECT_SLOTS

    ISetForms_ver1_0* NewSetForms() override;
    int32_t RegisterFormsDefinitionsFromFile(const TOleVariant* FileName) override;
    int32_t RegisterFormsDefinitionsFromData(const TOleVariant* Data) override;
    int32_t FormDefinitionCount() override;
    HRESULT Get_FormDefinitionSymbols(int32_t Index, const char16_t** Value) override;
    HRESULT Get_ApplicationHandle(uint64_t* Value) override;
    HRESULT Set_ApplicationHandle(uint64_t Value) override;
    HRESULT Get_FormsFooter(IFormsFooter** Value) override;

    int32_t Version() const noexcept { return FVersion; }
    // The version part of the Index-th entry; valid until the next call.
    const char16_t* Get_FormDefinitionVersions(int32_t Index);
    const TFormDefinitionRegistry& Registry() const noexcept { return FFormDefs; }
    IFeedBack* FeedBackIntf() const noexcept { return FEvents.get(); }
    void SetEvents(ComPtr<IFeedBack> events) { FEvents = std::move(events); }
    // The main object as its 1.1 (and 1.2) interface; null for a 1.0 object.
    IMain_ver1_2* Main_ver1_1();
    // Asks the host for the definitions of a symbol; a failing answer raises.
    void AskHostForDefinition(const std::u16string& symbol);
    // The text new sets print as footer; empty with no footer object.
    bool FooterText(std::u16string& text) const;
    // Finds the definition of a symbol and version in the registry (asking the host once when
    // it is not there); null when none reads.
    zerf2::TZerf2FormulDefinition* GetFormulDefinition(const std::u16string& symbol,
                                                       const std::u16string& version);
    // What ends the object runs before it goes (the export forgets it).
    void (*OnDestroy)(TMain*) = nullptr;
    // Run by a print window before it makes its window: the module makes the application
    // window when the process has none, and keeps it when this object ends.
    void EnsureApplicationHandle();
    bool AppHandleCreated() const noexcept { return FAppHandleCreated; }

protected:
    ~TMain() override;
    void* interfaceFor(const TGUID& iid) override;

private:
    // The 1.1 and 1.2 operations: the same object under the newer interfaces.
    struct TFace final : IMain_ver1_2 {
        TMain& m;
        explicit TFace(TMain& owner) : m(owner) {}
        HRESULT QueryInterface(const TGUID& iid, void** obj) override {
            return m.QueryInterface(iid, obj);
        }
        int32_t _AddRef() override { return m._AddRef(); }
        int32_t _Release() override { return m._Release(); }
        HRESULT GetTypeInfoCount(int32_t*) override { return S_OK; }
        HRESULT GetTypeInfo(int32_t, int32_t, void**) override { return S_OK; }
        HRESULT GetIDsOfNames(const TGUID*, void*, int32_t, int32_t, void*) override {
            return S_OK;
        }
        HRESULT Invoke(int32_t, const TGUID*, int32_t, uint16_t, void*, void*, void*,
                       void*) override {
            return S_OK;
        }
        ISetForms_ver1_1* NewSetForms() override;
        int32_t RegisterFormsDefinitionsFromFile(const TOleVariant* f) override {
            return m.RegisterFormsDefinitionsFromFile(f);
        }
        int32_t RegisterFormsDefinitionsFromData(const TOleVariant* d) override {
            return m.RegisterFormsDefinitionsFromData(d);
        }
        int32_t FormDefinitionCount() override { return m.FormDefinitionCount(); }
        HRESULT Get_FormDefinitionSymbols(int32_t i, const char16_t** v) override {
            return m.Get_FormDefinitionSymbols(i, v);
        }
        HRESULT Get_ApplicationHandle(uint64_t* v) override { return m.Get_ApplicationHandle(v); }
        HRESULT Set_ApplicationHandle(uint64_t v) override { return m.Set_ApplicationHandle(v); }
        HRESULT Get_FormsFooter(IFormsFooter** v) override { return m.Get_FormsFooter(v); }
        HRESULT Get_Events(IMainEvents_v1_1** Value) override;
        HRESULT Set_Events(IMainEvents_v1_1* Value) override;
        ISetForms_ver1_2* NewSetForms_ver1_2() override;
    };

    TSetForms* makeSet(int32_t version);

    int32_t FVersion;
    TFace FFace{*this};
    bool FAppHandleCreated = false;
    TFormDefinitionRegistry FFormDefs;
    TFormsFooter* FFormsFooter = nullptr;
    std::u16string FLastDefinitionVersion;
    std::u16string FLastDefinitionSymbol;
    ComPtr<IFeedBack> FEvents;
};

class TFormsFooter final : public TKuvoMainObjectNOCOM, public IFormsFooter {
public:
    // Not a child of the main object and no reference to it: the main object holds the footer.
    TFormsFooter() : TKuvoMainObjectNOCOM(nullptr, true) {}
    VIMO_FORMZOQ_OBJECT_SLOTS
    HRESULT Get_Text(TOleVariant* Value) override;
    HRESULT Set_Text(const TOleVariant* Value) override;
    const std::u16string& Text() const noexcept { return FText; }

protected:
    void* interfaceFor(const TGUID& iid) override;

private:
    std::u16string FText;
};

// One print job's set of forms: version 0 (ISetForms_ver1_0), 1 or 2 (ISetForms_ver1_1, _2).
class TSetForms final : public TKuvoMainObjectNOCOM, public ISetForms_ver1_0 {
public:
    TSetForms(TMain* main, int32_t version);
    VIMO_FORMZOQ_OBJECT_SLOTS

    IForm_ver1_0* NewForm(const TOleVariant* AFormSymbol) override;
    IPrintWindow_ver1_0* NewPrintWindow() override;

    TMain* Main() const noexcept { return FMain; }
    int32_t Version() const noexcept { return FVersion; }
    zerf2::TZerf2VCLFormuls& VCLFormuls() noexcept { return *FVCLFormuls; }
    // The footer the set took when it was made.
    const std::u16string& FooterText() const noexcept { return FFooterText; }
    bool HasFooter() const noexcept { return FHasFooter; }
    ISetForms_ver1_2* Set_ver1_1() noexcept { return &FFace; }

protected:
    ~TSetForms() override;
    void* interfaceFor(const TGUID& iid) override;

private:
    struct TFace final : ISetForms_ver1_2 {
        TSetForms& s;
        explicit TFace(TSetForms& owner) : s(owner) {}
        HRESULT QueryInterface(const TGUID& iid, void** obj) override {
            return s.QueryInterface(iid, obj);
        }
        int32_t _AddRef() override { return s._AddRef(); }
        int32_t _Release() override { return s._Release(); }
        HRESULT GetTypeInfoCount(int32_t*) override { return S_OK; }
        HRESULT GetTypeInfo(int32_t, int32_t, void**) override { return S_OK; }
        HRESULT GetIDsOfNames(const TGUID*, void*, int32_t, int32_t, void*) override {
            return S_OK;
        }
        HRESULT Invoke(int32_t, const TGUID*, int32_t, uint16_t, void*, void*, void*,
                       void*) override {
            return S_OK;
        }
        IForm_ver1_1* NewForm(const TOleVariant* AFormSymbol) override;
        IPrintWindow_ver1_1* NewPrintWindow() override;
        IPrintWindow_ver1_2* NewPrintWindow_ver1_2() override;
        IPrintWindow_ver1_3* NewPrintWindow_ver1_3() override;
    };
    class TForm* makeForm(const TOleVariant* AFormSymbol);

    TMain* FMain;
    int32_t FVersion;
    TFace FFace{*this};
    std::unique_ptr<zerf2::TZerf2VCLFormuls> FVCLFormuls;
    std::u16string FFooterText;
    bool FHasFooter = false;
};

class TForm final : public TKuvoMainObjectNOCOM, public IForm_ver1_1 {
public:
    TForm(TSetForms* set, std::u16string symbol, std::u16string id);
    VIMO_FORMZOQ_OBJECT_SLOTS

    HRESULT Get_FormSymbol(TOleVariant* Value) override;
    HRESULT Get_Title(TOleVariant* Value) override;
    HRESULT Set_Title(const TOleVariant* Value) override;
    HRESULT Get_TitleShort(TOleVariant* Value) override;
    HRESULT Set_TitleShort(const TOleVariant* Value) override;
    HRESULT Get_Field(const TOleVariant* Symbol, IField_ver1_0** Value) override;
    HRESULT Get_MainSetForms(ISetForms_ver1_1** Value) override;
    HRESULT Get_Field(const TOleVariant* Symbol, IField_ver1_1** Value) override;

    const std::u16string& ID() const noexcept { return FID; }
    TSetForms* SetForms() const noexcept { return FSetForms; }
    zerf2::TZerf2FormulData* Document() const;

protected:
    void* interfaceFor(const TGUID& iid) override;

private:
    class TField* makeField(const TOleVariant* Symbol, int32_t version);

    std::u16string FFormSymbol;
    std::u16string FID;
    TSetForms* FSetForms;
};

class TField final : public TKuvoMainObjectNOCOM, public IField_ver1_1 {
public:
    TField(TForm* form, zerf2::TZerf2CustomFieldData* data, int32_t version);
    VIMO_FORMZOQ_OBJECT_SLOTS

    HRESULT Get_FieldValue(TOleVariant* Value) override;
    HRESULT Set_FieldValue(const TOleVariant* Value) override;
    HRESULT Get_AsDateTime(TOleVariant* Value) override;
    HRESULT Set_AsDateTime(const TOleVariant* Value) override;
    HRESULT Get_VisibleText(TOleVariant* Value) override;
    HRESULT Set_VisibleText(const TOleVariant* Value) override;
    HRESULT Get_Color(int32_t* Value) override;
    HRESULT Set_Color(int32_t Value) override;
    HRESULT Get_FontName(TOleVariant* Value) override;
    HRESULT Set_FontName(const TOleVariant* Value) override;
    void Symbol(TOleVariant* Result) override;
    HRESULT Get_FontItalic(int16_t* Value) override;
    HRESULT Set_FontItalic(int16_t Value) override;
    HRESULT Get_FontBold(int16_t* Value) override;
    HRESULT Set_FontBold(int16_t Value) override;
    HRESULT Get_MainForm(IForm_ver1_1** Value) override;

protected:
    ~TField() override;
    void* interfaceFor(const TGUID& iid) override;

private:
    void setFontBit(uint8_t bit, int16_t on);

    zerf2::TZerf2CustomFieldData* FFieldData;
    TForm* FForm;
    int32_t FVersion;
};

// Reads "dd-mm-yyyy" with an optional " hh:mm:ss"; false for any other text or an impossible
// date.
bool ModuleTextToDateTime(std::u16string_view text, double& value);
// "dd-mm-yyyy" of a date-time.
std::u16string ModuleDateText(double value);

} // namespace vimo::formzoq
