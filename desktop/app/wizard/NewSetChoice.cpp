/*
 * Keeps the active tab, its single page and the page's pressed buttons in step, and turns them
 * into the list of documents to create. Moving to another tab drops the old page, makes the new
 * one and lets SetBtns press the buttons of the preset documents; a click then goes through
 * RefreshChoice, and Confirm collects the result. LinkControl's entries point into the page, so
 * they are cleared before it is destroyed, while the pressed state lies in the page and outlasts
 * each rebuild of the entries. Work that must wait is posted and runs when the outermost
 * TOperation ends.
 */
#include "desktop/app/wizard/NewSetChoice.h"

#include "base/program/UiServices.h"
#include "desktop/calc/engine/AliasPatterns.h"

namespace vimo::app {

// Posted work runs once the outermost public operation has finished, as a posted message
// runs after the handler that posted it; a page is never dropped while its own handler runs.
struct TNewSetChoice::TOperation {
    explicit TOperation(TNewSetChoice& c) : choice(c) { ++choice.FDepth; }
    ~TOperation() {
        if (--choice.FDepth == 0) {
            choice.RunPosted();
        }
    }
    TNewSetChoice& choice;
};

TNewSetChoice::TNewSetChoice() {
    BuildLinks({});
}

void TNewSetChoice::Post(std::function<void()> work) {
    FPosted.push_back(std::move(work));
}

void TNewSetChoice::RunPosted() {
    while (!FPosted.empty()) {
        // Taken off the queue before it runs: the operation below brings the depth back to 0 when
        // it ends and so enters RunPosted again, which would otherwise run the same work twice.
        auto work = std::move(FPosted.front());
        FPosted.erase(FPosted.begin());
        TOperation op(*this);
        work();
    }
}

void TNewSetChoice::SetDocumentList(const TDocumentList* value) {
    FDocumentList.Clear();
    if (value != nullptr) {
        FDocumentList.Assign(value);
    }
}

void TNewSetChoice::SetSeparatelyPreset(const TDocumentList* value) {
    FSeparatelyPreset.Clear();
    // Tells an empty list from none: an empty one presses no button, while null falls back to the
    // set's own documents.
    FHasSeparatelyPreset = value != nullptr;
    if (value != nullptr) {
        FSeparatelyPreset.Assign(value);
    }
}

void TNewSetChoice::SetJointlyPreset(const TDocumentList* value) {
    FJointlyPreset.Clear();
    FHasJointlyPreset = value != nullptr;
    if (value != nullptr) {
        FJointlyPreset.Assign(value);
    }
}

const TDocumentList& TNewSetChoice::PresetDocuments() const {
    if (FHasSeparatelyPreset && FPage != nullptr && FPage->Page() == TWizardPage::MalzonkowieO) {
        return FSeparatelyPreset;
    }
    if (FHasJointlyPreset && FPage != nullptr && FPage->Page() == TWizardPage::MalzonkowieR) {
        return FJointlyPreset;
    }
    return FDocumentList;
}

bool TNewSetChoice::WspolneWdow() const {
    return Wspolne() && FPage != nullptr && FPage->cb_6a;
}

bool TNewSetChoice::Separacja() const {
    return Malzonkow() && FPage != nullptr && FPage->cb_Separacja;
}

TSettlementFlags TNewSetChoice::Flags() const {
    // All six are bools, so only the order ties them to the fields of TSettlementFlags; the list
    // in SetBtns follows the same order.
    return {Podatnika(), Samotne(), Wspolne(), WspolneWdow(), Malzonkow(), Separacja()};
}

void TNewSetChoice::ActivateTab(TWizardTab tab) {
    TOperation op(*this);
    FActiveTab = tab;
    PageControlChange();
}

// A false flag leaves no tab, so with several flags true the last setter called decides: Samotne
// and Podatnika both true end on the taxpayer tab. The documents go in first because a setter may
// make the page, which reads them at once. Without modyfikacja they are ignored.
void TNewSetChoice::Preset(const TDocumentList* documents, bool modyfikacja,
                           const TSettlementFlags& flags) {
    TOperation op(*this);
    if (modyfikacja) {
        SetDocumentList(documents);
    }
    SetWspolne(flags.Wspolne);
    SetWspolneWdow(flags.WspolneWdow);
    SetSamotne(flags.Samotne);
    SetMalzonkow(flags.Malzonkow);
    SetSeparacja(flags.Separacja);
    SetPodatnika(flags.Podatnika);
    SetBtns();
}

void TNewSetChoice::SetPodatnika(bool value) {
    // Nothing happens when the tab is active already, so the presses made there are not
    // overwritten by the preset; ActivateTab itself would run SetBtns again.
    if (value && !Podatnika()) {
        ActivateTab(TWizardTab::Podatnik);
    }
}

void TNewSetChoice::SetSamotne(bool value) {
    if (value && !Samotne()) {
        ActivateTab(TWizardTab::Samotna);
    }
}

void TNewSetChoice::SetWspolne(bool value) {
    if (value && !Wspolne()) {
        ActivateTab(TWizardTab::MalzonkowieR);
    }
}

void TNewSetChoice::SetMalzonkow(bool value) {
    if (value && !Malzonkow()) {
        ActivateTab(TWizardTab::MalzonkowieO);
    }
}

void TNewSetChoice::SetWspolneWdow(bool value) {
    TOperation op(*this);
    // Stored before the tab is activated, because a newly made page takes its box from this value.
    // The write further down serves a page that existed already.
    WspolneWdow_def = value;
    if (value) {
        SetWspolne(true);
    }
    if (Wspolne() && FPage != nullptr) {
        SetDeceasedSpouse(value);
    }
}

void TNewSetChoice::SetSeparacja(bool value) {
    TOperation op(*this);
    Separacja_Def = value;
    if (value) {
        SetMalzonkow(true);
    }
    if (Malzonkow() && FPage != nullptr) {
        SetSeparationBox(value);
    }
}

void TNewSetChoice::SetDeceasedSpouse(bool ticked) {
    if (Wspolne() && FPage != nullptr) {
        FPage->cb_6a = ticked;
    }
}

void TNewSetChoice::SetSeparationBox(bool ticked) {
    TOperation op(*this);
    if (!Malzonkow() || FPage == nullptr) {
        return;
    }
    FPage->cb_Separacja = ticked;
    if (!ticked) {
        return;
    }
    FPage->cb_Separacja = false;
    // The box is ticked both when the page is made and by the flag's writer: one refusal.
    if (FLeavingSeparately) {
        return;
    }
    uiServices().message(kSeparationCaption, kSeparationText);
    FLeavingSeparately = true;
    // The tab change is posted because this may be called from PageControlChange, which still
    // works with the page that the change would destroy.
    Post([this] {
        FLeavingSeparately = false;
        ActivateTab(TWizardTab::Podatnik);
    });
}

void TNewSetChoice::PageControlChange() {
    const TWizardPage wanted = FActiveTab == TWizardTab::Podatnik       ? TWizardPage::Podatnik
                               : FActiveTab == TWizardTab::Samotna      ? TWizardPage::Samotna
                               : FActiveTab == TWizardTab::MalzonkowieR ? TWizardPage::MalzonkowieR
                                                                        : TWizardPage::MalzonkowieO;
    // For the first tab the choice above falls through to MalzonkowieO, so wanted means something
    // only when this is true.
    const bool hasPage = FActiveTab != TWizardTab::Home;
    if (FPage != nullptr && (!hasPage || FPage->Page() != wanted)) {
        // Read after the tab has changed, so both remembered boxes end up clear.
        if (FPage->Page() == TWizardPage::MalzonkowieR) {
            WspolneWdow_def = WspolneWdow();
        } else if (FPage->Page() == TWizardPage::MalzonkowieO) {
            Separacja_Def = Separacja();
        }
        // The entries hold plain pointers to the page's buttons and fields, so they go before the
        // page does.
        LinkControl.Clear();
        FPage.reset();
        if (OnPageChanged) {
            OnPageChanged();
        }
    }
    if (hasPage && FPage == nullptr) {
        FPage = std::make_unique<TWizardPageModel>(wanted);
        if (wanted == TWizardPage::MalzonkowieO) {
            SetSeparationBox(Separacja_Def);
        } else if (wanted == TWizardPage::MalzonkowieR) {
            FPage->cb_6a = WspolneWdow_def;
        }
        // The preset is put in before the window is told, so that it finds the buttons already
        // pressed.
        SetBtns();
        if (OnPageChanged) {
            OnPageChanged();
        }
    } else {
        SetBtns();
    }
    RefreshChoice(nullptr);
}

void TNewSetChoice::BuildLinks(const TSettlementFlags& f) {
    LinkControl.Clear();
    if (FPage == nullptr) {
        return;
    }
    // Flags that are all false mean no filter: the rows of whatever page is open are added.
    // Otherwise a flag belonging to that page must be set, or the list stays empty.
    const bool all = f == TSettlementFlags{};
    bool wanted = all;
    switch (FPage->Page()) {
    case TWizardPage::Podatnik:
        wanted = wanted || f.Podatnika;
        break;
    case TWizardPage::Samotna:
        wanted = wanted || f.Samotne;
        break;
    case TWizardPage::MalzonkowieR:
        wanted = wanted || f.Wspolne || f.WspolneWdow;
        break;
    case TWizardPage::MalzonkowieO:
        wanted = wanted || f.Malzonkow || f.Separacja;
        break;
    }
    if (wanted) {
        FPage->AddLinks(LinkControl);
    }
}

void TNewSetChoice::SetBtns() {
    TOperation op(*this);
    BuildLinks({});
    // Start with only the entries that need no main document enabled; the first pass over the
    // preset presses just those.
    for (int32_t i = 0; i < LinkControl.Count(); ++i) {
        TRLinkControl& e = LinkControl.GetItems(i);
        e.Button->Enabled = e.MainButtons.empty();
    }
    BuildLinks({Podatnika(), Samotne(), Wspolne(), WspolneWdow_def, Malzonkow(), Separacja_Def});
    const TDocumentList& preset = PresetDocuments();
    for (int32_t i = 0; i < preset.Count(); ++i) {
        const std::u16string& alias = preset.GetAliases(i);
        TRLinkControl* e = LinkControl.ItemByAlias(alias);
        if (e == nullptr) {
            continue;
        }
        if (e->CountControl != nullptr) {
            for (int32_t v = e->CountControl->MinValue; v <= e->CountControl->MaxValue; ++v) {
                if (calc::FormatAliasPattern(e->Alias, v) == alias) {
                    // The field is only ever raised: copies 1 and 3 in the preset leave it at 3,
                    // in whichever order they come.
                    if (e->Count() < v) {
                        e->SetCount(v);
                    }
                    break;
                }
            }
        }
        if (e->SymbolCharControl != nullptr) {
            for (int32_t c = 0; c < e->SymbolCharControl->ItemCount; ++c) {
                // The box has no stored index in the preset, so the item is found by the file name
                // its symbol would give.
                if (e->ResolvedSymbolAt(c) == preset.GetFileNames(i)) {
                    e->SymbolCharControl->ItemIndex = c;
                    break;
                }
            }
        }
        if (e->Button->Enabled) {
            e->Button->Down = true;
        }
    }
    // Second pass, for annexes too. The returns are down by now, so an annex listed ahead of its
    // return finds it chosen when the refresh decides what stays pressed.
    for (int32_t i = 0; i < preset.Count(); ++i) {
        if (TRLinkControl* e = LinkControl.ItemByAlias(preset.GetAliases(i))) {
            e->Button->Down = true;
            RefreshChoice(nullptr);
        }
    }
    BuildLinks({});
}

void TNewSetChoice::Click(std::string_view buttonName) {
    TOperation op(*this);
    if (FPage == nullptr) {
        return;
    }
    TToggleButton* b = FPage->Button(buttonName);
    if (b == nullptr || !b->Enabled || !b->Visible) {
        return;
    }
    FPage->Toggle(b);
    RefreshChoice(b);
}

void TNewSetChoice::RefreshChoice(TToggleButton* sender) {
    if (FPage == nullptr) {
        return;
    }
    // The order matters: exclusions release buttons first, EnabledButtons then settles the annexes
    // that depended on them, and the page's controls are set from the final state.
    FPage->ApplyExclusions(sender);
    LinkControl.EnabledButtons();
    UpdatePageControls();
}

void TNewSetChoice::UpdatePageControls() {
    if (FPage != nullptr) {
        FPage->UpdateControls(LinkControl);
    }
}

TNewSetChoice::TConfirm TNewSetChoice::Confirm() {
    TOperation op(*this);
    UpdatePageControls();
    if (FActiveTab == TWizardTab::Home) {
        uiServices().message(u"UWAGA !", u"Wybierz sposób rozliczenia !", UiServices::Icon::Error);
        return TConfirm::NoKind;
    }
    // From here the old list is gone: NothingChosen leaves it empty, whereas NoKind returned with
    // it untouched.
    FDocumentList.Clear();
    const TSettlementFlags f = Flags();
    // The flags were just read from the active tab, so these calls change no tab; they bring the
    // remembered boxes in line with the page.
    SetSamotne(f.Samotne);
    SetMalzonkow(f.Malzonkow);
    SetSeparacja(f.Separacja);
    SetWspolne(f.Wspolne);
    SetWspolneWdow(f.WspolneWdow);
    SetPodatnika(f.Podatnika);
    BuildLinks(Flags());
    // Run on the rebuilt entries before collecting, so that the documents follow the settled
    // buttons.
    LinkControl.EnabledButtons();
    LinkControl.CollectDocuments(FDocumentList);
    if (FDocumentList.Count() == 0) {
        uiServices().message(u"UWAGA!", u"Nie wybrano zeznania!", UiServices::Icon::Error);
        return TConfirm::NothingChosen;
    }
    return TConfirm::Done;
}

} // namespace vimo::app
