// The print command of the document window: the form print module when one can be had, else
// the screen-layout print window "Wydruk".

#include "desktop/docwindow/frame/FormulWindowFrame.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/docwindow/print/FormZOQPrint.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "desktop/formdoc/print/qt/FormulPrintForm.h"
#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/widgets/QtText.h"

#include <QApplication>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

namespace vimo::docwindow {

using formdoc::TForm_FormulPrint;
using formdoc::TFormulData;

namespace {

// The program's one screen-layout print window, made on first use.
QPointer<TForm_FormulPrint>& sharedPrintWindow() {
    static QPointer<TForm_FormulPrint> window;
    return window;
}

std::u16string windowCaptionOf(const TFormulData* d) {
    for (TFrame_FormulWindow* f : FormulWindowList())
        if (f->FindWindowByFormulData(d))
            return FromQString(f->window()->windowTitle());
    return {};
}

} // namespace

void TFrame_FormulWindow::UpdatePrintWindowFont() {
    // Every open print window: one that gave way while printing is still on screen too.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TForm_FormulPrint*>(w))
            window->FormulPrint->UpdateFont();
}

void TFrame_FormulWindow::menu_PrintClick() {
    if (UseNewPrint && GetPrintModule()) {
        OpenFormZOQPrint(false, true, 0);
        return;
    }
    // No print module at all: the pages as they look on screen.
    TForm_FormulPrint* old = sharedPrintWindow();
    sharedPrintWindow() = OpenFormulPrint(old, false, true);
    // A window busy printing gave way to a new one: it goes once it is closed.
    if (old && old != sharedPrintWindow())
        old->setAttribute(Qt::WA_DeleteOnClose, true);
}

int32_t TFrame_FormulWindow::OpenFormZOQPrint(bool hide, bool CheckErrors, int32_t DefaultAction) {
    TFormulData* current = FormulData();
    if (!current)
        return 0;
    if (CheckErrors) {
        std::map<TFormulData*, bool> changed;
        for (int32_t i = 0; i < FormulDataList.Count(); ++i)
            if (TFormulData* d = FormulDataList.FormulData(i))
                changed[d] = d->Changed();
        if (calc::TCustomFormulCalc* fc = FormulCalcManager1->FormulCalcByData(current)) {
            FormulCalcManager1->BeginCalc();
            fc->CalcAll(nullptr, false, true, true, false);
            FormulCalcManager1->EndCalc();
        }
        for (auto& [d, was] : changed)
            d->SetChanged(was);
        UpdateErrorPanel();
    }
    bool printed = true;
    if (OnPrint)
        OnPrint(this, printed);
    if (!printed)
        return 0;
    ComPtr<IMain_ver1_0> module = GetPrintModule();
    if (!module)
        return 0;
    TModulePrintOptions options;
    options.hide = hide;
    options.DefaultAction = DefaultAction;
    // One question for the whole kit: an annex's errors are named once, under the first
    // document that reaches them (its return, before the annex itself is passed).
    auto named = std::make_shared<std::vector<const TFormulData*>>();
    options.CanOpenPrint = [this, named](TFormulData& d) { return errorNotice(&d, *named); };
    return PrintThroughModule(*module, *current, options);
}

TForm_FormulPrint* TFrame_FormulWindow::OpenFormulPrint(TForm_FormulPrint* Form, bool hide,
                                                        bool CheckErrors) {
    TFormulData* current = FormulData();
    if (!current)
        return Form;
    if (CheckErrors) {
        const bool was = current->Changed();
        if (calc::TCustomFormulCalc* fc = FormulCalcManager1->FormulCalcByData(current)) {
            FormulCalcManager1->BeginCalc();
            fc->CalcAll(nullptr, false, true, true, false);
            FormulCalcManager1->EndCalc();
        }
        current->SetChanged(was);
        UpdateErrorPanel();
    }
    bool printed = true;
    if (OnPrint)
        OnPrint(this, printed);
    if (!printed)
        return Form;
    std::u16string errorText;
    if (CheckErrors && !hide && !CanOpenPrint(nullptr, true, errorText))
        return Form;
    BeginBusy();
    if (!Form || Form->FormulPrint->StayPrint()) {
        Form = new TForm_FormulPrint;
        Form->setAttribute(Qt::WA_DeleteOnClose, false);
        Form->DocumentWindowCaption = windowCaptionOf;
        if (TApliParams* store = PrintProfileStore ? PrintProfileStore() : &GetApliParams())
            Form->FormulPrint->LoadInForm(*store);
    }
    Form->SetFormulData(current);
    if (OnBeforeFormulPrintShow)
        OnBeforeFormulPrintShow(this, Form);
    EndBusy();
    if (!hide) {
        if (!Form->isVisible())
            Form->show();
        if (Form->isMinimized())
            Form->showNormal();
        Form->raise();
        Form->activateWindow();
    }
    return Form;
}

} // namespace vimo::docwindow
