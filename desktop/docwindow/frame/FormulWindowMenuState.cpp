// The menu items and tool buttons whose enabled state, tick, caption and image the delayed
// menu refresh keeps in step with the tabs, the edit manager and the undo steps.

#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/ToolButtonIcons.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace vimo::docwindow {

namespace {

// Adds the state-bearing items and sets them from what the frame currently holds.
// buildStateActions finds the menus by object name, adds the items that are not registered yet and
// keeps the design captions of undo and redo. It has to run before updateEditMenuState, which
// finds the same actions by name and overwrites those two captions. The refresh works from the
// outside in: open tabs, the edit manager, the field being edited, then notes and view settings.
// It reads that state and writes to the actions alone.
QMenu* menuOf(const QWidget* owner, const char* name) {
    return owner->findChild<QMenu*>(QString::fromLatin1(name));
}

} // namespace

void TFrame_FormulWindow::buildStateActions() {
    // An action already registered under the name is returned as it stands, with its own caption
    // and place; menu and caption matter only when a new one has to be added.
    const auto item = [this](QMenu* menu, const char* name, const char* caption) {
        QAction* a = Action(u16(name));
        return a ? a : addAction(menu, name, caption);
    };
    QMenu* file = menuOf(this, "m_File");
    QMenu* edit = menuOf(this, "m_Edit");
    QMenu* doc = menuOf(this, "m_Document");
    QMenu* view = menuOf(this, "m_View");
    item(file, "menu_Send", "Wyślij >>");
    item(edit, "menu_GoToField", "Idź do pola");
    item(edit, "menu_EndEdit", "Zakończ edycję pola");
    item(edit, "menu_SelectDate", "Wybór daty");
    item(doc, "menu_AttachMain", "Załącz do głównego");
    item(doc, "menu_DetachMain", "Odłącz od głównego");
    item(doc, "menu_UpperCase", "Teksty WIELKIMI literami")->setCheckable(true);
    item(doc, "menu_FontDoc", "Właściwości");
    item(doc, "menu_HelpToDoc1", "Pomoc do dokumentu");
    item(view, "menu_ShowHidden", "Wyświetlanie błędów ukrytych")->setCheckable(true);
    item(view, "menu_ShowInfo", "Informacje w okienku błędów")->setCheckable(true);
    item(view, "menu_HideStatus", "Ukryj stopkę")->setCheckable(true);
    // This item, menu_Notes and the undo and redo items are taken as already made, so whatever
    // creates them must come before this call.
    Action(u"menu_SetNoCalc")->setCheckable(true);
    SetActionImage(Action(u"menu_SetNoCalc"), 5);
    SetActionImage(Action(u"menu_Notes"), 11);
    const char* const buttons[][2] = {
        {"btn_adder", "Otwórz sumator"},
        {"btn_lock", "Zablokuj obliczanie pola"},
        {"b_note", "Notatka"},
    };
    // The null menu means these actions are put on the toolbar and into none of the menus looked
    // up above.
    for (const auto& b : buttons)
        tb_Buttons->addAction(item(nullptr, b[0], b[1]));
    SetActionImage(Action(u"btn_adder"), 7);
    SetActionImage(Action(u"btn_lock"), 5);
    SetActionImage(Action(u"b_note"), 11);
    // Taken now because the refresh replaces these texts with the name of a step; later there
    // would be no neutral text to return to when nothing can be undone or redone.
    orgCaption_MenuUndoData = FromQString(Action(u"menu_UndoData")->text());
    orgCaption_menuRedoData = FromQString(Action(u"menu_RedoData")->text());
}

void TFrame_FormulWindow::updateEditMenuState() {
    const bool tabs = TabCount() > 0;
    // A name with no action behind it is skipped, so this helper can be used for commands that a
    // window may not have.
    const auto set = [this](const char16_t* name, bool enabled) {
        if (QAction* a = Action(name))
            a->setEnabled(enabled);
    };
    // Signed on purpose: with an empty list count - 1 is -1, where the unsigned size would wrap
    // round to a huge number.
    const auto count = static_cast<int32_t>(UndoList.size());
    // The entry is used as an index only when enabled is true, so the caller's condition must also
    // prove that it lies inside UndoList. A step without a caption shows the design text, still
    // enabled.
    const auto undoStep = [this](QAction* a, bool enabled, int32_t entry,
                                 const std::u16string& verb, const std::u16string& design) {
        a->setEnabled(enabled);
        const std::u16string caption =
            enabled ? UndoEntryCaption(UndoList[static_cast<size_t>(entry)]) : std::u16string();
        a->setText(ToQString(caption.empty() ? design : verb + caption));
    };
    // UndoPos is the index of the step to undo, and entry 0 is never offered for it. With 3
    // entries and UndoPos 1, undo names entry 1 and redo names entry 2; at UndoPos 0 undo is off
    // and redo names entry 1.
    undoStep(Action(u"menu_UndoData"), tabs && count > 0 && UndoPos > 0 && UndoPos < count, UndoPos,
             u"Cofnij ", orgCaption_MenuUndoData);
    // The entry is one past UndoPos, hence the bound count - 1: with 3 entries and UndoPos 2 redo
    // is off, as entry 3 does not exist.
    undoStep(Action(u"menu_RedoData"), tabs && count > 0 && UndoPos >= 0 && UndoPos < count - 1,
             UndoPos + 1, u"Przywróć ", orgCaption_menuRedoData);
    set(u"menu_PasteData", tabs && !QApplication::clipboard()->text().isEmpty());
    // Disabling the submenu's own action greys the whole branch, so its items need no handling for
    // that here.
    if (QMenu* exportMenu = MainMenu1->findChild<QMenu*>(QStringLiteral("menu_Export")))
        exportMenu->menuAction()->setEnabled(tabs);
    set(u"menu_exportPDF", tabs);
    set(u"menu_ExportEMF", tabs);
    set(u"menu_Send", tabs);
    set(u"btn_mail", tabs);
    set(u"menu_AttachMain", tabs && !FReadOnly);
    set(u"menu_DetachMain", tabs && !FReadOnly);
    for (const char16_t* zoom : {u"b_ZoomIn", u"b_ZoomOut", u"b_AdjustW"})
        set(zoom, tabs);

    // Three levels, each needing the one before: a manager, a running edit, an edited field. The
    // field stays null without an edit, so later lines test it before use.
    TFormulEditManager* em = FormulEditManager();
    const bool editing = em && em->IsEdit();
    formdoc::TFormulField* field = editing ? em->EditField() : nullptr;
    set(u"menu_GoToField", em != nullptr);
    set(u"menu_CalcAllErrors", em && !FReadOnly);
    set(u"menu_EndEdit", editing);
    // The adder is offered for an edited field of one of the two amount types; other types and no
    // edit leave both its item and its button off.
    const bool adder =
        field && (field->DataType == formdoc::dt_Currency || field->DataType == formdoc::dt_Float);
    set(u"menu_OpenAdder", adder);
    set(u"btn_adder", adder);
    // Image 10 while the edited field holds adder items.
    SetActionImage(Action(u"btn_adder"), field && !field->AddendsString().empty() ? 10 : 7);
    set(u"menu_UpperCase", em != nullptr);
    // setChecked does not emit triggered, so a tick set by the refresh does not run a handler
    // connected to that signal.
    Action(u"menu_UpperCase")->setChecked(FormulData0 && FormulData0->UpperCaseDoc);
    set(u"menu_FontDoc", em != nullptr);

    QAction* lock = Action(u"menu_SetNoCalc");
    QAction* lockButton = Action(u"btn_lock");
    // The menu item and the toolbar button stand for one command, so they get the same state,
    // image and caption together.
    if (em && !FReadOnly) {
        const bool locked = field && field->NoCalc;
        lock->setEnabled(editing);
        lockButton->setEnabled(editing);
        lock->setChecked(locked);
        const int image = locked ? 6 : 5;
        SetActionImage(lock, image);
        SetActionImage(lockButton, image);
        // The caption says what a click will do, not what the state is: a locked field offers
        // unlocking.
        const QString caption =
            QString::fromUtf8(locked ? "Odblokuj obliczanie pola" : "Zablokuj obliczanie pola");
        lock->setText(caption);
        lockButton->setText(caption);
    } else {
        // Only the enabled state changes here; image, caption and tick keep the values of the last
        // refresh that had an editable document.
        lock->setEnabled(false);
        lockButton->setEnabled(false);
    }

    // Notes need a document that may be changed, but no edit manager and no running edit.
    const bool notes = FormulData0 && !FReadOnly;
    set(u"menu_Notes", notes);
    set(u"b_note", notes);
    // A field's note counts only while that field is edited. With no note on the document, the
    // image therefore changes as the edit moves between fields with and without one.
    const bool hasNote =
        FormulData0 && (!FormulData0->Note().empty() || (field && !field->Note.empty()));
    SetActionImage(Action(u"menu_Notes"), hasNote ? 12 : 11);
    SetActionImage(Action(u"b_note"), hasNote ? 12 : 11);
    set(u"menu_HelpToDoc1", FormulData0 && !FormulData0->HelpIndexFileName.empty());
    set(u"menu_ScriptEdit", em != nullptr);
    set(u"menu_SelectDate", editing && em->IsCalendarEdit() && !FReadOnly);
    Action(u"menu_ShowHidden")->setChecked(ErrPanel->ShowingHidden());
    Action(u"menu_ShowInfo")->setChecked(ErrPanel->ShowInfo());
    // isHidden is true only for an explicitly hidden bar. Testing isVisible instead would tick the
    // item whenever the window itself is not on the screen.
    Action(u"menu_HideStatus")->setChecked(StatusBar->isHidden());
}

} // namespace vimo::docwindow
