/*
 * Implements a combo box whose drop-down list has a check box on each row, and a small square
 * check box drawn by the current style. In the combo, FChecked holds the joined text of the
 * checked items, and showText copies it to the edit and reports the change. Code calls and user
 * clicks take separate paths to it, with FUpdating keeping the list's own signals out of the
 * first. The square keeps its own checked and enabled flags and reports clicks through OnClick.
 */
#include "desktop/widgets/CheckCombo.h"

#include "base/program/UiServices.h"
#include "desktop/widgets/QtText.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

namespace vimo::widgets {

TCheckedComboBox::TCheckedComboBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    resize(121, 24);
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("FEdit"));
    FEdit->setReadOnly(true);
    FEdit->installEventFilter(this);
    FButton = new QToolButton(this);
    FButton->setObjectName(QStringLiteral("FButton"));
    FButton->setArrowType(Qt::DownArrow);
    FButton->setFixedWidth(16);
    connect(FButton, &QToolButton::clicked, this, [this] { DropDown(); });

    // A Qt popup window closes by itself at a click outside it.
    FPrivForm = new QFrame(this, Qt::Popup);
    FPrivForm->setObjectName(QStringLiteral("FPrivForm"));
    FListBox = new QListWidget(FPrivForm);
    FListBox->setObjectName(QStringLiteral("FListBox"));
    FListBox->setFrameShape(QFrame::NoFrame);
    FListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    FListBox->installEventFilter(this);
    FPopup = new QMenu(FListBox);
    FSelectAll = FPopup->addAction(CapSelectAll);
    FDeSelectAll = FPopup->addAction(CapDeSelectAll);
    connect(FSelectAll, &QAction::triggered, this, [this] { SetCheckedAll(); });
    connect(FDeSelectAll, &QAction::triggered, this, [this] { SetUnCheckedAll(); });
    connect(FListBox, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FPopup->popup(FListBox->mapToGlobal(at)); });
    connect(FListBox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { itemChanged(item); });
    SetNotFocusColor(Qt::white);
}

TCheckedComboBox::~TCheckedComboBox() = default;

QString TCheckedComboBox::Text() const {
    // The edit holds the plain joined text; quoting by QuoteStyle is applied only when the text is
    // read.
    return ToQString(QuotedCheckedText(FromQString(FEdit->text()), QuoteStyle));
}

void TCheckedComboBox::fillList() {
    // setCheckState on a row of the list emits itemChanged, so the flag keeps the filling from
    // being taken for user input.
    FUpdating = true;
    FListBox->clear();
    for (const QString& s : FItems) {
        auto* item = new QListWidgetItem(s, FListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    FUpdating = false;
    // New items start unchecked, so earlier checks are lost. The edit is cleared directly, without
    // a call to OnChange.
    FChecked.clear();
    FCheckedCount = 0;
    FEdit->clear();
}

void TCheckedComboBox::SetItems(const QStringList& items) {
    FItems = items;
    if (FSorted)
        FItems.sort(Qt::CaseInsensitive);
    fillList();
}

void TCheckedComboBox::SetSorted(bool v) {
    FSorted = v;
    // Switching sorting on refills the list and thereby clears the checks. Switching it off leaves
    // the present order, as the unsorted one is not kept.
    if (v)
        SetItems(FItems);
}

bool TCheckedComboBox::IsChecked(int index) const {
    const QListWidgetItem* item = FListBox->item(index);
    // QListWidget gives null for a row out of range, which reads here as not checked.
    return item && item->checkState() == Qt::Checked;
}

void TCheckedComboBox::showText() {
    FEdit->setText(ToQString(FChecked));
    if (OnChange)
        OnChange(this);
}

void TCheckedComboBox::SetChecked(int index, bool checked) {
    // Asking for the state an item already has does nothing, so OnChange is not called for it.
    if (index < 0 || index >= FItems.size() || IsChecked(index) == checked)
        return;
    const std::u16string text = FromQString(FItems[index]);
    if (checked) {
        // The text is changed before the row: unless it was added, the row stays unchecked and the
        // count and the edit keep their values.
        const TCheckedAdd r = AddCheckedText(FChecked, text);
        if (r == TCheckedAdd::NoRoom)
            uiServices().message(u"UWAGA!", kNoRoomForChecks);
        if (r != TCheckedAdd::Added)
            return;
        ++FCheckedCount;
    } else {
        if (!RemoveCheckedText(FChecked, text))
            return;
        --FCheckedCount;
    }
    // Without the flag the new state would reach itemChanged, which would try to add or remove the
    // same text a second time.
    FUpdating = true;
    FListBox->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    FUpdating = false;
    showText();
}

void TCheckedComboBox::itemChanged(QListWidgetItem* item) {
    // Handles ticks made by the user in the list; changes made by this class are held off by the
    // flag.
    if (FUpdating || !item)
        return;
    const std::u16string text = FromQString(item->text());
    // The box keeps what the user gave it, also when the list had no room.
    if (item->checkState() == Qt::Checked) {
        const TCheckedAdd r = AddCheckedText(FChecked, text);
        if (r == TCheckedAdd::NoRoom)
            uiServices().message(u"UWAGA!", kNoRoomForChecks);
        // The count follows the joined text, not the ticks, so a tick that found no room is not
        // counted.
        if (r == TCheckedAdd::Added)
            ++FCheckedCount;
    } else if (RemoveCheckedText(FChecked, text)) {
        --FCheckedCount;
    }
    showText();
}

void TCheckedComboBox::SetCheckedAll() {
    FUpdating = true;
    for (int i = 0; i < FListBox->count(); ++i)
        FListBox->item(i)->setCheckState(Qt::Checked);
    FUpdating = false;
    // The text is rebuilt from the items instead of being extended one by one, so OnChange is
    // called once for the whole change.
    FChecked = FromQString(FItems.join(u','));
    FCheckedCount = static_cast<int>(FItems.size());
    showText();
}

void TCheckedComboBox::SetUnCheckedAll() {
    FUpdating = true;
    for (int i = 0; i < FListBox->count(); ++i)
        FListBox->item(i)->setCheckState(Qt::Unchecked);
    FUpdating = false;
    FChecked.clear();
    FCheckedCount = 0;
    showText();
}

void TCheckedComboBox::Clear() {
    FItems.clear();
    fillList();
}

void TCheckedComboBox::SetDropDownLines(int v) {
    // A value outside 6 to 50 is ignored, not moved to the nearest limit.
    if (v >= 6 && v <= 50)
        FDropDownLines = v;
}

void TCheckedComboBox::SetNotFocusColor(const QColor& c) {
    FNotFocusColor = c;
    QPalette p = FEdit->palette();
    p.setColor(QPalette::Base, c);
    FEdit->setPalette(p);
}

void TCheckedComboBox::DropDown() {
    if (FColumns > 1)
        FDropDownLines = std::clamp(static_cast<int>(FItems.size()) / FColumns + 1, 6, 50);
    // The captions are set again at each opening, because a derived class or the owner may change
    // them after the constructor has made the actions.
    FSelectAll->setText(CapSelectAll);
    FDeSelectAll->setText(CapDeSelectAll);
    FPrivForm->setFont(font());
    // An empty list has no row to measure and answers -1, so 16 pixels are assumed.
    const int row = FListBox->sizeHintForRow(0) > 0 ? FListBox->sizeHintForRow(0) : 16;
    const int height = row * FDropDownLines + 4;
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The list opens above the control when it would come within 20 pixels of the bottom. On a
    // screen 1080 high, a list of 260 starting at 850 would end at 1110, past the limit of 1060.
    if (screen && at.y() + height > screen->geometry().height() - 20)
        at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    FPrivForm->setGeometry(at.x(), at.y(), width(), height);
    FListBox->setGeometry(0, 0, width(), height);
    FPrivForm->show();
}

bool TCheckedComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FEdit) {
        if (event->type() == QEvent::FocusIn) {
            // The palette is changed directly, because SetNotFocusColor would overwrite the colour
            // that has to return when the focus leaves.
            QPalette p = FEdit->palette();
            p.setColor(QPalette::Base, Qt::white);
            FEdit->setPalette(p);
            if (OnEnter)
                OnEnter(this);
        } else if (event->type() == QEvent::FocusOut) {
            SetNotFocusColor(FNotFocusColor);
            if (OnExit)
                OnExit(this);
        }
    } else if (watched == FListBox && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Returning true ends the key here, so Escape closes only the list.
        FPrivForm->hide();
        return true;
    }
    // Focus events come through here as well, so the edit still handles them itself.
    return QFrame::eventFilter(watched, event);
}

void TCheckedComboBox::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    const QRect r = contentsRect();
    FEdit->setGeometry(r.left(), r.top(), r.width() - FButton->width() - 1, r.height());
    FButton->setGeometry(r.left() + FEdit->width() - 1, r.top() + 1, FButton->width(),
                         r.height() - 2);
}

void TCheckedComboBox::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        FEdit->setEnabled(isEnabled());
        FButton->setEnabled(isEnabled());
    }
}

TZOQCheckedComboBox::TZOQCheckedComboBox(QWidget* parent) : TCheckedComboBox(parent) {
    // The base constructor has already made the menu actions with its own captions; these reach
    // the menu when DropDown runs.
    CapSelectAll = QStringLiteral("&Zaznacz wszystko");
    CapDeSelectAll = QStringLiteral("&Usuń wszystkie zaznaczenia");
}

// ----- small check box

TSizeCheckBox::TSizeCheckBox(QWidget* parent) : QWidget(parent) {
    setFixedSize(13, 13);
    setFocusPolicy(Qt::StrongFocus);
}

void TSizeCheckBox::setChecked(bool v) {
    // Setting the state from code repaints the square but does not call OnClick.
    FChecked = v;
    update();
}

void TSizeCheckBox::SetEnabled(bool v) {
    // A flag of the class's own, apart from QWidget's enabled state, so the square goes on
    // receiving mouse and key events when it is off.
    FEnabled = v;
    // A disabled square is no Tab stop but still takes keys when it has the focus.
    setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
    update();
}

void TSizeCheckBox::Click() {
    // When off, the mark stays as it is but OnClick is still called, so a handler must not take
    // the call as proof of a change.
    if (FEnabled)
        setChecked(!FChecked);
    if (OnClick)
        OnClick(this);
}

// The square takes the left button's click whole: passed on, the press and the release reached
// the page under the square, which took them for a click on the square's field and ticked it
// back.
void TSizeCheckBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    e->accept();
    Click();
}

void TSizeCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    e->accept();
}

void TSizeCheckBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space) {
        // Unlike Click, this does not look at FEnabled: Space changes the mark in a square that is
        // switched off too.
        setChecked(!FChecked);
        if (OnClick)
            OnClick(this);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TSizeCheckBox::paintEvent(QPaintEvent*) {
    if (!parentWidget())
        return;
    QPainter p(this);
    QStyleOptionButton o;
    o.initFrom(this);
    o.rect = QRect(0, 0, height(), height());
    o.state |= FChecked ? QStyle::State_On : QStyle::State_Off;
    // initFrom reads QWidget's own state, which SetEnabled does not touch, so the greyed look has
    // to be asked for here.
    if (!FEnabled)
        o.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, this);
}

} // namespace vimo::widgets
