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
    // A window made but never shown goes without telling: this object is going already.
    if (FView && FView->window) {
        FView->window->OnDestroyed = nullptr;
        delete FView->window.data();
    }
}

void TFormPrintWindow::closeWindow() {
    if (FView && FView->window) {
        FIsCancel = FView->window->IsCancel();
        delete FView->window.data();
    }
}

zerf2::TFormulsPrintWindow& TFormPrintWindow::window() {
    if (!FView)
        FView = std::make_unique<TView>();
    if (!FView->window) {
        if (TMain* main = FSetForms->Main())
            main->EnsureApplicationHandle();
        // The set prints its own footer, whatever sets made later print.
        FSetForms->VCLFormuls().SetFooterText(FSetForms->HasFooter() ? FSetForms->FooterText()
                                                                     : std::u16string());
        FView->window =
            new zerf2::TFormulsPrintWindow(FSetForms->VCLFormuls(), FPrintTitle, FDefaultAction);
        bindEvents(*FView->window);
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

void TFormPrintWindow::bindEvents(zerf2::TFormulsPrintWindow& w) {
    // Only the windows of a 1.1 or 1.2 main object tell the host's events.
    TMain* main = FSetForms->Main();
    if (!main || main->Version() < 1 || !main->FeedBackIntf())
        return;
    auto* events = static_cast<IMainEvents_v1_1*>(main->FeedBackIntf());
    ComPtr<IMainEvents_v1_1> held(events);
    auto* self = static_cast<IPrintWindow_ver1_0*>(this);
    w.OnCloseQuery = [held, self] {
        int16_t canClose = VARIANT_TRUE;
        // A failing answer keeps the window as asked so far: it may close.
        if (held->OnPrintWindowCloseQuery(self, &canClose) < 0)
            return true;
        return canClose != VARIANT_FALSE;
    };
    w.OnDestroyed = [held, self] { held->OnPrintWindowDestroy(self); };
}

void TFormPrintWindow::showWindow(bool modal) {
    zerf2::TFormulsPrintWindow& w = window();
    if (modal) {
        ComPtr<IPrintWindow_ver1_0> hold(static_cast<IPrintWindow_ver1_0*>(this));
        w.exec();
        closeWindow();
        return;
    }
    // Shown without waiting: the window holds this object until it is closed.
    _AddRef();
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(&w, &QDialog::finished, &w, [this](int) {
        // After the window's own signal has ended: the window goes, then this object's hold.
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            closeWindow();
            _Release();
        });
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
