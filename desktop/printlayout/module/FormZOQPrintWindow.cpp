#include "desktop/printlayout/module/FormZOQPrintWindow.h"

#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/module/ModuleCalls.h"
#include "desktop/printlayout/view/FormulsPrintWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace vimo::formzoq {

// The window of the set; a window shown without waiting keeps the print window object (and so
// its set) alive until it is closed.
struct TFormPrintWindow::TView {
    QPointer<zerf2::TFormulsPrintWindow> window;
};

TFormPrintWindow::TFormPrintWindow(TSetForms* set, int32_t version)
    : TKuvoMainObjectNOCOM(set), FSetForms(set), FVersion(version) {}

TFormPrintWindow::~TFormPrintWindow() {
    if (FView && FView->window)
        delete FView->window.data();
}

zerf2::TFormulsPrintWindow& TFormPrintWindow::window() {
    if (!FView)
        FView = std::make_unique<TView>();
    if (!FView->window) {
        // The set prints its own footer, whatever sets made later print.
        FSetForms->VCLFormuls().SetFooterText(FSetForms->HasFooter() ? FSetForms->FooterText()
                                                                     : std::u16string());
        FView->window =
            new zerf2::TFormulsPrintWindow(FSetForms->VCLFormuls(), FPrintTitle, FDefaultAction);
    }
    return *FView->window;
}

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

void TFormPrintWindow::showWindow(bool modal) {
    zerf2::TFormulsPrintWindow& w = window();
    if (modal) {
        ComPtr<IPrintWindow_ver1_0> hold(static_cast<IPrintWindow_ver1_0*>(this));
        w.exec();
        FIsCancel = w.IsCancel();
        return;
    }
    // Shown without waiting: the window holds this object until it is closed.
    _AddRef();
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(&w, &QDialog::finished, &w, [this](int) {
        FIsCancel = FView && FView->window ? FView->window->IsCancel() : true;
        // Let go after the window's own signal has ended: the last release deletes the window.
        QTimer::singleShot(0, QCoreApplication::instance(), [this] { _Release(); });
    });
    w.show();
}

HRESULT TFormPrintWindow::Show(int16_t Modal) {
    return StatusCall([&] { showWindow(Modal != 0); });
}

HRESULT TFormPrintWindow::Show() {
    return StatusCall([&] { showWindow(FShowMode != 0); });
}

uint64_t TFormPrintWindow::WindowHandle() {
    return DirectCall<uint64_t>(0, [&] { return static_cast<uint64_t>(window().winId()); });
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
