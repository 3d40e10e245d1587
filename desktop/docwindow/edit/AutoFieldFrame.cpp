/*
 * Builds a draggable panel in which the subfields of one main field are edited together.
 * UpdateFieldToolbar works out their order, creates or reuses the labels, input controls and tool
 * bars they need, and records these in one list that layout, loading, saving and Tab movement
 * walk. LoadControls copies field values into the controls, and SaveControls writes changed ones
 * back. Keys arrive through the event filter, which checks the typed text, saves, reloads and then
 * moves the focus, in that order. Input controls carry the field's symbol in their object name, so
 * a focused widget can be traced back to its subfield.
 */
#include "desktop/docwindow/edit/AutoFieldFrame.h"

#include "base/program/UiServices.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vimo::docwindow {

using formdoc::dt_Bits;
using formdoc::dt_Boolean;

namespace {

// These tags record what kind of widget a list entry holds. Code compares the tag and then uses
// static_cast, so an entry stored under the wrong tag would be cast to the wrong type.
const QString kLabel = QStringLiteral("TLabel");
const QString kCheckBox = QStringLiteral("TFormulFieldCheckBox");
const QString kEdit = QStringLiteral("TEdit");
const QString kToolbar = QStringLiteral("TFrame_FieldToolbar");
const QString kSeparator = QStringLiteral("----------------------");

bool isInputControl(const QString& cc) {
    return cc == kCheckBox || cc == kEdit;
}

// What an edit shows: a typed amount or date as typed, anything else as its value.
QString editText(TFormulField* f) {
    switch (f->DataType) {
    case formdoc::dt_Currency:
    case formdoc::dt_Percent:
    case formdoc::dt_Date:
    case formdoc::dt_Float:
        // Without a formula the value is shown instead, so a computed or loaded value does not
        // look like an empty box.
        return ToQString(f->Formula().empty() ? f->ValueText() : f->Formula());
    default:
        return ToQString(f->ValueText());
    }
}

} // namespace

void TFilledPanel::paintEvent(QPaintEvent*) {
    // Painted by hand: the page's palette and style would otherwise show through.
    QPainter p(this);
    p.fillRect(rect(), FColour);
}

void TSubfieldLabel::paintEvent(QPaintEvent*) {
    // Drawn by hand in black: inside the page the label's own palette does not reach the text.
    QPainter p(this);
    p.setPen(Qt::black);
    p.setFont(font());
    // The wrap flag has to be passed here because this replaces the label's own painting. Without
    // it a caption that ResizeControls has narrowed would stay on one line and be cut off.
    p.drawText(contentsRect(), static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0),
               text());
}

// ----- TAddList

int TAddList::Add(QWidget* control, TFormulField* field, const QString& controlClass, int index) {
    // A second entry for the same field and tag is not stored: the index of the first comes back
    // and the list keeps the old widget. Callers therefore look the widget up before they create
    // one.
    const int existing = IndexOfField(field, controlClass);
    if (existing >= 0)
        return existing;
    // A negative index, or one at or past the end, appends. With three entries, 3 appends and 1
    // inserts in front of the second.
    if (index < 0 || index >= Count()) {
        FItems.push_back({control, field, controlClass});
        return Count() - 1;
    }
    FItems.insert(FItems.begin() + index, {control, field, controlClass});
    return index;
}

QWidget* TAddList::ControlByField(const TFormulField* field, const QString& controlClass) const {
    const int i = IndexOfField(field, controlClass);
    return i >= 0 ? FItems[static_cast<size_t>(i)].Control : nullptr;
}

int TAddList::IndexOfField(const TFormulField* field, const QString& controlClass) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Field == field && FItems[i].cc == controlClass)
            return static_cast<int>(i);
    return -1;
}

int TAddList::IndexOfControl(const QWidget* control) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Control == control)
            return static_cast<int>(i);
    return -1;
}

// Drops the entry and leaves the widget alive; deleting it is up to the caller. An unknown control
// changes nothing.
void TAddList::RemoveControl(const QWidget* control) {
    const int i = IndexOfControl(control);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
}

// ----- frame

TFrame_AutoField::TFrame_AutoField(QWidget* owner, TFormulEditManager* editManager, const QRect& r,
                                   TFormulField* field, TPITFormulCalc* calc)
    : TFrame_FormulField(owner, calc, field, QRect(), editManager), FFieldRect(r) {
    setObjectName(QStringLiteral("Frame_AutoField"));
    setFrameShape(QFrame::NoFrame);
    // The background, the caption and Panel2 report their mouse events to the event filter, which
    // turns them into dragging of the whole frame.
    P_Background = new TFilledPanel(QColor(0x80, 0x00, 0x00), this);
    P_Background->setObjectName(QStringLiteral("P_Background"));
    P_Background->installEventFilter(this);

    l_Caption = new QLabel(P_Background);
    l_Caption->setObjectName(QStringLiteral("l_Caption"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPixelSize(11);
    captionFont.setBold(true);
    l_Caption->setFont(captionFont);
    l_Caption->setWordWrap(true);
    QPalette whiteText = l_Caption->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    l_Caption->setPalette(whiteText);
    l_Caption->installEventFilter(this);

    b_Close2 = new QToolButton(P_Background);
    b_Close2->setObjectName(QStringLiteral("b_Close2"));
    b_Close2->setText(QStringLiteral("X"));
    b_Close2->setFixedSize(15, 14);
    // Without a focus policy the button leaves the focus in the subfield being edited when it is
    // clicked; b_Next is set up the same way.
    b_Close2->setFocusPolicy(Qt::NoFocus);
    connect(b_Close2, &QToolButton::clicked, this, [this] { b_CloseClick(); });

    Panel = new QScrollArea(P_Background);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::NoFrame);
    // Panel2 keeps the size ResizeControls gives it, so the area scrolls when the content is
    // larger than the view. With a resizable widget the area would manage that size itself.
    Panel->setWidgetResizable(false);
    Panel2 = new TFilledPanel(Qt::white);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // Panel2 is created without a parent; setWidget makes the scroll area its owner.
    Panel->setWidget(Panel2);
    Panel2->installEventFilter(this);

    b_Next = new QToolButton(Panel2);
    b_Next->setObjectName(QStringLiteral("b_Next"));
    b_Next->setText(QStringLiteral("Dalej >"));
    QFont nextFont(QStringLiteral("Arial"));
    nextFont.setPixelSize(13);
    b_Next->setFont(nextFont);
    b_Next->setFixedSize(51, 19);
    b_Next->setFocusPolicy(Qt::NoFocus);
    connect(b_Next, &QToolButton::clicked, this, [this] { b_NextClick(); });

    // The controls must exist before LoadControls can fill them. Without a field or a document the
    // frame stays unfilled and is not laid out.
    if (field && FormulData()) {
        l_Caption->setText(QStringLiteral("Podpola do poz.") + ToQString(field->ExtSymbol()));
        UpdateFieldToolbar();
        LoadControls();
    }
}

TFrame_AutoField::~TFrame_AutoField() = default;

// Fills FOrder by walking the document's Tab order from one subfield to its neighbours for as long
// as they belong to this group. Subfields the walk does not reach are appended at the end and also
// noted in FOutsideTab, which later takes them out of the Tab run. Without subfields both lists
// end up empty.
void TFrame_AutoField::buildOrder() {
    FOrder.clear();
    FOutsideTab.clear();
    TFormulData* doc = FormulData();
    if (!FField || !doc || FField->SubFieldCount() == 0)
        return;
    std::vector<TFormulField*> subs;
    for (int32_t i = 0; i < FField->SubFieldCount(); ++i)
        if (TFormulField* s = FField->SubField(i))
            subs.push_back(s);
    // A field belongs to the group when its main field is FField. FField itself counts only if it
    // appears among its own subfields.
    auto inGroup = [&](TFormulField* f) {
        if (!f)
            return false;
        if (f->MainField() == FField)
            return true;
        return f == FField && std::find(subs.begin(), subs.end(), f) != subs.end();
    };
    auto listed = [&](TFormulField* f) {
        return std::find(FOrder.begin(), FOrder.end(), f) != FOrder.end();
    };
    auto next = [&](TFormulField* f) {
        return doc->GetNextField(f->Symbol(), f->SubSymbol(), true, true, nullptr, false);
    };
    auto prev = [&](TFormulField* f) {
        return doc->GetPrevField(f->Symbol(), f->SubSymbol(), true, true, nullptr, false);
    };
    // The walk starts at the first subfield with a neighbour inside the group, so a subfield
    // standing alone in the Tab order does not end the walk before it begins.
    TFormulField* current = nullptr;
    for (TFormulField* s : subs)
        if (inGroup(next(s)) || inGroup(prev(s))) {
            current = s;
            FOrder.push_back(s);
            break;
        }
    // Reached when no subfield has a neighbour in the group. The loop below then stops on its
    // first pass, and every subfield ends up outside the Tab run, in subfield order.
    if (!current)
        current = subs.back();
    // Each pass either lists one field not listed before or stops. The listed() test is what ends
    // the walk if the Tab order leads back to a field already taken.
    for (;;) {
        TFormulField* n = next(current);
        if (inGroup(n) && !listed(n)) {
            FOrder.push_back(n);
            current = n;
            continue;
        }
        TFormulField* p = prev(current);
        if (inGroup(p) && !listed(p)) {
            FOrder.insert(FOrder.empty() ? FOrder.end() : FOrder.end() - 1, p);
            current = p;
            continue;
        }
        break;
    }
    for (TFormulField* s : subs)
        if (!listed(s)) {
            FOrder.push_back(s);
            FOutsideTab.push_back(s);
        }
}

// The font follows the height of the main field: three quarters of it, but at least 6 pixels. A
// height of 20 gives 20 - 5 = 15 pixels; a height of 6 gives 6 - 1 = 5, raised to 6. Without a
// height the frame's own point size is enlarged by 1.3.
QFont TFrame_AutoField::editFont() const {
    QFont f(QStringLiteral("Arial"));
    const int h = FFieldRect.height();
    if (h > 0)
        f.setPixelSize(std::max(6, h - h / 4));
    else
        f.setPointSize(static_cast<int>(std::lround(font().pointSizeF() * 1.3)));
    return f;
}

void TFrame_AutoField::UpdateFieldToolbar() {
    if (NoUpdateControls)
        return;
    // Showing and moving widgets may disturb the focus, so it is remembered and put back at the
    // end. QPointer turns null if the widget is destroyed in between.
    QPointer<QWidget> focused = QApplication::focusWidget();
    buildOrder();
    // y is the top of the next widget and runs through the whole loop. These positions are
    // provisional; ResizeControls stacks the widgets again once their final heights are known.
    int y = 10;
    // groupOpen is true while the loop is inside a run of check boxes. separatorUsed tells whether
    // the latest separator may still serve the next boundary, so that two dashed lines do not
    // follow each other closely.
    bool groupOpen = false;
    bool separatorUsed = false;
    for (TFormulField* f : FOrder) {
        // A bit group is edited through its squares: it gets neither a control nor a label,
        // so the separator after the squares goes to the subfield that follows them.
        if (f->DataType == dt_Bits)
            continue;
        QString text;
        if (f->DataType == dt_Boolean) {
            // The first box of a group carries the group's caption, or the separator when that
            // caption is empty. Later boxes get no label, because each check box already shows its
            // own caption.
            if (!groupOpen) {
                if (TFormulField* bits = f->BitsField()) {
                    groupOpen = true;
                    text = ToQString(bits->Caption);
                    if (text.isEmpty() && !separatorUsed) {
                        text = kSeparator;
                        separatorUsed = true;
                    } else {
                        separatorUsed = false;
                    }
                }
            } else {
                separatorUsed = false;
            }
        } else {
            text = ToQString(f->Caption);
            // The first field after a group takes the separator in place of its caption. If the
            // group was a single box that already had a separator above it, separatorUsed is still
            // true and the field keeps its caption.
            if (groupOpen) {
                groupOpen = false;
                if (!separatorUsed)
                    text = kSeparator;
                separatorUsed = true;
            } else {
                separatorUsed = false;
            }
        }
        if (!text.isEmpty()) {
            auto* label = static_cast<QLabel*>(FAddList.ControlByField(f, kLabel));
            if (!label) {
                label = new TSubfieldLabel(Panel2);
                FAddList.Add(label, f, kLabel, -1);
            }
            // ResizeControls may have wrapped this label and fixed its width. Both limits must be
            // lifted before adjustSize, or a reused label would keep the old narrow width.
            label->setWordWrap(false);
            label->setMinimumWidth(0);
            label->setMaximumWidth(QWIDGETSIZE_MAX);
            label->setText(text);
            label->adjustSize();
            label->move(10, y);
            label->show();
            y += label->height() + 3;
        }
        QWidget* control = nullptr;
        if (f->DataType == dt_Bits) {
            control = nullptr;
        } else if (f->DataType == dt_Boolean) {
            control = FAddList.ControlByField(f, kCheckBox);
            if (!control) {
                auto* box = new TFormulFieldCheckBox(ToQString(f->Caption), Panel2);
                AttachControl(box);
                FAddList.Add(box, f, kCheckBox, -1);
                control = box;
            }
        } else {
            control = FAddList.ControlByField(f, kEdit);
            if (!control) {
                auto* edit = new QLineEdit(Panel2);
                edit->setFrame(true);
                edit->installEventFilter(this);
                FAddList.Add(edit, f, kEdit, -1);
                control = edit;
            }
            // The font comes before the size, since the height is taken from a size hint that
            // depends on the font. The width is at least four times the field's height: a field 30
            // wide and 20 high gives an edit 80 wide.
            control->setFont(editFont());
            control->setFixedSize(std::max(FFieldRect.width(), 4 * FFieldRect.height()),
                                  control->sizeHint().height());
        }
        if (control) {
            // GetSubField, SetFocusToField and ToolBarClick find the field or its control through
            // this name, so the prefix must stay the same two characters everywhere.
            control->setObjectName(QStringLiteral("S_") + ToQString(f->Symbol()));
            control->move(10, y);
            const bool outside =
                std::find(FOutsideTab.begin(), FOutsideTab.end(), f) != FOutsideTab.end();
            // ClickFocus lacks the Tab bit, so tabControls leaves such a control out while the
            // mouse can still reach it.
            control->setFocusPolicy(outside || f->NoTab ? Qt::ClickFocus : Qt::StrongFocus);
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->setReadOnly(f->NoEdit());
            control->show();
            y += control->height() + 5;
        }
        const TToolbarButtons buttons =
            FEditManager && control ? FEditManager->GetToolbarButtons(f) : 0;
        auto* bar = static_cast<TFrame_FieldToolbar*>(FAddList.ControlByField(f, kToolbar));
        if (buttons != 0 && control) {
            if (!bar) {
                bar = new TFrame_FieldToolbar(Panel2);
                // The bar goes directly after its control in the list, because ResizeControls
                // stacks entries in list order and looks at the next entry to choose the gap. A
                // bar that first appears on a later rebuild would otherwise land at the bottom.
                FAddList.Add(bar, f, kToolbar, FAddList.IndexOfControl(control) + 1);
            }
            bar->EditControl = control;
            bar->setObjectName(QStringLiteral("T") + ToQString(f->Symbol()));
            bar->SetButtons(buttons);
            bar->move(control->x(), y);
            bar->OnButtonClick = [this](TFrame_FieldToolbar* s, int i) { ToolBarClick(s, i); };
            bar->Field = f;
            bar->show();
            y += bar->height() + 1;
        } else if (bar) {
            // The entry goes first so that the list holds no pointer to a dying widget.
            // deleteLater waits for the event loop, so a bar whose click is still being handled
            // outlives this call.
            FAddList.RemoveControl(bar);
            bar->deleteLater();
        }
    }
    // Sized to the labels on one line first; a frame cut to the view wraps them after.
    ResizeFrame();
    ResizeControls();
    ResizeFrame();
    if (focused)
        focused->setFocus();
}

// Stacks the entries again from the top of the first one, using their real heights, then places
// b_Next under them and sizes Panel2 to what is shown. It reads Panel's width to decide on
// wrapping, so ResizeFrame has to run before it.
void TFrame_AutoField::ResizeControls() {
    if (FAddList.Count() == 0) {
        b_Next->move(10, 10);
        Panel2->resize(b_Next->x() + b_Next->width() + 1, b_Next->y() + b_Next->height() + 1);
        return;
    }
    int y = FAddList[0].Control->y();
    int left = FAddList[0].Control->x();
    int maxY = y;
    for (int i = 0; i < FAddList.Count(); ++i) {
        const TAddList::TRAddList& e = FAddList[i];
        QWidget* c = e.Control;
        c->move(c->x(), y);
        left = std::min(left, c->x());
        const bool last = i + 1 == FAddList.Count();
        if (e.cc == kCheckBox) {
            const QFontMetrics fm(font());
            const int unit = fm.height() > 0 ? fm.height() : font().pointSize();
            // The box is at least half a line height wide per character and one and a half line
            // heights tall. With a line height of 16 and a caption of 10 characters that is 80 by
            // 24.
            c->resize(std::max(c->sizeHint().width(),
                               static_cast<int>(e.Field->Caption.size()) * unit / 2),
                      static_cast<int>(std::lround(1.5 * unit)));
            y += c->height() + 5 + (last ? 1 : 0);
        } else if (e.cc == kLabel) {
            auto* label = static_cast<QLabel*>(c);
            const int room = Panel->width() - 2 * BorderWidth;
            // A caption too wide for the view is wrapped. In a panel 150 wide room is 144, so a
            // label at x = 10 gets a width of 134. In a very narrow panel it stays on one line.
            if (Panel->width() < label->x() + label->width() + 2 * BorderWidth && room > 20) {
                label->setWordWrap(true);
                label->setFixedWidth(room - label->x());
                label->adjustSize();
            }
            y += label->height() + 3;
        } else if (e.cc == kToolbar) {
            static_cast<TFrame_FieldToolbar*>(c)->UpdateFrame();
            y += c->height() + 5;
        } else {
            // A tool bar sits one pixel under its edit so that the two read as one; other
            // neighbours are five pixels apart. An edit 20 high at y = 10 puts its bar at 31 and
            // any other entry at 35.
            const bool barFollows = !last && FAddList[i + 1].cc == kToolbar;
            y += c->height() + (last || barFollows ? 1 : 5);
        }
        maxY = std::max(maxY, y);
    }
    b_Next->move(left, maxY + 3);
    int right = 0;
    int bottom = 0;
    for (QWidget* w : Panel2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden is asked rather than isVisible, since no child counts as visible until the
        // frame itself has been shown.
        if (w->isHidden())
            continue;
        right = std::max(right, w->x() + w->width());
        bottom = std::max(bottom, w->y() + w->height());
    }
    Panel2->resize(right + 1, bottom + 1);
}

// Sizes the frame to the widgets in the list and b_Next, limits it to the room available, and then
// places the caption, the close button and the scroll area inside it.
void TFrame_AutoField::ResizeFrame() {
    int width = 0;
    int height = 0;
    auto extend = [&](QWidget* c) {
        width = std::max(width, 2 * BorderWidth + c->x() + c->width());
        height = std::max(height, c->y() + c->height() + 10);
    };
    for (int i = 0; i < FAddList.Count(); ++i)
        extend(FAddList[i].Control);
    extend(b_Next);
    // The frame stays inside what the page view shows.
    QSize room;
    if (FEditManager && FEditManager->FormulScrollBox())
        room = FEditManager->FormulScrollBox()->viewport()->size();
    else if (parentWidget())
        room = parentWidget()->size();
    // Without a page view or a parent the size stays invalid and no limit applies.
    if (room.isValid()) {
        // Each side is cut to the room less 40, but not below 150, and the other side grows by 30
        // in exchange. Content of 500 by 200 in a room of 400 by 300 becomes 360 by 230. The width
        // was checked first, so the 30 added to it afterwards is not cut again.
        if (width > room.width() - 40) {
            width = std::max(room.width() - 40, 150);
            height += 30;
        }
        if (height > room.height() - 40) {
            height = std::max(room.height() - 40, 150);
            width += 30;
        }
    }
    // Leaves 15 pixels for the close button, which has that fixed width, and a gap of 2.
    const int captionWidth = width - 15 - 2;
    l_Caption->setFixedWidth(std::max(captionWidth, 40));
    l_Caption->adjustSize();
    const int captionHeight = l_Caption->height();
    // With width 360, height 230 and a caption 13 high, the frame is 366 by 259. The scroll area
    // then starts at y = 21 and is 235 high, ending at 256, which leaves the border of 3 below it.
    resize(width + 2 * BorderWidth, height + captionHeight + 2 * BorderWidth + 10);
    P_Background->setGeometry(rect());
    l_Caption->move(BorderWidth, BorderWidth);
    b_Close2->move(P_Background->width() - BorderWidth - b_Close2->width(), BorderWidth);
    Panel->setGeometry(BorderWidth, BorderWidth + captionHeight + 5, width,
                       P_Background->height() - captionHeight - 2 * BorderWidth - 5);
}

// Refills every edit and check box from its field, so typed text that was not saved first is lost.
void TFrame_AutoField::LoadControls() {
    if (TrwaTransfer)
        return;
    FLoading = true;
    for (int i = 0; i < FAddList.Count(); ++i) {
        const TAddList::TRAddList& e = FAddList[i];
        if (e.cc == kEdit) {
            auto* edit = static_cast<QLineEdit*>(e.Control);
            edit->setText(editText(e.Field));
            // The modified flag marks text typed since the last load; refuseTypedText and
            // SaveControls both skip edits without it.
            edit->setModified(false);
        } else if (e.cc == kCheckBox) {
            static_cast<QAbstractButton*>(e.Control)->setChecked(e.Field->GetAsBoolean());
        }
    }
    FLoading = false;
}

// Writes back only what differs: edits the user has modified and boxes whose state is not the
// field's. With an editor the change goes through UpdateField; without one it is converted
// straight into the field and the manager is told only if that raised Changed.
void TFrame_AutoField::SaveControls() {
    if (!FEditManager)
        return;
    TFormulEditor* editor = FEditManager->Editor();
    const TAskYesNo& ask = FEditManager->AskYesNo;
    for (int i = 0; i < FAddList.Count(); ++i) {
        const TAddList::TRAddList& e = FAddList[i];
        TFormulField* f = e.Field;
        if (e.cc == kEdit) {
            auto* edit = static_cast<QLineEdit*>(e.Control);
            if (!edit->isModified() || f->NoEdit())
                continue;
            // Cleared before the write, so a save started again from within the update does not
            // send the same text twice.
            edit->setModified(false);
            if (editor) {
                editor->UpdateField(f, formdoc::TextVar(FromQString(edit->text())));
            } else {
                // Changed may still be set from earlier, so it is reset to show whether this
                // conversion altered the field.
                f->Changed = false;
                ConvertIntoField(*f, formdoc::TextVar(FromQString(edit->text())), ask);
                if (f->Changed) {
                    FEditManager->ChangeField = f;
                    FEditManager->DoChangeValue();
                }
            }
        } else if (e.cc == kCheckBox) {
            const bool checked = static_cast<QAbstractButton*>(e.Control)->isChecked();
            if (checked == f->GetAsBoolean())
                continue;
            if (editor) {
                editor->UpdateField(f, checked, -1);
            } else {
                f->Changed = false;
                ConvertCheckIntoField(*f, checked, -1, ask);
                if (f->Changed) {
                    FEditManager->ChangeField = f;
                    FEditManager->DoChangeValue();
                }
            }
        }
    }
}

// Must run before SaveControls, which clears the modified flag this check depends on. Unmodified
// or locked edits, and widgets that are not edits, pass without a message.
bool TFrame_AutoField::refuseTypedText(QWidget* widget) {
    for (int i = 0; i < FAddList.Count(); ++i) {
        const TAddList::TRAddList& e = FAddList[i];
        if (e.Control != widget || e.cc != kEdit)
            continue;
        auto* edit = static_cast<QLineEdit*>(e.Control);
        if (!edit->isModified() || e.Field->NoEdit())
            return false;
        const std::u16string why = TypedValueRefusal(*e.Field, FromQString(edit->text()));
        if (why.empty())
            return false;
        uiServices().message(u"UWAGA !", why);
        edit->setFocus();
        edit->selectAll();
        return true;
    }
    return false;
}

std::vector<QWidget*> TFrame_AutoField::tabControls() const {
    std::vector<QWidget*> out;
    for (int i = 0; i < FAddList.Count(); ++i) {
        const TAddList::TRAddList& e = FAddList[i];
        // Controls outside the Tab run have ClickFocus and drop out here. isHidden is used so that
        // the result does not depend on the frame being on screen.
        if (isInputControl(e.cc) && (e.Control->focusPolicy() & Qt::TabFocus) &&
            e.Control->isEnabled() && !e.Control->isHidden())
            out.push_back(e.Control);
    }
    return out;
}

bool TFrame_AutoField::tabFrom(QWidget* control, bool backwards) {
    const std::vector<QWidget*> controls = tabControls();
    const auto it = std::find(controls.begin(), controls.end(), control);
    // A control missing from the run counts as leaving, and testing that first keeps it + 1 from
    // being formed on the end iterator. With three controls, going forward from the third leaves
    // the frame, while going backwards reaches the second.
    const bool leaves =
        it == controls.end() || (backwards ? it == controls.begin() : it + 1 == controls.end());
    if (!leaves) {
        QWidget* to = backwards ? *(it - 1) : *(it + 1);
        to->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    // Past the first or the last subfield editing moves to the neighbouring position.
    if (FEditManager)
        FEditManager->MoveToNextField(backwards);
    return true;
}

TFormulField* TFrame_AutoField::GetSubField() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus) || !focus->objectName().startsWith(QStringLiteral("S_")))
        return nullptr;
    TFormulData* doc = FormulData();
    return doc ? doc->GetField_(FromQString(focus->objectName().mid(2)), u"") : nullptr;
}

bool TFrame_AutoField::HelpExec() const {
    TFormulField* f = GetSubField();
    return f && FEditManager && FEditManager->FieldHelpExec(f);
}

// Focus already inside Panel2 is left alone. Otherwise it goes to the first subfield that is not a
// result field, or to the frame itself if that control is missing or cannot take it.
void TFrame_AutoField::SetFocusToField() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && Panel2->isAncestorOf(focus))
        return;
    TFormulField* target = nullptr;
    for (TFormulField* f : FOrder)
        if (!f->IsResultField()) {
            target = f;
            break;
        }
    QWidget* control = nullptr;
    if (target)
        control = Panel2->findChild<QWidget*>(QStringLiteral("S_") + ToQString(target->Symbol()));
    if (control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
    else
        setFocus();
}

void TFrame_AutoField::ToolBarClick(TFrame_FieldToolbar* sender, int buttonIndex) {
    if (!FEditManager || !FEditManager->Editor() || !sender)
        return;
    TFormulField* field = sender->Field;
    // A bar without a field is resolved through its control's object name, with the two-character
    // prefix cut off.
    if (!field && sender->EditControl && FormulData())
        field = FormulData()->GetField_(FromQString(sender->EditControl->objectName().mid(2)), u"");
    if (field)
        FEditManager->ToolBarClick(sender, buttonIndex, field);
}

void TFrame_AutoField::b_NextClick() {
    // b_Next takes no focus itself, so the last control of the Tab run is focused first and
    // NextEdit starts from there whichever subfield was being edited.
    const std::vector<QWidget*> controls = tabControls();
    if (!controls.empty())
        controls.back()->setFocus();
    NextEdit();
}

bool TFrame_AutoField::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget && Panel2->isAncestorOf(widget)) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        const bool ctrl = ke->modifiers() & Qt::ControlModifier;
        // Ctrl+Tab is left to the base class. Enter moves on only when the manager's EnterTab is
        // set and Ctrl is not held; otherwise it saves and stays in the control.
        const bool leaves = (ke->key() == Qt::Key_Tab && !ctrl) || ke->key() == Qt::Key_Backtab ||
                            (enter && FEditManager && FEditManager->EnterTab && !ctrl);
        // A refused text consumes the key before anything is saved, so neither the fields nor the
        // focus move on.
        if ((leaves || enter) && refuseTypedText(widget))
            return true;
        if (leaves) {
            // Loading after saving replaces the typed text with what the fields now hold,
            // including other subfields changed by the save.
            SaveControls();
            LoadControls();
            return tabFrom(widget,
                           ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier));
        }
        if (enter) {
            SaveControls();
            LoadControls();
            return true;
        }
    }
    // The frame is dragged by its background and its caption.
    if ((watched == P_Background || watched == l_Caption || watched == Panel2) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress)
            mousePressEvent(me);
        else if (event->type() == QEvent::MouseMove)
            mouseMoveEvent(me);
        else
            mouseReleaseEvent(me);
        return true;
    }
    return TFrame_FormulField::eventFilter(watched, event);
}

void TFrame_AutoField::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    MouseDown = true;
    // Global coordinates are needed because events arrive from several child widgets and the frame
    // moves under the pointer, so local positions would shift with it.
    MousePoint = e->globalPosition().toPoint();
}

void TFrame_AutoField::mouseMoveEvent(QMouseEvent* e) {
    if (!MouseDown)
        return;
    const QPoint at = e->globalPosition().toPoint();
    // Moves by the step since the last event. From (200, 100) to (205, 103) the frame shifts by 5
    // and 3, and the new point becomes the base for the next step.
    move(pos() + at - MousePoint);
    MousePoint = at;
}

void TFrame_AutoField::mouseReleaseEvent(QMouseEvent*) {
    MouseDown = false;
}

} // namespace vimo::docwindow
