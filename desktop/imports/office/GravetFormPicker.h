#pragma once

// The form picker of the accounting-office program ("Wybór formularza z Gravet"): a client
// above, one of the forms kept for that client and year below.

#include "desktop/imports/office/GravetFiles.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;

namespace vimo::imports {

// The forms of a client and year offered for the symbols: lines "<year><id>=<caption>" with
// their symbols, in the order of the symbols.
struct TGravetFormLine {
    std::u16string Line;
    std::u16string Symbol;
};
std::vector<TGravetFormLine> ReadGravetForms(const std::u16string& dataDir,
                                             const std::u16string& subFolder, int year,
                                             const std::vector<std::u16string>& symbols);
// Fills the result from a chosen client and form line.
void TakeGravetForm(TResultWyborFormularzaGV& result, const std::u16string& dataDir,
                    const std::u16string& subFolder, const TGravetFormLine& form);

class TForm_PodatFormulList : public QDialog {
public:
    TForm_PodatFormulList(std::u16string dataDir, int year, std::vector<std::u16string> symbols,
                          QWidget* owner = nullptr);

    QLineEdit* e_SzukajPodatnika;
    QListWidget* lb_Podatnicy;
    QLineEdit* e_SzukajFormularza;
    QListWidget* lb_Formularze;

    void ShowClients();
    void ShowForms();
    // OK: false (after a message) when no client or no form is chosen.
    bool Confirm(TResultWyborFormularzaGV& result);

private:
    std::u16string FDataDir;
    int FYear;
    std::vector<std::u16string> FSymbols;
    std::vector<TGravetClient> FClients;
    std::vector<TGravetFormLine> FForms;
};

// The keys Page Up, Page Down, End, Home, Up and Down typed without shift keys in a search
// edit go to its list; onFocus runs when the edit gets the focus.
void ForwardSearchKeys(QLineEdit* search, QListWidget* list, std::function<void()> onFocus = {});

// The client sub-folder chosen last in a picker (selected again when one opens).
std::u16string& LastTaxpayerId();

// Shows the picker; true with the result filled when the user confirmed a form.
bool ChooseGravetForm(TResultWyborFormularzaGV& result, int year,
                      const std::vector<std::u16string>& symbols, QWidget* owner = nullptr);

} // namespace vimo::imports
