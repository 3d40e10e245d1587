/*
 * Connects the e-filing command to one tax-return window. The hook installed at the end builds a
 * target and a command for a single run; the command then reads and changes the window through the
 * target, and comes back through two callbacks to choose an amount or print a receipt. Documents
 * are named by their index in the window's data list, and a document or calculator is looked up
 * anew on each call, so the target itself holds no state beyond the window reference. An index
 * therefore means the same document only while that list stays unchanged.
 */
#include "desktop/app/window/PITWindowEFiling.h"

#include "base/containers/SortedList.h"
#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "desktop/app/efiling/EFilingCommand.h"
#include "desktop/app/efiling/KwotaPop.h"
#include "desktop/app/efiling/ReceiptPrint.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/imports/receipt/ReceiptFields.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

#include <vector>

namespace vimo::app {
namespace {

formdoc::TFormulData* DocOf(TForm_PITWindow& w, int32_t i) {
    return w.FormulDataList().FormulData(i);
}

// Null has two causes here: the manager has no calculator for the document, or it has one of
// another class, which the dynamic_cast turns into null.
calc::TPolaFormulVimoCalc* CalcOf(TForm_PITWindow& w, int32_t i) {
    return dynamic_cast<calc::TPolaFormulVimoCalc*>(
        w.FormulWindowFrame->CalcManager().FormulCalcByData(DocOf(w, i)));
}

// The field that takes the gateway's reference number: linked to section "EDEKLARACJE" with
// "NRREF" among its link symbols.
formdoc::TFormulField* FindNrRefField(formdoc::TFormulData& d) {
    std::vector<std::pair<std::u16string, formdoc::TFormulField*>> fields;
    d.GetFieldList(&fields);
    for (const auto& [name, field] : fields) {
        // Section and symbols are compared in upper case, so "eDeklaracje" matches too. The first
        // matching field in list order wins.
        if (!field || toUpperPl(field->LinkSection) != u"EDEKLARACJE")
            continue;
        // A symbol has to match as a whole: "abc,nrref" gives "abc" and "nrref", and the second
        // one matches, while "NRREF2" would not.
        for (const std::u16string& symbol : SplitCommaText(field->LinkSymbols))
            if (toUpperPl(symbol) == u"NRREF")
                return field;
    }
    return nullptr;
}

// Qt keeps override cursors on a stack, so each set needs its own restore. Tying the pair to a
// scope restores the cursor on early returns and exceptions as well.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

// The amount page: the user's previous-year files, one link per amount; the chosen one.
std::optional<int64_t> ChooseAmount(TForm_PITWindow& window) {
    FileDialogRequest request;
    request.defaultExt = u"VIMO2015NG";
    request.filter = u"Zeznania PIT za 2015 r.|*.VIMO2015NG";
    request.multiple = true;
    const std::vector<std::u16string> files = uiServices().openFiles(request);
    // A cancelled dialog ends here without a message; the notice below is for chosen files that
    // gave no page.
    if (files.empty())
        return std::nullopt;
    const std::u16string html = BuildKwotaPopHtml(files);
    if (html.empty()) {
        uiServices().message(kApplicationTitle, u"Nie znalazłem danych.");
        return std::nullopt;
    }
    // The window deletes itself when it closes; whatever is left afterwards goes here.
    QPointer<TForm_HTML> form = ShowHTMLTextForm(&window, kKwotaPopTitle, html, true, u"");
    if (!form)
        return std::nullopt;
    std::optional<int64_t> chosen;
    TForm_HTML* page = form.data();
    // The handler writes into a local variable through a reference. That holds because exec()
    // keeps this function on the stack while links can be clicked, and the form is gone before the
    // function returns.
    form->OnHTMLViewer1HotSpotTargetClick = [&chosen, page](const std::u16string& url,
                                                            const std::u16string&) {
        constexpr std::u16string_view command = u"cmd:kwotaprzychodu?";
        // The prefix is compared in lower case, but the rest is cut from the address as it came.
        // From "cmd:kwotaprzychodu?123" the 19 characters of the command are dropped and "123" is
        // passed on.
        if (toLowerPl(url).rfind(command, 0) != 0)
            return false;
        chosen = KwotaFromLink(std::u16string_view(url).substr(command.size()));
        page->close();
        return true;
    };
    form->setGeometry(window.geometry());
    form->exec();
    // If the form has already deleted itself, the QPointer is null and this delete does nothing.
    delete form.data();
    return chosen;
}

void PrintReceipt(TForm_PITWindow& window, std::u16string_view xml, std::u16string_view upo) {
    const std::u16string fields = BuildUPOFields(xml, upo, OfficeCodeListOfArchive());
    // Without fields the print module is not even requested, and PrintUPO is called with a null
    // module and the empty text.
    ComPtr<docwindow::IMain_ver1_0> module = fields.empty() ? nullptr : docwindow::GetPrintModule();
    PrintUPO(module.get(), fields, imports::GetUPOASymbol(), imports::GetUPOBSymbol(),
             static_cast<uint64_t>(window.winId()));
}

} // namespace

bool TFrameEFilingTarget::StopEdit() {
    return FWindow.FormulWindowFrame->StopEdit();
}

int32_t TFrameEFilingTarget::DocumentCount() {
    return FWindow.FormulDataList().Count();
}

// A main document is one that refers to no main document itself; an attachment has at least one.
bool TFrameEFilingTarget::IsMain(int32_t i) {
    return DocOf(FWindow, i)->MainDataCount() == 0;
}

std::u16string TFrameEFilingTarget::ID(int32_t i) {
    return DocOf(FWindow, i)->ID();
}

// Just the first main document counts, even when an attachment belongs to several. For a main
// document the result is empty.
std::u16string TFrameEFilingTarget::FirstMainID(int32_t i) {
    formdoc::TFormulData* d = DocOf(FWindow, i);
    return d->MainDataCount() > 0 && d->MainData(0) ? d->MainData(0)->ID() : std::u16string();
}

std::u16string TFrameEFilingTarget::ProjectSymbol(int32_t i) {
    return DocOf(FWindow, i)->ProjectSymbol();
}

std::u16string TFrameEFilingTarget::ShortCaption(int32_t i) {
    return DocOf(FWindow, i)->ShortCaption;
}

std::u16string TFrameEFilingTarget::UserCaption(int32_t i) {
    return DocOf(FWindow, i)->UserCaption;
}

// AliasSymbol, EngineForm and SaveAnyValues use the calculator without a check of their own, so
// this has to be true for the same index before they are called.
bool TFrameEFilingTarget::HasFormCalculator(int32_t i) {
    return CalcOf(FWindow, i) != nullptr;
}

std::u16string TFrameEFilingTarget::AliasSymbol(int32_t i) {
    return CalcOf(FWindow, i)->AliasSymbol();
}

dti::IDataTransferForm* TFrameEFilingTarget::EngineForm(int32_t i) {
    return CalcOf(FWindow, i)->MainForm();
}

void TFrameEFilingTarget::SaveAnyValues(int32_t i) {
    CalcOf(FWindow, i)->SaveAnyValues();
}

// 0 is returned for a missing form, so it cannot be told apart from a form whose tag is 0.
uint16_t TFrameEFilingTarget::TagOf(dti::IDataTransferForm* form) {
    return form ? form->GetTag() : 0;
}

void TFrameEFilingTarget::SetTag(dti::IDataTransferForm* form, uint16_t tag) {
    if (form)
        form->SetTag(tag);
}

// No value means that the document lacks the field; a field that is there but blank gives an empty
// text instead.
std::optional<std::u16string> TFrameEFilingTarget::FieldValue(int32_t i, std::u16string_view name) {
    if (formdoc::TFormulField* f = DocOf(FWindow, i)->GetField_(name, u""))
        return f->ValueText();
    return std::nullopt;
}

void TFrameEFilingTarget::SetHiddenField(int32_t i, std::u16string_view name,
                                         std::u16string_view value) {
    formdoc::TFormulData* d = DocOf(FWindow, i);
    formdoc::TFormulField* f = d->GetField_(name, u"");
    // A field found by the first lookup keeps its Hidden setting. Hidden is set just on one that
    // had to be obtained through GetField.
    if (!f) {
        f = d->GetField(name, u"", true, nullptr);
        if (!f)
            return;
        f->Hidden = true;
    }
    // Set before the text, so the flag is already in force when the value goes in.
    f->NoUpperCase = true;
    f->SetValueText(value);
}

void TFrameEFilingTarget::SetReferenceNumber(int32_t i, std::u16string_view value) {
    formdoc::TFormulField* f = FindNrRefField(*DocOf(FWindow, i));
    if (!f)
        return;
    f->NoUpperCase = true;
    f->SetValueText(value);
    // The text is set even when the document has no such calculator; then just the recalculation
    // is left out.
    if (calc::TPolaFormulVimoCalc* fc = CalcOf(FWindow, i))
        fc->CalcField(f, true);
}

// No value means the document may be sent; otherwise the result is the error text to show.
std::optional<std::u16string> TFrameEFilingTarget::RecalculateForSending(int32_t i) {
    TBusyCursor busy;
    docwindow::TFrame_FormulWindow& frame = *FWindow.FormulWindowFrame;
    calc::TFormulCalcManager& manager = frame.CalcManager();
    std::u16string error;
    // Through the manager's run, as every calculation of the window: what waits for the first
    // calculation of an opened set (the check of what its text gave) is done here too.
    if (calc::TCustomFormulCalc* fc = manager.FormulCalcByData(DocOf(FWindow, i))) {
        const std::vector<calc::TCustomFormulCalc*> list{fc};
        manager.CalcAll(nullptr, false, true, &list, true, false);
    }
    // The verdict is taken from the error text it fills, not from its return value. This check
    // runs even when the document has no calculator.
    frame.CanOpenPrint(DocOf(FWindow, i), false, error);
    // Refreshed before the result is judged, so the panel is up to date after a failure as well.
    frame.UpdateErrorPanel();
    if (error.empty())
        return std::nullopt;
    return error;
}

void TFrameEFilingTarget::RecalculateAfterSending() {
    TBusyCursor busy;
    docwindow::TFrame_FormulWindow& frame = *FWindow.FormulWindowFrame;
    calc::TFormulCalcManager& manager = frame.CalcManager();
    std::vector<calc::TCustomFormulCalc*> list;
    // Attachments are left out of the list; the calculators of main documents alone are passed on.
    for (int32_t i = 0; i < DocumentCount(); ++i)
        if (IsMain(i))
            if (calc::TCustomFormulCalc* fc = manager.FormulCalcByData(DocOf(FWindow, i)))
                list.push_back(fc);
    if (!list.empty())
        manager.CalcAll(nullptr, false, false, &list, false, false);
    frame.update();
    frame.UpdateErrorPanel();
}

bool TFrameEFilingTarget::Modified() {
    return FWindow.FormulWindowFrame->Modified();
}

void TFrameEFilingTarget::SetModified(bool value) {
    FWindow.FormulWindowFrame->SetModified(value);
}

bool TFrameEFilingTarget::HasDataFileName() {
    return !FWindow.Data().DataFileName().empty();
}

bool TFrameEFilingTarget::Save() {
    const bool saved = FWindow.Files.Save();
    // The caption is refreshed whether or not the save succeeded.
    FWindow.UpdateCaption();
    return saved;
}

// Null covers each way of having no sender: no engine function, no calculated set, no answer, or
// an answer without the wanted interface.
ComPtr<efiling::ICustomSendToEDeklaracje> TFrameEFilingTarget::Sender() {
    calc::TVimoUtilsGlobalRec& rec = calc::VimoUtilsGlobalRec();
    calc::TZestawVimoCalc* set = FWindow.ZestawVimoCalc();
    if (!rec.GetSendToEDeklaracje || !set || !set->zestaw)
        return nullptr;
    // attach adopts the returned reference without adding another, so it is released once, when
    // this function ends.
    ComPtr<IInterface> answer =
        ComPtr<IInterface>::attach(rec.GetSendToEDeklaracje(set->zestaw.get()));
    void* sender = nullptr;
    // QueryInterface hands out a reference of its own, which the returned pointer adopts. The
    // sender thus outlives the release of answer.
    if (!answer || answer->QueryInterface(efiling::IID_ICustomSendToEDeklaracje, &sender) != S_OK ||
        !sender)
        return nullptr;
    return ComPtr<efiling::ICustomSendToEDeklaracje>::attach(
        static_cast<efiling::ICustomSendToEDeklaracje*>(sender));
}

uint64_t TFrameEFilingTarget::WindowHandle() {
    return static_cast<uint64_t>(FWindow.winId());
}

std::unique_ptr<TEFilingCommand> MakeEFilingCommand(TForm_PITWindow& window,
                                                    TFrameEFilingTarget& target) {
    auto command = std::make_unique<TEFilingCommand>(target);
    command->ApplicationTitle = std::u16string(kApplicationTitle);
    // The callbacks keep a plain pointer, so the command must not outlive the window.
    TForm_PITWindow* w = &window;
    command->OnChooseAmount = [w] { return ChooseAmount(*w); };
    command->OnPrintReceipt = [w](std::u16string_view xml, std::u16string_view upo) {
        PrintReceipt(*w, xml, upo);
    };
    return command;
}

void InstallPITWindowEFiling() {
    PITWindowHooks().DataToUS = [](TForm_PITWindow* window) {
        if (!window)
            return;
        // Declared before the command, so it is destroyed after it; the command is built on a
        // reference to this target.
        TFrameEFilingTarget target(*window);
        std::unique_ptr<TEFilingCommand> command = MakeEFilingCommand(*window, target);
        command->Run();
    };
}

} // namespace vimo::app
