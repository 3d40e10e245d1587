#include "desktop/app/screen/MainForm.h"

#include "desktop/app/StartUp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

#include <vector>

namespace vimo::app {

namespace {

QPointer<QWidget>& mainForm() {
    static QPointer<QWidget> form;
    return form;
}

} // namespace

void SetMainForm(QWidget* form) {
    mainForm() = form;
}

QWidget* MainForm() {
    return mainForm().data();
}

TForm_MainFormFormul::TForm_MainFormFormul() : EndRun([] { QCoreApplication::quit(); }) {
    setObjectName(QStringLiteral("MainFormFormul"));
    // Never shown: its title is only a name.
    setWindowTitle(QStringLiteral("Vimo2015 ZOQ"));
}

void TForm_MainFormFormul::closeEvent(QCloseEvent* e) {
    if (MainFormCannotClose) {
        e->ignore();
        return;
    }
    e->accept();
    // The windows are gathered first: each one closed may take others with it.
    std::vector<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            open.emplace_back(w);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it && (*it)->isVisible())
            (*it)->close();
    if (EndRun)
        EndRun();
}

} // namespace vimo::app
