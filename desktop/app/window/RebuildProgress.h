#pragma once

// The window shown while the catalogue of saved sets is rebuilt ("Trwa aktualizacja list
// wyboru formularzy"): the file being filed and "Przerwij", which stops the rebuild before the
// next file.

#include "desktop/app/catalogue/SavedReturnChoice.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vimo::app {

class TForm_TrwaSynchronizacja : public QDialog {
public:
    explicit TForm_TrwaSynchronizacja(QWidget* owner);
    ~TForm_TrwaSynchronizacja() override;

    bool Abort() const noexcept { return FAbort; }
    void SetAbort(bool value) noexcept { FAbort = value; }

    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    bool FAbort = false;
};

// The rebuild's progress window of the run, null while no rebuild runs.
TForm_TrwaSynchronizacja* RebuildProgressWindow();

// Progress step of a rebuild: the run's counter of indexed files goes up; at the 1st, 11th,
// 21st... file the window shows the file name and pending events are processed. True when
// "Przerwij" was pressed.
bool RebuildProgressStep(const std::u16string& fileName);

// A rebuild's progress that makes its window (owned by owner) before the first file and frees
// it at the end.
TRebuildProgress RebuildProgressOf(QWidget* owner);

} // namespace vimo::app
