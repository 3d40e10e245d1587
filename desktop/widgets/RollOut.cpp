#include "desktop/widgets/RollOut.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace vimo::widgets {

TRollOut::TRollOut(const QString& caption, QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    FHeader = new QToolButton(this);
    FHeader->setObjectName(QStringLiteral("RollOutHeader"));
    FHeader->setText(caption);
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A long caption does not widen the window: the header takes the width it is given.
    FHeader->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FHeader->setAutoRaise(false);
    FHeader->setCursor(Qt::PointingHandCursor);
    FHeader->setStyleSheet(QStringLiteral("QToolButton { text-align: left; font-weight: bold; "
                                          "padding: 3px 6px; }"));
    box->addWidget(FHeader);
    FBody = new QWidget(this);
    FBody->setObjectName(QStringLiteral("RollOutBody"));
    FBody->hide();
    box->addWidget(FBody);
    connect(FHeader, &QToolButton::clicked, this, [this] { Toggle(); });
    updateHeader();
}

void TRollOut::Toggle() {
    if (FCollapsed)
        Expand();
    else
        Collapse();
}

void TRollOut::Expand() {
    if (!FCollapsed)
        return;
    // One open section per group: the others of the group under the same parent close first.
    if (FGroupIndex > 0 && parentWidget() != nullptr) {
        // The control has no meta-object of its own: its siblings are told apart by their type.
        for (QWidget* sibling :
             parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* other = dynamic_cast<TRollOut*>(sibling);
            if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex)
                other->Collapse();
        }
    }
    setCollapsed(false);
    if (OnExpand)
        OnExpand(this);
}

void TRollOut::Collapse() {
    if (FCollapsed)
        return;
    setCollapsed(true);
    if (OnCollapse)
        OnCollapse(this);
}

void TRollOut::setCollapsed(bool collapsed) {
    FCollapsed = collapsed;
    FBody->setVisible(!collapsed);
    updateHeader();
}

void TRollOut::SetImageIndexes(int32_t collapsed, int32_t expanded) {
    FCollapsedImage = collapsed;
    FExpandedImage = expanded;
    updateHeader();
}

void TRollOut::SetHint(const QString& hint) {
    FHeader->setToolTip(hint);
}

QString TRollOut::Hint() const {
    return FHeader->toolTip();
}

void TRollOut::updateHeader() {
    const int32_t index = FCollapsed ? FCollapsedImage : FExpandedImage;
    if (FImages != nullptr && index >= 0 && size_t(index) < FImages->size()) {
        // A picture of the list may have one look per state: an open section shows its "on"
        // look (an arrow turned down), a closed one its "off" look.
        const QIcon& image = (*FImages)[size_t(index)];
        FHeader->setIcon(image.isNull() ? QIcon()
                                        : QIcon(image.pixmap(FHeader->iconSize(), QIcon::Normal,
                                                             FCollapsed ? QIcon::Off : QIcon::On)));
        FHeader->setArrowType(Qt::NoArrow);
        return;
    }
    // Without pictures the header shows the state by an arrow.
    FHeader->setIcon(QIcon());
    FHeader->setArrowType(FCollapsed ? Qt::RightArrow : Qt::DownArrow);
}

} // namespace vimo::widgets
