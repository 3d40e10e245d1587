// The file, edit, document, view and help commands of the document window that have no unit
// of their own: opening data files and the recent files, new windows, the edit menu of text
// controls, the document menu's field commands, and the helpers they share.

#include "base/program/UiServices.h"
#include "base/program/WaitCursor.h"
#include "base/settings/ApliParams.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/dialogs/FontDocDialog.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "desktop/formdoc/print/qt/WindowFont.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/MenuHistory.h"
#include "desktop/widgets/QtText.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <filesystem>

namespace vimo::docwindow {

using formdoc::TFormulData;

namespace {

// The search goes through children at any depth and gives null when no menu has that object name.
// The callers here use the result without a test, so "m_File", "m_Edit" and "m_Document" must
// exist under the frame before connectCommands runs.
QMenu* menuNamed(const QWidget* owner, const char* name) {
    return owner->findChild<QMenu*>(QString::fromLatin1(name));
}

// What the edit menu needs to know of the focused text control.
struct TTextControl {
    // At most one of the three pointers is set: the classes are not derived from one another, so
    // one widget can pass only one of the casts in focusedEdit.
    QLineEdit* line = nullptr;
    QTextEdit* rich = nullptr;
    QPlainTextEdit* plain = nullptr;
    explicit operator bool() const { return line || rich || plain; }
    // This and the queries below fall through to plain when line and rich are null, so they may be
    // called only after operator bool has said true. On an empty struct they would go through a
    // null pointer.
    bool readOnly() const {
        return line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain->isReadOnly();
    }
    bool hasText() const {
        return line   ? !line->text().isEmpty()
               : rich ? !rich->document()->isEmpty()
                      : !plain->document()->isEmpty();
    }
    bool hasSelection() const {
        return line   ? line->hasSelectedText()
               : rich ? rich->textCursor().hasSelection()
                      : plain->textCursor().hasSelection();
    }
    bool canUndo() const {
        return line   ? line->isUndoAvailable()
               : rich ? rich->document()->isUndoAvailable()
                      : plain->document()->isUndoAvailable();
    }
};

// The cast of a null or of some other kind of widget gives null, so without a focused text control
// the result is empty and tests false. The pointers are borrowed and hold for the moment of the
// call; callers ask again each time and do not store them.
TTextControl focusedEdit() {
    QWidget* w = QApplication::focusWidget();
    TTextControl c;
    c.line = qobject_cast<QLineEdit*>(w);
    c.rich = qobject_cast<QTextEdit*>(w);
    c.plain = qobject_cast<QPlainTextEdit*>(w);
    return c;
}

// Used by OpenDoc to compare a file extension without regard to case.
std::u16string upper(std::u16string_view text) {
    return FromQString(ToQString(text).toUpper());
}

} // namespace

// Makes the text items, shows their keys and ties the commands to their handlers. The menus and
// the actions connected without a null test must already exist. A second call would insert the
// text items again and connect each handler twice, so that one click ran a command two times.
void TFrame_FormulWindow::connectCommands() {
    QMenu* file = menuNamed(this, "m_File");
    QMenu* edit = menuNamed(this, "m_Edit");
    // The text items of "&Edycja" stand before the data items.
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().front();
    const char* const textItems[][2] = {
        {"menu_Undo", "Cofnij"}, {"menu_Cut", "Wytnij"}, {"menu_Copy", "Kopiuj"},
        {"menu_Paste", "Wklej"}, {"menu_Del", "Usuń"},   {"menu_SelectAll", "Zaznacz wszystko"},
    };
    // Each item goes in before the same first action, so the menu keeps the order of the table:
    // "Cofnij", then "Wytnij", and so on to "Zaznacz wszystko". When the menu was empty, first is
    // null and insertAction appends, which gives the same order.
    for (const auto& t : textItems) {
        QAction* a = addAction(nullptr, t[0], t[1]);
        edit->insertAction(first, a);
    }
    edit->insertSeparator(first);
    // The keys are the window's (its form routes them); the menu only shows them.
    const std::pair<const char16_t*, QKeySequence> keys[] = {
        {u"menu_Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {u"menu_Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {u"menu_Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {u"menu_Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {u"menu_Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {u"menu_OpenAdder", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {u"menu_SelectDate", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {u"menu_Notes", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {u"menu_ScriptEdit", QKeySequence(Qt::Key_F12)},
    };
    for (const auto& [name, key] : keys)
        if (QAction* a = Action(name)) {
            a->setShortcut(key);
            // With the default window context Qt would trigger the action on the key by itself,
            // beside the form's own routing of it.
            a->setShortcutContext(Qt::WidgetShortcut);
        }

    connect(edit, &QMenu::aboutToShow, this, [this] { menu_EditClick(); });
    // The focused control is looked up when the command is triggered, not when it is connected, so
    // one connection serves whichever control has the focus then. The three classes share the
    // names of these slots but no base class that declares them, hence the generic op, compiled
    // once for each pointer type.
    const auto onText = [this](const char16_t* name, auto op) {
        connect(Action(name), &QAction::triggered, this, [op] {
            const TTextControl c = focusedEdit();
            if (!c)
                return;
            if (c.line)
                op(c.line);
            else if (c.rich)
                op(c.rich);
            else
                op(c.plain);
        });
    };
    onText(u"menu_Undo", [](auto* w) { w->undo(); });
    onText(u"menu_Cut", [](auto* w) { w->cut(); });
    onText(u"menu_Copy", [](auto* w) { w->copy(); });
    onText(u"menu_Paste", [](auto* w) { w->paste(); });
    onText(u"menu_SelectAll", [](auto* w) { w->selectAll(); });
    // Has its own handler because the classes have no common slot for it. QLineEdit::del without a
    // selection takes the character after the cursor, while removeSelectedText then does nothing;
    // menu_EditClick enables the item only with a selection, where all three delete the same
    // thing. textCursor() gives a copy, but the copy edits the control's own document. It does so
    // in a read-only control too, so the item's enabled state is what keeps such a text unchanged.
    connect(Action(u"menu_Del"), &QAction::triggered, this, [] {
        const TTextControl c = focusedEdit();
        if (c.line)
            c.line->del();
        else if (c.rich)
            c.rich->textCursor().removeSelectedText();
        else if (c.plain)
            c.plain->textCursor().removeSelectedText();
    });

    // Without an edited field the item keeps its check mark too.
    connect(Action(u"menu_SetNoCalc"), &QAction::triggered, this, [this](bool checked) {
        // Qt flips a checkable action before it emits triggered, so checked is already the new
        // state and a refusal has to flip it back. setChecked does not emit triggered, so this
        // does not call the handler again.
        if (!menu_SetNoCalcClick(checked))
            Action(u"menu_SetNoCalc")->setChecked(!checked);
    });
    // The button takes the opposite of the menu item's mark, so the item alone holds the state.
    // The result can be ignored: menu_SetNoCalcClick moves the mark only after its own refusals,
    // so there is nothing to put back. Activated then returns the focus to the editor or the
    // document.
    connect(Action(u"btn_lock"), &QAction::triggered, this, [this] {
        QAction* item = Action(u"menu_SetNoCalc");
        menu_SetNoCalcClick(!item->isChecked());
        Activated();
    });
    connect(Action(u"menu_EndEdit"), &QAction::triggered, this, [this] {
        if (TFormulEditManager* em = FormulEditManager()) {
            em->StopEdit();
            if (FormulWindow0 && FormulWindow0->isVisible())
                FormulWindow0->setFocus();
        }
    });
    // Does nothing unless a field is being edited and that edit has a calendar.
    connect(Action(u"menu_SelectDate"), &QAction::triggered, this, [this] {
        TFormulEditManager* em = FormulEditManager();
        if (em && em->IsEdit() && em->IsCalendarEdit())
            em->CalendarExec(em->Editor());
    });
    connect(Action(u"menu_CalcAllErrors"), &QAction::triggered, this,
            [this](bool checked) { menu_CalcDocClick(checked); });
    // "Przelicz dokument" (Ctrl+O) recalculates in the mode the check item shows.
    connect(Action(u"menu_CalcDoc"), &QAction::triggered, this, [this] {
        // Without the check item the mode of the last calculation, FCalcAllErrors, is used.
        const QAction* all = Action(u"menu_CalcAllErrors");
        menu_CalcDocClick(all ? all->isChecked() : FCalcAllErrors);
    });
    connect(Action(u"menu_UpperCase"), &QAction::triggered, this,
            [this](bool checked) { menu_UpperCaseClick(checked); });
    connect(Action(u"menu_FontDoc"), &QAction::triggered, this, [this] { menu_FontDocClick(); });
    connect(Action(u"menu_NewWindow"), &QAction::triggered, this, [this] {
        if (QWidget* form = CreateNewFormulWindow())
            form->show();
    });
    // The message appears both when no help handler is set and when the handler returns false.
    connect(Action(u"menu_Help"), &QAction::triggered, this, [this] {
        if (!OnProgramHelp || !OnProgramHelp(this))
            uiServices().message(u"Informacja", u"Pomoc do programu jest jeszcze niedostępna. "
                                                u"Sprawdź czy jest nowsza wersja programu.");
    });

    MenuHistory1 = new widgets::TMenuHistory(this);
    MenuHistory1->setObjectName(QStringLiteral("MenuHistory1"));
    MenuHistory1->SetApliParams(&GetApliParams());
    MenuHistory1->SetMenu(file);
    // OpenDoc asks about unsaved changes here, since noSaveQuery is false. Memory running out is
    // caught because the callback starts from a menu click, and an exception must not pass through
    // Qt's event loop.
    MenuHistory1->OnHistClick = [this](QObject*, const std::u16string& fileName) {
        try {
            OpenDoc(fileName, false, nullptr, true, true, false, false);
        } catch (const std::bad_alloc&) {
            uiServices().message(u"UWAGA!", OutOfMemoryMessage(fileName), UiServices::Icon::Error);
        }
    };
    // The question about unsaved changes comes before the history is shown, so OpenDoc gets
    // noSaveQuery as true and does not ask a second time.
    MenuHistory1->OnAllHistClick = [this](QObject*) {
        const TUnsavedKept unsaved(FileCommands ? FileCommands->FileData() : nullptr);
        if (!StopEdit() || !SaveQuery())
            return;
        // Declared outside the try so that the message can name the file. It is still empty if
        // memory runs out before one was chosen.
        std::u16string fileName;
        try {
            if (MenuHistory1->OpenAllHistory(fileName))
                OpenDoc(fileName, true, nullptr, true, true, false, false);
        } catch (const std::bad_alloc&) {
            uiServices().message(u"UWAGA!", OutOfMemoryMessage(fileName), UiServices::Icon::Error);
        }
    };
    connect(file, &QMenu::aboutToShow, this, [this] { UpdateMenu_Files(); });
    connect(FormulMenu, &QMenu::aboutToShow, this, [this] { FormulMenuPopup(); });
    for (const char16_t* name : {u"menu_HelpToDoc1", u"menu_HelpDoc"})
        if (QAction* help = Action(name))
            connect(help, &QAction::triggered, this, [this] { menu_HelpToDocClick(); });
}

// An empty HelpIndexFileName means the index named by the form itself; the help file is taken from
// the form in either case. A null Parent stands for this frame. The result is false when no
// handler is set, otherwise what the handler returned.
bool TFrame_FormulWindow::showDocumentHelp(QWidget* Parent, const TFormulData& Data,
                                           std::u16string_view HelpIndexFileName,
                                           std::u16string_view bookmark, bool NoHelpDoc) {
    if (!OnOpenDocumentHelp)
        return false;
    const std::u16string index =
        HelpIndexFileName.empty() ? Data.HelpIndexFileName : std::u16string(HelpIndexFileName);
    return OnOpenDocumentHelp(Parent ? Parent : this, Data.HelpFileName, index, bookmark,
                              NoHelpDoc);
}

// Shows the help of a form named by its symbol. An open form with that symbol is used as it
// stands; otherwise, or when temporary is set, a form is made, loaded, shown to the help handler
// and removed before the return. The handler gets file names and a bookmark, not the form, so
// nothing it was given depends on the temporary form itself.
void TFrame_FormulWindow::openHelpOfSymbol(std::u16string_view Symbol,
                                           std::u16string_view HelpIndexFileName, QWidget* Parent,
                                           std::u16string_view bookmark, bool temporary,
                                           bool NoHelpDoc) {
    if (!temporary)
        if (TFormulData* open = FormulDataList.DataBySymbol(Symbol)) {
            showDocumentHelp(Parent, *open, HelpIndexFileName, bookmark, NoHelpDoc);
            return;
        }
    // A form that is not open is read for its help only and goes again.
    const WaitCursorScope busy;
    TFormulData* temp = CreateNewFormul(false);
    // No scope guard: taking the form away again can fail with an error of its own, which is
    // passed on in place of the reading's.
    try {
        // The project of the symbol is the resource "<symbol>.ZrDEF".
        const std::u16string project = Symbol.find(u'.') == std::u16string_view::npos
                                           ? std::u16string(Symbol) + u".ZrDEF"
                                           : std::u16string(Symbol);
        // A symbol without a dot gets the extension: "ABC" is loaded as "ABC.ZrDEF", while
        // "ABC.ZrDEF" is passed on unchanged.
        LoadProject(u"", project, temp, true, false, false);
        showDocumentHelp(Parent, *temp, HelpIndexFileName, bookmark, NoHelpDoc);
    } catch (...) {
        // The form must go whether the loading or the help handler failed, or it would stay among
        // the forms of the window. The error is then passed on to the caller.
        RemoveFormul(temp, false);
        throw;
    }
    RemoveFormul(temp, false);
}

void TFrame_FormulWindow::OpenHelpToDoc(std::u16string_view Symbol, QWidget* Parent,
                                        std::u16string_view bookmark) {
    openHelpOfSymbol(Symbol, u"", Parent, bookmark, false, false);
}

// CreateFormulData is passed twice: as temporary, which skips the search among the open forms, and
// as NoHelpDoc, which reaches the help handler.
void TFrame_FormulWindow::OpenHelpToDoc2(std::u16string_view Symbol,
                                         std::u16string_view HelpIndexFileName, QWidget* Parent,
                                         bool CreateFormulData) {
    openHelpOfSymbol(Symbol, HelpIndexFileName, Parent, u"", CreateFormulData, CreateFormulData);
}

void TFrame_FormulWindow::menu_HelpToDocClick() {
    TFormulEditManager* em = FormulEditManager();
    // The edit manager is asked first. When its HelpExec returns true the command ends there, and
    // the help of the whole document is not opened.
    if (!em || em->HelpExec() || !FormulData0)
        return;
    showDocumentHelp(this, *FormulData0, u"", u"", false);
}

// Builds the popup menu anew each time it is about to show: the edit items when a text control has
// the focus, then the items of the document menu. Copies are used, so the marks and enabled states
// are those of the moment of opening.
void TFrame_FormulWindow::FormulMenuPopup() {
    // The menu owns its copies: clearing it frees them.
    FormulMenu->clear();
    // The list holds bare pointers to the actions just freed, so it has to be emptied together
    // with the menu.
    FPopupCopies.clear();
    // Copies: caption, handler, visibility, enabled state, check mark and image; no sub-items.
    const auto copyItems = [this](const QMenu* from) {
        for (QAction* original : from->actions()) {
            if (original->menu())
                continue;
            if (original->isSeparator()) {
                FPopupCopies.push_back(FormulMenu->addSeparator());
                continue;
            }
            auto* a = new QAction(original->text(), FormulMenu);
            a->setObjectName(original->objectName());
            a->setVisible(original->isVisible());
            a->setEnabled(original->isEnabled());
            // Comes before setChecked, which has no effect on an action that is not checkable.
            a->setCheckable(original->isCheckable());
            a->setChecked(original->isChecked());
            a->setProperty("ImageIndex", original->property("ImageIndex"));
            a->setIcon(original->icon());
            // The copy passes the click on, so the original flips its own check mark and its
            // handler gets the original's new state. With the original as the context object, the
            // connection ends when the original is destroyed.
            connect(a, &QAction::triggered, original, [original] { original->trigger(); });
            FormulMenu->addAction(a);
            FPopupCopies.push_back(a);
        }
    };
    const TTextControl c = focusedEdit();
    if (c) {
        bool readOnly = c.readOnly();
        TFormulEditManager* em = FormulEditManager();
        QWidget* focused = QApplication::focusWidget();
        // The focused widget may be the editor's control or a child inside it, and both count as
        // the field's editor. A field with NoCalc or NoEdit then makes the text read-only for this
        // menu even when the control itself accepts typing.
        if (!readOnly && em && em->Editor() && em->Editor()->Control() &&
            (em->Editor()->Control() == focused || em->Editor()->Control()->isAncestorOf(focused)))
            if (const formdoc::TFormulField* f = em->EditField())
                readOnly = f->NoCalc || f->NoEdit();
        // The order matters: menu_EditClick sets the states from the control alone, the loop below
        // takes away what the field forbids, and copyItems then copies the result. Copying sooner
        // would show states left from an earlier opening. Copy, undo and select all stay as the
        // control allows.
        menu_EditClick();
        if (readOnly)
            for (const char16_t* name : {u"menu_Cut", u"menu_Paste", u"menu_Del"})
                Action(name)->setEnabled(false);
        copyItems(menuNamed(this, "m_Edit"));
        FPopupCopies.push_back(FormulMenu->addSeparator());
    }
    copyItems(menuNamed(this, "m_Document"));
}

// Runs before the file menu shows; both default folders are handed over before Update is called.
void TFrame_FormulWindow::UpdateMenu_Files() {
    MenuHistory1->AddDefaultPath(formdoc::GetDocumentsDir(false));
    MenuHistory1->AddDefaultPath(formdoc::GetDefinitionsDir(false));
    MenuHistory1->Update();
}

// Opens a set from a file or from SourceStrings and returns false when the user or a check refuses
// it. The work goes in this order: end the edit and ask about changes, load with FLoadedCheck in
// place, then update the history and the caption, and last tell the window that its forms changed.
bool TFrame_FormulWindow::OpenDoc(std::u16string_view FileName, bool noSaveQuery,
                                  const formdoc::TStrings* SourceStrings, bool CommaStrings,
                                  bool UserInterface, bool Calculate, bool AFormatMode) {
    // The caller's check holds for one opening. It is taken out before the first return, so an
    // opening the user cancels does not leave it behind for the next file. A moved-from
    // std::function has an unspecified state, hence the explicit null.
    std::function<std::u16string()> callersCheck = std::move(OpenedCheck);
    OpenedCheck = nullptr;
    const TUnsavedKept unsaved(FileCommands ? FileCommands->FileData() : nullptr);
    // Either refusal returns before anything is loaded, so the open set stays as it is.
    if (!StopEdit() || (!noSaveQuery && !SaveQuery()))
        return false;
    // The first test of the opened set and its first undo step belong to the opening: memory
    // running out in them gives the window back the set it had, as a refusal of the caller's
    // does.
    bool checkRan = false;
    // An empty string means the set is accepted; any other text is the reason for refusing it. The
    // lambda refers to locals of this call, so it must not stay in FLoadedCheck after the return.
    FLoadedCheck = [this, &callersCheck, &checkRan]() -> std::u16string {
        checkRan = true;
        // The caller decides first: a refusal leaves before the error list, the modified mark or
        // the undo steps are touched.
        if (callersCheck)
            if (std::u16string refusal = callersCheck(); !refusal.empty())
                return refusal;
        if (FormulData0)
            FormulCalcManager1->TestAll(FormulData0, FCalcAllErrors);
        ErrPanel->UpdateErrors();
        // Set after the test, so that a set just opened counts as unmodified and starts with no
        // undo steps from the set before it.
        SetModified(false);
        ClearUndo();
        return {};
    };
    // Covers the way out by an exception. On the ordinary way the guard is dismissed and the
    // member cleared by hand below, after the second place that may call it.
    auto checked = ScopeGuard([this] { FLoadedCheck = nullptr; });
    bool result = LoadData(FileName, false, SourceStrings, CommaStrings, UserInterface, Calculate,
                           AFormatMode);
    // A loader that keeps no set aside does not ask: the check runs on what it loaded.
    if (result && !checkRan)
        if (const std::u16string refusal = FLoadedCheck(); !refusal.empty()) {
            // Here the new set is already in the window and the old one was not kept, so a refusal
            // can only empty the window.
            RemoveFormuls();
            uiServices().message(u"UWAGA!", refusal, UiServices::Icon::Error);
            result = false;
        }
    checked.Dismiss();
    FLoadedCheck = nullptr;
    // Without a file name, as when the data come from strings, there is nothing to put in the
    // history, to report to OnLoadFileError or to use as a caption.
    if (!FileName.empty()) {
        std::error_code ec;
        // The extension also picks the caption: "a.zrdef" gives ".ZRDEF" after upper, so the
        // window shows "Nowy dokument"; a file with another extension shows its full name as
        // passed in.
        const std::filesystem::path path(utf16ToUtf8(FileName));
        // A name can load without being a file on disk, and then it is left out of the history.
        // The error_code overload makes a failed lookup count as false instead of throwing.
        if (result && std::filesystem::exists(path, ec))
            GetApliParams().AddHistory(FileName);
        else if (!result && OnLoadFileError)
            OnLoadFileError(this, std::u16string(FileName));
        // A refused file gives the window no caption: the set it kept, or the empty window,
        // keeps its own.
        if (result)
            FormulData1->Caption = upper(utf8ToUtf16(path.extension().string())) == u".ZRDEF"
                                       ? u"Nowy dokument"
                                       : std::u16string(FileName);
    }
    // Needed after a refusal too, so it stands before the return; the calls after that return are
    // for an accepted set.
    MenuUpdate(false);
    // A refused input leaves the set as it was: its changes, its undo steps, its messages.
    if (!result)
        return false;
    DoChangeFormuls();
    OpenErrPanel();
    return true;
}

// Edit and unsaved changes are dealt with before the file dialog appears. A cancelled dialog gives
// an empty list and returns false; of several names the first is opened.
bool TFrame_FormulWindow::OpenFunction() {
    const TUnsavedKept unsaved(FileCommands ? FileCommands->FileData() : nullptr);
    if (!StopEdit() || !SaveQuery())
        return false;
    FileDialogRequest request;
    request.caption = u"Otwórz";
    request.filter = DataDialogFilter;
    request.defaultExt = DataDialogDefaultExt;
    request.initialDir = formdoc::GetDocumentsDir(true);
    const std::vector<std::u16string> files = uiServices().openFiles(request);
    if (files.empty())
        return false;
    // Done only once a file is chosen, so cancelling keeps the current mode, and before OpenDoc,
    // which tests the new set while it opens it.
    SetCalcAllErrors(false);
    return OpenDoc(files.front(), false, nullptr, true, true, false, false);
}

// Proposes a file name from the captions of the open forms. Forms that have main data of their own
// are passed over: with forms "A" and "B" and an attachment to "A" the name is "A; B".
std::u16string TFrame_FormulWindow::MakeFileName() {
    std::u16string name;
    for (int32_t i = 0; i < FormulDataList.Count(); ++i) {
        TFormulData* d = FormulDataList.FormulData(i);
        if (d->MainDataCount() > 0)
            continue;
        if (!name.empty())
            name += u"; ";
        name += d->GetCaption(true);
    }
    // The hook comes before the cleaning and the cut, so a name it changes goes through both.
    if (OnMakeFileName)
        OnMakeFileName(this, name);
    // Each of the three characters becomes one space, so "X 1/2" turns into "X 1 2" and the length
    // does not change.
    for (char16_t& c : name)
        if (c == u'/' || c == u'"' || c == u':')
            c = u' ';
    // The dots are added after the cut, so the longest result has 253 characters. A name of
    // exactly 250 stays whole.
    if (name.size() > 250)
        name = name.substr(0, 250) + u"...";
    return name;
}

// Returns null when the frame is itself the top-level window, as there is then no form around it,
// or when no handler can make one. OnOpenNewWindow is told only of a window that was really
// created; showing it is left to the caller.
QWidget* TFrame_FormulWindow::CreateNewFormulWindow() {
    QWidget* form = window();
    if (!form || form == this || !OnCreateFormWindow)
        return nullptr;
    QWidget* created = OnCreateFormWindow(this);
    if (created && OnOpenNewWindow)
        OnOpenNewWindow(this, created);
    return created;
}

// Puts the focus back where typing should go: into the editor's control during an edit, otherwise
// on the document view. Any exception ends here, since the call also comes straight from a Qt
// slot.
void TFrame_FormulWindow::Activated() {
    if (!FormulWindow0)
        return;
    try {
        TFormulEditManager* em = FormulEditManager();
        if (em && em->Editor() && em->Editor()->Control()) {
            if (em->IsEdit())
                em->Editor()->Control()->setFocus();
            else
                FormulWindow0->setFocus();
            return;
        }
        if (FormulWindow0->isVisible())
            FormulWindow0->setFocus();
    } catch (...) {
    }
}

void TFrame_FormulWindow::UpdateFont() {
    const QFont font = formdoc::WindowFontFromParams(this->font(), GetApliParams());
    // The same font again (settings applied for another page or another row of fonts) leaves
    // the bars as they stand: measured anew they would jump for nothing.
    const bool same = font == this->font();
    // The comparison above has to be made before this call, after which the two fonts would be
    // equal.
    if (!same)
        setFont(font);
    // Tool bars floating in windows of their own do not inherit it, nor the thumbnails and the
    // tree of documents in theirs; a bar docked again follows the frame.
    if (ControlBarManager)
        for (const auto& host : ControlBarManager->Hosts()) {
            // A bar docked in the frame has the frame's window and inherits its font. If it still
            // carries a font of its own from the time it floated, shown by WA_SetFont, a default
            // QFont removes it and the inheritance works again.
            QWidget* child = host->ChildControl();
            if (child && child->window() != window())
                child->setFont(font);
            else if (child && child->testAttribute(Qt::WA_SetFont))
                child->setFont(QFont());
        }
    if (FIconsToWindow && p_Icon)
        p_Icon->setFont(font);
    // The return stands after the loop because a bar may have been floated or docked since the
    // last call, with the font unchanged.
    if (same)
        return;
    // The rows of the tool-bar area take the new height of their bars.
    widgets::TControlBarManager::ArrangeControlBar(ControlBar);
    fitMenuBar();
    tb_GoToPageResize();
    tb_GoToFieldResize();
    tb_ScaleResize();
}

// Switches all the items off first, so that without a focused text control they simply stay off.
// FormulMenuPopup relies on this too before it copies the items.
void TFrame_FormulWindow::menu_EditClick() {
    for (const char16_t* name :
         {u"menu_Undo", u"menu_Cut", u"menu_Copy", u"menu_Paste", u"menu_Del", u"menu_SelectAll"})
        Action(name)->setEnabled(false);
    const TTextControl c = focusedEdit();
    if (!c)
        return;
    const bool selection = c.hasSelection();
    Action(u"menu_SelectAll")->setEnabled(c.hasText());
    Action(u"menu_Cut")->setEnabled(selection && !c.readOnly());
    Action(u"menu_Del")->setEnabled(selection && !c.readOnly());
    Action(u"menu_Copy")->setEnabled(selection);
    // Only text counts: a clipboard holding just a picture gives an empty string and leaves the
    // item off.
    Action(u"menu_Paste")
        ->setEnabled(!c.readOnly() && !QApplication::clipboard()->text().isEmpty());
    Action(u"menu_Undo")->setEnabled(c.canUndo());
}

// Sets or clears NoCalc on the field being edited and returns whether it did. False means that
// nothing was changed, and the caller then puts back the check mark Qt has already flipped.
bool TFrame_FormulWindow::menu_SetNoCalcClick(bool checked) {
    QAction* item = Action(u"menu_SetNoCalc");
    // Refuses only an item that is both hidden and disabled; one of the two alone does not stop
    // the command.
    if (!item->isVisible() && !item->isEnabled())
        return false;
    TFormulEditManager* em = FormulEditManager();
    formdoc::TFormulField* field = em && em->IsEdit() ? em->EditField() : nullptr;
    if (!field)
        return false;
    // From the menu the mark is already right, but btn_lock passes the wanted state without having
    // moved it.
    item->setChecked(checked);
    TFormulEditor* editor = em->Editor();
    // Called before NoCalc and ReadOnly change, while the editor still works under the field's old
    // state, and only when the flag is being switched on.
    if (checked && editor)
        editor->UpdateData();
    field->NoCalc = checked;
    // Asked after NoCalc is stored, so that the lock follows the new flag.
    if (editor)
        editor->ReadOnly = IsFieldEditLocked(field);
    // The calculation comes before the display and the undo step, so both take the values that
    // result from the new flag.
    FormulCalcManager1->CalcAll(field, false, FCalcAllErrors, nullptr, false, false);
    UpdateFieldsValue();
    AddUndo(FromQString(item->text()) + u" " + field->ExtSymbol(), 0);
    MenuUpdate(false);
    if (editor)
        PostFrameCommand(10);
    UpdateFieldBalloon();
    return true;
}

void TFrame_FormulWindow::menu_CalcDocClick(bool checked) {
    // Without a document, or without a calculation for it, the command ends before the mode is
    // changed.
    if (!FormulData0 || !FormulCalcManager1->FormulCalcByData(FormulData0))
        return;
    FCalcAllErrors = checked;
    // The whole set is calculated anew and every value shown again.
    FormulCalcManager1->PrzeliczOdNowa = true;
    CalcAllBusy(nullptr, checked, true);
    FormulCalcManager1->PrzeliczOdNowa = false;
    UpdateFieldsValue();
    ErrPanel->UpdateErrors();
    OpenErrPanel();
}

// Sets a flag of the document and shows the values again under it; the values themselves are not
// rewritten here.
void TFrame_FormulWindow::menu_UpperCaseClick(bool checked) {
    if (!FormulData0)
        return;
    FormulData0->UpperCaseDoc = checked;
    UpdateFieldsValue();
    if (FormulWindow0)
        FormulWindow0->update();
    AddUndo(FromQString(Action(u"menu_UpperCase")->text()), 0);
    MenuUpdate(true);
}

void TFrame_FormulWindow::menu_FontDocClick() {
    if (!FormulData0)
        return;
    TForm_FontDoc dialog(window());
    dialog.SetFormulData(FormulData0);
    // Apply is called only after acceptance, so a cancelled dialog gives no undo step and no
    // refresh.
    if (execDialog(&dialog) != QDialog::Accepted)
        return;
    dialog.Apply();
    UpdateFieldsValue();
    if (FormulWindow0)
        FormulWindow0->update();
    AddUndo(u"Właściwości", 0);
    MenuUpdate(true);
}

} // namespace vimo::docwindow
