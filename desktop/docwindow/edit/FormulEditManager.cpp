/*
 * Opens, fills, places and closes the in-place editor of a form's fields. A manager holds at most
 * one editor, and the editor has one active control: a memo, a check box or a foreign control
 * supplied by a handler. A click, Tab or EditToField first closes the old editor with StopEdit and
 * then opens the new one, and a refused value stops that sequence. Typed text goes through
 * UpdateData and UpdateField into the field and is announced by DoChangeValue, while changes in
 * the document come back over the data link to UpdateEditorValue.
 */
#include "desktop/docwindow/edit/FormulEditManager.h"

#include "desktop/docwindow/edit/AutoComplementDict.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/edit/FormulFieldFrame.h"
#include "desktop/docwindow/edit/PopupPlacement.h"
#include "desktop/docwindow/edit/UniversalListBox.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vimo::docwindow {

using namespace formdoc;

namespace {

// The length is passed along here and in the reverse function, so the text need not end in a zero
// and is not cut at one inside it.
QString qs(const std::u16string& s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
std::u16string us(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<size_t>(s.size()));
}

// The callback takes the text first, AskYesNo takes the title first.
bool askWithMessageBox(const std::u16string& text, const std::u16string& title) {
    return AskYesNo(title, text);
}

} // namespace

// The list does not own its entries: a manager enters it in its constructor and leaves it in its
// destructor.
std::vector<TFormulEditManager*>& FormulEditManagers() {
    static std::vector<TFormulEditManager*> list;
    return list;
}

// When several managers share one document, the one created first is returned.
TFormulEditManager* EditManagerByData(const TFormulData* data) {
    for (TFormulEditManager* m : FormulEditManagers())
        if (m->FormulData() == data)
            return m;
    return nullptr;
}

// ----- controls

TFormulMemo::TFormulMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Without frame, scroll bars and document margin, the text fills the rectangle given by
    // SetBoundsRect.
    setFrameStyle(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(0);
}

// The hook sees the key before the text does and can drop it. This is how memoKeyPress blocks
// read-only fields and swaps separators.
void TFormulMemo::keyPressEvent(QKeyEvent* e) {
    bool drop = false;
    if (OnKeyPress)
        OnKeyPress(e, drop);
    if (!drop)
        QPlainTextEdit::keyPressEvent(e);
}

TEditorCheckBox::TEditorCheckBox(QWidget* parent) : TSizeCheckBox(parent) {
    // The editor's colour is the square's own ground, as it is an edit's; the role the page
    // would hand down is the grey around the sheets.
    setBackgroundRole(QPalette::Base);
}

void TEditorCheckBox::paintEvent(QPaintEvent* e) {
    auto* panel = dynamic_cast<TFormulPanel*>(parentWidget());
    // The plain check box is drawn when the parent is no form panel, no field is set or the field
    // has no tick marks.
    if (!panel || !Field || !panel->HasTickMarks(*Field)) {
        TSizeCheckBox::paintEvent(e);
        return;
    }
    // The square's colour is its background; the page's drawing lies over it as on the sheet.
    QPainter p(this);
    // Moves the origin to the panel's, so the panel can draw in its own coordinates: with the
    // square at (40, 60), a point drawn at (40, 60) lands on the square's corner.
    p.translate(-pos());
    panel->PaintOverBackground(p, geometry(), *Field, isChecked());
}

// ----- editor

TFormulEditor::TFormulEditor(TFormulEditManager* manager) : FManager(manager) {
    LoadAutoComplementDict();
}

TFormulEditor::~TFormulEditor() {
    // The completion helper is attached to the memo and so goes before it.
    FAutoComplement.reset();
    // A foreign control belongs to the editor from its opening to its end.
    if (FControl && FControl != FMemo && FControl != FCheckBox)
        delete FControl.data();
    delete FMemo.data();
    delete FCheckBox.data();
    delete FToolBar.data();
}

// Makes another control the active one. The memo and the check box are kept for reuse, while a
// replaced foreign control is deleted once the event loop gets to it.
void TFormulEditor::SetControl(QWidget* c) {
    if (c == FControl)
        return;
    if (FControl && FControl != FMemo && FControl != FCheckBox)
        FControl->deleteLater();
    FControl = c;
    if (c && c != FMemo && c != FCheckBox) {
        // Without the filter, keys typed in a foreign control would not reach the manager's key
        // handling directly.
        c->installEventFilter(FManager);
        // A foreign control brings its own buttons.
        if (FToolBar)
            FToolBar->deleteLater();
        FToolBar = nullptr;
    }
    UpdateAutoComplement();
}

// Yes/no fields get the check box and the other types the memo. Each is created on first need and
// reused while this editor lives.
void TFormulEditor::chooseControl() {
    if (!FField)
        return;
    if (FField->DataType == dt_Boolean) {
        if (!FCheckBox) {
            FCheckBox = new TEditorCheckBox();
            FCheckBox->installEventFilter(FManager);
            FCheckBox->OnClick = [this](TSizeCheckBox*) { checkBoxClick(); };
        }
        SetControl(FCheckBox);
    } else {
        if (!FMemo) {
            FMemo = new TFormulMemo();
            FMemo->installEventFilter(FManager);
            FMemo->OnKeyPress = [this](QKeyEvent* e, bool& drop) { memoKeyPress(e, drop); };
            // The signal also comes when the mark is lowered. Only the rise is recorded, so
            // FModified stays up until the code lowers it.
            QObject::connect(FMemo, &QPlainTextEdit::modificationChanged, FMemo, [this](bool m) {
                if (m)
                    FModified = true;
            });
        }
        // A single-line field keeps long text on one line instead of wrapping it out of sight.
        FMemo->setLineWrapMode(ElementLineCount(*FField) > 1 ? QPlainTextEdit::WidgetWidth
                                                             : QPlainTextEdit::NoWrap);
        SetControl(FMemo);
    }
}

// Runs again after a change of field or control. The helper is created once a memo exists and is
// enabled only while the memo is active and the field has link symbols.
void TFormulEditor::UpdateAutoComplement() {
    if (!FField || !FControl)
        return;
    if (!FAutoComplement && FMemo) {
        FAutoComplement = std::make_unique<TAutoComplement>();
        FAutoComplement->SetControl(FMemo);
    }
    if (!FAutoComplement)
        return;
    const std::vector<std::u16string> links = formdoc::ParseCommaText(FField->LinkSymbols);
    // The first symbol of the list is the key: "A,B" gives "A", and an empty list gives an empty
    // key.
    FAutoComplement->SetKey(links.empty() ? std::u16string() : links.front());
    FAutoComplement->OneText = true;
    FAutoComplement->SetEnable(!FField->LinkSymbols.empty() && FControl == FMemo);
    // The offset is the height of a visible toolbar, otherwise zero.
    FAutoComplement->PositionRel =
        QPoint(0, FToolBar && FToolBar->isVisible() ? FToolBar->height() : 0);
}

namespace {

// A missing setting counts as off, like any spelling outside these four.
bool settingOn(std::u16string_view key) {
    const auto v = GetApliParams().GetParam(key);
    return v && (*v == u"1" || *v == u"True" || *v == u"true" || *v == u"-1");
}

int settingNumber(std::u16string_view key) {
    // Takes the leading digits and stops at the first other character: "12ab" gives 12, while
    // "ab", "-5" and a missing setting give 0.
    const auto v = GetApliParams().GetParam(key);
    int n = 0;
    if (v)
        for (char16_t c : *v) {
            if (c < u'0' || c > u'9')
                break;
            n = n * 10 + (c - u'0');
        }
    return n;
}

} // namespace

void TFormulEditor::SaveAutoComplementWord() {
    if (!FAutoComplement || !FField || !FMemo || FControl != FMemo ||
        !AutoComplementSwitches().AutoDict || !FAutoComplement->Enable() ||
        FField->LinkSymbols.empty() || !settingOn(u"AutoSave"))
        return;
    const QString text = FMemo->toPlainText();
    // The text must be longer than the set count: with 3, a text of three characters is not saved
    // and one of four is.
    if (text.size() <= settingNumber(u"AutoSaveCount"))
        return;
    TAutoComplementList& list = FAutoComplement->List();
    list.SetLastUse(list.Add(us(text)));
    list.Update();
}

// The order matters: the field's type decides the control, the control is then filled, and
// completion is set up for the pair. A foreign control left from the previous field is replaced on
// the way.
void TFormulEditor::SetField(TFormulField* f) {
    FField = f;
    chooseControl();
    UpdateEditorValue();
    UpdateAutoComplement();
}

// Qt hides a widget whose parent changes, so this is done only for a real change, and the caller
// has to show the control afterwards.
void TFormulEditor::SetParent(QWidget* panel) {
    if (FControl && FControl->parentWidget() != panel)
        FControl->setParent(panel);
    if (FToolBar && FToolBar->parentWidget() != panel)
        FToolBar->setParent(panel);
}

void TFormulEditor::SetBoundsRect(const QRect& r) {
    if (!FControl)
        return;
    if (FControl == FCheckBox) {
        const int side = 13;
        // Centres the square. In a box 20 wide starting at 100, the offset is (20 - 13 + 1) / 2 =
        // 4, so the square starts at 104.
        FCheckBox->setGeometry(r.left() + (r.width() - side + 1) / 2,
                               r.top() + (r.height() - side + 1) / 2, side, side);
    } else if (FControl == FMemo) {
        FMemo->setGeometry(r.adjusted(0, 0, 0, 1));
        QFont font = FMemo->font();
        // A missing element or a count of zero is taken as one line, which also keeps the division
        // below from dividing by zero.
        const int lines = std::max(1, ElementLineCount(*FField));
        // The letters take three quarters of a line's height, but at least 6 pixels. A box 40 high
        // with two lines has 20 per line and gives 15.
        font.setPixelSize(std::max(6, (r.height() / lines) * 3 / 4));
        FMemo->setFont(font);
    } else {
        // A frame under its field moves left as far as it must to end inside the visible part
        // of the page: a field near the right edge would otherwise push it past the window.
        QPoint at(r.left(), r.bottom() + 1);
        QWidget* parent = FControl->parentWidget();
        TFormulScrollBox* view = FManager ? FManager->FormulScrollBox() : nullptr;
        // Coordinates can be mapped only between a widget and its ancestor, so the shift needs a
        // panel that lies inside this viewport.
        if (parent && view && view->viewport()->isAncestorOf(parent)) {
            QWidget* port = view->viewport();
            const int visibleLeft = parent->mapFrom(port, QPoint(0, 0)).x();
            const int visibleRight = parent->mapFrom(port, QPoint(port->width(), 0)).x();
            // A frame 200 wide at 350 would end at 550; with the visible edge at 500 it moves to
            // 300. A frame wider than the visible part starts at its left edge.
            if (at.x() + FControl->width() > visibleRight)
                at.setX(std::max(visibleLeft, visibleRight - FControl->width()));
        }
        FControl->move(at);
    }
    PositionToolBar();
}

// Foreign controls are left alone here. An empty button set removes the bar; otherwise one bar is
// created and then refitted to the current control and field.
void TFormulEditor::UpdateToolbar() {
    if (!FControl || (FControl != FMemo && FControl != FCheckBox))
        return;
    const TToolbarButtons buttons = FField ? FManager->GetToolbarButtons(FField) : 0;
    if (buttons == 0) {
        if (FToolBar)
            FToolBar->deleteLater();
        FToolBar = nullptr;
        return;
    }
    if (!FToolBar) {
        FToolBar = new TFrame_FieldToolbar();
        FToolBar->OnButtonClick = [this](TFrame_FieldToolbar* bar, int index) {
            ToolBarClick(bar, index);
        };
    }
    // The bar is placed by the control's coordinates, which mean the same only under the same
    // parent.
    if (FControl->parentWidget() && FToolBar->parentWidget() != FControl->parentWidget())
        FToolBar->setParent(FControl->parentWidget());
    FToolBar->EditControl = FControl;
    FToolBar->Field = FField;
    FToolBar->SetButtons(buttons);
    PositionToolBar();
    // The bar copies the control's visibility, so the control must be shown before this call for
    // the bar to appear.
    FToolBar->setVisible(FControl->isVisible());
    FToolBar->raise();
}

void TFormulEditor::PositionToolBar() {
    if (FToolBar && FControl)
        FToolBar->move(FControl->x(), FControl->y() + FControl->height() + 1);
}

void TFormulEditor::ToolBarClick(TFrame_FieldToolbar*, int buttonIndex) {
    FManager->ToolBarClick(FToolBar, buttonIndex, FField);
}

// True means that a help button exists for the field and the request was passed on, not that a
// handler dealt with it.
bool TFormulEditor::HelpExec() {
    if (!FField || !FControl)
        return false;
    if (FControl == FMemo || FControl == FCheckBox) {
        if (!HasToolbarButton(FManager->GetToolbarButtons(FField), tb_Help))
            return false;
        FManager->ToolBarClick(FToolBar, tb_Help, FField);
        return true;
    }
    return false;
}

void TFormulEditor::UpdateEditorValue() {
    // Blocked while UpdateData writes in the other direction: the change notice from the document
    // would otherwise refill the control in the middle of the write.
    if (FUpdateDataTime || !FField || FManager->NoChangeValue)
        return;
    if (auto* frame = dynamic_cast<TFrame_FormulField*>(FControl.data())) {
        frame->LoadControls();
        return;
    }
    if (FControl == FCheckBox && FCheckBox) {
        // While the flag is up, checkBoxClick returns at once, so a refresh is not taken for the
        // user's click.
        FNoClickEvent = true;
        FCheckBox->Field = FField;
        FCheckBox->setChecked(FField->GetAsBoolean());
        FNoClickEvent = false;
    } else if (FControl == FMemo && FMemo) {
        std::u16string text;
        // For these four types the typed expression is shown again when there is one, for instance
        // "2*3" instead of 6. The other types show the value text.
        switch (FField->DataType) {
        case dt_Currency:
        case dt_Percent:
        case dt_Date:
        case dt_Float:
            text = FField->Formula().empty() ? FField->ValueText() : FField->Formula();
            break;
        default:
            text = FField->ValueText();
        }
        FMemo->setPlainText(qs(text));
        // Filling is not typing. If the marks stayed up, closing the editor would write the same
        // text back as a change.
        FMemo->document()->setModified(false);
        FModified = false;
        if (FMemo->hasFocus())
            FMemo->moveCursor(QTextCursor::End);
    }
    // The result fields are silver, the fields of the Tab order yellow, the rest white.
    if (FControl && (FControl == FMemo || FControl == FCheckBox)) {
        TFormulData* d = FManager->FormulData();
        QColor colour = Qt::white;
        // This test comes first, so a result field in the Tab order stays silver. Yellow also
        // needs a document open for changes.
        if (FField->IsResultField())
            colour = QColor(0xC0, 0xC0, 0xC0);
        else if (d && !d->ReadOnlyData &&
                 d->FindIndexTabsQueue(FField->Symbol(), FField->SubSymbol(), 0, -1) >= 0)
            colour = QColor(0xFF, 0xFF, 0x00);
        QPalette p = FControl->palette();
        p.setColor(QPalette::Base, colour);
        p.setColor(QPalette::Window, colour);
        FControl->setPalette(p);
        FControl->setAutoFillBackground(true);
    }
}

// Converts the value, then announces the field if it was altered. The result is false when the
// user wants to go on correcting, and a null field counts as done.
bool TFormulEditor::UpdateField(TFormulField* field, const TVariant& value) {
    if (!field)
        return true;
    const TAskYesNo& ask = FManager->AskYesNo ? FManager->AskYesNo : TAskYesNo(askWithMessageBox);
    bool result = true;
    // No scope guard: a recalculation that fails after a failed conversion passes its own error
    // on.
    try {
        result = ConvertIntoField(*field, value, ask);
    } catch (...) {
        // A field altered before the failure is still announced, so that dependent values follow
        // it, and then the exception goes on.
        if (field->Changed) {
            FManager->ChangeField = field;
            FManager->DoChangeValue();
        }
        throw;
    }
    if (field->Changed) {
        FManager->ChangeField = field;
        FManager->DoChangeValue();
    }
    return result;
}

bool TFormulEditor::UpdateField(TFormulField* field, bool checked, int32_t index) {
    if (!field)
        return true;
    // Bit groups and yes/no fields do not lower this mark in their conversion, so an old one would
    // be announced as a new change.
    field->Changed = false;
    ConvertCheckIntoField(*field, checked, index,
                          FManager->AskYesNo ? FManager->AskYesNo : TAskYesNo(askWithMessageBox));
    if (field->Changed) {
        FManager->ChangeField = field;
        FManager->DoChangeValue();
    }
    return true;
}

// Writes the control's content into the field without closing the editor. False means that the
// editor should stay open, either because the text was refused or because the user chose to
// correct the number. A control taken off its page has nothing to write.
bool TFormulEditor::UpdateData() {
    if (!FField || !FControl || !FControl->parentWidget())
        return true;
    // Stays up during the write, so that notices caused by it do not refill the control.
    FUpdateDataTime = true;
    bool result = true;
    if (FControl == FMemo) {
        if (Modified()) {
            QString text = FMemo->toPlainText();
            // The memo separates lines with LF alone, while the field receives CR LF.
            text.replace(u'\n', QStringLiteral("\r\n"));
            // What the field cannot hold is refused here: the editor stays open with the text.
            // The box offers Escape as its text says: it gives the typing up at once.
            if (const std::u16string why = TypedValueRefusal(*FField, us(text)); !why.empty()) {
                // Lowered before the box opens, since UpdateEditorValue below does nothing while
                // it is up.
                FUpdateDataTime = false;
                const UiServices::Answer answer =
                    uiServices().ask({u"UWAGA !", why, UiServices::Buttons::OkCancel,
                                      UiServices::Answer::Yes, UiServices::Icon::Warning});
                // Giving up shows the field's own value again and returns true, so a caller that
                // is closing the editor can go on.
                if (answer != UiServices::Answer::Yes) {
                    UpdateEditorValue();
                    SetModified(false);
                    return true;
                }
                // The refused text is selected whole, and the false result keeps the editor open
                // over it.
                if (FMemo->isVisible()) {
                    FMemo->setFocus();
                    FMemo->selectAll();
                }
                return false;
            }
            result = UpdateField(FField, TextVar(us(text)));
            SaveAutoComplementWord();
        }
    } else if (FControl == FCheckBox) {
        // The box is written whether or not it is marked as modified; checkBoxClick is the usual
        // way here.
        result = UpdateField(FField, TVariant(FCheckBox->isChecked()));
    }
    FUpdateDataTime = false;
    return result;
}

bool TFormulEditor::StopEdit() {
    if (!FControl)
        return true;
    // A field-editor frame saves its own controls; a box holding what its field cannot take
    // is refused first, as the memo refuses it, and OK keeps the frame open to mend it.
    if (auto* frame = dynamic_cast<TFrame_FormulField*>(FControl.data())) {
        // Only a visible frame is asked about its boxes; a hidden one goes straight to saving.
        if (frame->isVisible() && frame->RefuseTypedBoxes())
            return false;
        frame->SaveControls();
        frame->hide();
        return true;
    }
    // An untouched text is not written, so merely visiting a field does not change it.
    if (Modified() && !UpdateData())
        return false;
    FControl->hide();
    if (FToolBar)
        FToolBar->hide();
    // A widget is destroyed together with its parent; without one, the memo and the check box
    // outlive the page. UpdateData also stops early for a control without a parent.
    if (FMemo)
        FMemo->setParent(nullptr);
    if (FCheckBox)
        FCheckBox->setParent(nullptr);
    return true;
}

// FModified covers changes made by code, such as a value chosen from a list, while the document's
// own mark covers typing.
bool TFormulEditor::Modified() const {
    if (FModified)
        return true;
    if (FControl == FMemo && FMemo)
        return FMemo->document()->isModified();
    return false;
}

// Both marks move together, as Modified reads either of them.
void TFormulEditor::SetModified(bool v) {
    FModified = v;
    if (FControl == FMemo && FMemo)
        FMemo->document()->setModified(v);
}

// Applies the click that opened the editor to the square, so a single click both opens and ticks
// it. Other types of field are not affected.
void TFormulEditor::MouseClick() {
    if (FControl == FCheckBox && FCheckBox && FField && FField->DataType == dt_Boolean) {
        FCheckBox->setChecked(!FCheckBox->isChecked());
        checkBoxClick();
    }
}

void TFormulEditor::checkBoxClick() {
    if (FNoClickEvent || !FField)
        return;
    // A locked field gets its square set back to the stored value, with the flag up so that the
    // correction is not handled as another click.
    if (ReadOnly || FManager->ReadOnly() || FManager->FieldReadOnly(FField, false)) {
        FNoClickEvent = true;
        FCheckBox->setChecked(FField->GetAsBoolean());
        FNoClickEvent = false;
        return;
    }
    FModified = FField->GetAsBoolean() != FCheckBox->isChecked();
    UpdateData();
    FModified = false;
}

void TFormulEditor::memoKeyPress(QKeyEvent* e, bool& drop) {
    if (!FField)
        return;
    const QString t = e->text();
    // Arrow keys carry no text and pass, so the caret still moves in a locked field. Delete is
    // tested by its key below, since its text is not a printable character.
    const bool changes = !t.isEmpty() && (t[0].isPrint() || e->key() == Qt::Key_Backspace);
    const bool removes = e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
    if ((changes || removes) &&
        (ReadOnly || FManager->ReadOnly() || FManager->FieldReadOnly(FField, false))) {
        drop = true;
        return;
    }
    // Amounts take either separator key and show the layout's one.
    if ((FField->DataType == dt_Currency || FField->DataType == dt_Percent) &&
        (t == QStringLiteral(",") || t == QStringLiteral("."))) {
        // With a comma in the layout, typing "." inserts ",". The original key is then dropped, so
        // that one separator enters the text and not two.
        FMemo->insertPlainText(QString(QChar(EditDecSeparator(*FField))));
        drop = true;
    }
}

// ----- manager

TFormulEditManager::TFormulEditManager(QObject* owner)
    : QObject(owner), DataLink(std::make_unique<TDataLink>()) {
    // A change in the document refreshes the open editor over this link.
    DataLink->OnDataChange = [this](TDataLink*) { UpdateEditorValue(); };
    FormulEditManagers().push_back(this);
}

// Leaves the shared list first, so no lookup can find a manager that is being taken apart. The
// editor goes next, while the members it uses through its manager pointer still exist.
TFormulEditManager::~TFormulEditManager() {
    auto& list = FormulEditManagers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    FEditor.reset();
    if (FData)
        FData->RemoveDataLink(DataLink.get());
}

void TFormulEditManager::SetFormulScrollBox(TFormulScrollBox* view) {
    if (FFormulScrollBox == view)
        return;
    FFormulScrollBox = view;
    if (!view)
        return;
    // The view has a single handler slot, so the earlier handler is kept and called first. The
    // guarded pointer turns null when the manager is destroyed, and the release is then not passed
    // to it.
    auto previous = view->OnMouseUp;
    QPointer<QObject> self(this);
    view->OnMouseUp = [this, self, previous](TFormulScrollBox* v, QMouseEvent* e) {
        if (previous)
            previous(v, e);
        if (self)
            mouseUp(e);
    };
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // A document set earlier is kept; the view's own is taken only when there is none.
    if (!FData)
        SetFormulData(view->FormulData());
}

void TFormulEditManager::SetFormulData(TFormulData* data) {
    if (data == FData)
        return;
    // Ends the editor without writing its text. A caller that wants to keep the typing has to
    // commit it before changing the document.
    FEditor.reset();
    FPanel = nullptr;
    if (FData)
        FData->RemoveDataLink(DataLink.get());
    FData = data;
    if (FData)
        FData->AddDataLink(DataLink.get());
}

bool TFormulEditManager::ReadOnly() {
    bool r = FReadOnly;
    // The handler receives the stored flag and may turn it either way.
    if (OnReadOnlyQuery)
        OnReadOnlyQuery(this, r);
    return r;
}

bool TFormulEditManager::FieldReadOnly(TFormulField* field, bool silent) {
    bool r = false;
    // Without a handler no field is locked. OpenEditor asks with silent set, while an editing key
    // or a tick asks with it cleared.
    if (OnFieldReadOnlyQuery)
        OnFieldReadOnlyQuery(this, field, r, silent);
    return r;
}

void TFormulEditManager::DoChange() {
    if (OnChange)
        OnChange(this);
}

void TFormulEditManager::DoChangeValue() {
    // NoChangeValue mutes this notice, and UpdateEditorValue stands still under the same flag.
    if (OnChangeValue && !NoChangeValue)
        OnChangeValue(this);
}

void* TFormulEditManager::GetFieldFunction(TFormulField* field) {
    void* result = nullptr;
    if (OnGetFieldFunction && field)
        OnGetFieldFunction(this, field, result);
    return result;
}

// One list object is reused and cleared on each call, so an earlier pointer shows the new content.
// Null means that the field has no lines to offer.
TSelectList* TFormulEditManager::GetFieldSelectList(TFormulField* field) {
    if (!SelectList)
        SelectList = std::make_unique<TSelectList>();
    SelectList->Clear();
    if (OnGetFieldSelectList && field)
        OnGetFieldSelectList(this, field, *SelectList);
    return SelectList->List().empty() ? nullptr : SelectList.get();
}

TToolbarButtons TFormulEditManager::GetToolbarButtons(TFormulField* field) {
    TToolbarButtons result = 0;
    if (OnGetToolbarbuttons && field)
        OnGetToolbarbuttons(this, field, result);
    return result;
}

namespace {

// An event without a handler counts as not handled.
bool fire(const TFormulEditManager::TFieldExecEvent& event, TFormulEditManager* m,
          TFormulField* field) {
    bool result = false;
    if (event)
        event(m, field, result);
    return result;
}

// "name=value": the name is shown, the value written; a line without "=" is both.
std::pair<std::u16string, std::u16string> nameAndValue(const std::u16string& line) {
    // Only the first sign splits the line: "a=b=c" gives the name "a" and the value "b=c".
    const size_t eq = line.find(u'=');
    if (eq == std::u16string::npos)
        return {line, line};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

} // namespace

bool TFormulEditManager::FieldFunctionExec(TFormulField* field) {
    return fire(OnFieldFunctionExec, this, field);
}
bool TFormulEditManager::FieldHelpExec(TFormulField* field) {
    return fire(OnFieldHelpExec, this, field);
}
bool TFormulEditManager::FieldLockExec(TFormulField* field) {
    return fire(OnFieldLockExec, this, field);
}
bool TFormulEditManager::AdderFieldExec(TFormulField* field) {
    return fire(OnAdderFieldExec, this, field);
}
bool TFormulEditManager::NoteFieldExec(TFormulField* field) {
    return fire(OnNoteFieldExec, this, field);
}

bool TFormulEditManager::IsCalendarEdit() const {
    const TFormulField* f = EditField();
    return f && (f->DataType == dt_Text || f->DataType == dt_Date);
}

// Lets the user choose a value from the field's list and writes it straight to the field. A
// handler can take over the whole choice, and in that case this method writes nothing itself.
void TFormulEditManager::FieldSelectListExec(TFormulEditor* editor) {
    if (!editor || !editor->Field())
        return;
    // The list may take the focus, and the widget that had it may be gone by the time the list
    // closes, hence the guarded pointer.
    QPointer<QWidget> focused = QApplication::focusWidget();
    auto restoreFocus = [&focused] {
        if (focused)
            focused->setFocus();
    };
    TFormulField* field = editor->Field();
    TSelectList* list = GetFieldSelectList(field);
    if (!list)
        return;
    if (OnFieldSelectListExec) {
        bool handled = false;
        OnFieldSelectListExec(this, field, handled);
        if (handled) {
            restoreFocus();
            return;
        }
    }
    QStringList names;
    std::vector<std::u16string> values;
    // Names and values are filled in step, so the index chosen among the shown names also finds
    // the value.
    for (const std::u16string& line : list->List()) {
        auto [name, value] = nameAndValue(line);
        names.push_back(qs(name));
        values.push_back(std::move(value));
    }
    const int index =
        SelectFromList
            ? SelectFromList(editor->Control(), qs(list->Caption()), names, list->DefaultIndex())
            : SelectFromListUnderControl(editor->Control(), qs(list->Caption()), &names,
                                         list->DefaultIndex());
    restoreFocus();
    // A negative index means that nothing was chosen.
    if (index < 0 || static_cast<size_t>(index) >= values.size())
        return;
    const TVariant before = field->Value();
    const std::u16string beforeText = field->ValueText();
    field->SetValue(TextVar(values[static_cast<size_t>(index)]));
    // Value and text are both compared, since either can change without the other. Choosing the
    // present value again announces nothing.
    if (!VarSame(before, field->Value()) || beforeText != field->ValueText()) {
        editor->SetModified(true);
        editor->UpdateEditorValue();
        ChangeField = field;
        DoChangeValue();
    }
}

void TFormulEditManager::CalendarExec(TFormulEditor* editor) {
    if (!editor || !editor->Field())
        return;
    TFormulField* field = editor->Field();
    if (field->NoCalc || (field->DataType != dt_Text && field->DataType != dt_Date))
        return;
    // A calendar that fails leaves the field as it was.
    try {
        // A date field opens the calendar on its own date, a text field on zero.
        TDateTime date = 0;
        if (field->DataType == dt_Date)
            date = field->AsDate();
        const bool chosen = SelectDate ? SelectDate(editor->Control(), date)
                                       : SelectDateUnderControl(editor->Control(), date);
        if (!chosen)
            return;
        int32_t y = 0, m = 0, d = 0;
        DecodeDate(date, y, m, d);
        const TFormulData* doc = FData ? FData : field->FormulData;
        if (field->DataType == dt_Date) {
            const std::u16string before = field->ValueText();
            // The pattern is the field's DateFormat, else its DateFormatVisible, else the default
            // of the document.
            std::u16string pattern = !field->DateFormat.empty() ? field->DateFormat.str()
                                                                : field->DateFormatVisible.str();
            if (pattern.empty() && doc)
                pattern = doc->DefDateFormat;
            // A date field is written at once through UpdateField, which also announces the
            // change; the control is then filled from the field.
            editor->UpdateField(field, TextVar(FormatDatePattern(y, m, d, pattern, u'-')));
            editor->UpdateEditorValue();
            if (before != field->ValueText())
                editor->SetModified(true);
        } else if (editor->Memo() && editor->Control() == editor->Memo()) {
            const std::u16string text = FormatDatePattern(
                y, m, d, doc ? std::u16string_view(doc->DefDateFormat) : u"dd-MM-yyyy",
                doc ? doc->DefDateSeparator : u'-');
            // For a text field the date goes into the memo alone, in place of the whole text. The
            // mark set below lets it reach the field with the next commit.
            TFormulMemo* memo = editor->Memo();
            if (memo->toPlainText() != qs(text)) {
                memo->setPlainText(qs(text));
                editor->SetModified(true);
            }
            memo->selectAll();
        }
    } catch (...) {
    }
}

// The calendar and the list work on the open editor, the other buttons on the field passed in.
void TFormulEditManager::ToolBarClick(QObject*, int buttonIndex, TFormulField* field) {
    switch (buttonIndex) {
    case tb_FieldFunction:
        FieldFunctionExec(field);
        break;
    case tb_Help:
        FieldHelpExec(field);
        break;
    case tb_Calendar:
        CalendarExec(FEditor.get());
        break;
    case tb_SelectList:
        FieldSelectListExec(FEditor.get());
        break;
    case tb_FieldLock:
        FieldLockExec(field);
        break;
    case tb_Adder:
        AdderFieldExec(field);
        break;
    case tb_Note:
        NoteFieldExec(field);
        break;
    default:
        break;
    }
}

// Expects the previous editor to be closed already, as both callers do through StopEdit. It picks
// the field to show, fills the editor, lets a handler swap the control, places and focuses it, and
// finally announces the change.
void TFormulEditManager::OpenEditor(TFormulPanel* panel, TFormulField* field, bool byMouse,
                                    bool firstInFrame) {
    if (!panel || !field)
        return;
    TFormulField* shown = field;
    // A sub-field without a layout element has no place on the page, so its main field is opened
    // instead.
    if (!shown->Source && shown->MainField())
        shown = shown->MainField();
    QRect r;
    // A field with no rectangle on this panel ends the call before anything has been altered.
    if (!shown->Source || !panel->GetElementRect(shown->Source, r))
        return;
    if (!FEditor)
        FEditor = std::make_unique<TFormulEditor>(this);
    FEditor->SetField(shown);
    // A field that carries ExtErrors does not get this flag, even when the document or the query
    // would lock it.
    FEditor->ReadOnly =
        ((FData && FData->NoEdit) || FieldReadOnly(shown, true)) && shown->ExtErrors.Count() == 0;
    // The handler may replace the control. SetControl then takes over the foreign one, and does
    // nothing if the same control comes back.
    if (OnBeforeOpenEditor) {
        QWidget* control = FEditor->Control();
        OnBeforeOpenEditor(this, panel, shown, r, control);
        FEditor->SetControl(control);
    }
    FPanel = panel;
    // A page zoomed in or out changes its size: the editor follows its field's box.
    panel->installEventFilter(this);
    if (QWidget* c = FEditor->Control()) {
        c->hide();
        // The parent comes first, because the rectangle is in the panel's coordinates and a change
        // of parent hides the widget.
        FEditor->SetParent(panel);
        FEditor->SetBoundsRect(r);
        c->show();
        c->raise();
        // The page moves to show the editor, as it does for any focused control.
        if (FFormulScrollBox && FFormulScrollBox->AutoScroll())
            FFormulScrollBox->ScrollInView(c);
        // Follows show(), since the toolbar copies the control's visibility.
        FEditor->UpdateToolbar();
        // A sub-field frame hands the focus on to its first box: the keys typed next belong
        // there, never to the frame around the boxes.
        QWidget* focused = QApplication::focusWidget();
        if (auto* frame = dynamic_cast<TFrame_FormulField*>(c)) {
            if (!focused || !frame->isAncestorOf(focused))
                frame->SetFocusToField();
            // The box that takes the keys is in sight, wherever it stands in a tall panel.
            QWidget* box = QApplication::focusWidget();
            if (FFormulScrollBox && FFormulScrollBox->AutoScroll() && box &&
                frame->isAncestorOf(box))
                FFormulScrollBox->ScrollInView(box);
        } else {
            if (!c->hasFocus())
                c->setFocus();
            // A value of one line is selected whole: what is typed next replaces it.
            if (TFormulMemo* memo = FEditor->Memo(); memo && c == memo) {
                // A value of several lines is left with the caret at its start and nothing
                // selected.
                memo->moveCursor(QTextCursor::Start);
                if (memo->document()->blockCount() == 1)
                    memo->selectAll();
            }
        }
    }
    // The frame around the field is set to cf_none while it is edited; StopEdit sets it to
    // cf_NoSelect.
    if (FFormulScrollBox && FFormulScrollBox->ControlFrameExists(shown))
        FFormulScrollBox->AddControlFrame(shown, cf_none);
    (void)firstInFrame;
    // The window hears of the new editor before the click acts on it: a box ticked by the click
    // that opened its editor is a change the window's first undo step must come before.
    DoChange();
    if (byMouse)
        FEditor->MouseClick();
}

// Opens the editor of the named field, or of the one being edited when the name is unknown. The
// result is false on every path, so it does not tell whether an editor was opened.
bool TFormulEditManager::EditToField(std::u16string_view symbol, std::u16string_view subSymbol,
                                     bool firstInFrame) {
    if (!FData)
        return false;
    TFormulField* field = FData->GetField_(symbol, subSymbol);
    if (!field)
        field = EditField();
    field = EditedField(field);
    if (!field || !FFormulScrollBox)
        return false;
    int32_t page = field->PageNum();
    // A field with page 0 is looked for on the page of its main field.
    if (page == 0 && field->MainField())
        page = field->MainField()->PageNum();
    TFormulPanel* panel = FFormulScrollBox->PanelByPage(page);
    // The field is already being edited here, so it only gets the focus; closing and reopening
    // would commit the text on the way.
    if (FEditor && FPanel == panel && FEditor->Field() == field && IsEdit()) {
        // A sub-field frame keeps its box with the focus, or gives it to its first one.
        if (auto* frame = dynamic_cast<TFrame_FormulField*>(FEditor->Control()))
            frame->SetFocusToField();
        else
            FEditor->Control()->setFocus();
        return false;
    }
    // The old editor closes first. If it refuses, the page does not change, and if the page has no
    // panel, no new editor opens.
    if (!StopEdit() || !panel)
        return false;
    FFormulScrollBox->FormulPanelToFront(panel);
    OpenEditor(panel, field, false, firstInFrame);
    return false;
}

TFormulField* TFormulEditManager::EditedField(TFormulField* field) {
    // A bit group is edited through its first box, and a group without boxes has nothing to open.
    if (field && field->DataType == dt_Bits)
        return field->BoolFieldCount() > 0 ? field->BoolField(0) : nullptr;
    return field;
}

bool TFormulEditManager::OpensEditor(const TFormulField* field) {
    // A field closed to editing still opens when it has sub-fields.
    return field && !field->Hidden && (!field->NoEdit() || field->SubFieldCount() > 0);
}

bool TFormulEditManager::EditToField(std::u16string_view extSymbol, bool firstInFrame) {
    if (!FData)
        return false;
    std::vector<std::pair<std::u16string, TFormulField*>> all;
    FData->GetFieldList(&all);
    // Searches all fields for the external symbol and goes on with the first match only.
    for (auto& [key, f] : all)
        if (f && f->ExtSymbol() == extSymbol)
            return EditToField(f->Symbol(), f->SubSymbol(), firstInFrame);
    return false;
}

// Closes the editor in steps that can stop early: a handler may veto, then the editor may refuse
// to give up its text. Only after both is the editor freed, so a false result leaves it open. No
// editor counts as success.
bool TFormulEditManager::StopEdit() {
    if (!FEditor || !FEditor->Field() || !FEditor->Control())
        return true;
    if (OnBeforeStopEdit) {
        QWidget* control = FEditor->Control();
        bool stop = true;
        OnBeforeStopEdit(this, control, stop);
        if (!stop)
            return false;
    }
    if (!FEditor->StopEdit())
        return false;
    // Taken now, because freeEditor ends the editor that knows the field.
    TFormulField* f = FEditor->Field();
    if (FFormulScrollBox && FFormulScrollBox->ControlFrameExists(f))
        FFormulScrollBox->AddControlFrame(f, cf_NoSelect);
    freeEditor();
    // Sent after the editor is gone, so handlers see that no edit is in progress.
    DoChange();
    focusView();
    return true;
}

void TFormulEditManager::freeEditor() {
    // The editor's controls may be the object whose event is being handled: they go later.
    if (FEditor) {
        if (FEditor->FMemo)
            FEditor->FMemo->deleteLater();
        if (FEditor->FCheckBox) {
            // Its field may go before the square does.
            FEditor->FCheckBox->Field = nullptr;
            FEditor->FCheckBox->deleteLater();
        }
        if (FEditor->FControl && FEditor->FControl != FEditor->FMemo &&
            FEditor->FControl != FEditor->FCheckBox)
            FEditor->FControl->deleteLater();
        FEditor->FAutoComplement.reset();
        if (FEditor->FToolBar)
            FEditor->FToolBar->deleteLater();
        // With the pointers emptied, the editor's destructor finds nothing to delete at once, and
        // the controls live on until the event loop removes them.
        FEditor->FToolBar = nullptr;
        FEditor->FMemo = nullptr;
        FEditor->FCheckBox = nullptr;
        FEditor->FControl = nullptr;
    }
    FEditor.reset();
    FPanel = nullptr;
}

void TFormulEditManager::focusView() {
    if (FFormulScrollBox && FFormulScrollBox->isVisible())
        FFormulScrollBox->setFocus();
}

// Commits without closing. The marks are lowered only on success, so a refused text still counts
// as pending.
bool TFormulEditManager::UpdateData() {
    if (!FEditor || !FEditor->Field())
        return true;
    const bool r = FEditor->UpdateData();
    if (r)
        FEditor->SetModified(false);
    return r;
}

void TFormulEditManager::EnterEdit() {
    if (FEditor && FEditor->Modified())
        UpdateData();
}

bool TFormulEditManager::IsEdit() const {
    return FEditor && FEditor->Control() && FEditor->Control()->isVisible();
}

void TFormulEditManager::UpdateEditorValue() {
    if (FEditor)
        FEditor->UpdateEditorValue();
}

// Closes the current editor and opens the next field where something can be typed. False means
// that the current editor refused to close and keeps the focus.
bool TFormulEditManager::MoveToNextField(bool backwards) {
    if (!FEditor || !FEditor->Field() || !FData)
        return true;
    TFormulField* start = FEditor->Field();
    if (!StopEdit()) {
        if (FEditor && FEditor->Control())
            FEditor->Control()->setFocus();
        return false;
    }
    // From a sub-field the walk goes on from its main field.
    if (start->MainField())
        start = start->MainField();
    std::vector<TFormulField*> passed;
    TFormulField* current = start;
    for (;;) {
        TFormulField* next = backwards
                                 ? FData->GetPrevField(current->Symbol(), current->SubSymbol(),
                                                       true, true, &passed, true)
                                 : FData->GetNextField(current->Symbol(), current->SubSymbol(),
                                                       true, true, &passed, true);
        // Sub-fields of the starting field count as the end of the walk, since they belong to the
        // field just left.
        if (next && next->MainField() == start)
            next = nullptr;
        // With no further field the view takes the focus. Coming round to the start is no such
        // end: that field is opened again below, which also ends the loop.
        if (!next || next == start) {
            if (!next) {
                focusView();
                return true;
            }
        }
        passed.push_back(next);
        // A computed field without a severe error is stepped over: with such a field B between A
        // and C, Tab leads from A to C, unless TabResult is set or B has sub-fields to type in.
        if (TabResult || !next->IsResultField() || next->SevereError() || next == start ||
            TakesTypingInSubfields(*next)) {
            EditToField(next->Symbol(), next->SubSymbol(), true);
            return true;
        }
        current = next;
    }
}

bool TakesTypingInSubfields(const TFormulField& field) {
    // A position computed from its subfields is typed in their panel: Tab stops there. The
    // subfields are boxes of the panel, not of the page, so being hidden on the page (as in a
    // new return, before anything was typed into them) does not count.
    for (int32_t i = 0; i < field.SubFieldCount(); ++i)
        if (const TFormulField* s = field.SubField(i);
            s && s != &field && !s->IsResultField() && !s->NoEdit())
            return true;
    return false;
}

bool TFormulEditManager::viewHasFocus() const {
    if (!FFormulScrollBox || !FFormulScrollBox->isVisible() || !FFormulScrollBox->isEnabled())
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Focus on any widget inside the view counts as well, not just on the view itself.
    return focus && (focus == FFormulScrollBox || FFormulScrollBox->isAncestorOf(focus));
}

// True means that the key is used up and does not reach the watched widget. False lets it travel
// on, even where something was already done, as with Page Up or F2.
bool TFormulEditManager::handleKey(QKeyEvent* e) {
    const int key = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // When Enter does not move to the next field, it commits the typed text and leaves the editor
    // open.
    if (enter && !EnterTab && FEditor)
        EnterEdit();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || enter) {
        // Ctrl+Tab is left to others, and without an editor or with FTabs off neither Tab nor
        // Enter is handled here.
        if ((key == Qt::Key_Tab && ctrl) || !FEditor || !FTabs)
            return false;
        if (enter && (!EnterTab || ctrl)) {
            // A one-line field keeps the Enter; in a multi-line one it breaks the line.
            return FEditor->Field() && ElementLineCount(*FEditor->Field()) <= 1;
        }
        // Qt reports Shift+Tab as Backtab; the test for Shift also makes Shift+Enter go backwards.
        MoveToNextField(key == Qt::Key_Backtab || shift);
        return true;
    }
    if (key == Qt::Key_Escape && FEditor && FEditor->Control()) {
        // Escape gives up the typing: the field keeps its value.
        FEditor->UpdateEditorValue();
        // With the marks lowered, closing a memo writes nothing back.
        FEditor->SetModified(false);
        if (StopEdit())
            focusView();
        return true;
    }
    if (!FFormulScrollBox)
        return false;
    const bool editorOpen = FEditor && FEditor->Control();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page step is about eight tenths of the visible height: 605 pixels give 8 * 60 = 480.
        const int step = 8 * (FFormulScrollBox->viewport()->height() / 10);
        FFormulScrollBox->SetVPosition(FFormulScrollBox->VPosition() +
                                       (key == Qt::Key_PageUp ? -step : step));
        return false;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        // With an editor open, Home and End belong to its text, and Ctrl gives them to the page.
        if (editorOpen && !ctrl)
            return false;
        FFormulScrollBox->SetVPosition(
            key == Qt::Key_Home ? 0 : FFormulScrollBox->verticalScrollBar()->maximum());
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (editorOpen && !ctrl)
            return false;
        FFormulScrollBox->SetVPosition(FFormulScrollBox->VPosition() +
                                       (key == Qt::Key_Up ? -10 : 10));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Unlike the vertical keys, Left and Right stay with an open editor even with Ctrl, so
        // word jumps keep working in the text.
        if (editorOpen)
            return false;
        const int step = ctrl ? 8 * (FFormulScrollBox->viewport()->width() / 10) : 10;
        QScrollBar* bar = FFormulScrollBox->horizontalScrollBar();
        bar->setValue(bar->value() + (key == Qt::Key_Left ? -step : step));
        return true;
    }
    case Qt::Key_F2:
        if (FEditor)
            FieldSelectListExec(FEditor.get());
        return false;
    case Qt::Key_D:
        // Ctrl+D opens the calendar of the edited field.
        if (ctrl && editorOpen) {
            CalendarExec(FEditor.get());
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TFormulEditManager::placeEditor() {
    QWidget* control = FEditor ? FEditor->Control() : nullptr;
    TFormulField* shown = FEditor ? FEditor->Field() : nullptr;
    QRect r;
    // The rectangle is in the coordinates of FPanel, so it fits only a control that sits on that
    // panel.
    if (!control || control->parentWidget() != FPanel || !shown || !shown->Source ||
        !FPanel->GetElementRect(shown->Source, r))
        return;
    FEditor->SetBoundsRect(r);
}

bool TFormulEditManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && FPanel && watched == FPanel)
        placeEditor();
    // The pointer serves to recognise an event, never to read it. It is forgotten on release,
    // because a later event may get the same address.
    if (event->type() == QEvent::KeyRelease)
        FLastKey = nullptr;
    if (event->type() == QEvent::KeyPress && FData) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // A key the editor leaves alone travels on to the panel, the viewport and the view,
        // each of which this filter watches: it is handled once, where it arrived first.
        auto* widget = qobject_cast<QWidget*>(watched);
        // The same event arriving at an ancestor of its first target is one key press on its way
        // up, and handling it again would scroll or move twice.
        if (event == FLastKey && widget && FLastKeyTarget && widget->isAncestorOf(FLastKeyTarget))
            return false;
        FLastKey = event;
        FLastKeyTarget = widget;
        if (FEditor && watched == FEditor->FMemo && FEditor->Control() == FEditor->FMemo)
            return handleKey(ke);
        // Other keys count only while the focus is inside the view or the key comes from the
        // active control.
        if (viewHasFocus() || (FEditor && watched == FEditor->Control()))
            return handleKey(ke);
    }
    return QObject::eventFilter(watched, event);
}

// Treats a left release close to its press as a click on the page and opens the field under it.
void TFormulEditManager::mouseUp(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !FFormulScrollBox || !FData)
        return;
    // A release whose press went elsewhere (to a control over the page, which let the release
    // go on) is no click of the page, wherever the page's last press was.
    if (!FFormulScrollBox->IsMouseDown)
        return;
    const QPoint up = e->globalPosition().toPoint();
    const QPoint down = FFormulScrollBox->OrgMousePoint;
    // Three pixels on either axis make it a drag: a shift of (2, 2) is still a click, (3, 0) is
    // not.
    if (std::abs(up.x() - down.x()) >= 3 || std::abs(up.y() - down.y()) >= 3)
        return;
    const QPoint at = FFormulScrollBox->viewport()->mapFromGlobal(up);
    // The lookup with zeros goes first, and the one with 20 is tried only when it finds nothing.
    TFormulField* field = FFormulScrollBox->FieldByPoint(at, 0, 0);
    if (!field)
        field = FFormulScrollBox->FieldByPoint(at, 20, 20);
    if (!OpensEditor(field))
        return;
    // If the open editor refuses to close, the click opens nothing and the typed text stays where
    // it is.
    if (!StopEdit())
        return;
    // The argument true marks the opening as made by mouse, so the same click also ticks a yes/no
    // field.
    OpenEditor(FFormulScrollBox->PanelByPoint(at, 0, 0), field, true, false);
}

} // namespace vimo::docwindow
