#pragma once

// The choice dialog of saved sets ("Wybór zapisanych zeznań podatkowych"): persons of the
// catalogue and their files, with their filters; "OK", "Zamknij", "&Usuń", "&Dowolny plik" and
// "&Aktualizuj listę". The catalogue's choice model decides.

#include "desktop/app/catalogue/SavedReturnChoice.h"

#include <QDialog>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vimo::app {

// The person chosen last, selected again next time; the last dialog ended with "&Dowolny plik".
std::u16string& LastTaxpayerId();
bool& AnyFileChosen();

class TForm_WyborFormularza : public QDialog {
public:
    TForm_WyborFormularza(QWidget* owner, std::u16string mainDir, int32_t year);

    TSavedReturnChoice& Choice() noexcept { return *FChoice; }
    bool DowolnyPlik = false;
    // The dialog serves an import: "Zmień &folder" stores the import folder.
    bool CzyImport = false;
    QListWidget* ListBox = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLineEdit* e_Szukaj = nullptr;
    QLineEdit* e_Szukaj2 = nullptr;
    QLabel* l_Dir = nullptr;
    // The year of the catalogue shown ("2016", "2015"); hidden when the caller gave the year.
    QLabel* l_Rok = nullptr;
    QComboBox* c_Rok = nullptr;
    void b_OK2Click();
    // A year chosen in the year box: the persons and files of that year's catalogue.
    void c_RokChange();
    // "Zmień &folder": the chosen folder becomes the user's documents folder and is listed.
    void b_ZmienClick();
    void ShowLists();

private:
    std::unique_ptr<TSavedReturnChoice> FChoice;
    bool FShowing = false;
};

// The folder an import chooses a previous year's set from: the user's "UserFolders" /
// "ImportPopDir", else the documents folder.
std::u16string ImportFolder();
// The choice of a saved set of the year (0: 2016) for an import (over ImportFolder()) or not
// (over the documents folder); the chosen file, empty for none.
std::u16string ChooseSavedReturn(QWidget* owner, int32_t year, bool czyImport);

// Shows the dialog over the documents folder; the chosen file (empty for none). shownDir, when
// given, gets the folder the dialog showed last (the user may have changed it). Year 0 is 2016
// with the year box offered.
std::u16string ChooseSavedReturn(QWidget* owner, std::u16string_view mainDir, int32_t year,
                                 std::u16string* shownDir = nullptr);

} // namespace vimo::app
