#pragma once

// The public-benefit organisation panel of the tax-return window's start panel: the default
// organisation (drawn once per run unless the edition presets one or switches drawing off),
// its chooser in view-only mode, the list of chosen organisations, and the organisation links
// of an edition's own information panel.

#include "desktop/imports/opp/SpisOPP.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace vimo {
class TFrame_HTML;
namespace widgets {
class TTickTimer;
}
} // namespace vimo

namespace vimo::app {

class TForm_PITWindow;

// Opens the description archive of the organisation with that KRS ("index.html" of the
// archive the register names, from the register's folder) in an HTML window owned by parent.
void OpenTextHTAByKRS(std::u16string_view krs, QWidget* parent, bool modal);

class TPITWindowOPPPanel {
public:
    explicit TPITWindowOPPPanel(TForm_PITWindow& window);
    ~TPITWindowOPPPanel();
    TPITWindowOPPPanel(const TPITWindowOPPPanel&) = delete;
    TPITWindowOPPPanel& operator=(const TPITWindowOPPPanel&) = delete;

    // The panel's own widgets among the start panel's links, once the start panel is made.
    void MakeWidgets(QWidget* startPanel);
    // The first tick after the window was made (the timer stops itself): the default
    // organisation drawn if none is set, and named on the start panel.
    void Timer1Timer();
    // The chooser on the default organisation alone, view only; without one, a message why.
    void ShowDefaultOPPInfo();
    // How 1% of the tax reaches an organisation ("Przekazanie 1% podatku").
    void ExplainOnePercent();
    // The list of chosen organisations, view only.
    void l_SpisOppClick();
    // A link of the edition's information panel; true when handled here.
    bool InfoTopLinkClick(const std::u16string& url);
    // The edition's information panel, shown on the start panel (once made) with its links
    // handled above.
    void ShowInfoTop();

    // The default organisation's KRS (the edition's, or the one drawn).
    std::u16string DefaultOPPKRS() const;

    // Null until the start panel is made.
    QLabel* l_NazwaOPP = nullptr;
    QFrame* s_WybranaOPP = nullptr;
    QPushButton* im_WybranaOPP = nullptr;
    QFrame* s_SpisOpp = nullptr;
    TFrame_HTML* l_InfoTop = nullptr;
    std::unique_ptr<widgets::TTickTimer> Timer1;

    // What the panel asks outside itself; the program's register and windows by default.
    std::function<std::u16string(std::u16string_view krs)> NameByKRS;
    std::function<TSpisOPP()> Register;
    // The chooser in view-only mode: the list, or with recommended the organisation alone.
    std::function<void(std::u16string_view krs, bool recommended)> ShowChooser;
    std::function<void(std::u16string_view krs)> OpenDescription;
    // A page of the information panel's archive as text; empty when it has none.
    std::function<std::u16string(std::u16string_view file)> ReadInfoTopPage;
    // Shows the generated page "spisopp.html" in the information panel.
    std::function<void(const std::u16string& html)> ShowListPage;

    // The last page made for "spisopp.html".
    const std::u16string& ListPage() const noexcept { return FListPage; }

private:
    QWidget* startLink(const char* name) const;
    void showDefaultName();

    // The default organisation's name learned at the first tick.
    std::u16string FDefaultName;
    bool FDefaultNamed = false;

    TForm_PITWindow& FWindow;
    std::u16string FListPage;
};

// Installs the panel's commands ("O.P.P." menu, start-panel links, the chooser's description
// links) and the calculators' view of the program's register.
void InstallPITWindowOPP();

} // namespace vimo::app
