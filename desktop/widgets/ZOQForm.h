#pragma once

// The base dialog of the program: announces its creation through the application object and
// shows itself whole on its monitor.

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

// Shows a window whole on the work area of its screen (`FitWindowToWorkArea`); a form placed
// inside another is moved so that at least half of it lies in the work area.
void KeepFormOnMonitor(QWidget* form);

} // namespace vimo::widgets
