/*
 * Moves one control out of its parent into a window of its own and back. activate() records the
 * control's parent, place in a box layout, bounds and hidden state, then reparents it into a new
 * window; deactivate() saves the window's bounds and puts the control back from those records.
 * Changing the control or the parent while active runs both in turn. Window and host point at each
 * other, so that link is cut before the window goes, whether the user closes it or the host
 * deletes it.
 */
#include "desktop/widgets/UniversalForm.h"

#include "desktop/widgets/QtText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <tuple>
#include <utility>

namespace vimo::widgets {

namespace {

// The box layout, searched through the nested ones, that holds a widget, and its place there.
std::pair<QBoxLayout*, int32_t> boxHolding(QLayout* layout, const QWidget* w) {
    // Null for a grid or form layout: a widget directly in one counts as not found, yet boxes
    // nested in it are still searched.
    auto* box = qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return {box, box ? i : -1};
        if (QLayout* inner = item->layout())
            if (auto found = boxHolding(inner, w); found.first)
                return found;
    }
    return {nullptr, -1};
}

} // namespace

TForm_UniversalForm::TForm_UniversalForm(TUniversalForm* host, QWidget* owner)
    : QWidget(owner, Qt::Tool), FHost(host) {
    setObjectName(QStringLiteral("Form_UniversalForm"));
}

void TForm_UniversalForm::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (FHost) {
        TUniversalForm* host = FHost;
        // Cleared before the host is told, so hiding the window during formClosed cannot call back
        // into the host.
        FHost = nullptr;
        host->formClosed();
    }
    // The window is still inside its own event handler, so it cannot be deleted at once.
    deleteLater();
}

void TForm_UniversalForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (FHost)
        FHost->formResized();
}

bool TForm_UniversalForm::forwardAltKey(QKeyEvent* e) {
    // The release of Alt itself may carry no Alt modifier, so the key is tested as well.
    if (e->key() != Qt::Key_Alt && !(e->modifiers() & Qt::AltModifier))
        return false;
    // Only an owned window: an embedded one hands its keys to its parent anyway.
    QWidget* owner = isWindow() && parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return false;
    QWidget* target = owner->focusWidget() ? owner->focusWidget() : owner;
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(),
                   static_cast<quint16>(e->count()));
    QApplication::sendEvent(target, &copy);
    return true;
}

void TForm_UniversalForm::keyPressEvent(QKeyEvent* e) {
    if (!forwardAltKey(e))
        QWidget::keyPressEvent(e);
}

void TForm_UniversalForm::keyReleaseEvent(QKeyEvent* e) {
    if (!forwardAltKey(e))
        QWidget::keyReleaseEvent(e);
}

TUniversalForm::TUniversalForm(QObject* owner) : QObject(owner) {}

TUniversalForm::~TUniversalForm() {
    if (FForm)
        deactivate(true);
}

void TUniversalForm::SetActive(bool v) {
    if (v == FActive)
        return;
    if (v)
        activate();
    else
        deactivate(true);
}

void TUniversalForm::SetCaption(std::u16string_view v) {
    FCaption = v;
    if (FForm)
        FForm->setWindowTitle(ToQString(FCaption));
}

void TUniversalForm::SetChildControl(QWidget* v) {
    if (v == FChildControl)
        return;
    const bool active = FActive;
    // deactivate works on FChildControl, so the old child must go home before the field changes. A
    // null v leaves the host inactive, since activate does nothing without a child.
    if (active)
        deactivate(true);
    FChildControl = v;
    if (active)
        activate();
}

void TUniversalForm::SetParent(QWidget* v) {
    if (v == FParent)
        return;
    const bool active = FActive;
    if (active)
        deactivate(true);
    FParent = v;
    if (active)
        activate();
}

void TUniversalForm::SetShowByCursor(bool v) {
    FShowByCursor = v;
    if (v)
        FUsePosition = false;
}

// Turning this on turns FShowByCursor off, and the reverse; both may be off, and then activate
// picks no starting place.
void TUniversalForm::SetUsePosition(bool v) {
    FUsePosition = v;
    if (v)
        FShowByCursor = false;
}

int32_t TUniversalForm::FormLeft() const {
    return FForm ? FForm->x() : FFormLeft;
}
int32_t TUniversalForm::FormTop() const {
    return FForm ? FForm->y() : FFormTop;
}
int32_t TUniversalForm::FormWidth() const {
    return FForm ? FForm->width() : FFormWidth;
}
int32_t TUniversalForm::FormHeight() const {
    return FForm ? FForm->height() : FFormHeight;
}

// The value is stored in any case, but an open window moves only under FUsePosition; otherwise
// FormLeft keeps reporting the window's own place, which deactivate stores over this value.
void TUniversalForm::SetFormLeft(int32_t v) {
    FFormLeft = v;
    if (FForm && FUsePosition)
        FForm->move(v, FForm->y());
}
void TUniversalForm::SetFormTop(int32_t v) {
    FFormTop = v;
    if (FForm && FUsePosition)
        FForm->move(FForm->x(), v);
}
void TUniversalForm::SetFormWidth(int32_t v) {
    FFormWidth = v;
    if (FForm && FUsePosition && v > 0)
        FForm->resize(v, FForm->height());
}
void TUniversalForm::SetFormHeight(int32_t v) {
    FFormHeight = v;
    if (FForm && FUsePosition && v > 0)
        FForm->resize(FForm->width(), v);
}

bool TUniversalForm::Visible() const {
    return FForm ? FForm->isVisible() : FVisible;
}

void TUniversalForm::SetVisible(bool v) {
    FVisible = v;
    if (FForm)
        FForm->setVisible(v);
}

void TUniversalForm::ActiveForm() {
    if (FForm && FForm->isVisible()) {
        FForm->raise();
        FForm->activateWindow();
    }
}

void TUniversalForm::activate() {
    if (!FChildControl)
        return;
    if (FForm)
        deactivate(true);
    QWidget* owner = Popup && FParent ? FParent.data() : nullptr;
    FForm = new TForm_UniversalForm(this, owner);
    FActive = true;
    // The handler finds Form() set and Active() true, but the child still in its old place; a
    // title it gives the window is replaced below.
    if (OnCreateForm)
        OnCreateForm(this);
    if (FParent && !Popup)
        FForm->setParent(FParent, Qt::Widget);
    FForm->setWindowTitle(ToQString(FCaption));
    FForm->FocusedControl = FocusedControl;

    QWidget* child = FChildControl;
    // isHidden, not isVisible: a child that was not itself hidden counts as shown even while its
    // parent is off screen.
    ChildVisibleOrg = !child->isHidden();
    child->hide();
    ParentOrg = child->parentWidget();
    FLayoutOrg = nullptr;
    FLayoutIndexOrg = -1;
    // Looked up before setParent, which takes the child out of its layout.
    if (ParentOrg && ParentOrg->layout())
        std::tie(FLayoutOrg, FLayoutIndexOrg) = boxHolding(ParentOrg->layout(), child);
    const QRect bounds = child->geometry();
    // Right and bottom lie one past the last pixel: left 10 and width 100 give Right 110, from
    // which deactivate gets the width back as 110 - 10.
    BoundRectOrg = {bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                    bounds.top() + bounds.height()};
    child->setParent(FForm);
    child->setGeometry(0, 0, bounds.width(), bounds.height());
    FForm->resize(bounds.size());

    if (FShowByCursor) {
        QPoint p = QCursor::pos();
        // Puts the window's bottom edge at the cursor: y 300 and height 80 give 220, while y 50
        // gives 0.
        p.setY(std::max(0, p.y() - FForm->height()));
        QSize area;
        if (owner || !FParent) {
            if (const QScreen* s = QGuiApplication::primaryScreen())
                area = s->geometry().size();
        } else {
            p = FParent->mapFromGlobal(p);
            area = FParent->size();
        }
        if (area.isValid()) {
            // A window 400 wide at x 1800 in an area of 1920 goes to 1520; one wider than the area
            // starts at 0.
            p.setX(std::max(0, std::min(p.x(), area.width() - FForm->width())));
            p.setY(std::max(0, std::min(p.y(), area.height() - FForm->height())));
        }
        FForm->move(p);
    } else if (FUsePosition) {
        FForm->move(FFormLeft, FFormTop);
        if (FFormWidth != 0 && FFormHeight != 0)
            FForm->resize(FFormWidth, FFormHeight);
        // The size may be below the child's minimum: 200 x 30 with a minimum of 250 x 20 becomes
        // 250 x 30.
        const QSize size = FForm->size().expandedTo(child->minimumSize());
        child->resize(size);
        FForm->resize(size);
    }
    child->show();
    if (FVisible)
        FForm->show();
    if (FForm->FocusedControl && FForm->isVisible())
        FForm->FocusedControl->setFocus();
    ControlFormPosition();
}

void TUniversalForm::deactivate(bool freeWindow) {
    TForm_UniversalForm* form = FForm.data();
    if (form) {
        FFormLeft = form->x();
        FFormTop = form->y();
        FFormWidth = form->width();
        FFormHeight = form->height();
        form->Release();
        form->hide();
    }
    if (FChildControl) {
        QWidget* child = FChildControl;
        child->hide();
        if (ParentOrg) {
            // The child has to leave the window before the delete at the end, because a widget
            // deletes its children.
            child->setParent(ParentOrg);
            // The box may have lost items meanwhile: index 3 in a box that now holds 2 goes in at
            // 2. Without a recorded box, the parent's layout chooses the place.
            if (QBoxLayout* box = FLayoutOrg; box && FLayoutIndexOrg >= 0)
                box->insertWidget(std::min(FLayoutIndexOrg, box->count()), child);
            else if (ParentOrg->layout())
                ParentOrg->layout()->addWidget(child);
            child->setGeometry(BoundRectOrg.Left, BoundRectOrg.Top,
                               BoundRectOrg.Right - BoundRectOrg.Left,
                               BoundRectOrg.Bottom - BoundRectOrg.Top);
            child->setVisible(ChildVisibleOrg);
        }
    }
    FForm = nullptr;
    FActive = false;
    if (form && freeWindow)
        delete form;
}

void TUniversalForm::formClosed() {
    // No delete here: the window is in its closeEvent and frees itself later. OnDestroyForm then
    // runs with the child already back and Active() false; SetActive(false) does not raise it.
    deactivate(false);
    if (OnDestroyForm)
        OnDestroyForm(this);
}

void TUniversalForm::formResized() {
    if (FForm && FChildControl && FChildControl->parentWidget() == FForm)
        FChildControl->setGeometry(FForm->rect());
}

void TUniversalForm::ControlFormPosition() {
    if (!DebugPosition || !FForm)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize s = screen->geometry().size();
    QPoint p = FForm->pos();
    if (p.y() + FForm->height() > s.height())
        p.setY(s.height() - FForm->height());
    if (p.x() < 0)
        p.setX(0);
    if (p.x() + FForm->width() > s.width())
        p.setX(s.width() - FForm->width());
    // Tested after the bottom edge, so a window taller than the screen keeps its top in view:
    // height 700 on 600 gives -100, then 0.
    if (p.y() < 0)
        p.setY(0);
    FForm->move(p);
}

} // namespace vimo::widgets
