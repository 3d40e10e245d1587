/*
 * Implements the print module's main object, the footer object it shares out, and the helpers that
 * turn variants into text and back. Texts registered by the host go into FFormDefs.
 * GetFormulDefinition looks there, asks the host through the events object when the entry is
 * missing, looks again and then builds a new definition. FVersion decides what the host can reach:
 * version 0 offers the object itself, later versions also FFace, which works on the same object
 * through m.
 */
#include "desktop/printlayout/module/FormZOQModule.h"

#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/module/ModuleApplication.h"
#include "desktop/printlayout/module/ModuleCalls.h"
#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <filesystem>

namespace vimo::formzoq {

std::u16string VariantAsText(const TOleVariant* v) {
    if (!v)
        return {};
    switch (v->vt) {
    case VT_BSTR:
        return std::u16string(OleVariantText(*v));
    case VT_I4:
        return utf8ToUtf16(std::to_string(v->lVal));
    case VT_I8:
        return utf8ToUtf16(std::to_string(v->llVal));
    case VT_BOOL:
        return v->boolVal ? u"True" : u"False";
    // A date is written as its day number, not as a calendar date: 45356.5 gives "45356.5", with
    // up to 15 significant digits.
    case VT_R8:
    case VT_DATE: {
        char buf[40];
        FormatC(buf, sizeof buf, "%.15g", v->dblVal);
        return utf8ToUtf16(buf);
    }
    default:
        return {};
    }
}

// The variant is cleared before text is read, so text must not be a view into the string v itself
// holds.
void SetVariantText(TOleVariant& v, std::u16string_view text) {
    OleVariantClear(v);
    v.vt = VT_BSTR;
    v.bstrVal = allocBstr(text);
}

TMain::TMain(int32_t version) : TKuvoMainObjectNOCOM(nullptr), FVersion(version) {}

TMain::~TMain() {
    // A handle adopted from the host is given back; a window the module made stays.
    if (!FAppHandleCreated)
        Set_ApplicationHandle(0);
    // Lets a holder of a plain pointer to this object drop it before the object is gone.
    if (OnDestroy)
        OnDestroy(this);
    if (FFormsFooter)
        FFormsFooter->_Release();
}

void* TMain::interfaceFor(const TGUID& iid) {
    if (iid == IID_IMain_ver1_0)
        return static_cast<IMain_ver1_0*>(this);
    if (iid == IID_IMain_ver1_1 && FVersion >= 1)
        return static_cast<IMain_ver1_1*>(&FFace);
    return TKuvoMainObjectNOCOM::interfaceFor(iid);
}

IMain_ver1_2* TMain::Main_ver1_1() {
    return FVersion >= 1 ? &FFace : nullptr;
}

TSetForms* TMain::makeSet(int32_t version) {
    return TKuvoLibInterfacedObject::New<TSetForms>(this, version);
}

ISetForms_ver1_0* TMain::NewSetForms() {
    return DirectCall<ISetForms_ver1_0*>(nullptr, [&]() -> ISetForms_ver1_0* {
        // A version 2 main object also gets a version 1 set here; version 2 sets come from
        // NewSetForms_ver1_2. The reference added below is the caller's.
        TSetForms* set = makeSet(FVersion >= 1 ? 1 : 0);
        set->_AddRef();
        return set;
    });
}

ISetForms_ver1_1* TMain::TFace::NewSetForms() {
    return DirectCall<ISetForms_ver1_1*>(nullptr, [&]() -> ISetForms_ver1_1* {
        TSetForms* set = m.makeSet(1);
        set->_AddRef();
        return set->Set_ver1_1();
    });
}

ISetForms_ver1_2* TMain::TFace::NewSetForms_ver1_2() {
    return DirectCall<ISetForms_ver1_2*>(nullptr, [&]() -> ISetForms_ver1_2* {
        TSetForms* set = m.makeSet(2);
        set->_AddRef();
        return set->Set_ver1_1();
    });
}

int32_t TMain::RegisterFormsDefinitionsFromFile(const TOleVariant* FileName) {
    // Files are not registered: the host hands definitions over as texts.
    return DirectCall<int32_t>(0, [&] {
        std::error_code ec;
        (void)std::filesystem::exists(utf16ToUtf8(VariantAsText(FileName)), ec);
        return 0;
    });
}

int32_t TMain::RegisterFormsDefinitionsFromData(const TOleVariant* Data) {
    return DirectCall<int32_t>(0, [&] { return FFormDefs.RegisterFromData(VariantAsText(Data)); });
}

int32_t TMain::FormDefinitionCount() {
    return FFormDefs.Count();
}

HRESULT TMain::Get_FormDefinitionSymbols(int32_t Index, const char16_t** Value) {
    return StatusCall([&] {
        const char16_t*& out = OutParam(Value);
        out = nullptr;
        const TRFormsDefs* d = FFormDefs.At(Index);
        // Copied into a member because the caller gets a bare pointer, which holds until the next
        // call of this method. An index outside the list gives an empty text, not null.
        FLastDefinitionSymbol = d ? d->Symbol : std::u16string();
        out = FLastDefinitionSymbol.c_str();
    });
}

const char16_t* TMain::Get_FormDefinitionVersions(int32_t Index) {
    const TRFormsDefs* d = FFormDefs.At(Index);
    // Kept apart from the symbol's buffer, so the caller can hold both texts of an entry at once.
    FLastDefinitionVersion = d ? d->Version : std::u16string();
    return FLastDefinitionVersion.c_str();
}

HRESULT TMain::Get_ApplicationHandle(uint64_t* Value) {
    return StatusCall([&] { OutParam(Value) = ApplicationHandle(); });
}

HRESULT TMain::Set_ApplicationHandle(uint64_t Value) {
    return StatusCall([&] {
        // Tested before the flag, so setting the present handle again is no error even when the
        // module made the window.
        if (Value == ApplicationHandle())
            return;
        if (FAppHandleCreated) {
            AddError(4, {u"Nie można zmienić okna aplikacji utworzonego przez moduł wydruku."});
            return;
        }
        SetApplicationHandle(Value);
    });
}

// Makes a window only when there is no handle yet. The flag then blocks later changes and keeps
// the destructor from resetting the handle.
void TMain::EnsureApplicationHandle() {
    if (ApplicationHandle() == 0 && CreateApplicationHandle())
        FAppHandleCreated = true;
}

HRESULT TMain::Get_FormsFooter(IFormsFooter** Value) {
    return StatusCall([&] {
        IFormsFooter*& out = OutParam(Value);
        out = nullptr;
        if (!FFormsFooter) {
            FFormsFooter = TKuvoLibInterfacedObject::New<TFormsFooter>();
            FFormsFooter->_AddRef(); // the main object's own reference
        }
        // A second reference, for the caller; later calls hand out the same footer.
        FFormsFooter->_AddRef();
        out = FFormsFooter;
    });
}

HRESULT TMain::TFace::Get_Events(IMainEvents_v1_1** Value) {
    return StatusCall([&] {
        IMainEvents_v1_1*& out = OutParam(Value);
        out = nullptr;
        if (IFeedBack* events = m.FEvents.get()) {
            events->_AddRef();
            out = static_cast<IMainEvents_v1_1*>(events);
        }
    });
}

HRESULT TMain::TFace::Set_Events(IMainEvents_v1_1* Value) {
    return StatusCall([&] { m.FEvents = ComPtr<IFeedBack>(Value); });
}

void TMain::AskHostForDefinition(const std::u16string& symbol) {
    IFeedBack* events = FEvents.get();
    if (!events)
        return;
    // Keeps the events object alive through the call, even if the host replaces it with Set_Events
    // meanwhile.
    ComPtr<IFeedBack> hold(events);
    const HRESULT status = events->RegisterFormDefinition(Main_ver1_1(), TOleText(symbol).get());
    if (status < 0)
        throw PolishError(u"Błąd pobrania definicji wydruku formularza " + symbol + u".");
}

// False means that no footer was ever asked for; an existing footer with an empty text still gives
// true.
bool TMain::FooterText(std::u16string& text) const {
    if (!FFormsFooter)
        return false;
    text = FFormsFooter->Text();
    return true;
}

zerf2::TZerf2FormulDefinition* TMain::GetFormulDefinition(const std::u16string& symbol,
                                                          const std::u16string& version) {
    const TRFormsDefs* entry = FFormDefs.Find(symbol, version);
    if (!entry) {
        AskHostForDefinition(symbol);
        // The host can register the text while it is being asked, so the list is searched again.
        // It was told only the symbol, so the wanted version may still be missing, and the answer
        // is then null.
        entry = FFormDefs.Find(symbol, version);
    }
    if (!entry || entry->DataType != fddt_Zerf2XMLString)
        return nullptr;
    return LoadDefinitionFromData(entry->Data, symbol, version);
}

void* TFormsFooter::interfaceFor(const TGUID& iid) {
    if (iid == IID_IFormsFooter)
        return static_cast<IFormsFooter*>(this);
    return TKuvoMainObjectNOCOM::interfaceFor(iid);
}

HRESULT TFormsFooter::Get_Text(TOleVariant* Value) {
    return StatusCall([&] { SetVariantText(OutParam(Value), FText); });
}

HRESULT TFormsFooter::Set_Text(const TOleVariant* Value) {
    return StatusCall([&] { FText = VariantAsText(Value); });
}

} // namespace vimo::formzoq
