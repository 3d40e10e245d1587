#include "desktop/docwindow/edit/FormulFieldFrame.h"

#include "base/program/UiServices.h"
#include "desktop/calc/calculators/TypedDigitsNotice.h"
#include "desktop/docwindow/edit/FieldValueConversion.h"
#include "desktop/widgets/QtText.h"
#include "platform/ScopeGuard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vimo::docwindow {

namespace {

// The sub-fields a frame edits: the field's own and, for a bit group, its members.
std::vector<TFormulField*> subFieldsOf(TFormulField* field) {
    std::vector<TFormulField*> out;
    if (!field)
        return out;
    for (int32_t i = 0; i < field->SubFieldCount(); ++i)
        if (TFormulField* s = field->SubField(i))
            out.push_back(s);
    return out;
}

} // namespace

TFrame_FormulField::TFrame_FormulField(QWidget* owner, TPITFormulCalc* calc, TFormulField* field,
                                       const QRect& rect, TFormulEditManager* editManager)
    : QFrame(owner), FFormulCalc(calc), FField(field), FEditManager(editManager) {
    setFrameShape(QFrame::Box);
    if (!rect.isEmpty())
        setGeometry(rect);
}

TFrame_FormulField::~TFrame_FormulField() = default;

std::vector<TFormulField*> TFrame_FormulField::EditedFields() const {
    std::vector<TFormulField*> out = subFieldsOf(FField);
    // The position's own box where its panel gives it one though the position does not list
    // itself among its sub-fields (PIT-36L's 29 below its question).
    if (FField &&
        std::none_of(out.begin(), out.end(),
                     [this](const TFormulField* f) { return f->Symbol() == FField->Symbol(); }) &&
        ControlOfField(FField))
        out.push_back(FField);
    return out;
}

TFormulData* TFrame_FormulField::FormulData() const {
    if (FField && FField->FormulData)
        return FField->FormulData;
    return FFormulCalc ? FFormulCalc->FormulData() : nullptr;
}

QWidget* TFrame_FormulField::ControlOfField(TFormulField* f, int bit) const {
    QString name = QStringLiteral("S_") + ToQString(f->Symbol());
    if (bit >= 0)
        name += QStringLiteral("_") + QString::number(bit);
    return findChild<QWidget*>(name);
}

void TFrame_FormulField::LoadControls() {
    if (TrwaTransfer)
        return;
    FLoading = true;
    for (TFormulField* f : EditedFields()) {
        QWidget* w = ControlOfField(f);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Typing its field cannot take stays in its box until the person mends it or
            // gives it up.
            if (refusalOf(e).empty())
                e->setText(ToQString(f->ValueVisible()));
        } else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentText(ToQString(f->ValueVisible()));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setChecked(f->GetAsBoolean());
        // The members of a bit group, one control per bit.
        if (f->DataType == formdoc::dt_Bits) {
            formdoc::TBits bits = f->AsBits();
            for (int bit = 1; bit <= 21; ++bit)
                if (auto* box = qobject_cast<QAbstractButton*>(ControlOfField(f, bit)))
                    box->setChecked(bits.test(static_cast<size_t>(bit)));
        }
    }
    FLoading = false;
}

void TFrame_FormulField::SaveControls() {
    // Typed into the panel is typed into the set: each changed sub-field goes through the
    // editor's value conversion, and the set is recalculated once, as for a typed position.
    if (FSaving)
        return;
    FSaving = true;
    TFormulField* lastChanged = nullptr;
    {
        const bool wasNoChange = FEditManager && FEditManager->NoChangeValue;
        if (FEditManager)
            FEditManager->NoChangeValue = true;
        auto restore = ScopeGuard([this, manager = FEditManager, wasNoChange] {
            if (manager)
                manager->NoChangeValue = wasNoChange;
            FSaving = false;
        });
        for (TFormulField* f : EditedFields())
            if (saveControlOf(f))
                lastChanged = f;
    }
    if (!lastChanged || !FEditManager)
        return;
    FModified = true;
    FEditManager->ChangeField = lastChanged;
    FEditManager->DoChangeValue();
    FEditManager->ChangeField = nullptr;
}

bool TFrame_FormulField::saveControlOf(TFormulField* f) {
    const TAskYesNo ask =
        FEditManager && FEditManager->AskYesNo
            ? FEditManager->AskYesNo
            : TAskYesNo([](const std::u16string& text, const std::u16string& title) {
                  return AskYesNo(title, text);
              });
    TFormulEditor* editor = FEditManager ? FEditManager->Editor() : nullptr;
    auto write = [&](const formdoc::TVariant& value) {
        f->Changed = false;
        if (editor)
            editor->UpdateField(f, value);
        else
            ConvertIntoField(*f, value, ask);
        return f->Changed;
    };
    QWidget* w = ControlOfField(f);
    bool changed = false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Only what the person typed: a text the panel loaded itself stays as the field has it.
        // Typing the field cannot hold never reaches it: it waits in its box for the refusal
        // the panel asks when it is left.
        if (e->isModified() && !f->NoEdit() && refusalOf(e).empty()) {
            e->setModified(false);
            changed = write(formdoc::TextVar(FromQString(e->text())));
        }
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (FromQString(c->currentText()) != f->ValueVisible())
            changed = write(formdoc::TextVar(FromQString(c->currentText())));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->isChecked() != f->GetAsBoolean()) {
            f->Changed = false;
            ConvertCheckIntoField(*f, b->isChecked(), -1, ask);
            changed = f->Changed;
        }
    }
    // The members of a bit group, one control per bit.
    if (f->DataType == formdoc::dt_Bits) {
        const formdoc::TBits before = f->AsBits();
        formdoc::TBits bits = before;
        for (int bit = 1; bit <= 21; ++bit)
            if (auto* box = qobject_cast<QAbstractButton*>(ControlOfField(f, bit)))
                bits.set(static_cast<size_t>(bit), box->isChecked());
        if (bits != before) {
            f->Changed = false;
            f->SetAsBits(bits);
            changed = true;
        }
    }
    return changed;
}

TFormulField* TFrame_FormulField::FieldOfBox(const QWidget* box) const {
    TFormulData* doc = FormulData();
    if (!box || !doc || !box->objectName().startsWith(QStringLiteral("S_")))
        return nullptr;
    return doc->GetField_(FromQString(box->objectName().mid(2)), u"");
}

std::u16string TFrame_FormulField::refusalOf(const QLineEdit* box) const {
    if (!box || !box->isModified())
        return {};
    TFormulField* f = FieldOfBox(box);
    if (!f || f->NoEdit())
        return {};
    return TypedValueRefusal(*f, FromQString(box->text()));
}

bool TFrame_FormulField::RefuseTypedBox(QWidget* box) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    const std::u16string why = refusalOf(edit);
    if (why.empty())
        return false;
    const UiServices::Answer answer =
        uiServices().ask({u"UWAGA !", why, UiServices::Buttons::OkCancel, UiServices::Answer::Yes,
                          UiServices::Icon::Warning});
    if (answer == UiServices::Answer::Yes) {
        edit->setFocus();
        edit->selectAll();
        return true;
    }
    // Anuluj, as its text promises: the typing is given up and the field's value shown again.
    FLoading = true;
    edit->setText(ToQString(FieldOfBox(edit)->ValueVisible()));
    edit->setModified(false);
    FLoading = false;
    return false;
}

bool TFrame_FormulField::RefuseTypedBoxes() {
    // What every box refuses; a panel's own rules for the box being left (the KRS number's
    // digits) keep to Tab, Enter and "Dalej >".
    QWidget* focus = boxWithFocus();
    if (focus && TFrame_FormulField::RefuseTypedBox(focus))
        return true;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != focus && TFrame_FormulField::RefuseTypedBox(e))
            return true;
    return false;
}

void TFrame_FormulField::b_CloseClick() {
    if (RefuseTypedBoxes())
        return;
    FClosed = true;
    // Closing is posted: the click that asks for it is still being handled.
    QTimer::singleShot(0, this, [this] {
        if (FEditManager)
            FEditManager->StopEdit();
        if (OnClose)
            OnClose(this);
    });
}

void TFrame_FormulField::NextEdit() {
    if (FEditManager)
        FEditManager->NextField();
}

void TFrame_FormulField::SetFocusToField() {
    if (FField)
        if (QWidget* w = ControlOfField(FField)) {
            // As if reached by Tab: the value is selected whole and typing replaces it.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    setFocus();
}

void TFrame_FormulField::SetScaleX(int scale) {
    if (FInitial.empty())
        for (QWidget* w : findChildren<QWidget*>())
            FInitial.push_back({w, w->geometry()});
    for (const Initial& i : FInitial)
        i.w->setGeometry(i.r.x() * scale / 100, i.r.y(), i.r.width() * scale / 100, i.r.height());
}

bool TFrame_FormulField::ReadOnlyEditing(QWidget* control) const {
    if (FEditManager && FEditManager->ReadOnly())
        return true;
    TFormulData* doc = FormulData();
    if (doc && doc->IsReadOnly())
        return true;
    if (control && control->objectName().startsWith(QStringLiteral("S_"))) {
        QString rest = control->objectName().mid(2);
        QString symbol = rest.section(u'_', 0, 0);
        if (doc)
            if (TFormulField* f = doc->GetField_(FromQString(symbol), u""))
                return f->NoEdit();
    }
    return false;
}

bool TFrame_FormulField::TakesNoTypedAmount() const {
    if (!FField ||
        (FField->DataType != formdoc::dt_Currency && FField->DataType != formdoc::dt_Number &&
         FField->DataType != formdoc::dt_Float && FField->DataType != formdoc::dt_Percent))
        return false;
    const auto typable = [this](const QWidget* w) {
        return w->isVisibleTo(this) && w->isEnabled();
    };
    for (const QLineEdit* e : findChildren<QLineEdit*>())
        if (typable(e) && !e->isReadOnly())
            return false;
    for (const QComboBox* c : findChildren<QComboBox*>())
        if (typable(c) && c->isEditable())
            return false;
    for (const QPlainTextEdit* t : findChildren<QPlainTextEdit*>())
        if (typable(t) && !t->isReadOnly())
            return false;
    return true;
}

bool TFrame_FormulField::KeyPressAllowed() const {
    return !ReadOnlyEditing(nullptr);
}

void TFrame_FormulField::AttachControl(QWidget* control) {
    control->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(control))
        QObject::connect(c, &QComboBox::activated, this, [this, c](int) { ControlClicked(c); });
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        QObject::connect(b, &QAbstractButton::clicked, this,
                         [this, b](bool) { ControlClicked(b); });
}

void TFrame_FormulField::ControlClicked(QWidget* control) {
    if (ReadOnlyEditing(control)) {
        // A box of a read-only field flips back.
        if (auto* b = qobject_cast<QAbstractButton*>(control)) {
            FLoading = true;
            b->setChecked(!b->isChecked());
            FLoading = false;
        }
        return;
    }
    FModified = true;
    if (FLoading || TrwaTransfer)
        return;
    SaveControls();
    LoadControls();
}

bool TFrame_FormulField::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a box confirms what was typed into it, wherever the focus goes.
    if (event->type() == QEvent::FocusOut && !FLoading && !TrwaTransfer)
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && e->isModified() && isVisible()) {
            SaveControls();
            LoadControls();
        }
    if (event->type() == QEvent::FocusIn)
        FTypedDigitsTold = false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // Digits typed into a panel of an amount whose boxes only answer its question would go
        // nowhere without a word: the person is told, once for the digits typed in a row, that
        // the position takes only the answer and, where the form says, where the amount goes.
        const QString text = key->text();
        const bool digit = text.size() == 1 && text.front().isDigit();
        if (!digit)
            FTypedDigitsTold = false;
        if (digit && w && (w == this || isAncestorOf(w)) && TakesNoTypedAmount()) {
            auto* own = qobject_cast<QLineEdit*>(ControlOfField(FField));
            if (!std::exchange(FTypedDigitsTold, true) && !ReadOnlyEditing(nullptr))
                uiServices().message(
                    u"UWAGA!",
                    calc::TypedDigitsNotice(FField->FormulData ? FField->FormulData->ProjectSymbol()
                                                               : std::u16string(),
                                            FField->Symbol(), own && own->isReadOnly()),
                    UiServices::Icon::Information);
            return true;
        }
        // Digits typed on an answer's box of a panel where the amount has a box of its own
        // (PIT-28's 118 below 118a) are the amount: they go into its box.
        if (digit && w && isAncestorOf(w) && !qobject_cast<QLineEdit*>(w) &&
            FField->DataType != formdoc::dt_Text)
            if (auto* own = qobject_cast<QLineEdit*>(ControlOfField(FField));
                own && own != w && own->isEnabled() && !own->isReadOnly()) {
                own->setFocus(Qt::TabFocusReason);
                own->selectAll();
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
                QApplication::sendEvent(own, &copy);
                return true;
            }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && w && isAncestorOf(w) && !(key->modifiers() & Qt::ControlModifier)) {
            // An open list of a combo box takes its line first; the key ends there.
            if (auto* combo = qobject_cast<QComboBox*>(w);
                combo && combo->view() && combo->view()->isVisible())
                return false;
            if (FEditManager && FEditManager->EnterTab)
                focusNextPrevChild(true);
            else
                ConfirmByEnter();
            return true;
        }
        const bool readOnly = ReadOnlyEditing(w);
        if (readOnly && (!key->text().isEmpty() || key->key() == Qt::Key_Delete) &&
            key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return true;
        // A box of an amount or a percentage takes either separator key and shows the layout's
        // one, as the position's own editor does: "33.90" is neither refused nor shown with a
        // point where every other amount has a comma.
        auto* box = qobject_cast<QLineEdit*>(w);
        const QString typed = key->text();
        if (box && !box->isReadOnly() && (typed == u"," || typed == u".") && isAncestorOf(box))
            if (const TFormulField* f = FieldOfBox(box);
                f && (f->DataType == formdoc::dt_Currency || f->DataType == formdoc::dt_Percent)) {
                box->insert(QString(QChar(EditDecSeparator(*f))));
                return true;
            }
    }
    return QFrame::eventFilter(watched, event);
}

std::vector<QWidget*> TFrame_FormulField::TabStops() const {
    // The frame's boxes in the window's Tab chain, which the frames order.
    std::vector<QWidget*> out;
    QWidget* start = window();
    QWidget* w = start;
    do {
        w = w->nextInFocusChain();
        if (w != this && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(this) && !w->focusProxy())
            out.push_back(w);
    } while (w && w != start);
    return out;
}

QWidget* TFrame_FormulField::boxWithFocus() const {
    // The window may not be the active one yet when a message box has just closed over it:
    // the keys still reach the box the frame focused last.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        focus = focusWidget();
    if (!focus || !isAncestorOf(focus))
        return nullptr;
    while (focus->focusProxy())
        focus = focus->focusProxy();
    return focus;
}

bool TFrame_FormulField::focusNextPrevChild(bool next) {
    QWidget* focus = boxWithFocus();
    if (!focus)
        return QFrame::focusNextPrevChild(next);
    if (RefuseTypedBox(focus))
        return true;
    // The box left is written now, whether or not the window tells it that it lost the focus.
    if (auto* e = qobject_cast<QLineEdit*>(focus); e && e->isModified() && !FLoading) {
        SaveControls();
        LoadControls();
    }
    const std::vector<QWidget*> stops = TabStops();
    auto at = std::find(stops.begin(), stops.end(), focus);
    if (at != stops.end() && (next ? at + 1 != stops.end() : at != stops.begin())) {
        (next ? *(at + 1) : *(at - 1))
            ->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Past the last box (before the first) editing moves to the neighbouring position, which
    // takes what was typed here with it.
    if (FEditManager)
        FEditManager->MoveToNextField(!next);
    return true;
}

} // namespace vimo::docwindow
