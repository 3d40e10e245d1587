// The document window's exchange commands: the set and the current document's values through
// the clipboard, and the set transfer file of the other forms program.

#include "desktop/docwindow/frame/FormulWindowFrame.h"

#include "base/program/UiServices.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/export/ClipboardText.h"
#include "desktop/docwindow/export/PasteDataForm.h"
#include "desktop/docwindow/export/SetTransferText.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/widgets/QtText.h"
#include "platform/AtomicFile.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TStrings;

namespace {

// Gives an empty string when the clipboard holds no text.
std::u16string clipboardText() {
    return FromQString(QGuiApplication::clipboard()->text());
}

// The lines are joined with CR LF into one text, which replaces what the clipboard held.
void setClipboardText(const TStrings& lines) {
    QGuiApplication::clipboard()->setText(ToQString(joinLinesCrLf(lines)));
}

} // namespace

void TFrame_FormulWindow::connectExchange() {
    // Commands of the event loop: memory running out in one (a set of the clipboard read, a
    // transfer file converted) is told, never left to the loop.
    const auto on = [this](const char16_t* name, void (TFrame_FormulWindow::*command)()) {
        // A name without an action is passed over, so a window lacking one of these items still
        // connects the rest. The command is a member pointer, which lets one wrapper serve all
        // six.
        if (QAction* a = Action(name))
            connect(a, &QAction::triggered, this, [this, command] {
                try {
                    (this->*command)();
                } catch (const std::bad_alloc&) {
                    // No file name is given, as the wrapper does not know which file, if any, the
                    // command was working on. Exceptions other than bad_alloc are not handled
                    // here.
                    uiServices().message(u"UWAGA!", OutOfMemoryMessage(u""),
                                         UiServices::Icon::Error);
                }
            });
    };
    on(u"menu_ExportClipboard", &TFrame_FormulWindow::menu_ExportClipboardClick);
    on(u"menu_ImportClipboard", &TFrame_FormulWindow::menu_ImportClipboardClick);
    on(u"menu_CopyData", &TFrame_FormulWindow::menu_CopyDataClick);
    on(u"menu_PasteData", &TFrame_FormulWindow::menu_PasteDataClick);
    on(u"menu_ExpFormulZOQ", &TFrame_FormulWindow::menu_ExpFormulZOQClick);
    on(u"menu_ImpFormulZOQ", &TFrame_FormulWindow::menu_ImpFormulZOQClick);
}

void TFrame_FormulWindow::menu_ExportClipboardClick() {
    if (!FormulData0)
        return;
    TStrings lines;
    {
        // The flag tells SaveData that the target is the clipboard. The guard clears it at the
        // closing brace, also when saving throws, so that a later save to a file does not find it
        // set.
        SavetoClip = true;
        auto reset = ScopeGuard([this] { SavetoClip = false; });
        SaveData(&lines, false, true, true, true);
    }
    // Added after the saving, so that it stands before everything SaveData wrote.
    lines.insert(lines.begin(), std::u16string(kClipboardDedication));
    setClipboardText(lines);
    uiServices().message(u"Informacja", u"Export do schowka został wykonany!");
}

// Replaces the open set by the one in the clipboard. The edit and the unsaved changes are settled
// first; a text that ReadSetClipboardText does not accept is told and returns before LoadData, so
// the open set stays.
void TFrame_FormulWindow::menu_ImportClipboardClick() {
    const TUnsavedKept unsaved(FileCommands ? FileCommands->FileData() : nullptr);
    if (!StopEdit() || !SaveQuery())
        return;
    const TSetClipboardRead read = ReadSetClipboardText(clipboardText());
    if (!read.Ok) {
        uiServices().message(u"UWAGA!", read.Message, UiServices::Icon::Error);
        return;
    }
    // Called directly and not through OpenDoc, so the history and the caption are not touched from
    // here.
    LoadData(u"", false, &read.Lines, false, true, true, false);
}

// Copies the values of the current document alone, without the dedication line that the export of
// the set puts in front.
void TFrame_FormulWindow::menu_CopyDataClick() {
    if (!FormulData0)
        return;
    TStrings lines;
    FormulData0->DataSave(&lines, true, false, true, false);
    setClipboardText(lines);
}

// Loads values from the clipboard into the current document. The text is checked before the dialog
// opens; after acceptance it is turned into the data format, loaded, calculated and shown.
void TFrame_FormulWindow::menu_PasteDataClick() {
    TFormulData* d = FormulData0;
    const std::u16string text = clipboardText();
    if (!d || text.empty())
        return;
    const TPasteCheck check = CheckPasteText(text);
    if (!check.Ok) {
        uiServices().message(u"Wklej ze schowka...", check.Message, UiServices::Icon::Error);
        return;
    }
    std::vector<std::pair<std::u16string, formdoc::TFormulField*>> fields;
    d->GetFieldList(&fields);
    TStrings fieldList;
    // The labels keep the order of fields, so a position in this list also names a field for
    // MapValuesToFields.
    for (const auto& [label, field] : fields)
        fieldList.push_back(label);
    TForm_PasteData paste(window());
    paste.SetFieldList(joinLinesCrLf(fieldList));
    // The dialog starts at the field being edited, otherwise at the first one; with no fields
    // nothing is selected.
    const TFormulEditManager* em = FormulEditManager();
    if (em && em->IsEdit() && em->EditField())
        paste.SetSelField(em->EditField()->ExtSymbol());
    else if (!fieldList.empty())
        paste.SetSelField(fieldList.front());
    paste.SetText(text);
    if (execDialog(&paste) == QDialog::Accepted) {
        TStrings lines = splitLines(paste.Text());
        // The lines are then bare values, matched to fields by position from the chosen one. With
        // labels "A", "B", "C" and "B" chosen the index is 1; a label not in the list gives -1.
        if (paste.NoNum()) {
            const auto at = std::find(fieldList.begin(), fieldList.end(), paste.SelField());
            lines = MapValuesToFields(lines, fieldList,
                                      at == fieldList.end() ? -1 : int32_t(at - fieldList.begin()));
        }
        // The header that DataLoad reads first. It is put in after the mapping, or its three lines
        // would be taken for values.
        lines.insert(lines.begin(), {u"[PARAM]", u"EXTSYMBOLS=1", u"[FORMULDATA]"});
        d->DataLoad(&lines, true, false, true);
        // Put back once the window shows the result (not around the calculation alone), and on
        // every way out of it, a failed calculation or update included.
        const auto restore =
            ScopeGuard([d, accept = d->AcceptUndefinedField] { d->AcceptUndefinedField = accept; });
        // The guard above has already stored the old value, so the change lasts for the
        // calculation and the refresh below.
        d->AcceptUndefinedField = false;
        if (!FormulCalcManager1->FormulCalcByData(d))
            return;
        CalcAllBusy(nullptr, FCalcAllErrors, false);
        UpdateFieldsValue();
        ErrPanel->UpdateErrors();
        UpdateStatus(true);
    }
    AddUndo(FromQString(Action(u"menu_PasteData")->text()), 0);
    MenuUpdate(false);
}

void TFrame_FormulWindow::menu_ExpFormulZOQClick() {
    if (!FormulData0)
        return;
    FileDialogRequest request;
    request.caption = u"Export do formularzy ZOQ";
    request.filter = u"Plik dla Formularzy ZOQ|*.PIT|Wszystkie pliki|*.*";
    request.defaultExt = u"PIT";
    const std::optional<std::u16string> file = uiServices().saveFile(request);
    if (!file)
        return;
    // A document that belongs to a main one is not exported by itself: the export starts from its
    // first main document.
    TFormulData* d = FormulData0;
    if (d->MainDataCount() > 0)
        d = d->MainData(0);
    TStrings lines;
    WriteSetTransferText(d, &lines, true, true);
    std::string error;
    // The text is written in code page 1250 with CR LF line ends, the encoding
    // menu_ImpFormulZOQClick also reads. The write is atomic, so a failure does not leave a
    // half-written file under the chosen name.
    if (!writeFileAtomically(utf16ToUtf8(*file), utf16ToCp1250(joinLinesCrLf(lines)), &error)) {
        uiServices().message(
            u"UWAGA!", u"Nie udało się zapisać pliku \"" + *file + u"\": " + utf8ToUtf16(error),
            UiServices::Icon::Error);
        return;
    }
    uiServices().message(u"Informacja", u"Eksport do: \"" + *file + u"\" został wykonany!");
}

// Converts a transfer text and loads it only when the conversion gives a positive result. The
// value returned is that of the conversion, so it does not tell whether the loading succeeded. No
// question about unsaved changes is asked here; that is up to the caller.
int32_t TFrame_FormulWindow::ImportFormulsStd(const TStrings& StdList, bool UserInterface,
                                              bool Calculate) {
    TStrings data;
    const int32_t result = SetTransferTextToDataText(&StdList, &data, true, true);
    if (result > 0)
        LoadData(u"", false, &data, false, UserInterface, Calculate, false);
    return result;
}

void TFrame_FormulWindow::menu_ImpFormulZOQClick() {
    const TUnsavedKept unsaved(FileCommands ? FileCommands->FileData() : nullptr);
    // Asked before the dialog, so a refusal ends the command before any file is chosen.
    if (!SaveQuery())
        return;
    FileDialogRequest request;
    request.caption = u"Import formularzy z Formularzy ZOQ.";
    request.filter = u"Plik eksportowy programu Vimo'XXXX|*.PIT|Wszystkie pliki|*.*";
    const std::vector<std::u16string> files = uiServices().openFiles(request);
    if (files.empty())
        return;
    std::string bytes;
    const bool read = readWholeFile(utf16ToUtf8(files.front()), bytes);
    const TStrings lines = read ? splitLines(cp1250ToUtf16(bytes)) : TStrings();
    TStrings data;
    // A file that could not be read gets the result 0, the same as a text that could not be
    // converted, so one message serves both and LoadData is not called for either.
    const int32_t result = read ? SetTransferTextToDataText(&lines, &data, true, true) : 0;
    if (result <= 0)
        uiServices().message(u"UWAGA!",
                             u"Plik " + files.front() + u" ma nieznany format lub jest uszkodzony",
                             UiServices::Icon::Warning);
    // A refused text was told, and the set open before stays: nothing was imported.
    else if (!LoadData(u"", false, &data, false, true, false, false))
        return;
    uiServices().message(u"Informacja", u"Import został zakończony!");
}

} // namespace vimo::docwindow
