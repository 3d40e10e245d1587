#pragma once

// The taxpayer/employee picker of the accounting-office program ("Wybór podatnika lub
// pracownika") and the frame of the new-set wizard that links the new set to the persons kept
// there.

#include "desktop/imports/office/GravetFiles.h"

#include <QDialog>
#include <QFrame>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace vimo::imports {

class TForm_PodatList : public QDialog {
public:
    TForm_PodatList(TResultWyborPodatLubPrac& result, bool onlyTaxpayers, bool noVariants,
                    std::u16string dataDir, QWidget* owner = nullptr);

    QLineEdit* e_SzukajPodatnika;
    QListWidget* lb_Podatnicy;
    QWidget* p_Pracownicy;
    QLineEdit* e_SzukajPracownika;
    QListWidget* lb_Pracownicy;
    QPushButton* b_WybierzPodatnika;
    QPushButton* b_WybierzPracownika;

    void ShowClients();
    void ShowEmployees();
    // "&Wybierz podatnika": true when the dialog may close with OK.
    bool ChooseTaxpayer();
    // "Wybierz p&racownika": true with an employee chosen (else the picker closes cancelled).
    bool ChooseEmployee();

private:
    const TGravetClient* client() const;
    TResultWyborPodatLubPrac& FResult;
    bool FOnlyTaxpayers, FNoVariants;
    std::u16string FDataDir;
    std::vector<TGravetClient> FClients;
    TLines FEmployees;
};

bool ChooseTaxpayerOrEmployee(TResultWyborPodatLubPrac& result, bool onlyTaxpayers, bool noVariants,
                              QWidget* owner = nullptr);

class TFrame_GVDataSelect : public QFrame {
public:
    explicit TFrame_GVDataSelect(QWidget* parent = nullptr);

    QPushButton* b_dane1;
    QPushButton* b_dane2;
    QPushButton* b_Clear1;
    QPushButton* b_Clear2;
    QLabel* l_p;
    QLabel* l_m;

    // Shows a person's choice and puts its lines into the linked data under the prefix.
    void ShowChoice(std::u16string_view prefix, const TResultWyborPodatLubPrac& result);
    void b_dane1Click();
    void b_dane2Click();
    void b_Clear1Click();
    void b_Clear2Click();
};

} // namespace vimo::imports
