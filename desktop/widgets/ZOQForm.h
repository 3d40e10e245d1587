#pragma once

// The base dialog of the program: announces its creation through the application object and
// keeps itself on its monitor when shown.

#include <QDialog>

namespace vimo::widgets {

class TZOQForm : public QDialog {
public:
    explicit TZOQForm(QWidget* AOwner = nullptr);
    // Not moved onto the monitor's work area when shown.
    bool NoExpose = false;

protected:
    void showEvent(QShowEvent* e) override;
};

// Moves a window so that at least half of it lies in the work area of its screen.
void KeepFormOnMonitor(QWidget* form);

} // namespace vimo::widgets
