#pragma once

// The dialog that asks the file name of a set to save ("Zapisz formularze"): the documents
// folder (which "Zmień &folder" changes for the user), the name without extension and, when
// offered, whether the set moves to the new name ("Zmień nazwę &pliku") or is saved as a new
// file ("Jako &nowy plik").

#include "desktop/app/SetFiles.h"

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vimo::app {

class TForm_ZapisFormularza : public QDialog {
public:
    explicit TForm_ZapisFormularza(QWidget* owner);

    // "Zapisz": an empty name (blanks trimmed) is told and keeps the dialog open.
    void b_OK2Click();
    // "Zmień &folder": the chosen folder becomes the user's documents folder.
    void b_ZmienClick();
    // The documents folder the dialog shows (as read back from the settings).
    const std::u16string& Folder() const noexcept { return FFolder; }
    bool FolderChanged() const noexcept { return FFolderChanged; }

    QLabel* l_Dir = nullptr;
    QLineEdit* e_Nazwa = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* c_NewFile = nullptr;
    QRadioButton* c_RenameFile = nullptr;
    QPushButton* b_Zmien = nullptr;
    QPushButton* b_OK2 = nullptr;
    QPushButton* BitBtn4 = nullptr;

private:
    std::u16string FFolder;
    bool FFolderChanged = false;
};

// Asks the name of a set: nullopt when cancelled; the answer names the new documents folder
// when the user changed it.
std::optional<TSaveSetAnswer> ShowSaveSetDialog(QWidget* window, std::u16string_view name,
                                                bool showRenameChoice);
// Makes the sets of every window ask their names through this dialog.
void InstallSaveSetDialog();

} // namespace vimo::app
