/*
 * Shows a small balloon window beside a control and takes it away after a time or at a click.
 * ShowHint first clears any earlier hint, then fills the labels, sizes and places the window and
 * starts the hide timer. The timer and a mouse press both end in CancelHint.
 */
#include "desktop/widgets/BalloonHint.h"

#include "desktop/widgets/QtText.h"
#include "desktop/widgets/WorkArea.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace vimo::widgets {

TBalloonHint::TBalloonHint(Placement placement, bool errorIcon, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), FPlacement(placement),
      FErrorIcon(errorIcon) {
    // The style sheet selects the window by this name, so both must change together.
    setObjectName(QStringLiteral("BalloonHint"));
    // Keeps the keyboard focus where it is when the balloon appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("QWidget#BalloonHint { background: #FFFFE1; border: 1px solid "
                                 "#767676; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    FHeaderLabel = new QLabel(this);
    QFont bold = FHeaderLabel->font();
    bold.setBold(true);
    FHeaderLabel->setFont(bold);
    FTextLabel = new QLabel(this);
    FTextLabel->setWordWrap(true);
    FTextLabel->setMaximumWidth(360);
    layout->addWidget(FHeaderLabel);
    layout->addWidget(FTextLabel);
    FHideTimer.OnTimer = [this] { CancelHint(); };
}

void TBalloonHint::ShowHint(QWidget* control, std::u16string_view text, std::u16string_view header,
                            uint32_t durationMs) {
    // Stops the timer of the previous hint, which could otherwise hide the new one too early. With
    // a null control the call does no more than this.
    CancelHint();
    if (!control)
        return;
    FTarget = control;
    FText = text;
    FHeader = header;
    QString head = ToQString(header);
    if (FErrorIcon)
        head = head.isEmpty() ? QStringLiteral("\u26D4") : QStringLiteral("\u26D4 ") + head;
    FHeaderLabel->setText(head);
    FHeaderLabel->setVisible(!head.isEmpty());
    FTextLabel->setText(ToQString(text));
    // Must come before the placing, which reckons with the balloon's final width and height.
    adjustSize();
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    // With a control ending at x 300 and a balloon 200 wide, the upper placement starts at 250.
    // The lower one, for a control starting at 300, begins at 150.
    QPoint at = FPlacement == Placement::UpRight
                    ? QPoint(r.right() - width() / 4, r.top() - height())
                    : QPoint(r.left() - width() * 3 / 4, r.bottom());
    // Beside a control near the screen's edge the balloon stays wholly on the screen.
    if (const QRect work = WorkAreaOf(control->window()); !work.isEmpty()) {
        // The inner max keeps the upper limit from falling below the lower one, as std::clamp
        // requires; a balloon wider than the area sticks to its left edge. QRect::right() is the
        // last column inside, hence the + 1.
        at.setX(std::clamp(at.x(), work.left(), std::max(work.left(), work.right() + 1 - width())));
        at.setY(std::clamp(at.y(), work.top(), std::max(work.top(), work.bottom() + 1 - height())));
    }
    move(at);
    show();
    raise();
    FShowing = true;
    if (durationMs > 0) {
        FHideTimer.SetInterval(durationMs);
        FHideTimer.Start();
    }
}

void TBalloonHint::CancelHint() {
    // The target and the texts are kept, so they can still be read after the balloon is gone.
    FHideTimer.Stop();
    FShowing = false;
    hide();
}

void TBalloonHint::mousePressEvent(QMouseEvent*) {
    CancelHint();
}

} // namespace vimo::widgets
