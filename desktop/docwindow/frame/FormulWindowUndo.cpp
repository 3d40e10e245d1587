// The window's undo steps: snapshots of the documents' data text rather than edit operations.
// Undoing a step loads an earlier snapshot back into the open documents and recalculates them.

#include "base/setdocs/DataTextReader.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "platform/CommaText.h"
#include "platform/ScopeGuard.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAction>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TStrings;

namespace {

// Entries are cut to this many before one is added, so the list holds one more.
constexpr size_t kUndoKept = 25;
constexpr char16_t kBeforeMark = u'\x01';
constexpr char16_t kAfterMark = u'\x02';

bool hasMark(const std::u16string& entry, char16_t mark) {
    return !entry.empty() && entry.front() == mark;
}

// The lines of a value snapshot: a value may hold a line break inside its quotes, so only
// breaks outside quotes end a line.
TStrings splitQuotedLines(std::u16string_view body) {
    TStrings out;
    std::u16string line;
    bool quoted = false;
    for (size_t i = 0; i < body.size(); ++i) {
        const char16_t c = body[i];
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && (c == u'\r' || c == u'\n')) {
            if (c == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n')
                ++i;
            out.push_back(std::move(line));
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.empty() || (!body.empty() && body.back() != u'\n' && body.back() != u'\r'))
        out.push_back(std::move(line));
    return out;
}

std::u16string joinLines(const TStrings& lines) {
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += u"\r\n";
        out += lines[i];
    }
    return out;
}

std::u16string idOf(const TStrings& lines) {
    return app::DataTextValue(lines, u"ID");
}

} // namespace

void TFrame_FormulWindow::connectUndo() {
    UndoTimer.OnTimer = [this] { UndoTimerTimer(); };
    connect(Action(u"menu_UndoData"), &QAction::triggered, this, [this] { Undo(); });
    connect(Action(u"menu_RedoData"), &QAction::triggered, this, [this] { Redo(); });
}

void TFrame_FormulWindow::AddUndo(std::u16string_view Caption, uint8_t SaveDoc) {
    if (NoUndoAdd)
        return;
    const auto dropFront = [this] {
        UndoList.erase(UndoList.begin());
        --UndoPos;
        UndoSavedPos = std::max(UndoSavedPos - 1, -1);
    };
    while (UndoList.size() > kUndoKept) {
        dropFront();
        // The second half of a structural pair whose first half just went means nothing alone.
        if (!UndoList.empty() && hasMark(UndoList.front(), kAfterMark))
            dropFront();
    }
    if (UndoPos < 0) {
        UndoList.clear();
        UndoPos = -1;
        UndoSavedPos = -1;
    } else if (static_cast<size_t>(UndoPos) + 1 < UndoList.size()) {
        UndoList.resize(static_cast<size_t>(UndoPos) + 1);
        if (UndoSavedPos > UndoPos)
            UndoSavedPos = -1;
    }

    std::u16string body;
    if (SaveDoc > 0) {
        TStrings lines;
        // Without the set's text the step could only empty the window.
        if (!SaveData(&lines, false, false, false, true))
            return;
        body = joinLines(lines);
    } else {
        // Each document's data text as one comma text, a line each, written straight into
        // the body (a data text holds its "[FormulData]" line at least, so never the one
        // empty item that a comma text writes as a pair of quotes).
        TStrings data;
        for (int32_t i = 0; i < FormulDataList.Count(); ++i) {
            data.clear();
            FormulDataList.FormulData(i)->DataSave(&data, true, false, false, true);
            if (i)
                body += u"\r\n";
            for (size_t k = 0; k < data.size(); ++k) {
                if (k)
                    body += u',';
                AppendCommaTextItem(body, data[k]);
            }
        }
    }
    std::u16string entry;
    if (SaveDoc > 0)
        entry += static_cast<char16_t>(SaveDoc);
    entry += Caption;
    entry += u'=';
    entry += body;
    if (!UndoList.empty() && UndoList.back() == entry)
        return;
    UndoList.push_back(std::move(entry));
    UndoPos = static_cast<int32_t>(UndoList.size()) - 1;
}

void TFrame_FormulWindow::ClearUndo() {
    UndoTimer.Stop();
    UndoList.clear();
    UndoPos = -1;
    UndoSavedPos = -1;
    AddUndo(u"", 0);
    if (!Modified())
        UndoSavedPos = UndoPos;
}

void TFrame_FormulWindow::DropUndo() {
    UndoTimer.Stop();
    UndoList.clear();
    UndoPos = -1;
    UndoSavedPos = -1;
}

void TFrame_FormulWindow::DataSaved() {
    // A change still waiting for its step is part of what was saved.
    if (UndoTimer.Enabled())
        UndoTimerTimer();
    UndoSavedPos = UndoPos;
    if (OnDataSaved)
        OnDataSaved(this);
}

void TFrame_FormulWindow::UndoTimerTimer() {
    UndoTimer.Stop();
    AddUndo(u"", 0);
    MenuUpdate(false);
}

bool TFrame_FormulWindow::recordPendingStep() {
    if (TFormulEditManager* em = FormulEditManager(); em && !em->StopEdit())
        return false;
    // Stopping the editor may itself have written the value it held.
    if (UndoTimer.Enabled())
        UndoTimerTimer();
    return true;
}

void TFrame_FormulWindow::Undo() {
    // Going back from a change the list does not hold yet would skip it: "Cofnij" would give
    // the state before the last recorded step, and the change would be lost for "Przywróć".
    if (!recordPendingStep()) {
        MenuUpdate(false);
        return;
    }
    if (UndoPos <= 0)
        return;
    int32_t pos = UndoPos - 1;
    const auto count = static_cast<int32_t>(UndoList.size());
    if (pos > 0 && pos == count - 1 && hasMark(UndoList[static_cast<size_t>(pos)], kAfterMark))
        --pos;
    // The position moves only with the state: an editor that refuses to stop keeps both.
    const bool restored = restoreUndoEntry(pos);
    if (restored) {
        UndoPos = pos;
        // The value snapshot taken before the structural change holds the same state.
        if (UndoPos > 0 && hasMark(UndoList[static_cast<size_t>(UndoPos)], kBeforeMark))
            --UndoPos;
    }
    recalcAfterRestore(restored);
}

void TFrame_FormulWindow::Redo() {
    // A change made after the last undo is a new step, which drops what could be redone.
    if (!recordPendingStep()) {
        MenuUpdate(false);
        return;
    }
    const auto count = static_cast<int32_t>(UndoList.size());
    int32_t pos = UndoPos;
    if (pos < count - 1) {
        ++pos;
        // Straight to the matching "after" entry; a "before" entry that ends the list stays.
        if (pos < count - 1 && hasMark(UndoList[static_cast<size_t>(pos)], kBeforeMark))
            ++pos;
    }
    const bool restored = restoreUndoEntry(pos);
    if (restored)
        UndoPos = pos;
    recalcAfterRestore(restored);
}

bool TFrame_FormulWindow::RestoreUndoStep() {
    return restoreUndoEntry(UndoPos);
}

bool TFrame_FormulWindow::restoreUndoEntry(int32_t pos) {
    if (pos < 0 || UndoList.empty() || static_cast<size_t>(pos) >= UndoList.size())
        return true;
    if (TFormulEditManager* em = FormulEditManager(); em && !em->StopEdit())
        return false;
    NoUndoAdd = true;
    auto noAdd = ScopeGuard([this] { NoUndoAdd = false; });
    UndoTimer.Stop();

    const std::u16string& entry = UndoList[static_cast<size_t>(pos)];
    const size_t eq = entry.find(u'=');
    const std::u16string_view body = eq == std::u16string::npos
                                         ? std::u16string_view()
                                         : std::u16string_view(entry).substr(eq + 1);
    if (hasMark(entry, kBeforeMark) || hasMark(entry, kAfterMark)) {
        const TStrings lines = splitLines(body);
        // The set-wide values (its data file among them) and its caption (the data text it was
        // opened from) live in the template document, which the loading empties with the
        // documents and names no file for: the set is still the same set, saved where it was.
        const auto setValues = FormulData1
                                   ? FormulData1->ClipboardItems()
                                   : std::vector<std::pair<std::u16string, formdoc::TVariant>>();
        const std::u16string setCaption = FormulData1 ? FormulData1->Caption : std::u16string();
        // The load's end gives the host its captions (the window's names the set's file): it
        // comes once the set's values are back, not while the loaded template names no file.
        BeginLoad();
        auto loadEnds = ScopeGuard([this] { EndLoad(); });
        LoadData(u"", false, &lines, false, true, true, false);
        for (const auto& [name, value] : setValues)
            FormulData1->SetClipboard(name, value);
        FormulData1->Caption = setCaption;
        for (int32_t i = 0; i < FormulDataList.Count(); ++i)
            FormulDataList.FormulData(i)->SetChanged(true);
        return true;
    }
    const TStrings lines = splitQuotedLines(body);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const TStrings data = formdoc::ParseCommaText(*it);
        // Documents closed since are skipped; documents opened since keep their data.
        if (TFormulData* d = FormulDataList.DataByID(idOf(data))) {
            // The snapshot names a note only when there was one.
            d->SetNote(u"");
            d->DataLoad(&data, false, true, false);
            // The window holds a state other than the one saved.
            d->SetChanged(true);
        }
    }
    // Only the documents took the snapshot: a calculation that went on from what it held of
    // the later state would keep a tick, a row or a typed-over value the snapshot has not.
    if (OnUndoDataLoaded)
        OnUndoDataLoaded(this);
    return true;
}

void TFrame_FormulWindow::recalcAfterRestore(bool restored) {
    if (FormulData0 && FormulCalcManager1->FormulCalcByData(FormulData0))
        CalcAllBusy(nullptr, FCalcAllErrors, false);
    // Back at the state opened or saved: the calculation above only brought it back.
    if (restored && UndoPos >= 0 && UndoPos == UndoSavedPos)
        SetModified(false);
    UpdateFieldsValue();
    ErrPanel->UpdateErrors();
    // As after an edit: the status bar names the set by its values (the taxpayer's name among
    // them).
    UpdateStatus(true);
    MenuUpdate(false);
}

} // namespace vimo::docwindow
