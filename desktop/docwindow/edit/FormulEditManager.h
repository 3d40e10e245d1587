#pragma once

// In-place editing of a form document over its page view: one manager per page view opens at
// most one editor over a field, moves from field to field in the document's Tab order, commits
// typed values and tells its host, which recalculates.

#include "desktop/docwindow/edit/AutoComplement.h"
#include "desktop/docwindow/edit/FieldToolbar.h"
#include "desktop/docwindow/edit/FieldValueConversion.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/FormulUtils.h"
#include "desktop/widgets/CheckCombo.h"

#include <QCheckBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QMouseEvent;

namespace vimo::formdoc {
class TFormulPanel;
class TFormulScrollBox;
} // namespace vimo::formdoc

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TFormulField;

class TFormulEditManager;

// The yellow borderless memo of text and number fields.
class TFormulMemo : public QPlainTextEdit {
public:
    explicit TFormulMemo(QWidget* parent = nullptr);
    // Sees every key before the memo; setting drop keeps the key from it.
    std::function<void(QKeyEvent*, bool& drop)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

using widgets::TSizeCheckBox;

// The 13 x 13 check square of yes/no fields. Over a box of a page it shows, on its own colour,
// what the page draws there, the box's frame and the mark of the ticked box (the form's cross
// or circle), so a box looks the same whether it was just clicked or opened ticked; over a box
// the page gives no mark it shows its own tick.
class TEditorCheckBox : public TSizeCheckBox {
public:
    explicit TEditorCheckBox(QWidget* parent = nullptr);
    // The box of the page the square stands for; null while it stands for none.
    TFormulField* Field = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The editor over one field: the memo, the check box or a foreign control the host supplied.
class TFormulEditor {
public:
    explicit TFormulEditor(TFormulEditManager* manager);
    ~TFormulEditor();

    TFormulField* Field() const noexcept { return FField; }
    void SetField(TFormulField* f);
    TFormulEditManager* Manager() const noexcept { return FManager; }
    QWidget* Control() const noexcept { return FControl; }
    void SetControl(QWidget* c);
    TFormulMemo* Memo() const noexcept { return FMemo; }
    TEditorCheckBox* CheckBox() const noexcept { return FCheckBox; }
    void SetParent(QWidget* panel);
    void SetBoundsRect(const QRect& r);
    bool ReadOnly = false;

    void UpdateEditorValue();
    // The typed value into the field; false when the user wants to correct it.
    bool UpdateField(TFormulField* field, const formdoc::TVariant& value);
    bool UpdateField(TFormulField* field, bool checked, int32_t index);
    bool UpdateData();
    bool StopEdit();
    bool Modified() const;
    void SetModified(bool v);
    void MouseClick();
    // The field tool bar under the memo or the check box, with the buttons the host offers
    // for the field; none for a foreign control or an empty set.
    TFrame_FieldToolbar* ToolBar() const noexcept { return FToolBar; }
    void UpdateToolbar();
    void PositionToolBar();
    void ToolBarClick(TFrame_FieldToolbar* sender, int buttonIndex);
    // The help of the field when its tool bar offers help.
    bool HelpExec();
    // The drop-down of remembered texts of the memo; its key follows the field's link symbol.
    TAutoComplement* AutoComplement() const noexcept { return FAutoComplement.get(); }
    void UpdateAutoComplement();
    // Remembers a committed text (settings "AutoSave" and "AutoSaveCount").
    void SaveAutoComplementWord();

private:
    void chooseControl();
    void memoKeyPress(QKeyEvent* e, bool& drop);
    void checkBoxClick();

    TFormulEditManager* FManager;
    TFormulField* FField = nullptr;
    QPointer<QWidget> FControl;
    QPointer<TFormulMemo> FMemo;
    QPointer<TEditorCheckBox> FCheckBox;
    QPointer<TFrame_FieldToolbar> FToolBar;
    std::unique_ptr<TAutoComplement> FAutoComplement;
    bool FModified = false;
    bool FUpdateDataTime = false;
    bool FNoClickEvent = false;
    friend class TFormulEditManager;
};

class TFormulEditManager : public QObject {
public:
    explicit TFormulEditManager(QObject* owner = nullptr);
    ~TFormulEditManager() override;

    formdoc::TFormulScrollBox* FormulScrollBox() const noexcept { return FFormulScrollBox; }
    void SetFormulScrollBox(formdoc::TFormulScrollBox* view);
    TFormulData* FormulData() const noexcept { return FData; }
    void SetFormulData(TFormulData* data);
    TFormulEditor* Editor() const noexcept { return FEditor.get(); }
    TFormulField* EditField() const { return FEditor ? FEditor->Field() : nullptr; }

    void OpenEditor(formdoc::TFormulPanel* panel, TFormulField* field, bool byMouse,
                    bool firstInFrame);
    bool EditToField(std::u16string_view symbol, std::u16string_view subSymbol, bool firstInFrame);
    bool EditToField(std::u16string_view extSymbol, bool firstInFrame);
    // The field an editor opened for the given one edits: a group of check boxes is edited on
    // its first box; null for a group without boxes.
    static TFormulField* EditedField(TFormulField* field);
    // The page's rule for a click: a hidden field, or one that cannot be edited and has no
    // sub-fields to show in a panel, opens no editor.
    static bool OpensEditor(const TFormulField* field);
    virtual bool StopEdit();
    bool UpdateData();
    void EnterEdit();
    bool IsEdit() const;
    bool Modified() const { return FEditor && FEditor->Modified(); }
    void UpdateEditorValue();
    // Tab (forward) or Shift+Tab from the open field; false when the editor refused to close.
    bool MoveToNextField(bool backwards);
    // Moves editing on to the next field, as Tab does.
    virtual void NextField() { MoveToNextField(false); }
    // Field-editor frames switch the manager's Tab handling off while they handle Tab.
    virtual void SetTabs(bool flag) { FTabs = flag; }
    bool Tabs() const noexcept { return FTabs; }

    // What the host offers for a field: a field function, a pick list, tool buttons.
    void* GetFieldFunction(TFormulField* field);
    // The host's pick list of the field; null when it holds no lines.
    formdoc::TSelectList* GetFieldSelectList(TFormulField* field);
    TToolbarButtons GetToolbarButtons(TFormulField* field);
    bool FieldFunctionExec(TFormulField* field);
    bool FieldHelpExec(TFormulField* field);
    bool FieldLockExec(TFormulField* field);
    bool AdderFieldExec(TFormulField* field);
    bool NoteFieldExec(TFormulField* field);
    // The pick list of the editor's field under its control; a chosen line's value is written.
    void FieldSelectListExec(TFormulEditor* editor);
    // The calendar under the editor's control for a date or text field.
    void CalendarExec(TFormulEditor* editor);
    // A tool-bar button (1 field function .. 7 note) for the field.
    void ToolBarClick(QObject* sender, int buttonIndex, TFormulField* field);
    bool HelpExec() { return FEditor && FEditor->HelpExec(); }
    // An editor is open on a text or date field.
    bool IsCalendarEdit() const;
    bool IsSelectList() const { return SelectList && !SelectList->List().empty(); }

    bool ReadOnly();
    void SetReadOnly(bool v) { FReadOnly = v; }
    bool FieldReadOnly(TFormulField* field, bool silent);

    bool EnterTab = false;
    bool TabResult = false;
    bool NoChangeValue = false;
    TFormulField* ChangeField = nullptr;
    // The Yes/No questions of value conversion; by default a message box.
    TAskYesNo AskYesNo;

    virtual void DoChange();
    virtual void DoChangeValue();

    std::function<void(TFormulEditManager*)> OnChange;
    std::function<void(TFormulEditManager*)> OnChangeValue;
    std::function<void(TFormulEditManager*, QWidget*& control, bool& stopEdit)> OnBeforeStopEdit;
    std::function<void(TFormulEditManager*, formdoc::TFormulPanel*, TFormulField*, const QRect&,
                       QWidget*& control)>
        OnBeforeOpenEditor;
    std::function<void(TFormulEditManager*, bool& readOnly)> OnReadOnlyQuery;
    std::function<void(TFormulEditManager*, TFormulField*, bool& readOnly, bool silent)>
        OnFieldReadOnlyQuery;
    using TFieldExecEvent = std::function<void(TFormulEditManager*, TFormulField*, bool& result)>;
    std::function<void(TFormulEditManager*, TFormulField*, void*& fieldFunction)>
        OnGetFieldFunction;
    std::function<void(TFormulEditManager*, TFormulField*, formdoc::TSelectList& selectList)>
        OnGetFieldSelectList;
    std::function<void(TFormulEditManager*, TFormulField*, TToolbarButtons& result)>
        OnGetToolbarbuttons;
    TFieldExecEvent OnFieldSelectListExec;
    TFieldExecEvent OnFieldFunctionExec;
    TFieldExecEvent OnFieldHelpExec;
    TFieldExecEvent OnFieldLockExec;
    TFieldExecEvent OnAdderFieldExec;
    TFieldExecEvent OnNoteFieldExec;
    // The pop-ups; by default the program's pick list and calendar under the editor's control.
    std::function<int(QWidget* control, const QString& caption, const QStringList& items,
                      int preselect)>
        SelectFromList;
    std::function<bool(QWidget* control, formdoc::TDateTime& date)> SelectDate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mouseUp(QMouseEvent* e);
    bool viewHasFocus() const;
    bool handleKey(QKeyEvent* e);
    void freeEditor();
    void focusView();
    // The open editor over its field's box on its page, after the page changed its size.
    void placeEditor();

    formdoc::TFormulScrollBox* FFormulScrollBox = nullptr;
    TFormulData* FData = nullptr;
    std::unique_ptr<formdoc::TDataLink> DataLink;
    std::unique_ptr<TFormulEditor> FEditor;
    formdoc::TFormulPanel* FPanel = nullptr;
    QPoint ButtonDownPos;
    bool FButtonDown = false;
    bool FTabs = true;
    bool FReadOnly = false;
    std::unique_ptr<formdoc::TSelectList> SelectList;
    const QEvent* FLastKey = nullptr;
    QPointer<QWidget> FLastKeyTarget;
    friend class TFormulEditor;
};

// Whether a position is typed in its subfields' panel (one of them takes typing).
bool TakesTypingInSubfields(const TFormulField& field);

// Every live manager, in creation order.
std::vector<TFormulEditManager*>& FormulEditManagers();
// The first manager of the document; null when none.
TFormulEditManager* EditManagerByData(const TFormulData* data);

} // namespace vimo::docwindow
