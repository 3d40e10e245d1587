/*
 * Runs the two modal pop-ups, the pick list and the calendar, each built on the stack for one
 * call. The free functions at the end of each section are the way in: they fill the dialog, place
 * it, run it and hand back the choice. In the pick list, typing starts a timer whose tick refills
 * the shown rows, and each row carries its position in the full list, so results do not depend on
 * the filter. In the calendar, the month view and the date edit mirror each other, and the date
 * edit gives the result.
 */
#include "desktop/docwindow/edit/UniversalListBox.h"

#include "base/program/UiServices.h"
#include "desktop/docwindow/edit/PopupPlacement.h"
#include "desktop/widgets/TickTimer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vimo::docwindow {

namespace {

// The length is passed along, so a null character inside the text does not cut it short.
std::u16string us(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<size_t>(s.size()));
}

QDate toQDate(TDateTime d) {
    int32_t y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return QDate(y, m, day);
}

// An invalid date becomes 0, the value that SetDate reads as today.
TDateTime fromQDate(const QDate& d) {
    return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : 0;
}

// Pick lists are kept inside this area, which leaves out space reserved by the desktop, such as a
// taskbar. A point on no monitor uses the primary one. Without any screen a very large square is
// returned, so that ordinary positions do not reach its right or bottom edge.
TRect workAreaAt(QPoint p) {
    QScreen* s = QGuiApplication::screenAt(p);
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return {0, 0, 1 << 20, 1 << 20};
    const QRect r = s->availableGeometry();
    // Right and bottom are one past the last pixel, while QRect::right() would give the last pixel
    // itself: a monitor 1920 wide at 0 ends at 1920. The placement arithmetic compares position
    // plus size with this edge.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The whole monitor, reserved areas included; the calendar is placed against this one.
TRect screenAt(QPoint p) {
    QScreen* s = QGuiApplication::screenAt(p);
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return {0, 0, 1 << 20, 1 << 20};
    const QRect r = s->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A modal dialog goes first, so that a pop-up opened from it belongs to it and not to a window it
// blocks. The result may be null, which leaves the pop-up without a parent.
QWidget* activeOwner() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// Shows the pick list and gives the chosen position and text (-1 and empty on cancel).
int runPickList(TForm_UniversalListBox& box, QString& text) {
    text.clear();
    if (box.exec() != QDialog::Accepted)
        return -1;
    text = box.SelectString();
    return box.SelectIndex();
}

int atCursor(const QString& caption, const QStringList* items, QString& text, bool exact) {
    text.clear();
    // Without items no window opens, and the caller gets the same result as on cancel.
    if (!items)
        return -1;
    TForm_UniversalListBox box(activeOwner());
    box.setWindowTitle(caption);
    box.SetStrings(items);
    const QPoint c = QCursor::pos();
    const TPoint p =
        PlaceAtCursor({c.x(), c.y()}, {box.width(), box.height()}, workAreaAt(c), exact);
    box.move(p.X, p.Y);
    return runPickList(box, text);
}

// The control's bottom-left corner on the screen.
QPoint anchorOf(QWidget* control) {
    return control->mapToGlobal(QPoint(0, control->height()));
}

} // namespace

// ----- pick list

TForm_UniversalListBox::TForm_UniversalListBox(QWidget* parent)
    : QDialog(parent, Qt::Tool), Timer1(std::make_unique<widgets::TTickTimer>(500)) {
    setObjectName(QStringLiteral("Form_UniversalListBox"));
    // The placement functions read this size before the window is first shown.
    resize(428, 285);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    layout->addWidget(ListBox, 1);
    SearchPanel = new QFrame(this);
    SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
    auto* row = new QHBoxLayout(SearchPanel);
    l_Szukaj = new QLabel(QStringLiteral("&Szukaj"), SearchPanel);
    l_Szukaj->setObjectName(QStringLiteral("l_Szukaj"));
    e_Szukaj = new QLineEdit(SearchPanel);
    e_Szukaj->setObjectName(QStringLiteral("e_Szukaj"));
    l_Szukaj->setBuddy(e_Szukaj);
    BitBtn1 = new QPushButton(QStringLiteral("Wybierz"), SearchPanel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Zamknij"), SearchPanel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    row->addWidget(l_Szukaj);
    row->addWidget(e_Szukaj, 1);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    layout->addWidget(SearchPanel);
    // Enter in the search box chooses; no button takes it as the dialog's default.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    // The timer stops itself first, so one tick filters once and the timer then rests until the
    // text changes again. BitBtn1Click relies on this: an enabled timer means that typed text has
    // not been applied yet.
    Timer1->OnTimer = [this] {
        Timer1->Stop();
        ApplyFilter();
    };
    connect(e_Szukaj, &QLineEdit::textChanged, this, [this] { Timer1->Start(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    // The dialog sees the search box's keys before the box does, which lets eventFilter send some
    // of them to the list.
    e_Szukaj->installEventFilter(this);
    e_Szukaj->setFocus();
}

TForm_UniversalListBox::~TForm_UniversalListBox() = default;

// The rows are refilled at once, without the timer, so a caller can select a row straight after
// this call.
void TForm_UniversalListBox::SetStrings(const QStringList* list) {
    FStrings = list ? *list : QStringList();
    ApplyFilter();
}

// Rebuilds the rows from the full list, which also drops any selection. Each row keeps its
// full-list position as user data: if only the third line matches, it is shown as row 0 but
// SelectIndex gives 2.
void TForm_UniversalListBox::ApplyFilter() {
    std::vector<std::u16string> lines;
    lines.reserve(static_cast<size_t>(FStrings.size()));
    for (const QString& s : FStrings)
        lines.push_back(us(s));
    ListBox->clear();
    for (int i : PickListFilter(lines, us(e_Szukaj->text()))) {
        // Passing the list as parent appends the item and gives the list ownership, so clear()
        // deletes it later.
        auto* item = new QListWidgetItem(FStrings[i], ListBox);
        item->setData(Qt::UserRole, i);
    }
}

int TForm_UniversalListBox::SelectIndex() const {
    const QListWidgetItem* item = ListBox->currentItem();
    // A row can be current without being selected, for example when the list merely receives the
    // focus, and such a row does not count as a choice.
    if (!item || !item->isSelected())
        return -1;
    return item->data(Qt::UserRole).toInt();
}

// A row outside the shown list is ignored and the selection stays as it was. While the search box
// is empty, shown rows and full-list positions are the same numbers.
void TForm_UniversalListBox::SetSelectIndex(int row) {
    if (row >= 0 && row < ListBox->count())
        ListBox->setCurrentRow(row);
}

QString TForm_UniversalListBox::SelectString() const {
    const int i = SelectIndex();
    return i >= 0 && i < FStrings.size() ? FStrings[i] : QString();
}

// Settles what "Wybierz", Enter and a double click on a row do. After a pending filter is applied,
// a selected row wins, then a single remaining row; an empty list cancels, and several rows
// without a selection bring up a message and leave the window open.
void TForm_UniversalListBox::BitBtn1Click() {
    // What was typed just now narrows the list before the choice, as it would half a second
    // later.
    if (Timer1->Enabled()) {
        Timer1->Stop();
        // Refilling clears the selection, so a row selected before the last typing no longer
        // counts. Typing and pressing Enter at once then succeeds only if the text leaves one
        // line.
        ApplyFilter();
    }
    if (SelectIndex() >= 0) {
        accept();
        return;
    }
    // The only line the search left is the one meant.
    if (ListBox->count() == 1) {
        ListBox->setCurrentRow(0);
        // SelectIndex asks for a selected row and not just a current one, and the caller reads it
        // after accept().
        ListBox->item(0)->setSelected(true);
        accept();
        return;
    }
    if (ListBox->count() == 0) {
        reject();
        return;
    }
    uiServices().message(
        u"UWAGA !",
        u"Nie zaznaczono żadnej pozycji listy.\n\nKliknij pozycję (albo wybierz ją "
        u"strzałkami) i naciśnij \"Wybierz\" albo wpisz w polu \"Szukaj\" tyle, "
        u"by na liście została jedna pozycja.",
        UiServices::Icon::Warning);
    e_Szukaj->setFocus();
}

// Lets the user type and move through the list without changing focus. Plain navigation keys go to
// the list and Enter chooses, while other keys stay with the search box.
bool TForm_UniversalListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e_Szukaj && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // With Shift, Ctrl or Alt the key keeps its editing meaning, such as Shift+Home selecting
        // text in the box. The keypad flag is not tested, so the keypad's Enter still chooses.
        if (ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        switch (ke->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The selection moves while the focus stays in the search box.
            QKeyEvent copy(QEvent::KeyPress, ke->key(), Qt::NoModifier);
            // sendEvent delivers the key before it returns, so currentItem() below is already the
            // row moved to.
            QApplication::sendEvent(ListBox, &copy);
            if (QListWidgetItem* item = ListBox->currentItem())
                item->setSelected(true);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BitBtn1Click();
            // The key ends here; passed on, Enter would also reach the line edit and the dialog's
            // own key handling.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int SelectFromListAtCursor(const QString& caption, const QStringList* items) {
    QString text;
    return atCursor(caption, items, text, false);
}

int SelectStringFromListAtCursor(const QString& caption, const QStringList* items, QString& text) {
    return atCursor(caption, items, text, true);
}

int SelectStringFromListUnderControl(QWidget* control, const QString& caption,
                                     const QStringList* items, int preselect, QString& text) {
    // At the cursor there is no preselection, so `preselect` has no effect on this path.
    if (!control)
        return SelectStringFromListAtCursor(caption, items, text);
    text.clear();
    if (!items)
        return -1;
    TForm_UniversalListBox box(control->window());
    box.setWindowTitle(caption);
    box.SetStrings(items);
    // SetStrings must come first, because the row has to exist before it can be selected. The
    // search box is still empty here, so `preselect` is also a position in `items`.
    if (preselect >= 0)
        box.SetSelectIndex(preselect);
    const QPoint a = anchorOf(control);
    const TPoint p = PlaceUnderControl({a.x(), a.y()}, control->height(),
                                       {box.width(), box.height()}, workAreaAt(a));
    box.move(p.X, p.Y);
    return runPickList(box, text);
}

int SelectFromListUnderControl(QWidget* control, const QString& caption, const QStringList* items,
                               int preselect) {
    // Not left to the string form, whose own fallback uses the other cursor offset: 20 to the left
    // instead of 50 to the left and 10 up.
    if (!control)
        return SelectFromListAtCursor(caption, items);
    QString text;
    return SelectStringFromListUnderControl(control, caption, items, preselect, text);
}

// ----- calendar

TForm_Calendar::TForm_Calendar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form_Calendar"));
    setWindowTitle(QStringLiteral("Kalendarz"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    layout->addWidget(Calendar);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 2, 2, 2);
    e_DateEdit = new QDateEdit(Panel1);
    e_DateEdit->setObjectName(QStringLiteral("e_DateEdit"));
    e_DateEdit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    b_OK = new QPushButton(QStringLiteral("OK"), Panel1);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    b_OK->setDefault(true);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), Panel1);
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    row->addWidget(e_DateEdit, 1);
    row->addWidget(b_OK);
    row->addWidget(b_Cancel);
    layout->addWidget(Panel1);
    // The dialog keeps the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The two controls update each other, and each handler raises its flag while it sets the other
    // control. The signal that comes back finds the flag set and returns, so a change crosses over
    // once and does not bounce.
    connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (EditDatechange)
            return;
        CalDatechange = true;
        e_DateEdit->setDate(Calendar->selectedDate());
        CalDatechange = false;
    });
    connect(e_DateEdit, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (CalDatechange)
            return;
        EditDatechange = true;
        if (d.isValid())
            Calendar->setSelectedDate(d);
        EditDatechange = false;
    });
    // A double click on the month title must not close the calendar.
    if (auto* view =
            Calendar->findChild<QAbstractScrollArea*>(QStringLiteral("qt_calendar_calendarview")))
        view->viewport()->installEventFilter(this);
    e_DateEdit->installEventFilter(this);
    SetDate(0);
    e_DateEdit->setFocus();
}

// Read from the date edit, which also follows each selection made in the month view.
TDateTime TForm_Calendar::Date() const {
    return fromQDate(e_DateEdit->date());
}

// Both controls are set directly, because a month view that already shows this date sends no
// signal to carry it across.
void TForm_Calendar::SetDate(TDateTime d) {
    const QDate date = d != 0 ? toQDate(d) : QDate::currentDate();
    Calendar->setSelectedDate(date);
    e_DateEdit->setDate(date);
}

// Enter and Escape in the date edit close the dialog here, before the edit can use them. A double
// click in the month view accepts the date.
bool TForm_Calendar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e_DateEdit && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched != e_DateEdit) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The event's own position is relative to the widget that was clicked, so it is mapped
        // through the screen into the calendar. The top fifth is excluded: at a height of 200,
        // only clicks below 40 accept.
        const QPoint inCalendar = Calendar->mapFromGlobal(me->globalPosition().toPoint());
        if (inCalendar.y() > Calendar->height() / 5) {
            // Events still queued are handled before the dialog closes and its date is read.
            QApplication::processEvents();
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// `date` is written only on OK, so a cancelled call or a missing control leaves the caller's value
// alone.
bool SelectDateUnderControl(QWidget* control, TDateTime& date) {
    if (!control)
        return false;
    TForm_Calendar calendar(control->window());
    calendar.SetDate(date);
    // The dialog has not been shown yet, so its layout must be applied now for the height and
    // width used below to be right.
    calendar.adjustSize();
    const QPoint a = anchorOf(control);
    const TRect screen = screenAt(a);
    QPoint p = a;
    // Opens above the control instead: with a bottom of 1080, an anchor at 1000, a control 24 high
    // and a calendar 250 high, Y becomes 1000 - 24 - 250 = 726.
    if (a.y() + calendar.height() > screen.Bottom)
        p.setY(a.y() - control->height() - calendar.height());
    if (a.x() + calendar.width() > screen.Right)
        p.setX(screen.Right - calendar.width());
    calendar.move(p);
    if (calendar.exec() != QDialog::Accepted)
        return false;
    date = calendar.Date();
    return true;
}

} // namespace vimo::docwindow
