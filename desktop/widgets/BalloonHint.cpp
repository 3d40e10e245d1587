#include "desktop/widgets/BalloonHint.h"

#include "desktop/widgets/QtText.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vimo::widgets {

TBalloonHint::TBalloonHint(Placement placement, bool errorIcon, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), FPlacement(placement),
      FErrorIcon(errorIcon) {
    setObjectName(QStringLiteral("BalloonHint"));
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
    adjustSize();
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QPoint at = FPlacement == Placement::UpRight
                          ? QPoint(r.right() - width() / 4, r.top() - height())
                          : QPoint(r.left() - width() * 3 / 4, r.bottom());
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
    FHideTimer.Stop();
    FShowing = false;
    hide();
}

void TBalloonHint::mousePressEvent(QMouseEvent*) {
    CancelHint();
}

} // namespace vimo::widgets
