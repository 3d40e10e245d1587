// A print module for the tests: it knows every form symbol but the one FakePrintModuleRefuse
// names, has every field but those starting with "BRAK", and writes what it was told into a log
// that the tests read through FakePrintModuleLog (lines joined with "\n").

#include "desktop/docwindow/print/FormZOQModuleIntf.h"
#include "platform/Export.h"

#include <atomic>
#include <string>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

// One text for all objects of the module; it grows across calls and sets until
// FakePrintModuleClearLog empties it.
std::u16string& log() {
    static std::u16string text;
    return text;
}

// Empty means that no symbol is refused.
std::u16string& refused() {
    static std::u16string symbol;
    return symbol;
}

void note(std::u16string_view line) {
    log() += line;
    log() += u'\n';
}

// A null variant is logged as empty text, so a call made without a value still leaves its line.
std::u16string text(const TOleVariant* v) {
    return v ? std::u16string(OleVariantText(*v)) : std::u16string();
}

// Common base of the fake's objects: counts references and answers the dispatch calls with a bare
// S_OK. The count starts at 1, so whoever receives a new object already owns that reference and
// must release it without adding one first.
template <class I> class TObject : public I {
public:
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs_; }
    int32_t _Release() override {
        // The count is copied before the delete, because refs_ is gone once the object has
        // destroyed itself.
        const int32_t r = --refs_;
        if (r == 0)
            delete this;
        return r;
    }
    HRESULT GetTypeInfoCount(int32_t*) override { return S_OK; }
    HRESULT GetTypeInfo(int32_t, int32_t, void**) override { return S_OK; }
    HRESULT GetIDsOfNames(const TGUID*, void*, int32_t, int32_t, void*) override { return S_OK; }
    HRESULT Invoke(int32_t, const TGUID*, int32_t, uint16_t, void*, void*, void*, void*) override {
        return S_OK;
    }
    // Virtual because _Release deletes through this base; without it TField's symbol_ would not be
    // destroyed.
    virtual ~TObject() = default;

private:
    std::atomic<int32_t> refs_{1};
};

// Only the visible text reaches the log. The getters report success but leave the output argument
// as the caller set it.
class TField final : public TObject<IField_ver1_0> {
public:
    explicit TField(std::u16string symbol) : symbol_(std::move(symbol)) {}
    HRESULT Get_FieldValue(TOleVariant*) override { return S_OK; }
    HRESULT Set_FieldValue(const TOleVariant*) override { return S_OK; }
    HRESULT Get_AsDateTime(TOleVariant*) override { return S_OK; }
    HRESULT Set_AsDateTime(const TOleVariant*) override { return S_OK; }
    HRESULT Get_VisibleText(TOleVariant*) override { return S_OK; }
    HRESULT Set_VisibleText(const TOleVariant* v) override {
        note(u"Field " + symbol_ + u"=" + text(v));
        return S_OK;
    }
    HRESULT Get_Color(int32_t*) override { return S_OK; }
    HRESULT Set_Color(int32_t) override { return S_OK; }
    HRESULT Get_FontName(TOleVariant*) override { return S_OK; }
    HRESULT Set_FontName(const TOleVariant*) override { return S_OK; }
    void Symbol(TOleVariant*) override {}
    HRESULT Get_FontItalic(int16_t*) override { return S_OK; }
    HRESULT Set_FontItalic(int16_t) override { return S_OK; }
    HRESULT Get_FontBold(int16_t*) override { return S_OK; }
    HRESULT Set_FontBold(int16_t v) override {
        // A COM boolean is 0 or -1, so a plain C++ true passed as 1 is logged here; the print test
        // expects no line that starts with "Bad".
        if (v != VARIANT_FALSE && v != VARIANT_TRUE)
            note(u"Bad boolean");
        return S_OK;
    }

private:
    std::u16string symbol_;
};

class TForm final : public TObject<IForm_ver1_0> {
public:
    HRESULT Get_FormSymbol(TOleVariant*) override { return S_OK; }
    HRESULT Get_Title(TOleVariant*) override { return S_OK; }
    HRESULT Set_Title(const TOleVariant* v) override {
        note(u"Title " + text(v));
        return S_OK;
    }
    HRESULT Get_TitleShort(TOleVariant*) override { return S_OK; }
    HRESULT Set_TitleShort(const TOleVariant*) override { return S_OK; }
    // A missing field is a null pointer together with S_OK, so the caller has to test the pointer
    // and not the result code. For example "BRAK_1" gives null, while "9" gives a new TField that
    // logs under that symbol.
    HRESULT Get_Field(const TOleVariant* symbol, IField_ver1_0** value) override {
        const std::u16string s = text(symbol);
        *value = s.starts_with(u"BRAK") ? nullptr : new TField(s);
        return S_OK;
    }
};

class TPrintWindow final : public TObject<IPrintWindow_ver1_0> {
public:
    HRESULT Show(int16_t modal) override {
        note(modal ? u"Show modal" : u"Show");
        return S_OK;
    }
    uint64_t WindowHandle() override { return 7; }
    HRESULT Get_DefaultAction(int32_t*) override { return S_OK; }
    HRESULT Set_DefaultAction(int32_t v) override {
        // Builds a single digit, so 2 becomes "DefaultAction 2"; this holds for 0 to 9 only.
        note(u"DefaultAction " + std::u16string(1, char16_t(u'0' + v)));
        return S_OK;
    }
    HRESULT Get_PrintTitle(TOleVariant*) override { return S_OK; }
    HRESULT Set_PrintTitle(const TOleVariant* v) override {
        // The line starts with "PrintTitle", so a test that filters the log by the prefix "Title"
        // gets the form titles alone.
        note(u"PrintTitle " + text(v));
        return S_OK;
    }
};

class TSetForms final : public TObject<ISetForms_ver1_0> {
public:
    // The request is logged before the refusal is decided, so a refused form still has its
    // "NewForm" line. The empty check keeps a form with an empty symbol from matching when nothing
    // is refused.
    IForm_ver1_0* NewForm(const TOleVariant* symbol) override {
        const std::u16string s = text(symbol);
        note(u"NewForm " + s);
        return !refused().empty() && s == refused() ? nullptr : new TForm;
    }
    IPrintWindow_ver1_0* NewPrintWindow() override {
        note(u"NewPrintWindow");
        return new TPrintWindow;
    }
};

class TMain final : public TObject<IMain_ver1_0> {
public:
    ISetForms_ver1_0* NewSetForms() override {
        note(u"NewSetForms");
        return new TSetForms;
    }
    int32_t RegisterFormsDefinitionsFromFile(const TOleVariant*) override { return 0; }
    int32_t RegisterFormsDefinitionsFromData(const TOleVariant*) override { return 0; }
    int32_t FormDefinitionCount() override { return 0; }
    HRESULT Get_FormDefinitionSymbols(int32_t, const char16_t** v) override {
        *v = u"";
        return S_OK;
    }
    HRESULT Get_ApplicationHandle(uint64_t* v) override {
        *v = 0;
        return S_OK;
    }
    HRESULT Set_ApplicationHandle(uint64_t) override { return S_OK; }
    // There is no footer object; the pointer is cleared so that the caller does not read a stale
    // value.
    HRESULT Get_FormsFooter(IFormsFooter** v) override {
        *v = nullptr;
        return S_OK;
    }
};

} // namespace

// The callback object is only reported as present or absent, neither kept nor called, so this
// module never asks the host for form definitions.
VIMO_EXPORT HRESULT FormZOQMainInterface(IFeedBack* events, IMain_ver1_0** main) {
    note(events ? u"Bound with feedback" : u"Bound without feedback");
    *main = new TMain;
    return S_OK;
}

// The pointer leads into the live log and goes stale with the next logged line or clearing; copy
// the text before calling the module again.
VIMO_EXPORT const char16_t* FakePrintModuleLog() {
    return log().c_str();
}

VIMO_EXPORT void FakePrintModuleClearLog() {
    log().clear();
}

// Stays in force for later sets until another call replaces it, so a test has to pass an empty
// string to lift it. The symbol must not be null.
VIMO_EXPORT void FakePrintModuleRefuse(const char16_t* symbol) {
    refused() = symbol;
}
