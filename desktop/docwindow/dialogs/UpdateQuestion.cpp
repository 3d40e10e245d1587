/*
 * Asks a yes or no question and holds back the keyboard for a short time after it appears. Each
 * showing starts a timer; while it runs, an event filter swallows key events sent to the form and
 * its controls, and afterwards they answer as usual. Mouse clicks are not filtered, so they can
 * answer at once.
 */
#include "desktop/docwindow/dialogs/UpdateQuestion.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo::docwindow {

TPytanieOAktualizacje::TPytanieOAktualizacje(QWidget* owner) : widgets::TZOQForm(owner) {
    setObjectName(QStringLiteral("PytanieOAktualizacje"));
    setWindowTitle(QString::fromUtf8("Pytanie o pobranie informacji"));
    auto* layout = new QVBoxLayout(this);
    Label1 =
        new QLabel(QString::fromUtf8("Czy mogę sprawdzić dostępność aktualizacji programu?"), this);
    layout->addWidget(Label1);
    cb_Save = new QCheckBox(QString::fromUtf8("Zapamiętaj odpowiedź i nie pytaj więcej"), this);
    cb_Save->setObjectName(QStringLiteral("cb_Save"));
    layout->addWidget(cb_Save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_Tak = new QPushButton(QString::fromUtf8("Tak"), this);
    b_Tak->setDefault(true);
    b_Nie = new QPushButton(QString::fromUtf8("Nie"), this);
    buttons->addWidget(b_Tak);
    buttons->addWidget(b_Nie);
    layout->addLayout(buttons);
    connect(b_Tak, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Nie, &QPushButton::clicked, this, &QDialog::reject);
    // Stopping itself on the first tick makes this one delay per showing, not a repeating timer.
    FKeysIgnored.OnTimer = [this] { FKeysIgnored.Stop(); };
    // A filter sees only events of the objects it is installed on, so the form and its focusable
    // controls each need it.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(cb_Save),
                       static_cast<QWidget*>(b_Tak), static_cast<QWidget*>(b_Nie)})
        w->installEventFilter(this);
}

void TPytanieOAktualizacje::showEvent(QShowEvent* e) {
    FKeysIgnored.Start();
    widgets::TZOQForm::showEvent(e);
}

bool TPytanieOAktualizacje::eventFilter(QObject* watched, QEvent* e) {
    if (FKeysIgnored.Enabled()) {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Taken here, so that no shortcut of the dialog answers it either.
            e->accept();
            return true;
        // The release is held back too, because a button answers Space when the key goes up.
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return widgets::TZOQForm::eventFilter(watched, e);
}

} // namespace vimo::docwindow
