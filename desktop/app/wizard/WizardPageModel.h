#pragma once

// The state of one choice page of the new-set wizard: its toggle buttons, count fields and
// print-format boxes, built from the page's link table, with the page's own rules (button
// groups, the single-parent and spouses-separately exclusions).

#include "desktop/app/wizard/LinkControl.h"
#include "desktop/app/wizard/PageLinkTables.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vimo::app {

class TWizardPageModel {
public:
    explicit TWizardPageModel(TWizardPage page);
    TWizardPageModel(const TWizardPageModel&) = delete;
    TWizardPageModel& operator=(const TWizardPageModel&) = delete;

    TWizardPage Page() const noexcept { return FPage; }
    TToggleButton* Button(std::string_view name) const;
    TCountField* CountField(std::string_view name) const;
    TVariantCombo* Combo(std::string_view name) const;
    const std::vector<std::unique_ptr<TToggleButton>>& Buttons() const noexcept { return FButtons; }
    const std::vector<std::unique_ptr<TCountField>>& CountFields() const noexcept {
        return FCountFields;
    }
    const std::vector<std::unique_ptr<TVariantCombo>>& Combos() const noexcept { return FCombos; }

    // Appends the page's link entries in table order.
    void AddLinks(TLinkControl& links);
    // A press of a toggle button: it changes its state and releases the others of its group.
    void Toggle(TToggleButton* button);
    // The exclusions a click makes on this page, before availability is worked out.
    void ApplyExclusions(const TToggleButton* sender);
    // What follows availability: the single-parent returns, the count fields and the
    // print-format boxes.
    void UpdateControls(const TLinkControl& links);

    // The two check boxes: the deceased spouse (jointly) and the separation (separately).
    bool cb_6a = false;
    bool cb_Separacja = false;

private:
    TToggleButton& addButton(std::string_view name);
    TButtons buttons(std::string_view names);
    void hide(std::string_view name);

    TWizardPage FPage;
    // Rows of the taxpayer table for the single-parent page too: it is the same form.
    std::span<const TLinkRow> FRows;
    TWizardPanel FPanel;
    std::vector<std::unique_ptr<TToggleButton>> FButtons;
    std::vector<std::unique_ptr<TCountField>> FCountFields;
    std::vector<std::unique_ptr<TVariantCombo>> FCombos;
};

} // namespace vimo::app
