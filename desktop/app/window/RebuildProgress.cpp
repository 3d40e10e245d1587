/*
 * Shows which file a running catalogue rebuild is at and lets the user stop it. A static guarded
 * pointer joins the dialog to the free functions: the constructor registers the window, the step
 * reads it and the destructor clears it. The callbacks of RebuildProgressOf belong in the order
 * Begin, Step for a file, End.
 */
#include "desktop/app/window/RebuildProgress.h"

#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "desktop/widgets/DialogRoutines.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo::app {
namespace {

QPointer<TForm_TrwaSynchronizacja>& progressWindow() {
    static QPointer<TForm_TrwaSynchronizacja> window;
    return window;
}

} // namespace

TForm_TrwaSynchronizacja::TForm_TrwaSynchronizacja(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form_TrwaSynchronizacja"));
    setWindowTitle(QString::fromUtf8("Trwa aktualizacja list wyboru formularzy"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    layout->addWidget(Label1);
    BitBtn1 = widgets::NewDialogButton(this, "BitBtn1", "Przerwij");
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    // The click only raises a flag; a click handled by processEvents in RebuildProgressStep is
    // returned by that same step.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { FAbort = true; });
    progressWindow() = this;
}

TForm_TrwaSynchronizacja::~TForm_TrwaSynchronizacja() {
    // A window registered later keeps its place when an older one is destroyed.
    if (progressWindow() == this)
        progressWindow() = nullptr;
}

TForm_TrwaSynchronizacja* RebuildProgressWindow() {
    return progressWindow();
}

bool RebuildProgressStep(const std::u16string& fileName) {
    TForm_TrwaSynchronizacja* window = progressWindow();
    if (!window)
        return false;
    int32_t& counter = IndexedFileCounter();
    ++counter;
    // Between these files no events are processed here, so a click made during file 2 is noticed
    // at file 11.
    if (counter % 10 == 1) {
        window->Label1->setText(QString::fromStdU16String(fileName));
        window->show();
        QApplication::processEvents();
    }
    return window->Abort();
}

TRebuildProgress RebuildProgressOf(QWidget* owner) {
    TRebuildProgress progress;
    progress.Begin = [owner] {
        // A window that already exists is used again.
        if (!progressWindow())
            new TForm_TrwaSynchronizacja(owner);
    };
    progress.Step = RebuildProgressStep;
    // Deleting null does nothing, so End may run without a window.
    progress.End = [] { delete progressWindow().data(); };
    return progress;
}

} // namespace vimo::app
