#pragma once

// A balloon hint: a small frameless window beside a control with an optional header and error
// mark, gone after its duration or at a click. Placed up and to the right of its target, or
// down and to the left.

#include "desktop/widgets/TickTimer.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;

namespace vimo::widgets {

class TBalloonHint : public QWidget {
public:
    enum class Placement : uint8_t { UpRight, DownLeft };

    explicit TBalloonHint(Placement placement = Placement::UpRight, bool errorIcon = false,
                          QWidget* parent = nullptr);

    // Shows the text at the control; a duration of 0 keeps the balloon until cancelled.
    void ShowHint(QWidget* control, std::u16string_view text, std::u16string_view header = {},
                  uint32_t durationMs = kDefaultDuration);
    void CancelHint();
    bool Showing() const noexcept { return FShowing; }
    const std::u16string& Text() const noexcept { return FText; }
    const std::u16string& Header() const noexcept { return FHeader; }
    QWidget* Target() const { return FTarget; }

    static constexpr uint32_t kDefaultDuration = 5000;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Placement FPlacement;
    bool FErrorIcon;
    QLabel* FHeaderLabel;
    QLabel* FTextLabel;
    QPointer<QWidget> FTarget;
    TTickTimer FHideTimer{kDefaultDuration};
    std::u16string FText, FHeader;
    bool FShowing = false;
};

} // namespace vimo::widgets
