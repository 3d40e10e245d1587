#pragma once

// A collapsible section: a header button with a caption and a small picture, and a body that
// shows only while the section is expanded. Sections of one group index above 0 under one
// parent keep one open at a time: expanding one collapses the others.

#include <QIcon>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace vimo::widgets {

class TRollOut : public QWidget {
public:
    explicit TRollOut(const QString& caption, QWidget* parent = nullptr);

    QToolButton* Header() const noexcept { return FHeader; }
    // The widget that holds the section's content; lay it out as needed.
    QWidget* Body() const noexcept { return FBody; }

    bool Collapsed() const noexcept { return FCollapsed; }
    void Expand();
    void Collapse();
    // The header's press: expands a collapsed section, collapses an open one.
    void Toggle();

    int32_t GroupIndex() const noexcept { return FGroupIndex; }
    void SetGroupIndex(int32_t index) noexcept { FGroupIndex = index; }

    // The pictures by index into the image list (none: no picture); the header shows the
    // collapsed or the expanded one by the section's state, in the picture's "off" look while
    // collapsed and its "on" look (when it has one) while expanded.
    void SetImages(const std::vector<QIcon>* list) {
        FImages = list;
        updateHeader();
    }
    int32_t CollapsedImage() const noexcept { return FCollapsedImage; }
    int32_t ExpandedImage() const noexcept { return FExpandedImage; }
    void SetImageIndexes(int32_t collapsed, int32_t expanded);

    // Hint of the header (the section's tool tip).
    void SetHint(const QString& hint);
    QString Hint() const;

    // After the state changed by the header or by Expand/Collapse.
    std::function<void(TRollOut*)> OnExpand;
    std::function<void(TRollOut*)> OnCollapse;

private:
    void updateHeader();
    void setCollapsed(bool collapsed);

    QToolButton* FHeader = nullptr;
    QWidget* FBody = nullptr;
    const std::vector<QIcon>* FImages = nullptr;
    int32_t FCollapsedImage = -1;
    int32_t FExpandedImage = -1;
    int32_t FGroupIndex = 0;
    bool FCollapsed = true;
};

} // namespace vimo::widgets
