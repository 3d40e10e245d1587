#pragma once

// What the new-set wizard decides, apart from drawing: the active tab and its one page, the
// six settlement flags, the preset of an existing set put back into the buttons, a click's
// refresh and the confirmation that collects the documents to create. The wizard's window
// shows this state and hands it the user's presses.

#include "desktop/app/wizard/DocumentList.h"
#include "desktop/app/wizard/LinkControl.h"
#include "desktop/app/wizard/WizardPageModel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

enum class TWizardTab : uint8_t { Home, Podatnik, Samotna, MalzonkowieR, MalzonkowieO };

inline constexpr std::u16string_view kWizardCaptionNew =
    u"Wybierz zeznanie i załączniki do nowego zestawu!";
inline constexpr std::u16string_view kWizardCaptionModify =
    u"Modyfikacja: Dołącz lub usuń załączniki!";
inline constexpr std::u16string_view kSeparationText =
    u"Dla rozliczenia małżonków będących w separacji orzeczonej przez sąd należy utworzyć "
    u"odrębne zeznania dwóch podatników.";
inline constexpr std::u16string_view kSeparationCaption = u"Rozliczenia małżonków w separacji";

// The six settlement flags that cross between the tax-return window and the wizard.
struct TSettlementFlags {
    bool Podatnika = false;
    bool Samotne = false;
    bool Wspolne = false;
    bool WspolneWdow = false;
    bool Malzonkow = false;
    bool Separacja = false;
    friend bool operator==(const TSettlementFlags&, const TSettlementFlags&) = default;
};

class TNewSetChoice {
public:
    enum class TConfirm : uint8_t { NoKind, NothingChosen, Done };

    TNewSetChoice();
    TNewSetChoice(const TNewSetChoice&) = delete;
    TNewSetChoice& operator=(const TNewSetChoice&) = delete;

    TWizardTab ActiveTab() const noexcept { return FActiveTab; }
    // Activates a tab and runs the tab change (also when it is active already).
    void ActivateTab(TWizardTab tab);
    // The page of the active tab; none on the first tab.
    TWizardPageModel* Page() const noexcept { return FPage.get(); }

    const TDocumentList& DocumentList() const noexcept { return FDocumentList; }
    void SetDocumentList(const TDocumentList* value);

    bool Podatnika() const { return FActiveTab == TWizardTab::Podatnik; }
    bool Samotne() const { return FActiveTab == TWizardTab::Samotna; }
    bool Wspolne() const { return FActiveTab == TWizardTab::MalzonkowieR; }
    bool WspolneWdow() const;
    bool Malzonkow() const { return FActiveTab == TWizardTab::MalzonkowieO; }
    bool Separacja() const;
    void SetPodatnika(bool value);
    void SetSamotne(bool value);
    void SetWspolne(bool value);
    void SetWspolneWdow(bool value);
    void SetMalzonkow(bool value);
    void SetSeparacja(bool value);
    TSettlementFlags Flags() const;

    // What the wizard is given when it opens, written in the order that decides the tab: the
    // documents of the set (modification only), then the flags.
    void Preset(const TDocumentList* documents, bool modyfikacja, const TSettlementFlags& flags);
    // The documents the separately page starts from in place of the set's own (given before
    // Preset): a joint set as its split into the spouses' returns gives it, the spouse's own
    // return among them when the spouse's data need one. None: the set's own documents.
    void SetSeparatelyPreset(const TDocumentList* documents);
    // The documents the jointly page starts from in place of the set's own (given before
    // Preset): a separate set as the engine's conversion makes it joint, the joint return of
    // the kind the conversion gives (a PIT-36 when either spouse files one, whatever the
    // taxpayer's own return). None: the set's own documents.
    void SetJointlyPreset(const TDocumentList* documents);
    // The buttons of the active page as the preset list and the remembered boxes give them.
    void SetBtns();
    // A click on a page button by its object name: the button changes its state and the
    // page refreshes. Unknown, hidden or disabled buttons do nothing.
    void Click(std::string_view buttonName);
    // The deceased-spouse box of the jointly page.
    void SetDeceasedSpouse(bool ticked);
    // The separation box of the separately page; ticking it is refused with a message and
    // leads to the taxpayer tab.
    void SetSeparationBox(bool ticked);
    // "Twórz".
    TConfirm Confirm();

    TLinkControl LinkControl;
    bool Separacja_Def = false;
    bool WspolneWdow_def = false;
    // Called after the page of a tab was made or dropped, so that the window can follow.
    std::function<void()> OnPageChanged;

private:
    void PageControlChange();
    void BuildLinks(const TSettlementFlags& flags);
    void RefreshChoice(TToggleButton* sender);
    void UpdatePageControls();
    // Work the window would post to itself: run when the outermost operation ends.
    void Post(std::function<void()> work);
    void RunPosted();
    // The documents the buttons of the active page are preset with.
    const TDocumentList& PresetDocuments() const;

    struct TOperation;

    TWizardTab FActiveTab = TWizardTab::Home;
    std::unique_ptr<TWizardPageModel> FPage;
    TDocumentList FDocumentList;
    TDocumentList FSeparatelyPreset;
    bool FHasSeparatelyPreset = false;
    TDocumentList FJointlyPreset;
    bool FHasJointlyPreset = false;
    std::vector<std::function<void()>> FPosted;
    int FDepth = 0;
    bool FLeavingSeparately = false;
};

} // namespace vimo::app
