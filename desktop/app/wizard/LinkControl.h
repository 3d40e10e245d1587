#pragma once

// The link entries of the new-set wizard's pages and the rules that turn pressed buttons into
// the list of documents to create. Buttons, count fields and variant boxes are plain states
// here; the wizard's window shows them and hands the user's presses back.

#include "desktop/app/wizard/DocumentList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::app {

// The control a button lies on; a button counts as chosen only while it is visible and enabled.
struct TWizardPanel {
    bool Visible = true;
    bool Enabled = true;
};

struct TToggleButton {
    std::string Name; // the object name, such as "b_PIT37"
    TWizardPanel* Parent = nullptr;
    int32_t GroupIndex = 0;
    bool Down = false;
    bool Enabled = true;
    bool Visible = true;
    // Released only because what it needs was released: it is pressed again when that is
    // chosen again, so that an annex's choice is not lost to a return pressed twice.
    bool ReleasedWithMain = false;
    // A release the person made (or a page rule for the person): nothing presses it again.
    void Release() noexcept {
        Down = false;
        ReleasedWithMain = false;
    }
};

// A spin field of copies.
struct TCountField {
    std::string Name;
    double Value = 1;
    int32_t MinValue = 1;
    int32_t MaxValue = 1;
    bool Enabled = true;
    bool Visible = true;
};

// The print-format box of the payment order.
struct TVariantCombo {
    std::string Name;
    int32_t ItemIndex = 1;
    int32_t ItemCount = 2;
    bool Enabled = true;
};

using TButtons = std::vector<TToggleButton*>;

bool IsButtonChosen(const TToggleButton* button);
bool AnyButtonChosen(const TButtons& buttons);
// The parts that fill the payment-order symbol for box item index: "1,3", "5,3", else empty.
std::u16string UspSymbolParts(int32_t index);
// The pattern holds "_M%N" and the alias is one of its per-main-document expansions.
bool MatchesPerMainAlias(std::u16string_view pattern, std::u16string_view alias);

class TRLinkControl {
public:
    TToggleButton* Button = nullptr;
    std::u16string Symbol;
    std::u16string Alias;
    TButtons MainButtons;
    TButtons ExcludeButtons;
    TButtons ExcludeButtons2;
    TIntegers ID;
    TCountField* CountControl = nullptr;
    TVariantCombo* SymbolCharControl = nullptr;
    bool Main = false;

    int32_t AddID(int32_t id) {
        ID.push_back(id);
        return id;
    }
    int32_t MainButtonsCount() const { return int32_t(MainButtons.size()); }
    int32_t ExcludeButtonsCount() const { return int32_t(ExcludeButtons.size()); }
    int32_t ExcludeButtons2Count() const { return int32_t(ExcludeButtons2.size()); }

    // The count field's value rounded; 1 without a count field.
    int32_t Count() const;
    void SetCount(int32_t value);
    std::u16string SymbolChar() const;
    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool value) noexcept { FEnabled = value; }

    std::u16string ResolvedSymbol() const;
    std::u16string ResolvedSymbolAt(int32_t index) const;

private:
    bool FEnabled = true;
};

class TLinkControl {
public:
    void Add(bool main, TToggleButton* button, std::u16string symbol, std::u16string alias,
             TButtons mainButtons, TCountField* countControl, TVariantCombo* symbolCharControl,
             TButtons excludeButtons, TButtons excludeButtons2);
    void Clear() { FItems.clear(); }
    int32_t Count() const noexcept { return int32_t(FItems.size()); }
    TRLinkControl& GetItems(int32_t index) const { return *FItems.at(size_t(index)); }

    // Enables and releases the buttons by what is chosen (three passes, so that a release
    // reaches the annexes of annexes, and a press the annexes of annexes released with it).
    void EnabledButtons();
    TRLinkControl* ItemByButton(const TToggleButton* button) const;
    TRLinkControl* ItemByAlias(std::u16string_view alias) const;

    // Appends to ids the positions of the main documents of an annex entry; true when some
    // were found.
    bool CollectMainIDs(TRLinkControl& entry, TIntegers& ids) const;
    // The documents of one entry, attached to the given main positions.
    static void AddItemDocuments(TRLinkControl& entry, const TIntegers& mains,
                                 TDocumentList& documents);
    // The documents of the whole choice, entry by entry.
    void CollectDocuments(TDocumentList& documents);

private:
    std::vector<std::unique_ptr<TRLinkControl>> FItems;
};

} // namespace vimo::app
