#pragma once

// The program's hidden main form. The window road makes it before the first document window;
// it is never shown and owns no documents. The document window destroyed last closes it, which
// ends the run: every window the program still shows (help and information windows) closes with
// it, and the message loop ends. A program embedded in a host has none: its windows come and go
// with the host's run.

#include <QWidget>

#include <functional>

namespace vimo::app {

class TForm_MainFormFormul : public QWidget {
public:
    TForm_MainFormFormul();
    // Ends the message loop once the form has closed; tests look instead.
    std::function<void()> EndRun;

protected:
    // Refused while the program may not end (MainFormCannotClose); else the program's other
    // windows close, from the last made to the first, and the run ends.
    void closeEvent(QCloseEvent* e) override;
};

// The main form of the run, which the last closed document window closes; none in a host.
void SetMainForm(QWidget* form);
QWidget* MainForm();

} // namespace vimo::app
