#pragma once

// The new-set wizard's window: the five tabs (the choice of the settlement kind and the four
// choice pages), "Twórz" and "Anuluj". Every button, count field and box of a page is a widget
// named as in the choice model ("b_PIT37", "e_IlePITO36", "c_prz", "cb_6a"); the model decides,
// the window shows.

#include "desktop/app/wizard/NewSetChoice.h"
#include "desktop/formdoc/model/FormulTypes.h"

#include <QDialog>

#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace vimo::app {

class Tform_New2016 : public QDialog {
public:
    explicit Tform_New2016(QWidget* owner = nullptr);
    ~Tform_New2016() override;

    TNewSetChoice& Choice() noexcept { return FChoice; }
    // The tab widget and the widgets of the shown page, found by their object names.
    QTabWidget* PageControl1 = nullptr;
    // "Twórz": closes with OK when the model accepts the choice.
    void b_OKClick();
    // Shows the model's state (after every change the window did not make itself).
    void Render();

private:
    void buildHomeTab();
    void buildPage();
    void syncTab();

    TNewSetChoice FChoice;
    QWidget* FPageWidget = nullptr;
    std::map<std::string, QToolButton*> FButtons;
    // The help button beside a page button, shown with it.
    std::map<std::string, QToolButton*> FHelpButtons;
    std::map<std::string, QSpinBox*> FCounts;
    std::map<std::string, QComboBox*> FCombos;
    QCheckBox* FBox = nullptr;
    bool FRendering = false;
};

// Shows the wizard modally; true (documents and flags handed back) when it closes with OK.
bool ShowNewSetWizard(QWidget* owner, TDocumentList& documents, bool modyfikacja,
                      TSettlementFlags& flags, formdoc::TStrings* linkedData);
// The caption of a page button, as the pages show it ("PIT 37", "PIT / O").
std::u16string WizardButtonCaption(std::string_view name);
// Makes the tax-return window's new-set and attach commands run this wizard.
void InstallNewSetWizard();

} // namespace vimo::app
