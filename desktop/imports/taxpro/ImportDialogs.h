#pragma once

// The windows of the accounting-office and TaxPro/Puzzle imports and the one runner that shows
// every import dialog of the tax-return window and reads its source.

#include "desktop/calc/modules/ImportDialogs.h"
#include "desktop/imports/office/GravetFiles.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vimo::imports {

using calc::modules::TForm_Import2015;

// What one accounting-office or TaxPro/Puzzle dialog chose.
struct TGravetChoice {
    std::array<std::u16string, 2> FFileName; // export files, taxpayer and spouse
    bool c_CzyWspolne = false, c_CzyOsobne = false, c_CzySamotne = false;
    std::unique_ptr<TResultWyborFormularzaGV> Rec; // the 2015 return
    std::unique_ptr<TResultWyborFormularzaGV> RecPIT5, RecPIT5Listopad, RecPIT5_mal,
        RecPIT5Listopad_mal;
};

// The TaxPro/Puzzle dialog ("PIT-36/36L na podstawie TaxPro lub Puzzle") and, with incomeBook,
// the income-book dialog built on it ("PIT-36 / 36L na podstawie \"Księgi dochodów\"").
class TImportPuzzleWindow : public QDialog {
public:
    TImportPuzzleWindow(TGravetChoice& choice, bool incomeBook, QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* e_FileName;
    QCheckBox* c_CzyWspolne;
    QCheckBox* c_CzyOsobne;
    QCheckBox* c_CzySamotne;
    QLabel* l_FileName_mal;
    QLineEdit* e_FileName_mal;
    QLineEdit* e_FileNameListopad = nullptr;
    QLineEdit* e_FileNameListopad_mal = nullptr;
    QPushButton* b_Imp;

    void PersonCaption();
    // "Importuj": true when the dialog may close with OK (after a message when not).
    bool b_ImpClick();
    // Whether the export files could be offered (the dialog closes when not, as it opens).
    bool ChooseExportFile(QLineEdit* edit);

private:
    QLineEdit* addChoice(QLayout* layout, QLabel*& label, const char* caption,
                         const std::function<void(QLineEdit*)>& choose);
    void exclusive(QCheckBox* clicked);
    TGravetChoice& FChoice;
    bool FIncomeBook;
};

// The accounting-office return dialog ("Import danych z 2012 z programu Gravet").
class TImportGravetWindow : public QDialog {
public:
    TImportGravetWindow(TForm_Import2015& dialog, TGravetChoice& choice, QWidget* owner = nullptr);
    QLineEdit* e_FileName;
    QCheckBox* c_ZamienDane;
    QCheckBox* c_ZDanychMal;
    QCheckBox* c_DaneZony;
    bool ChooseGravetReturn();
    bool b_ImpClick();

private:
    TForm_Import2015& FDialog;
    TGravetChoice& FChoice;
};

// Installs the runner of every import dialog (at start-up, once).
void InstallImportDialogs();

} // namespace vimo::imports
