/*
 * Puts one Qt print dialog behind a reference-counted object that a host drives through the 1.0 to
 * 1.3 print window interfaces. The dialog is made on first need, by GetPrintForm or
 * GetPrintForm_ver1_1; both fill the shared PrintFormSettings before makeForm constructs and wires
 * it. Title, default action, PDF folder and chosen form set earlier wait in members until then.
 * Stored settings travel the other way, from the dialog's frame through PrinterFrameDataTransfer
 * to the host's IFeedBack. The dialog may go while a nested event loop runs, so code after one
 * looks it up again with PrintForm().
 */
#include "desktop/printlayout/module/FormZOQPrintWindow.h"

#include "base/program/UiServices.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/dialog/PrintWindowPlacement.h"
#include "desktop/printlayout/dialog/window/PrintForm.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/module/ModuleCalls.h"
#include "platform/ScopeGuard.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace vimo::formzoq {

// The form of the object. A form shown without waiting keeps the print window object (and so
// its set) alive until it is gone; a close the host approved holds one more reference until
// then.
struct TFormPrintWindow::TView {
    // Turns null by itself when Qt destroys the dialog, so PrintForm() answers null and not a
    // stale pointer.
    QPointer<zerf2::TPrintForm> form;
    // Each flag stands for one reference taken with _AddRef: it keeps repeated shows or close
    // queries from counting twice, and tells OnDestroy what to give back.
    bool shownHold = false;
    bool closeHold = false;
};

namespace {

// Carries raw bytes in a text, one 16-bit unit for each byte, with no character set conversion;
// narrow is the inverse.
std::u16string widen(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// Keeps the low byte of each unit. Where char is signed, widen turns byte 0xE9 into 0xFFE9,
// elsewhere into 0x00E9; both come back here as 0xE9.
std::string narrow(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out += static_cast<char>(c);
    return out;
}

} // namespace

// Makes no dialog yet, so the host can set modes, parent and title before the first call that
// needs one.
TFormPrintWindow::TFormPrintWindow(TSetForms* set, int32_t version)
    : TKuvoMainObjectNOCOM(set), FSetForms(set), FVersion(version),
      FView(std::make_unique<TView>()) {}

TFormPrintWindow::~TFormPrintWindow() {
    // The form goes with its object; it finds no object left to tell.
    if (zerf2::TPrintForm* form = FView->form.data()) {
        // The callbacks are cut before the delete: OnDestroy would otherwise call the host and
        // _Release on an object that is already ending.
        FView->form = nullptr;
        form->OnDestroy = nullptr;
        form->OnCloseQuery = nullptr;
        delete form;
    }
}

zerf2::TPrintForm* TFormPrintWindow::PrintForm() const {
    return FView->form.data();
}

// The 1.0 interface is answered for every version, the newer ones only up to FVersion: a version 2
// object answers 1.0, 1.1 and 1.2 and leaves the 1.3 ID to the base class.
void* TFormPrintWindow::interfaceFor(const TGUID& iid) {
    if (iid == IID_IPrintWindow_ver1_0)
        return static_cast<IPrintWindow_ver1_0*>(this);
    // The cast goes through IPrintWindow_ver1_3, the branch that holds the 1.1 and 1.2 operations;
    // IPrintWindow_ver1_0 is a separate base with its own slots.
    if (iid == IID_IPrintWindow_ver1_1 && FVersion >= 1)
        return static_cast<IPrintWindow_ver1_1*>(static_cast<IPrintWindow_ver1_3*>(this));
    if (iid == IID_IPrintWindow_ver1_2 && FVersion >= 2)
        return static_cast<IPrintWindow_ver1_2*>(static_cast<IPrintWindow_ver1_3*>(this));
    if (iid == IID_IPrintWindow_ver1_3 && FVersion >= 3)
        return static_cast<IPrintWindow_ver1_3*>(this);
    return TKuvoMainObjectNOCOM::interfaceFor(iid);
}

// Moves one stored record between the frame and the host. Without a callback it does nothing and
// leaves data as the caller passed it. Results of loading and saving are not looked at; only a
// failing delete raises.
void TFormPrintWindow::PrinterFrameDataTransfer(const std::u16string& dataID, std::string& data,
                                                int type, int action) {
    TMain* main = FSetForms->Main();
    IFeedBack* feedBack = main ? main->FeedBackIntf() : nullptr;
    if (!feedBack)
        return;
    // Types 1 to 3 pass unchanged and everything else becomes 0, the print profiles: 3 stays 3,
    // while 7 or -1 gives 0.
    const int32_t dataType = type >= 1 && type <= 3 ? type : 0;
    TOleVariant id;
    SetVariantText(id, dataID);
    // Frees the identifier on every way out, the throw below included.
    auto clearID = ScopeGuard([&id] { OleVariantClear(id); });
    if (action == zerf2::dta_Load) {
        TOleVariant value;
        feedBack->LoadData(&id, dataType, &value);
        data = narrow(VariantAsText(&value));
        OleVariantClear(value);
    } else if (action == zerf2::dta_Save) {
        TOleVariant value;
        SetVariantText(value, widen(data));
        feedBack->SaveData(&id, dataType, &value);
        OleVariantClear(value);
    } else if (feedBack->DeleteData(&id, dataType) < 0) {
        throw PolishError(u"Nie udało się usunąć zapamiętanych ustawień wydruku.");
    }
}

// Builds the dialog and connects it to this object. Callers have found no living dialog and have
// filled PrintFormSettings beforehand.
zerf2::TPrintForm& TFormPrintWindow::makeForm() {
    if (TMain* main = FSetForms->Main())
        main->EnsureApplicationHandle();
    // The set prints its own footer, whatever sets made later print.
    FSetForms->VCLFormuls().SetFooterText(FSetForms->HasFooter() ? FSetForms->FooterText()
                                                                 : std::u16string());
    auto* form = new zerf2::TPrintForm;
    // Recorded before the wiring, since UpdatePrintForm below reaches the dialog through
    // PrintForm().
    FView->form = form;
    zerf2::TZerf2VCLPrinterFrame& frame = *form->PrinterFrame;
    // Runs while the dialog is being destroyed, and ignores a dialog that is no longer the
    // recorded one.
    form->OnDestroy = [this, form] {
        if (FView->form.data() != form)
            return;
        // Forgotten before the host is told and before any _Release: if the object ends below, its
        // destructor then finds no dialog and does not delete it a second time.
        FView->form = nullptr;
        TMain* main = FSetForms->Main();
        // Only the 1.1 and 1.2 entries take an IMainEvents_v1_1. A 1.0 main object holds a plain
        // IFeedBack, which lacks the window event slots, so the cast below depends on this version
        // test.
        const bool tell = main && main->Version() >= 1 && main->FeedBackIntf();
        if (tell && static_cast<IMainEvents_v1_1*>(main->FeedBackIntf())
                            ->OnPrintWindowDestroy(static_cast<IPrintWindow_ver1_0*>(this)) < 0) {
            // The form is going whatever the host answers.
        }
        // Both flags are read out before either release, because the last _Release may end this
        // object and FView with it.
        const bool closeHold = std::exchange(FView->closeHold, false);
        const bool shownHold = std::exchange(FView->shownHold, false);
        if (closeHold)
            _Release();
        if (shownHold)
            _Release();
    };
    // Decides whether the dialog may close. A 1.0 main object is not asked and its windows close
    // freely.
    form->OnCloseQuery = [this] {
        TMain* main = FSetForms->Main();
        if (!main || main->Version() < 1)
            return true;
        // Keeps the object alive while host code runs, even if the host drops its own reference
        // inside the callback.
        ComPtr<IPrintWindow_ver1_0> hold(static_cast<IPrintWindow_ver1_0*>(this));
        int16_t canClose = VARIANT_TRUE;
        if (IFeedBack* feedBack = main->FeedBackIntf()) {
            auto* events = static_cast<IMainEvents_v1_1*>(feedBack);
            // A failing answer keeps the window as asked so far: it may close.
            if (events->OnPrintWindowCloseQuery(static_cast<IPrintWindow_ver1_0*>(this),
                                                &canClose) < 0)
                canClose = VARIANT_TRUE;
        }
        if (canClose == VARIANT_FALSE)
            return false;
        // An approved close takes its reference once, however often the query is repeated;
        // OnDestroy returns it. A refused close takes none.
        if (!FView->closeHold) {
            FView->closeHold = true;
            _AddRef();
        }
        return true;
    };
    // The frame's callbacks are in place before SetFormuls below, so whatever the frame asks for
    // while taking the documents already reaches the host.
    frame.OnDataTransfer = [this](const std::u16string& id, std::string& data,
                                  zerf2::TDataTransferType type,
                                  zerf2::TDataTransferAction action) {
        PrinterFrameDataTransfer(id, data, type, action);
    };
    frame.OnApply = [this] { PrinterFrameApply(); };
    // The timer's context is the application and not the dialog being deleted. If freeForm has
    // deleted the dialog by then, the QPointer is null and the delete does nothing.
    QObject::connect(form, &QDialog::finished, form, [form] {
        // After the window's own signal has ended: the form goes (close action "free").
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [p = QPointer<zerf2::TPrintForm>(form)] { delete p.data(); });
    });
    frame.SetFormuls(&FSetForms->VCLFormuls());
    form->SetPrintTitle(FPrintTitle);
    UpdatePrintForm();
    return *form;
}

zerf2::TPrintForm& TFormPrintWindow::GetPrintForm() {
    if (zerf2::TPrintForm* form = PrintForm())
        return *form;
    // These settings are shared by all print windows, so values left by an earlier embedded 1.1
    // window are reset here.
    zerf2::TPrintFormSettings& s = zerf2::PrintFormSettings();
    s.PrintFormParentWnd = 0;
    s.PrintFormStyleAdd = 0;
    s.PrintFormStyleRemove = 0;
    s.PrintFormBorderStyle = zerf2::TPrintFormBorderStyle::Sizeable;
    return makeForm();
}

// Makes the dialog with the host's parent window, show mode and stored placement. A living dialog
// is returned as it is, so a later change of parent does not reach it.
zerf2::TPrintForm& TFormPrintWindow::GetPrintForm_ver1_1() {
    if (zerf2::TPrintForm* form = PrintForm())
        return *form;
    zerf2::TPrintFormSettings& s = zerf2::PrintFormSettings();
    s.PrintFormParentWnd = FParentWindowHandle;
    // Mode 2 places the dialog inside the parent window: a Windows child window cannot also be a
    // popup, so one style is added, the other removed, and the border dropped.
    const bool embedded = EffectiveShowMode() == 2;
    s.PrintFormStyleAdd = embedded ? zerf2::kWS_CHILD : 0;
    s.PrintFormStyleRemove = embedded ? zerf2::kWS_POPUP : 0;
    s.PrintFormBorderStyle =
        embedded ? zerf2::TPrintFormBorderStyle::None : zerf2::TPrintFormBorderStyle::Sizeable;
    std::string record;
    PrinterFrameDataTransfer(std::u16string(zerf2::kPrintWindowDataID), record,
                             zerf2::dtt_WindowParam, zerf2::dta_Load);
    zerf2::ReadPrintWindowRecord(record, s.PrintFormPlacement);
    zerf2::TPrintForm& form = makeForm();
    if (FSelectedForm) {
        // Taken out of the member first: if applySelectedForm refuses it, the choice is not tried
        // again, and the next call finds the dialog already made.
        ComPtr<IForm_ver1_1> pending = std::move(FSelectedForm);
        applySelectedForm(pending.get());
    }
    return form;
}

void TFormPrintWindow::UpdatePrintForm() {
    zerf2::TPrintForm* form = PrintForm();
    if (!form)
        return;
    zerf2::TZerf2VCLPrinterFrame& frame = *form->PrinterFrame;
    // Values outside 0 to 2 do not reach the frame. After Set_DefaultAction(5) the frame keeps its
    // action, while Get_DefaultAction still answers 5.
    if (FDefaultAction >= 0 && FDefaultAction <= 2)
        frame.SetDefaultPrintAction(static_cast<zerf2::TDefaultPrintAction>(FDefaultAction));
    frame.PDFDir = FPDFDir;
}

// Saves the window placement when the frame applies its settings, but not for 1.0 windows or from
// mode 2 upwards, so an embedded window does not overwrite the stored record.
void TFormPrintWindow::PrinterFrameApply() {
    if (FVersion < 1 || EffectiveShowMode() >= 2)
        return;
    zerf2::TPrintForm& form = GetPrintForm_ver1_1();
    std::string record = zerf2::WritePrintWindowRecord(form.Placement());
    PrinterFrameDataTransfer(std::u16string(zerf2::kPrintWindowDataID), record,
                             zerf2::dtt_WindowParam, zerf2::dta_Save);
}

void TFormPrintWindow::freeForm() {
    if (zerf2::TPrintForm* form = PrintForm())
        delete form; // its OnDestroy lets the object go of it
}

// The reference is taken before showing and once only, so showing a visible window again adds
// none; OnDestroy gives it back.
void TFormPrintWindow::showModeless(zerf2::TPrintForm& form) {
    if (!FView->shownHold) {
        FView->shownHold = true;
        _AddRef();
    }
    form.ShowPlaced();
}

HRESULT TFormPrintWindow::Show(int16_t Modal) {
    return StatusCall([&] {
        zerf2::TPrintForm& form = GetPrintForm();
        if (Modal == 0)
            return showModeless(form);
        // exec() runs a nested event loop in which the host may release its last reference; this
        // one keeps the object until the result is read.
        ComPtr<IPrintWindow_ver1_0> hold(static_cast<IPrintWindow_ver1_0*>(this));
        form.exec();
        // Looked up again because the dialog may have gone during exec(). The cancel state must be
        // read before freeForm destroys it.
        if (zerf2::TPrintForm* shown = PrintForm()) {
            FIsCancel = shown->IsCancel();
            freeForm();
        }
    });
}

HRESULT TFormPrintWindow::Show() {
    return StatusCall([&] {
        ComPtr<IPrintWindow_ver1_0> hold(static_cast<IPrintWindow_ver1_0*>(this));
        // Read once, so a host that changes the mode during exec() does not alter whether the
        // dialog is freed below.
        const int32_t mode = EffectiveShowMode();
        zerf2::TPrintForm& form = GetPrintForm_ver1_1();
        switch (mode) {
        case 0:
        case 2:
        case 3:
            showModeless(form);
            break;
        case 1:
            form.exec();
            break;
        // Prints without showing the dialog. An error is shown to the user here and counts as a
        // cancel, so the host learns of it through Get_IsCancel.
        case 4:
            try {
                form.PrinterFrame->ExecuteDefaultAction();
            } catch (const PolishError& e) {
                uiServices().message(u"Informacja", e.text());
                FIsCancel = true;
                return;
            } catch (const std::exception& e) {
                const std::string what = e.what();
                uiServices().message(u"Informacja", std::u16string(what.begin(), what.end()));
                FIsCancel = true;
                return;
            }
            break;
        default:
            break;
        }
        if (zerf2::TPrintForm* shown = PrintForm()) {
            FIsCancel = shown->IsCancel();
            // The modal and the direct print are over at this point, so their dialog goes at once;
            // in the other modes it stays until it is closed or the object ends.
            if (mode == 1 || mode == 4)
                freeForm();
        }
    });
}

uint64_t TFormPrintWindow::WindowHandle() {
    // Makes the dialog when there is none, and winId() makes Qt create its native window if that
    // does not exist yet.
    return DirectCall<uint64_t>(0, [&] { return static_cast<uint64_t>(GetPrintForm().winId()); });
}

HRESULT TFormPrintWindow::Get_DefaultAction(int32_t* Value) {
    return StatusCall([&] { OutParam(Value) = FDefaultAction; });
}

HRESULT TFormPrintWindow::Set_DefaultAction(int32_t Value) {
    return StatusCall([&] {
        FDefaultAction = Value;
        UpdatePrintForm();
    });
}

HRESULT TFormPrintWindow::Get_PrintTitle(TOleVariant* Value) {
    return StatusCall([&] { SetVariantText(OutParam(Value), FPrintTitle); });
}

HRESULT TFormPrintWindow::Set_PrintTitle(const TOleVariant* Value) {
    return StatusCall([&] {
        FPrintTitle = VariantAsText(Value);
        if (zerf2::TPrintForm* form = PrintForm())
            form->SetPrintTitle(FPrintTitle);
    });
}

HRESULT TFormPrintWindow::Get_ShowMode(int32_t* Value) {
    // Answers the mode that Show() acts on, which need not be the number last stored in FShowMode.
    return StatusCall([&] { OutParam(Value) = EffectiveShowMode(); });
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
        // Cleared first, so every early return hands the caller null.
        out = nullptr;
        zerf2::TPrintForm* form = PrintForm();
        if (!form || FSetForms->Version() < 1)
            return;
        zerf2::TZerf2FormulData* doc = form->PrinterFrame->FormulData();
        if (!doc)
            return;
        for (int32_t i = 0; i < FSetForms->ObjectCount(); ++i) {
            // The set's objects are not all forms, since a print window also names the set as its
            // owner; the cast skips those.
            auto* child = dynamic_cast<TForm*>(FSetForms->GetObjects(i));
            if (child && child->ID() == doc->DocID()) {
                out = static_cast<IForm_ver1_1*>(child);
                // The caller receives a reference of its own to release.
                out->_AddRef();
                return;
            }
        }
    });
}

// Needs a living dialog, which both callers ensure. Null clears the selection with index -1.
void TFormPrintWindow::applySelectedForm(IForm_ver1_1* value) {
    zerf2::TZerf2VCLPrinterFrame& frame = *PrintForm()->PrinterFrame;
    if (!value)
        return frame.SetFormulDataIndex(-1);
    TForm* chosen = nullptr;
    for (int32_t i = 0; i < FSetForms->ObjectCount() && !chosen; ++i) {
        auto* child = dynamic_cast<TForm*>(FSetForms->GetObjects(i));
        // Compares addresses with the set's own forms and never casts the host's pointer down, so
        // a form of another set is refused, not misread.
        if (child && static_cast<IForm_ver1_1*>(child) == value)
            chosen = child;
    }
    if (!chosen || FSetForms->Version() < 1)
        throw PolishError(u"Wskazany formularz nie należy do zestawu tego okna wydruku.");
    frame.SetFormulData(FSetForms->VCLFormuls().Formuls().DocumentByID(chosen->ID()));
}

HRESULT TFormPrintWindow::Set_Selectedform(IForm_ver1_1* Value) {
    return StatusCall([&] {
        if (PrintForm())
            return applySelectedForm(Value);
        // With no dialog yet the form is only held, and whether it belongs to the set is checked
        // when GetPrintForm_ver1_1 applies it; a refusal then surfaces from that later call.
        FSelectedForm = ComPtr<IForm_ver1_1>(Value);
    });
}

char16_t* TFormPrintWindow::Get_PDFDir() {
    return DirectCall<char16_t*>(nullptr, [&] { return allocBstr(FPDFDir); });
}

void TFormPrintWindow::Set_PDFDir(const char16_t* Value) {
    try {
        FPDFDir = std::u16string(bstrView(Value));
        UpdatePrintForm();
    } catch (...) {
        // A direct operation lets nothing out.
    }
}

} // namespace vimo::formzoq
