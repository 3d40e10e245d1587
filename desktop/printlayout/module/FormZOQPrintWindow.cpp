#include "desktop/printlayout/module/FormZOQPrintWindow.h"

#include "desktop/printlayout/module/ModuleCalls.h"

namespace vimo::formzoq {

struct TFormPrintWindow::TView {};

TFormPrintWindow::TFormPrintWindow(TSetForms* set, int32_t version)
    : TKuvoMainObjectNOCOM(set), FSetForms(set), FVersion(version) {}

TFormPrintWindow::~TFormPrintWindow() = default;

void* TFormPrintWindow::interfaceFor(const TGUID& iid) {
    if (iid == IID_IPrintWindow_ver1_0)
        return static_cast<IPrintWindow_ver1_0*>(this);
    if (iid == IID_IPrintWindow_ver1_1 && FVersion >= 1)
        return static_cast<IPrintWindow_ver1_1*>(static_cast<IPrintWindow_ver1_3*>(this));
    if (iid == IID_IPrintWindow_ver1_2 && FVersion >= 2)
        return static_cast<IPrintWindow_ver1_2*>(static_cast<IPrintWindow_ver1_3*>(this));
    if (iid == IID_IPrintWindow_ver1_3 && FVersion >= 3)
        return static_cast<IPrintWindow_ver1_3*>(this);
    return TKuvoMainObjectNOCOM::interfaceFor(iid);
}

void TFormPrintWindow::showWindow(bool) {}

HRESULT TFormPrintWindow::Show(int16_t Modal) {
    return StatusCall([&] { showWindow(Modal != 0); });
}

HRESULT TFormPrintWindow::Show() {
    return StatusCall([&] { showWindow(FShowMode != 0); });
}

uint64_t TFormPrintWindow::WindowHandle() {
    return 0;
}

HRESULT TFormPrintWindow::Get_DefaultAction(int32_t* Value) {
    return StatusCall([&] { OutParam(Value) = FDefaultAction; });
}

HRESULT TFormPrintWindow::Set_DefaultAction(int32_t Value) {
    return StatusCall([&] { FDefaultAction = Value; });
}

HRESULT TFormPrintWindow::Get_PrintTitle(TOleVariant* Value) {
    return StatusCall([&] { SetVariantText(OutParam(Value), FPrintTitle); });
}

HRESULT TFormPrintWindow::Set_PrintTitle(const TOleVariant* Value) {
    return StatusCall([&] { FPrintTitle = VariantAsText(Value); });
}

HRESULT TFormPrintWindow::Get_ShowMode(int32_t* Value) {
    return StatusCall([&] { OutParam(Value) = FShowMode; });
}

HRESULT TFormPrintWindow::Set_ShowMode(int32_t Value) {
    return StatusCall([&] { FShowMode = Value; });
}

HRESULT TFormPrintWindow::Get_ParentWindowHandle(uint64_t* Value) {
    return StatusCall([&] { OutParam(Value) = FParentWindowHandle; });
}

HRESULT TFormPrintWindow::Set_ParentWindowHandle(uint64_t Value) {
    return StatusCall([&] { FParentWindowHandle = Value; });
}

HRESULT TFormPrintWindow::Get_IsCancel(int16_t* Value) {
    return StatusCall([&] { OutParam(Value) = FIsCancel ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT TFormPrintWindow::Get_Selectedform(IForm_ver1_1** Value) {
    return StatusCall([&] {
        IForm_ver1_1*& out = OutParam(Value);
        out = FSelectedForm ? ComPtr<IForm_ver1_1>(FSelectedForm).detach() : nullptr;
    });
}

HRESULT TFormPrintWindow::Set_Selectedform(IForm_ver1_1* Value) {
    return StatusCall([&] { FSelectedForm = ComPtr<IForm_ver1_1>(Value); });
}

char16_t* TFormPrintWindow::Get_PDFDir() {
    return DirectCall<char16_t*>(nullptr, [&] { return allocBstr(FPDFDir); });
}

void TFormPrintWindow::Set_PDFDir(const char16_t* Value) {
    try {
        FPDFDir = std::u16string(bstrView(Value));
    } catch (...) {
        // A direct operation lets nothing out.
    }
}

} // namespace vimo::formzoq
