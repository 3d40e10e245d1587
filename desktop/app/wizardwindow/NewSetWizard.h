#pragma once

// The new-set wizard's window: the five tabs (the choice of the settlement kind and the four
// choice pages), "Twórz" and "Anuluj". Every button, count field and box of a page is a widget
// named as in the choice model ("b_PIT37", "e_IlePITO36", "c_prz", "cb_6a"); the model decides,
// the window shows.

#include "desktop/app/wizard/NewSetChoice.h"
#include "desktop/app/wizardwindow/WizardPageView.h"
#include "desktop/formdoc/model/FormulTypes.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QScrollArea;
class QTabWidget;

namespace vimo {
class TFrame_HTML;
namespace imports {
class TFrame_GVDataSelect;
}
} // namespace vimo

namespace vimo::app {

class Tform_New2016 : public QDialog {
public:
    explicit Tform_New2016(QWidget* owner = nullptr);
    ~Tform_New2016() override;

    TNewSetChoice& Choice() noexcept { return FChoice; }
    // The window's content, scrolled when the window is smaller than its design size.
    QScrollArea* Scroller = nullptr;
    // The screen's work area the window fits into when shown (tests give their own).
    std::function<QRect()> WorkArea;
    // A work area narrower or lower than the design size gets a window of its width or height
    // at its left or top edge, its content scrolled and shown from the top-left corner.
    void FitToWorkArea();
    // Both scroll bars to their start.
    void ScrollHome();
    // The tab widget and the widgets of the shown page, found by their object names.
    QTabWidget* PageControl1 = nullptr;
    // "Twórz": closes with OK when the model accepts the choice.
    void b_OKClick();
    // Shows the model's state (after every change the window did not make itself).
    void Render();
    // The first tab's frame that takes the persons of the accounting-office program, in its
    // shape; both shown only while that program was found.
    imports::TFrame_GVDataSelect* p_GV = nullptr;
    QGroupBox* s_GV = nullptr;
    void UpdateGVVisibility();
    // The portal archive's "index.html" below the links; hidden without the archive.
    TFrame_HTML* h_portal = nullptr;
    // A link clicked in the portal: web and mail links go to the desktop, "cmd:" links to
    // their commands, any other page opens in place (in the help window when it names a
    // target frame). Always handled.
    bool PortalLinkClick(const std::u16string& url, const std::u16string& target);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHomeTab();
    void buildPortal(QWidget* home, QHBoxLayout* row);
    void buildPage();
    void syncTab();

    TNewSetChoice FChoice;
    QWidget* FPageWidget = nullptr;
    std::unique_ptr<TWizardPageView> FView;
    std::vector<std::unique_ptr<TWizardPageView>> FRetiredViews;
    bool FRendering = false;
};

// Shows the wizard modally; true (documents and flags handed back) when it closes with OK.
// Whatever the answer, linkedData gets the lines of the persons chosen in the accounting-office
// program ("1_" taxpayer or husband, "2_" spouse or wife). `separately` and `jointly`, when
// given, preset the separately and the jointly page in place of the documents
// (TNewSetChoice::SetSeparatelyPreset, SetJointlyPreset).
bool ShowNewSetWizard(QWidget* owner, TDocumentList& documents, bool modyfikacja,
                      TSettlementFlags& flags, formdoc::TStrings* linkedData,
                      const TDocumentList* separately = nullptr,
                      const TDocumentList* jointly = nullptr);
// Makes the tax-return window's new-set and attach commands run this wizard.
void InstallNewSetWizard();

} // namespace vimo::app
