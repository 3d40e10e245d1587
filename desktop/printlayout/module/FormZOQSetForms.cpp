/*
 * Makes the forms, fields and print windows a host works with, and hands each out with one
 * reference that the caller must release. A set owns one TZerf2VCLFormuls holding the documents; a
 * form keeps only an ID and looks its document up there on each access, and a field is built on
 * the document's value for a symbol. Definitions reach the documents through a callback into the
 * main object. Exceptions end in StatusCall or DirectCall, so a failed operation answers
 * E_UNEXPECTED or a null pointer.
 */
#include "desktop/printlayout/module/FormZOQModule.h"

#include "base/containers/UniqueId.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/module/FormZOQPrintWindow.h"
#include "desktop/printlayout/module/ModuleCalls.h"

namespace vimo::formzoq {

using zerf2::TZerf2FormulData;
using zerf2::TZerf2VCLFormuls;

TSetForms::TSetForms(TMain* main, int32_t version)
    : TKuvoMainObjectNOCOM(main), FMain(main), FVersion(version),
      FVCLFormuls(std::make_unique<TZerf2VCLFormuls>()) {
    // The callback captures this, so it must not run once the set is gone.
    FVCLFormuls->OnGetFormulDefinition = [this](const std::u16string& symbol,
                                                const std::u16string& version,
                                                zerf2::TZerf2FormulDefinition*& def) {
        def = FMain ? FMain->GetFormulDefinition(symbol, version) : nullptr;
    };
    // The footer is read once, here. Text the host sets later reaches only sets made after it.
    if (FMain)
        FHasFooter = FMain->FooterText(FFooterText);
    if (FHasFooter)
        FVCLFormuls->SetFooterText(FFooterText);
}

TSetForms::~TSetForms() {
    // Freed explicitly while the set's other members still exist, because its callback points back
    // into the set.
    FVCLFormuls.reset();
}

void* TSetForms::interfaceFor(const TGUID& iid) {
    if (iid == IID_ISetForms_ver1_0)
        return static_cast<ISetForms_ver1_0*>(this);
    // FFace answers the newer interfaces because their NewForm has the same parameters but another
    // return type, which one class cannot override twice.
    if (iid == IID_ISetForms_ver1_1 && FVersion >= 1)
        return static_cast<ISetForms_ver1_1*>(&FFace);
    if (iid == IID_ISetForms_ver1_2 && FVersion >= 2)
        return static_cast<ISetForms_ver1_2*>(&FFace);
    return TKuvoMainObjectNOCOM::interfaceFor(iid);
}

TForm* TSetForms::makeForm(const TOleVariant* AFormSymbol) {
    const std::u16string symbol = VariantAsText(AFormSymbol);
    const TRFormsDefs* entry = FMain ? FMain->Registry().FindSymbol(symbol) : nullptr;
    if (!entry && FMain) {
        // The host may register the missing definition during this call, so the lookup is repeated
        // once. If it still finds nothing, the caller gets null.
        FMain->AskHostForDefinition(symbol);
        entry = FMain->Registry().FindSymbol(symbol);
    }
    if (!entry)
        return nullptr;
    // Copied, so nothing below depends on the registry entry staying in place.
    const std::u16string definitionSymbol = entry->Symbol;
    const std::u16string version = entry->Version;
    // Holds the form while its data is read; released at the end unless it is handed out.
    ComPtr<TKuvoMainObjectNOCOM> hold;
    // The form keeps the symbol as the caller spelled it, while its document is made with the
    // definition's own spelling: a request for "pit37" reports "pit37" but loads "PIT37".
    auto* form = TKuvoLibInterfacedObject::New<TForm>(this, symbol, CreateUniqueID(true));
    hold = ComPtr<TKuvoMainObjectNOCOM>(form);

    zerf2::TZerf2Formuls& formuls = FVCLFormuls->Formuls();
    // Emptied first, so that only this load's messages are copied to the set below.
    formuls.ErrorsList().clear();
    const std::u16string text =
        zerf2::MakeEmptyDocData(form->ID(), definitionSymbol, version, {}, {}, {}, {});
    const bool loaded = FVCLFormuls->LoadFromStrings(zerf2::TStrings{text});
    TZerf2FormulData* doc = formuls.DocumentByID(form->ID());
    // Copied before the success check, so a refused form still leaves its reasons in the set's
    // error list.
    for (const std::u16string& line : formuls.ErrorsList())
        AddError(3, {line});
    if (doc)
        for (const std::u16string& line : doc->ErrorsList())
            AddError(3, {line});
    // A document without a definition counts as a failure too. It is removed, since no form would
    // be left to refer to its ID.
    if (!loaded || !doc || !doc->Definition()) {
        if (doc)
            formuls.FormulDataRemove(form->ID());
        return nullptr;
    }
    // This is the caller's reference; the one in hold goes at return.
    form->_AddRef();
    return form;
}

IForm_ver1_0* TSetForms::NewForm(const TOleVariant* AFormSymbol) {
    return DirectCall<IForm_ver1_0*>(nullptr, [&]() -> IForm_ver1_0* {
        return static_cast<IForm_ver1_0*>(makeForm(AFormSymbol));
    });
}

IForm_ver1_1* TSetForms::TFace::NewForm(const TOleVariant* AFormSymbol) {
    return DirectCall<IForm_ver1_1*>(nullptr, [&]() -> IForm_ver1_1* {
        return static_cast<IForm_ver1_1*>(s.makeForm(AFormSymbol));
    });
}

IPrintWindow_ver1_0* TSetForms::NewPrintWindow() {
    return DirectCall<IPrintWindow_ver1_0*>(nullptr, [&]() -> IPrintWindow_ver1_0* {
        auto* w = TKuvoLibInterfacedObject::New<TFormPrintWindow>(this, 0);
        w->_AddRef();
        return static_cast<IPrintWindow_ver1_0*>(w);
    });
}

IPrintWindow_ver1_1* TSetForms::TFace::NewPrintWindow() {
    return DirectCall<IPrintWindow_ver1_1*>(nullptr, [&]() -> IPrintWindow_ver1_1* {
        auto* w = TKuvoLibInterfacedObject::New<TFormPrintWindow>(&s, 1);
        w->_AddRef();
        // The class inherits this interface only through IPrintWindow_ver1_3, so the pointer is
        // cast to that and converted on return. The version passed above decides what the window
        // answers to.
        return static_cast<IPrintWindow_ver1_3*>(w);
    });
}

IPrintWindow_ver1_2* TSetForms::TFace::NewPrintWindow_ver1_2() {
    return DirectCall<IPrintWindow_ver1_2*>(nullptr, [&]() -> IPrintWindow_ver1_2* {
        auto* w = TKuvoLibInterfacedObject::New<TFormPrintWindow>(&s, 2);
        w->_AddRef();
        return static_cast<IPrintWindow_ver1_3*>(w);
    });
}

IPrintWindow_ver1_3* TSetForms::TFace::NewPrintWindow_ver1_3() {
    return DirectCall<IPrintWindow_ver1_3*>(nullptr, [&]() -> IPrintWindow_ver1_3* {
        auto* w = TKuvoLibInterfacedObject::New<TFormPrintWindow>(&s, 3);
        w->_AddRef();
        return static_cast<IPrintWindow_ver1_3*>(w);
    });
}

// ---- forms

TForm::TForm(TSetForms* set, std::u16string symbol, std::u16string id)
    : TKuvoMainObjectNOCOM(set), FFormSymbol(std::move(symbol)), FID(std::move(id)),
      FSetForms(set) {}

void* TForm::interfaceFor(const TGUID& iid) {
    if (iid == IID_IForm_ver1_0)
        return static_cast<IForm_ver1_0*>(this);
    if (iid == IID_IForm_ver1_1 && FSetForms->Version() >= 1)
        return static_cast<IForm_ver1_1*>(this);
    return TKuvoMainObjectNOCOM::interfaceFor(iid);
}

TZerf2FormulData* TForm::Document() const {
    // Null when the set no longer holds the document; callers then read empty text or skip the
    // write, still with S_OK.
    return FSetForms->VCLFormuls().Formuls().DocumentByID(FID);
}

HRESULT TForm::Get_FormSymbol(TOleVariant* Value) {
    return StatusCall([&] { SetVariantText(OutParam(Value), FFormSymbol); });
}

HRESULT TForm::Get_Title(TOleVariant* Value) {
    return StatusCall([&] {
        // Checked first, so a null out pointer fails the call even when there is no document.
        TOleVariant& out = OutParam(Value);
        TZerf2FormulData* doc = Document();
        SetVariantText(out, doc ? doc->Title : std::u16string());
    });
}

HRESULT TForm::Set_Title(const TOleVariant* Value) {
    return StatusCall([&] {
        if (TZerf2FormulData* doc = Document())
            doc->Title = VariantAsText(Value);
    });
}

HRESULT TForm::Get_TitleShort(TOleVariant* Value) {
    return StatusCall([&] {
        TOleVariant& out = OutParam(Value);
        TZerf2FormulData* doc = Document();
        SetVariantText(out, doc ? doc->TitleShort : std::u16string());
    });
}

HRESULT TForm::Set_TitleShort(const TOleVariant* Value) {
    return StatusCall([&] {
        if (TZerf2FormulData* doc = Document())
            doc->TitleShort = VariantAsText(Value);
    });
}

TField* TForm::makeField(const TOleVariant* Symbol, int32_t version) {
    TZerf2FormulData* doc = Document();
    zerf2::TZerf2CustomFieldData* data =
        doc ? doc->Values().ItemBySymbol(VariantAsText(Symbol)) : nullptr;
    // Made even when data is null, so an unknown symbol yields an empty field and not a null
    // pointer.
    auto* field = TKuvoLibInterfacedObject::New<TField>(this, data, version);
    field->_AddRef();
    return field;
}

HRESULT TForm::Get_Field(const TOleVariant* Symbol, IField_ver1_0** Value) {
    return StatusCall([&] {
        IField_ver1_0*& out = OutParam(Value);
        // Cleared before the work, so the caller sees null if making the field throws.
        out = nullptr;
        out = static_cast<IField_ver1_0*>(makeField(Symbol, 0));
    });
}

HRESULT TForm::Get_Field(const TOleVariant* Symbol, IField_ver1_1** Value) {
    return StatusCall([&] {
        IField_ver1_1*& out = OutParam(Value);
        out = nullptr;
        out = static_cast<IField_ver1_1*>(makeField(Symbol, 1));
    });
}

HRESULT TForm::Get_MainSetForms(ISetForms_ver1_1** Value) {
    return StatusCall([&] {
        ISetForms_ver1_1*& out = OutParam(Value);
        out = nullptr;
        // A version 0 set has no such interface to give: the call succeeds with null.
        if (FSetForms->Version() < 1)
            return;
        FSetForms->_AddRef();
        out = FSetForms->Set_ver1_1();
    });
}

} // namespace vimo::formzoq
