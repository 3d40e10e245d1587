#pragma once

// The previous-year import dialog ("Import danych z poprzedniego roku") over the dialog object
// the tax-return window made, and the runner that shows it and reads the chosen file.

#include "desktop/calc/modules/ImportDialogs.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vimo::imports {

using calc::modules::TForm_Import2015;

// Why the chosen file cannot be imported (message, caption "UWAGA!"); none when it can.
std::optional<std::u16string> CheckChosenFile(const std::u16string& fileName);

class TImport2015Window : public QDialog {
public:
    TImport2015Window(TForm_Import2015& dialog, QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* e_FileName;
    QPushButton* e_FileNameButton;
    QLabel* l_DaneZony;
    QCheckBox* c_DaneZony;
    QLabel* l_ZamienDane;
    QCheckBox* c_ZamienDane;
    QLabel* l_ZDanychMal;
    QCheckBox* c_ZDanychMal;
    QCheckBox* c_NewFormul;
    QPushButton* b_Imp;
    QPushButton* b_Cancel;

    // Opens the file choice; a chosen file goes into the edit.
    void Browse();
    // "Importuj": checks the file and closes with OK when it can be read.
    void b_ImpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fromModel();
    void toModel();
    TForm_Import2015& FDialog;
    bool FShown = false;
};

// The catalogue of saved returns offered first for the file (owner, folder): the chosen file
// (empty when none was chosen), or nothing when the user asked for a free choice of file. The
// tax-return window installs it; without it the file dialog opens at once.
using TSavedReturnChooser =
    std::function<std::optional<std::u16string>(QWidget*, const std::u16string&)>;
TSavedReturnChooser& SavedReturnChooser();

// The three steps of the previous-year dialog, for the runner of all import dialogs.
std::u16string PreviousYearFolderOfRun();
bool ShowPreviousYearDialog(TForm_Import2015& dialog);
bool ReadPreviousYearFile(TForm_Import2015& dialog);
// The previous edition's words into the auto-completion dictionary (once, at start-up).
void MigratePreviousDictionary();

} // namespace vimo::imports
