#pragma once

// The link entries of the wizard's four choice pages, one row per entry in the order the
// wizard builds them. Control names are the object names of the page's buttons, count fields
// and boxes; lists of buttons are comma-separated names.

#include <cstdint>
#include <span>
#include <string_view>

namespace vimo::app {

enum class TWizardPage : uint8_t { Podatnik, Samotna, MalzonkowieR, MalzonkowieO };

struct TLinkRow {
    bool Main;
    std::string_view Button;
    std::u16string_view Symbol;
    std::u16string_view Alias;
    std::string_view CountField; // empty: no count field
    int32_t CountMax;
    bool CountHidden;       // shown nowhere, stays at 1 unless a restored set raises it
    std::string_view Combo; // the payment order's print-format box, or empty
    std::string_view MainButtons;
    std::string_view ExcludeButtons;
    std::string_view ExcludeButtons2;
};

std::span<const TLinkRow> LinkRowsOfPage(TWizardPage page);

} // namespace vimo::app
