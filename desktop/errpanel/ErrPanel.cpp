/*
 * Shows graded messages as rows of a list and leads the user from a row to the place its message
 * concerns. A change goes into ErrList first, then UpdateBox refills the rows with the records
 * that pass the filters, and DoChange tells the owner; BeginUpdate and EndUpdate fold a run of
 * changes into one refill and one event. The delegate measures and paints the rows, asking
 * DoFontItem for the font both times. Two timers in the list alternate the colour of grave
 * messages and call procedures for verification. The surrounding panel keeps buttons, menu and
 * list in step and can flash the list's background.
 */
#include "desktop/errpanel/ErrPanel.h"

#include "base/program/UiServices.h"
#include "desktop/errpanel/ErrPanelGlyphs.h"
#include "desktop/widgets/QtText.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace vimo::widgets {

namespace {

// Shared by sizeHint and paint, so that the lines break alike when a text is measured and when it
// is drawn.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft;
// Under this role a row keeps the pointer to its TErrRec; UpdateBox writes it and GetErrRec reads
// it back.
constexpr int kRecRole = Qt::UserRole + 1;
// The sign of a message's severity stands before its text.
constexpr int kSignSide = 16;
constexpr int kSignRoom = kSignSide + 4;

// Gives 20 pixels for a row with an icon and 0 for one without. Measuring and painting both ask
// here, so they agree on where the text begins.
int signRoom(const QModelIndex& index) {
    return index.data(Qt::DecorationRole).value<QIcon>().isNull() ? 0 : kSignRoom;
}

} // namespace

// Draws the rows of a TWWListBox in place of the standard item painting, because font and colour
// come from the box's virtual DoFontItem and the height from the wrapped text.
class TWWDelegate : public QStyledItemDelegate {
public:
    // The box is also the Qt parent, so the delegate is deleted with it and FBox stays valid for
    // the delegate's life.
    explicit TWWDelegate(TWWListBox* box) : QStyledItemDelegate(box), FBox(box) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        QFont font = FBox->font();
        QColor color = FBox->palette().color(QPalette::Text);
        // The same hook runs in paint. The font must match there, since a bold text is wider and
        // may need more lines; the colour is not used for measuring.
        FBox->DoFontItem(index.row(), font, color);
        const QFontMetrics fm(font);
        const QString text = index.data().toString();
        const int room = signRoom(index);
        // A row with a sign is at least 18 pixels high, so a small font cannot cut the sign off.
        const int least = room > 0 ? kSignSide + 2 : 0;
        if (!FBox->WordWrap())
            return {fm.horizontalAdvance(text) + 4 + room, std::max(fm.height(), least)};
        // With a viewport 200 wide, w is 198 and a text beside a sign is measured at 178. The
        // lower bounds of 1 keep the widths positive when the viewport is narrower than the sign.
        const int w = std::max(FBox->viewport()->width() - 2, 1);
        const QRect r =
            fm.boundingRect(QRect(0, 0, std::max(w - room, 1), 100000), kTextFlags, text);
        // An empty text has no height of its own, so the font's line height stands in for it.
        return {w, std::max({r.height(), fm.height(), least})};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QFont font = FBox->font();
        QColor color = FBox->palette().color(QPalette::Text);
        FBox->DoFontItem(index.row(), font, color);
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        // The standard painting is not called, so the background has to be filled here. Taking
        // Base from the viewport's palette lets the panel's flashing colour reach the rows as
        // well.
        p->fillRect(option.rect, selected ? option.palette.highlight()
                                          : FBox->viewport()->palette().brush(QPalette::Base));
        const int room = signRoom(index);
        if (room > 0) {
            // The sign is centred vertically; the bound of 0 keeps it from starting above a row
            // that is lower than the sign.
            const QRect sign(option.rect.left() + 2,
                             option.rect.top() +
                                 std::max(0, (option.rect.height() - kSignSide) / 2),
                             kSignSide, kSignSide);
            index.data(Qt::DecorationRole).value<QIcon>().paint(p, sign);
        }
        p->setFont(font);
        // Selection overrides the severity colour, which might not be readable on the highlight.
        p->setPen(selected ? option.palette.color(QPalette::HighlightedText) : color);
        const int flags = FBox->WordWrap() ? kTextFlags : (Qt::AlignVCenter | Qt::AlignLeft);
        // With a sign, which covers pixels 2 to 18 of the row, the text starts at 22; without one
        // it starts at 2.
        p->drawText(option.rect.adjusted(2 + room, 0, 0, 0), flags, index.data().toString());
        p->restore();
    }

private:
    TWWListBox* FBox;
};

TWWListBox::TWWListBox(QWidget* parent) : QListView(parent), FModel(new QStandardItemModel(this)) {
    setModel(FModel);
    setItemDelegate(new TWWDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Wrapped texts give rows of different heights, so the view must not take one row's size for
    // all.
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TWWListBox::~TWWListBox() = default;

// The rows' sizes depend on the mode, so they are laid out again.
void TWWListBox::SetWordWrap(bool v) {
    FWordWrap = v;
    doItemsLayout();
}

int32_t TWWListBox::ItemCount() const {
    return FModel->rowCount();
}

// A row counts when it is both current and selected; Qt can keep a current row that is not
// selected, and that gives -1.
int32_t TWWListBox::ItemIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() && selectionModel()->isSelected(i) ? i.row() : -1;
}

// An index out of range, -1 included, clears the selection, after which ItemIndex returns -1.
void TWWListBox::SetItemIndex(int32_t index) {
    if (index < 0 || index >= ItemCount()) {
        selectionModel()->clear();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(FModel->index(index, 0));
}

// The callback receives the box and the row but neither font nor colour; to change those, a class
// overrides this method as TErrListBox does.
void TWWListBox::DoFontItem(int32_t index, QFont&, QColor&) {
    if (OnFontItem)
        OnFontItem(this, index);
}

void TWWListBox::resizeEvent(QResizeEvent* e) {
    QListView::resizeEvent(e);
    // Heights depend on the width: measure every item anew.
    doItemsLayout();
}

TErrListBox::TErrListBox(QWidget* parent) : TWWListBox(parent) {
    // One tick flips the colour phase, stops the timer and asks for a repaint. DoFontItem starts
    // the timer again when it meets a message of high severity, so the blinking ends by itself
    // once no such row is measured or drawn.
    Blink.OnTimer = [this] {
        ++BlinkCounter;
        Blink.Stop();
        viewport()->update();
    };
    VerifyTimer.OnTimer = [this] { verifyTick(); };
}

TErrListBox::~TErrListBox() = default;

// Makes the icon on first use and hands out a reference into the array. A type beyond the array's
// four places makes at() throw.
const QIcon& TErrListBox::severitySign(TErrorMsgType type) {
    QIcon& sign = FSeveritySigns.at(type);
    if (sign.isNull())
        sign = SeverityIcon(type);
    return sign;
}

// Silent between BeginUpdate and EndUpdate; the outermost EndUpdate raises one event for the whole
// run.
void TErrListBox::DoChange() {
    if (IsUpdate == 0 && OnChange)
        OnChange(this);
}

void TErrListBox::AddErr(std::u16string_view ID, std::u16string_view Text, TErrorMsgType ErrMsgType,
                         TErrorProc ErrorProc, const TArrayParams& params) {
    // The comparison has to come before Add, which may overwrite the listed record with the new
    // values.
    const int32_t oldCount = ErrList.Count();
    const int32_t at = ErrList.IndexOfID(ID);
    const bool same = at >= 0 && ErrList.GetErrRec(at)->Text == Text &&
                      ErrList.GetErrRec(at)->ErrMsgType == ErrMsgType &&
                      ParamsEqual(ErrList.GetErrRec(at)->Params, params);
    // An index comes back for a new record, -1 for an update. The hidden IDs outlive the records,
    // so a message that was removed and is reported again starts out hidden.
    const int32_t i = ErrList.Add(ID, Text, ErrMsgType, ErrorProc, params);
    if (i >= 0 && HiddenErrList.IsId(ErrList.GetErrRec(i)->ID))
        ErrList.GetErrRec(i)->Visible = false;
    if (same && ErrList.Count() == oldCount)
        return; // nothing changed: no rebuild, no change event
    UpdateBox();
    DoChange();
}

void TErrListBox::RemoveErr(std::u16string_view ID) {
    ErrList.RemoveErr(ID);
    UpdateBox();
    DoChange();
}

// Keeps the row number rather than the message: after row 2 of 0 to 4 is hidden, the message that
// moved up into row 2 is selected, ready to be hidden next. If the last row was hidden, its number
// is out of range and is not selected again.
void TErrListBox::HideErr(std::u16string_view ID) {
    const int32_t index = ItemIndex();
    ErrList.SetVisible(ID, false);
    HiddenErrList.Add(ID);
    UpdateBox();
    DoChange();
    if (index >= 0 && index < ItemCount())
        SetItemIndex(index);
}

// Here the selection follows the message, not the row, because a message that comes back can push
// the selected one down.
void TErrListBox::ShowErr(std::u16string_view ID) {
    const std::u16string selected = ItemID();
    ErrList.SetVisible(ID, true);
    HiddenErrList.Remove(ID);
    UpdateBox();
    DoChange();
    for (int32_t i = 0; i < ItemCount(); ++i)
        if (GetErrRec(i)->ID == selected)
            SetItemIndex(i);
}

void TErrListBox::Clear() {
    ErrList.Clear();
    Items()->clear();
    DoChange();
}

// Calls may nest; the refill happens when the count returns to 0. A surplus call is ignored, so
// the count cannot fall below 0.
void TErrListBox::EndUpdate() {
    if (IsUpdate > 0 && --IsUpdate == 0) {
        UpdateBox();
        DoChange();
    }
}

// Counts the records of ErrList, not the rows, so the filter on informational messages has no
// influence.
int32_t TErrListBox::ErrorCount(TErrorMsgTypes ErrTypes, bool onlyVisible,
                                bool ShowingHiddenAccept) const {
    int32_t n = 0;
    for (int32_t i = 0; i < ErrList.Count(); ++i) {
        const TErrRec* r = ErrList.GetErrRec(i);
        // Severity n is bit n of the mask: emt_High is 3 and tests bit 8, so a mask of 0x0C takes
        // emt_Mid and emt_High.
        if (!(ErrTypes & (1u << r->ErrMsgType)))
            continue;
        // Hidden records count when the caller asks for all, or when it accepts them because the
        // list is showing hidden ones.
        if (!onlyVisible || (ShowingHiddenAccept && FShowingHidden) || r->Visible)
            ++n;
    }
    return n;
}

std::u16string TErrListBox::ItemID() const {
    const TErrRec* r = GetErrRec(ItemIndex());
    return r ? r->ID : std::u16string();
}

// Refills the rows from ErrList and restores the selection. Does nothing during an update, as
// EndUpdate calls it again.
void TErrListBox::UpdateBox() {
    if (IsUpdate > 0)
        return;
    // Both must be read before the rows are cleared, as clearing them also drops the selection.
    const std::u16string selectedID = ItemID();
    const int32_t selectedIndex = ItemIndex();
    Items()->clear();
    auto shown = [&](const TErrRec* r) {
        return (FShowingHidden || r->Visible) && (FShowingInfo || r->ErrMsgType != emt_Info);
    };
    auto add = [&](TErrRec* r) {
        auto* item = new QStandardItem(ToQString(r->Text));
        // The row only borrows the record; ErrList owns it. Whoever changes ErrList has to refill
        // the rows afterwards.
        item->setData(QVariant::fromValue(static_cast<void*>(r)), kRecRole);
        item->setIcon(severitySign(r->ErrMsgType));
        Items()->appendRow(item);
    };
    if (FSortedAsErrMsgType) {
        // One pass per severity, gravest first, keeps the insertion order within a severity: low
        // A, high B, low C become B, A, C. The counter is an int so that it can drop below
        // emt_Info, which is 0, and end the loop.
        for (int t = emt_High; t >= emt_Info; --t)
            for (int32_t i = 0; i < ErrList.Count(); ++i) {
                TErrRec* r = ErrList.GetErrRec(i);
                if (r->ErrMsgType == t && shown(r))
                    add(r);
            }
    } else {
        for (int32_t i = 0; i < ErrList.Count(); ++i)
            if (shown(ErrList.GetErrRec(i)))
                add(ErrList.GetErrRec(i));
    }
    // The message selected before is looked for by ID first. If it is gone, the row number is
    // used: with row 3 selected, a refill to four rows selects row 3 again, while a refill to
    // three rows selects nothing.
    int32_t select = -1;
    for (int32_t i = 0; i < ItemCount() && !selectedID.empty(); ++i)
        if (GetErrRec(i)->ID == selectedID)
            select = i;
    if (select < 0 && selectedIndex >= 0 && selectedIndex < ItemCount())
        select = selectedIndex;
    SetItemIndex(select);
}

// An unknown ID gives 0, the same value as a message without verification.
uint32_t TErrListBox::GetVerifyTime(std::u16string_view ID) const {
    const int32_t i = ErrList.IndexOfID(ID);
    return i < 0 ? 0 : ErrList.GetErrRec(i)->VerifyTime;
}

void TErrListBox::SetVerifyTime(std::u16string_view ID, uint32_t Value) {
    // Record IDs are compared exactly here, so the caller's ID is put into upper case first.
    const std::u16string id = UpperID(ID);
    for (int32_t i = 0; i < ErrList.Count(); ++i)
        if (ErrList.GetErrRec(i)->ID == id)
            ErrList.GetErrRec(i)->VerifyTime = Value;
    switchVerifyTimer();
}

// The timer runs while at least one record has a verify time above 0. It is touched only when its
// state has to change, so setting another message's time leaves a running timer alone.
void TErrListBox::switchVerifyTimer() {
    bool any = false;
    for (int32_t i = 0; i < ErrList.Count(); ++i)
        any = any || ErrList.GetErrRec(i)->VerifyTime > 0;
    if (any != VerifyTimer.Enabled())
        VerifyTimer.SetEnabled(any);
}

void TErrListBox::verifyTick() {
    // The procedure may change the list: collect what is due first.
    std::vector<std::pair<std::u16string, TArrayParams>> due;
    // Runs parallel to due: procs[i] belongs to due[i].
    std::vector<TErrorProc> procs;
    for (int32_t i = 0; i < ErrList.Count(); ++i) {
        TErrRec* r = ErrList.GetErrRec(i);
        if (r->VerifyTime == 0)
            continue;
        // Time is counted in whole timer intervals. With an interval of 100 and a VerifyTime of
        // 250 the count goes 100, 200, 300, so the call comes on the third tick; the count then
        // restarts from 0 and the surplus 50 is not carried over.
        r->VerifyCount += VerifyTimer.Interval();
        if (r->VerifyCount >= r->VerifyTime) {
            r->VerifyCount = 0;
            if (TErrorProc proc = r->ErrorProc()) {
                // ID and parameters are copied, so the calls below do not depend on records that
                // an earlier procedure may have removed.
                due.emplace_back(r->ID, r->Params);
                procs.push_back(proc);
            }
        }
    }
    for (size_t i = 0; i < due.size(); ++i)
        procs[i](this, due[i].first, epa_Verification, due[i].second);
}

// The index is a row on the screen, not a position in ErrList; sorting and filters make the two
// differ. Since -1 gives null, callers can pass ItemIndex() straight in.
TErrRec* TErrListBox::GetErrRec(int32_t index) const {
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return static_cast<TErrRec*>(Items()->item(index)->data(kRecRole).value<void*>());
}

void TErrListBox::Assign(const TErrList& Source) {
    ErrList.Assign(Source);
    // Visibility is set from this list's own hidden IDs, whatever the source's records say.
    for (int32_t i = 0; i < ErrList.Count(); ++i)
        ErrList.GetErrRec(i)->Visible = !HiddenErrList.IsId(ErrList.GetErrRec(i)->ID);
    UpdateBox();
    DoChange();
}

void TErrListBox::SetCommaText(std::u16string_view text) {
    ErrList.SetCommaText(text);
    UpdateBox();
    // The records have been replaced, so whether the timer is needed is decided anew.
    switchVerifyTimer();
}

// Raises no change event, unlike the two filters below: the order differs but the same messages
// are shown.
void TErrListBox::SetSortedErr(bool v) {
    if (v != FSortedAsErrMsgType) {
        FSortedAsErrMsgType = v;
        UpdateBox();
    }
}

void TErrListBox::SetShowingHidden(bool v) {
    if (v != FShowingHidden) {
        FShowingHidden = v;
        UpdateBox();
        DoChange();
    }
}

void TErrListBox::SetShowingInfo(bool v) {
    if (v != FShowingInfo) {
        FShowingInfo = v;
        UpdateBox();
        DoChange();
    }
}

std::vector<std::u16string> TErrListBox::DisplayedTexts() const {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ItemCount(); ++i)
        out.push_back(FromQString(Items()->item(i)->text()));
    return out;
}

void TErrListBox::DoFontItem(int32_t index, QFont& font, QColor& color) {
    TWWListBox::DoFontItem(index, font, color);
    // Bold black is the starting point and also serves a row without a record; the severities
    // below change what differs from it.
    font.setBold(true);
    color = Qt::black;
    const TErrRec* r = GetErrRec(index);
    if (!r)
        return;
    switch (r->ErrMsgType) {
    case emt_Info:
        color = QColor(128, 128, 128);
        font.setBold(false);
        break;
    case emt_Low:
        font.setBold(false);
        break;
    case emt_Mid:
        break;
    case emt_High:
        // Red while the counter is even, black while it is odd. Starting the timer here brings the
        // next tick, which raises the counter and repaints.
        color = BlinkCounter % 2 == 0 ? QColor(Qt::red) : QColor(Qt::black);
        if (!Blink.Enabled())
            Blink.Start();
        break;
    }
}

void TErrListBox::DoGoto() {
    if (OnUserEnter)
        OnUserEnter();
    // Read after OnUserEnter, so that it reflects whatever selection the handler left behind.
    const TErrRec* r = GetErrRec(ItemIndex());
    if (!r)
        return;
    if (TErrorProc proc = r->ErrorProc())
        proc(this, r->ID, epa_UserClick, r->Params);
}

// Looks through the displayed rows, so a message that is filtered out is not found. The selection
// then stays as it was.
bool TErrListBox::SelectID(std::u16string_view ID) {
    const std::u16string id = UpperID(ID);
    for (int32_t i = 0; i < ItemCount(); ++i)
        if (GetErrRec(i)->ID == id) {
            SetItemIndex(i);
            return true;
        }
    return false;
}

void TErrListBox::gotoID(const std::u16string& ID) {
    // OnUserEnter is called on both paths: here when there is no message to go to, otherwise
    // inside DoGoto.
    if (ID.empty() || !SelectID(ID)) {
        if (OnUserEnter)
            OnUserEnter();
        return;
    }
    DoGoto();
}

void TErrListBox::mousePressEvent(QMouseEvent* e) {
    TWWListBox::mousePressEvent(e);
    FSecondPress = false;
    const TErrRec* r = GetErrRec(indexAt(e->position().toPoint()).row());
    // The ID is stored instead of the row or the pointer, because a refill between press and
    // release changes the rows. A press beside the messages or with another button leaves it
    // empty.
    FPressedID = e->button() == Qt::LeftButton && r ? r->ID : std::u16string();
    if (OnUserEnter)
        OnUserEnter();
}

void TErrListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click that began on no message is a press of its own.
    if (e->button() != Qt::LeftButton || FPressedID.empty()) {
        TWWListBox::mouseDoubleClickEvent(e);
        return;
    }
    // Not the list view's own handling: it takes the message now under the pointer.
    FSecondPress = true;
    // Qt sends this event in place of a second press, so FPressedID still names the message of the
    // first one.
    gotoID(FPressedID);
}

void TErrListBox::mouseReleaseEvent(QMouseEvent* e) {
    TWWListBox::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    // The double click went where it belongs as the button went down.
    if (std::exchange(FSecondPress, false))
        return;
    // Released over the list: the list may have been refilled meanwhile, so the pointer need not
    // lie over the pressed message, or over any.
    if (viewport()->rect().contains(e->position().toPoint()))
        gotoID(FPressedID);
}

void TErrListBox::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton)
        return;
    TWWListBox::mouseMoveEvent(e);
}

void TErrListBox::keyPressEvent(QKeyEvent* e) {
    // Without a selection the key goes on to the list view's own handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ItemIndex() >= 0) {
        DoGoto();
        return;
    }
    TWWListBox::keyPressEvent(e);
}

TErrPanel::TErrPanel(QWidget* parent) : QWidget(parent), FErrListBox(new TErrListBox(this)) {
    // Entering the list counts as having noticed the messages, so the flashing stops; the buttons
    // then follow the new selection.
    FErrListBox->OnUserEnter = [this] {
        StopBlink();
        UpdateButtons();
    };
    // OnErrChange is looked up when the event comes, so the owner may set it after construction.
    FErrListBox->OnChange = [this](TErrListBox*) {
        if (OnErrChange)
            OnErrChange(this);
    };
    // The pictures come when the panel is first shown (drawGlyphs).
    auto button = [this](const char16_t* hint) {
        auto* b = new QToolButton(this);
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setToolTip(ToQString(hint));
        b->setFixedSize(22, 22);
        return b;
    };
    btn_Goto = button(u"Wskaż tekst o błędzie i naciśnij, aby przejść do miejsca błędu.");
    btn_Goto->setEnabled(false);
    QObject::connect(btn_Goto, &QToolButton::clicked, [this] { Goto(); });
    btn_Delete = button(u"Wskaż tekst o błędzie i ukryj go, jeśli uważasz, że jest niepotrzebny.");
    btn_Delete->setEnabled(false);
    QObject::connect(btn_Delete, &QToolButton::clicked, [this] { HideOrShowSelected(); });
    c_InfoVisible = button(u"Wyświetlanie dodatkowych informacji.");
    c_InfoVisible->setCheckable(true);
    c_InfoVisible->setChecked(true);
    // Connected to clicked, not toggled: setChecked in SetShowInfo does not emit clicked, so the
    // handler does not call itself again.
    QObject::connect(c_InfoVisible, &QToolButton::clicked, [this](bool on) {
        SetShowInfo(on);
        UpdateButtons();
    });
    c_DeletedVisible = button(u"Wyświetlanie ukrytych tekstów o błędach.");
    c_DeletedVisible->setCheckable(true);
    QObject::connect(c_DeletedVisible, &QToolButton::clicked, [this](bool on) {
        SetShowingHidden(on);
        UpdateButtons();
    });

    Menu = new QMenu(this);
    miDelete = Menu->addAction(ToQString(u"Ukryj tekst"), [this] { HideOrShowSelected(); });
    miGoto = Menu->addAction(ToQString(u"Przejdź do miejsca błędu"), [this] { Goto(); });
    miInfo = Menu->addAction(ToQString(u"Wyświetlanie dodatkowych informacji"), [this] {
        // The button's state is the one that is inverted; the menu item's tick is set when the
        // menu opens.
        SetShowInfo(!c_InfoVisible->isChecked());
        UpdateButtons();
    });
    miInfo->setCheckable(true);
    miVisible = Menu->addAction(ToQString(u"Wyświetlanie ukrytych tekstów o błędach"), [this] {
        SetShowingHidden(!c_DeletedVisible->isChecked());
        UpdateButtons();
    });
    miVisible->setCheckable(true);
    // The ticks are read from the list at each opening, since the buttons and other callers can
    // change both settings too.
    QObject::connect(Menu, &QMenu::aboutToShow, [this] {
        drawGlyphs();
        miInfo->setChecked(ShowInfo());
        miVisible->setChecked(ShowingHidden());
    });
    // Panel and list share one menu; the captured widget converts the position from its own
    // coordinates.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(FErrListBox)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested,
                         [this, w](const QPoint& p) { Menu->popup(w->mapToGlobal(p)); });
    }
    LayoutChildren();
}

TErrPanel::~TErrPanel() = default;

bool TErrPanel::ShowInfo() const {
    return FErrListBox->ShowingInfo();
}

void TErrPanel::SetShowInfo(bool v) {
    c_InfoVisible->setChecked(v);
    FErrListBox->SetShowingInfo(v);
}

bool TErrPanel::ShowingHidden() const {
    return FErrListBox->ShowingHidden();
}

void TErrPanel::SetShowingHidden(bool v) {
    c_DeletedVisible->setChecked(v);
    FErrListBox->SetShowingHidden(v);
}

// Tells the user when nothing is selected and returns true, so the callers can simply leave.
bool TErrPanel::noSelection() {
    if (FErrListBox->ItemIndex() >= 0)
        return false;
    uiServices().message(u"Uwaga !", u"Najpierw wskaż tekst w spisie błędów.");
    return true;
}

void TErrPanel::HideOrShowSelected() {
    if (noSelection())
        return;
    if (const TErrRec* r = FErrListBox->GetErrRec(FErrListBox->ItemIndex())) {
        // The copy keeps the ID independent of the record while the list changes and its callbacks
        // run.
        const std::u16string id = r->ID;
        if (r->Visible)
            FErrListBox->HideErr(id);
        else
            FErrListBox->ShowErr(id);
    }
    UpdateButtons();
}

void TErrPanel::Goto() {
    if (noSelection())
        return;
    FErrListBox->DoGoto();
}

void TErrPanel::UpdateButtons() {
    const bool selected = FErrListBox->ItemIndex() >= 0;
    btn_Goto->setEnabled(selected);
    btn_Delete->setEnabled(selected);
    const TErrRec* r = FErrListBox->GetErrRec(FErrListBox->ItemIndex());
    if (selected && !r)
        return;
    // Remembered even before the pictures exist, so that drawGlyphs later picks the right one.
    FDeleteRestores = r && !r->Visible;
    if (FDeleteRestores) {
        btn_Delete->setToolTip(ToQString(u"Wskaż ukryty tekst i uwidocznij go."));
        miDelete->setText(ToQString(u"Uwidocznij tekst"));
    } else {
        btn_Delete->setToolTip(
            ToQString(u"Wskaż tekst o błędzie i ukryj go, jeśli uważasz, że jest niepotrzebny."));
        miDelete->setText(ToQString(u"Ukryj tekst"));
    }
    showDeleteGlyph();
}

void TErrPanel::drawGlyphs() {
    if (FGlyphsDrawn)
        return;
    // Must be set before showDeleteGlyph is called below, which does nothing while the flag is
    // false.
    FGlyphsDrawn = true;
    // The menu items show the buttons' pictures.
    const QIcon go = ErrPanelGlyph("GOTO_GLYPH");
    btn_Goto->setIcon(go);
    miGoto->setIcon(go);
    const QIcon info = ErrPanelGlyph("INFO_GLYPH");
    c_InfoVisible->setIcon(info);
    miInfo->setIcon(info);
    const QIcon visible = ErrPanelGlyph("VISIBLE_GLYPH");
    c_DeletedVisible->setIcon(visible);
    miVisible->setIcon(visible);
    showDeleteGlyph();
}

void TErrPanel::showDeleteGlyph() {
    if (!FGlyphsDrawn)
        return;
    // Each of the two pictures is made when first needed and then kept.
    QIcon& glyph = FDeleteRestores ? FRestoreGlyph : FDeleteGlyph;
    if (glyph.isNull())
        glyph = ErrPanelGlyph(FDeleteRestores ? "UNDELETE_GLYPH" : "DELETE_GLYPH");
    // Copies of an icon share the cache key, so equal keys mean the button already shows this
    // picture.
    if (btn_Delete->icon().cacheKey() == glyph.cacheKey())
        return;
    btn_Delete->setIcon(glyph);
    miDelete->setIcon(glyph);
}

void TErrPanel::showEvent(QShowEvent* e) {
    drawGlyphs();
    QWidget::showEvent(e);
}

// Flashes the list's background to draw attention, unless the panel is not visible or the user is
// already in the list. A call during a flash starts the sequence from the beginning.
void TErrPanel::Blink() {
    if (!isVisible() || FErrListBox->hasFocus())
        return;
    if (!Timer1) {
        Timer1 = std::make_unique<TTickTimer>(1000);
        Timer1->OnTimer = [this] { timerTick(); };
    } else {
        Timer1->Stop();
    }
    Timer1Count = 0;
    Timer1->Start();
}

void TErrPanel::StopBlink() {
    if (Timer1)
        Timer1->Stop();
    Timer1Count = 0;
    QPalette pal = FErrListBox->palette();
    const QColor window = QApplication::palette().color(QPalette::Base);
    // The palette is set only when the colour differs, which spares a repaint on clicks made while
    // nothing flashes.
    if (pal.color(QPalette::Base) != window) {
        pal.setColor(QPalette::Base, window);
        FErrListBox->setPalette(pal);
        FErrListBox->viewport()->update();
    }
}

void TErrPanel::timerTick() {
    ++Timer1Count;
    // Ticks 2 and 4 turn the background yellow, 1, 3 and 5 show the normal colour, and the sixth
    // ends it: two flashes in all.
    if (Timer1Count >= 6) {
        StopBlink();
        return;
    }
    QPalette pal = FErrListBox->palette();
    pal.setColor(QPalette::Base, Timer1Count % 2 == 0
                                     ? QColor(255, 255, 0)
                                     : QApplication::palette().color(QPalette::Base));
    FErrListBox->setPalette(pal);
    FErrListBox->viewport()->update();
}

// Compares with the copy taken by SaveToOld, position by position, so a changed order counts as a
// change. A difference in severity, parameters or visibility alone does not.
bool TErrPanel::CheckChange() const {
    const TErrList& now = FErrListBox->ErrList;
    const TErrList& old = FErrListBox->OldErrList;
    if (now.Count() != old.Count())
        return true;
    for (int32_t i = 0; i < now.Count(); ++i)
        if (now.GetErrRec(i)->Text != old.GetErrRec(i)->Text ||
            now.GetErrRec(i)->ID != old.GetErrRec(i)->ID)
            return true;
    return false;
}

void TErrPanel::SaveToOld() {
    FErrListBox->OldErrList.Clear();
    FErrListBox->OldErrList.Assign(FErrListBox->ErrList);
}

void TErrPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayoutChildren();
}

void TErrPanel::LayoutChildren() {
    // Buttons in columns from the top-left corner, 3 pixels apart; a button that would pass
    // the bottom starts a new column. The list takes the rest.
    const int ch = height();
    int x = 3, right = 0, prevBottom = 0;
    bool first = true;
    for (QWidget* w :
         {static_cast<QWidget*>(btn_Goto), static_cast<QWidget*>(btn_Delete),
          static_cast<QWidget*>(c_InfoVisible), static_cast<QWidget*>(c_DeletedVisible)}) {
        int top = first ? 3 : prevBottom + 3;
        // Buttons are 22 high, so in a panel of height 60 two fit, at 3 and 28; the third would
        // end at 75 and moves to x 28, top 3, with the fourth below it. In a panel too low for
        // even one, the first button still lands at 3, 3, because right is 0.
        if (top + w->height() > ch) {
            x = right + 3;
            top = 3;
        }
        w->move(x, top);
        right = std::max(right, x + w->width());
        prevBottom = top + w->height();
        first = false;
    }
    FErrListBox->setGeometry(right + 2, 0, std::max(width() - right, 0), ch);
}

} // namespace vimo::widgets
