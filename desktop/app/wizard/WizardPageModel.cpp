/*
 * Builds the buttons, count fields and format boxes of one wizard page from its link rows, owns
 * them, and applies the page's own rules of exclusion. AddLinks hands out entries that point to
 * these controls, Toggle changes one button and its group, and ApplyExclusions and UpdateControls
 * work before and after the EnabledButtons pass over the entries. Each control is held by its own
 * pointer and found by name, so the addresses given out stay valid while the lists grow.
 */
#include "desktop/app/wizard/WizardPageModel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vimo::app {
namespace {

struct TGroup {
    std::string_view Button;
    int32_t Index;
};

// Buttons of one group release each other; every other button has a group of its own.
constexpr std::array<TGroup, 5> kPodatnikGroups = {
    {{"b_PIT36", 5}, {"b_PIT37", 5}, {"b_PIT28DG", 4}, {"b_PIT28N", 4}, {"b_PIT16A", 4}}};
// The _op and _om buttons have separate groups, so one spouse's PIT-36 can stand beside the
// other's PIT-37, while each spouse has only one of the two.
constexpr std::array<TGroup, 8> kMalzonkowieOGroups = {{{"b_PIT36_op", 11},
                                                        {"b_PIT37_op", 11},
                                                        {"b_PIT36_om", 46},
                                                        {"b_PIT37_om", 46},
                                                        {"b_PIT28N_op", 8},
                                                        {"b_PIT16A_op", 8},
                                                        {"b_PIT28N_om", 44},
                                                        {"b_PIT16A_om", 44}}};
constexpr std::array<TGroup, 2> kMalzonkowieRGroups = {{{"b_PIT36_w", 2}, {"b_PIT37_w", 2}}};

// Shown on the taxpayer tab only.
constexpr std::array<std::string_view, 12> kNotForSingleParent = {
    "b_PIT36L",       "b_PIT28DG",      "b_PIT16A",       "b_PIT19A",
    "b_PITZG36L",     "b_ORDZU_PIT16A", "b_ORDZU_PIT19A", "b_ORDZU_PIT28",
    "b_ORDZU_PIT36L", "b_SPRMT_PIT28",  "b_SPRMT_PIT36L", "e_IlePITZG36L"};
// Usable by a single parent only beside a PIT-36 or PIT-37.
constexpr std::array<std::string_view, 4> kSingleParentFurther = {"b_PIT28N", "b_PIT38", "b_PIT39",
                                                                  "b_PITCFC"};
// One spouse's press releases the other's: the housing deduction is claimed once.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kOneSpouseOnly = {
    {{"b_PITD_op", "b_PITD_om"}, {"b_PIT2K_op", "b_PIT2K_om"}}};

std::span<const TGroup> groupsOf(TWizardPage page) {
    switch (page) {
    case TWizardPage::Podatnik:
    case TWizardPage::Samotna:
        return kPodatnikGroups;
    case TWizardPage::MalzonkowieO:
        return kMalzonkowieOGroups;
    case TWizardPage::MalzonkowieR:
        return kMalzonkowieRGroups;
    }
    return {};
}

} // namespace

TWizardPageModel::TWizardPageModel(TWizardPage page)
    : FPage(page),
      FRows(LinkRowsOfPage(page == TWizardPage::Samotna ? TWizardPage::Podatnik : page)) {
    // Above every index in the group tables, so a button with a group of its own never meets a
    // tabled group.
    int32_t ownGroup = 100;
    for (const TLinkRow& row : FRows) {
        addButton(row.Button);
        // Rows may share a field or a box; it is made once, and the first row naming it sets the
        // maximum and whether it is shown.
        if (!row.CountField.empty() && CountField(row.CountField) == nullptr) {
            auto field = std::make_unique<TCountField>();
            field->Name = std::string(row.CountField);
            field->MaxValue = row.CountMax;
            field->Visible = !row.CountHidden;
            FCountFields.push_back(std::move(field));
        }
        if (!row.Combo.empty() && Combo(row.Combo) == nullptr) {
            auto combo = std::make_unique<TVariantCombo>();
            combo->Name = std::string(row.Combo);
            FCombos.push_back(std::move(combo));
        }
    }
    for (auto& b : FButtons) {
        b->GroupIndex = ownGroup++;
    }
    for (const TGroup& g : groupsOf(page)) {
        if (TToggleButton* b = Button(g.Button)) {
            b->GroupIndex = g.Index;
        }
    }
    if (page == TWizardPage::Samotna) {
        for (std::string_view name : kNotForSingleParent) {
            hide(name);
        }
    } else if (page == TWizardPage::Podatnik) {
        hide("b_PIT28N");
    }
}

// Returns the existing button when the name is known, so building the links again keeps its
// pressed and enabled state.
TToggleButton& TWizardPageModel::addButton(std::string_view name) {
    if (TToggleButton* b = Button(name)) {
        return *b;
    }
    auto b = std::make_unique<TToggleButton>();
    b->Name = std::string(name);
    b->Parent = &FPanel;
    FButtons.push_back(std::move(b));
    return *FButtons.back();
}

void TWizardPageModel::hide(std::string_view name) {
    if (TToggleButton* b = Button(name)) {
        b->Visible = false;
        // Released as well as hidden, so that neither a press nor a remembered one stays behind on
        // a button the user cannot reach.
        b->Release();
    }
    if (TCountField* f = CountField(name)) {
        f->Visible = false;
    }
}

TToggleButton* TWizardPageModel::Button(std::string_view name) const {
    for (const auto& b : FButtons) {
        if (b->Name == name) {
            return b.get();
        }
    }
    return nullptr;
}

TCountField* TWizardPageModel::CountField(std::string_view name) const {
    for (const auto& f : FCountFields) {
        if (f->Name == name) {
            return f.get();
        }
    }
    return nullptr;
}

TVariantCombo* TWizardPageModel::Combo(std::string_view name) const {
    for (const auto& c : FCombos) {
        if (c->Name == name) {
            return c.get();
        }
    }
    return nullptr;
}

// Splits at commas without trimming: "b_PIT36,b_PIT37" is cut at index 7 into the two names, and
// an empty string gives an empty list. The names must match exactly, since an unknown one creates
// a button, and one created after the constructor keeps group 0.
TButtons TWizardPageModel::buttons(std::string_view names) {
    TButtons out;
    while (!names.empty()) {
        const size_t comma = names.find(',');
        out.push_back(&addButton(names.substr(0, comma)));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return out;
}

void TWizardPageModel::AddLinks(TLinkControl& links) {
    for (const TLinkRow& row : LinkRowsOfPage(FPage)) {
        // An empty field or box name finds nothing and gives null, which marks the entry as having
        // no such control.
        links.Add(row.Main, &addButton(row.Button), std::u16string(row.Symbol),
                  std::u16string(row.Alias), buttons(row.MainButtons), CountField(row.CountField),
                  Combo(row.Combo), buttons(row.ExcludeButtons), buttons(row.ExcludeButtons2));
    }
}

void TWizardPageModel::Toggle(TToggleButton* button) {
    if (button == nullptr || !button->Enabled || !button->Visible) {
        return;
    }
    // A press by hand settles the button either way, so the mark for pressing it again later is
    // dropped.
    button->ReleasedWithMain = false;
    button->Down = !button->Down;
    // Releasing touches no other button, so a whole group may be up.
    if (!button->Down) {
        return;
    }
    // Pressing b_PIT36 releases b_PIT37, both in group 5, and leaves b_PIT28DG in group 4 alone.
    // The release also clears the mark that would press the other button again.
    for (auto& other : FButtons) {
        if (other.get() != button && other->GroupIndex == button->GroupIndex &&
            other->Parent == button->Parent) {
            other->Release();
        }
    }
}

void TWizardPageModel::ApplyExclusions(const TToggleButton* sender) {
    // Needs the button just pressed to know which spouse gives way; a refresh without a sender, as
    // after a preset, releases neither. The names in the pair table must be buttons of this page,
    // because the lookups are used unchecked.
    if (FPage == TWizardPage::MalzonkowieO && sender != nullptr && sender->Down) {
        for (const auto& [husband, wife] : kOneSpouseOnly) {
            if (sender->Name == husband) {
                Button(wife)->Release();
            } else if (sender->Name == wife) {
                Button(husband)->Release();
            }
        }
    }
    // Runs with or without a sender, and ahead of EnabledButtons, so that annexes of the released
    // returns are settled in the same refresh.
    if (FPage == TWizardPage::Samotna && !IsButtonChosen(Button("b_PIT36")) &&
        !IsButtonChosen(Button("b_PIT37"))) {
        for (std::string_view name : kSingleParentFurther) {
            Button(name)->Release();
        }
    }
}

void TWizardPageModel::UpdateControls(const TLinkControl& links) {
    if (FPage == TWizardPage::Samotna) {
        const bool scale = IsButtonChosen(Button("b_PIT36")) || IsButtonChosen(Button("b_PIT37"));
        for (std::string_view name : kSingleParentFurther) {
            TToggleButton* b = Button(name);
            // Only narrows what EnabledButtons allowed and never enables a button itself, so it
            // has to run after that pass.
            b->Enabled = scale && b->Enabled;
            if (!scale) {
                b->Enabled = false;
                b->Release();
            }
        }
    }
    // Everything is disabled first and then enabled by chosen entries, so a field shared by
    // several rows is usable as soon as one of them is chosen, whatever their order.
    for (auto& f : FCountFields) {
        f->Enabled = false;
    }
    for (auto& c : FCombos) {
        c->Enabled = false;
    }
    for (int32_t i = 0; i < links.Count(); ++i) {
        const TRLinkControl& e = links.GetItems(i);
        const bool chosen = IsButtonChosen(e.Button);
        if (e.CountControl != nullptr && chosen) {
            e.CountControl->Enabled = true;
        }
        if (e.SymbolCharControl != nullptr && chosen) {
            e.SymbolCharControl->Enabled = true;
        }
    }
}

} // namespace vimo::app
