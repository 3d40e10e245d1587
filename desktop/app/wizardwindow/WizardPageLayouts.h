#pragma once

// How the wizard's choice pages are laid out: the returns of the top panel with their
// description labels, the collapsible sections of annexes, and in each section the groups
// headed by the returns their annexes belong to. Button names are those of the link tables;
// on the spouses-separately page every name takes the spouse's suffix ("_op", "_om") and a
// name the page lacks is left out (the one "PIT 28" there is `b_PIT28N`).

#include "desktop/app/wizard/PageLinkTables.h"

#include <span>
#include <string_view>

namespace vimo::app {

// A return of the top panel (or of the jointly page's further returns).
struct TPageReturn {
    std::string_view Button;
    std::u16string_view Label;
};

// An annex row: the button, its description (HTML of the labels: "<b>", "<br>"; "{o}" stands
// for the owner's word on the separately page, " męża" or " żony", and for nothing elsewhere),
// and for a count field its label.
struct TPageAnnex {
    std::string_view Button;
    std::u16string_view Label;
    std::u16string_view CountLabel = {};
    std::u16string_view Caption = {}; // empty: the button's usual caption
};

// Annexes that stand under the returns they belong to. Returns lists those main buttons
// (comma-separated); the heading names them unless Heading is given. ByCaption: each button's
// caption names its own return (ORD-ZU, SPR/MT).
struct TPageGroup {
    std::string_view Returns;
    std::span<const TPageAnnex> Annexes;
    std::u16string_view Heading = {};
    bool ByCaption = false;
    std::u16string_view SeparatelyHeading = {};
};

struct TPageSection {
    std::string_view Name; // the roll-out's object name
    std::u16string_view Caption;
    std::span<const TPageGroup> Groups;
    bool Expanded = false; // open when the page is made
};

// One person's part of a page: the top panel and the sections below "Załączniki:".
struct TPagePart {
    std::u16string_view ReturnsHeading;
    std::span<const TPageReturn> Returns;
    std::span<const TPageSection> Sections;
};

// The taxpayer's part, also the single parent's and (with suffixes) each spouse's part of the
// separately page; the returns of the separately page differ in two labels and its fifth
// section in its caption.
const TPagePart& TaxpayerPagePart();
std::span<const TPageReturn> SeparatelyReturns();
std::span<const TPageSection> SeparatelySections();
// The jointly page: its joint returns, section 0 of further returns per spouse, the annexes.
const TPagePart& JointlyPagePart();
std::span<const TPageSection> JointlyFurtherReturns();

inline constexpr std::u16string_view kSectionHint = u"Kliknij aby otworzyć";
inline constexpr std::u16string_view kSpouseSectionHint = u"Kliknij, aby otworzyć lub zamknąć";
inline constexpr std::u16string_view kAnnexesHeading = u"Załączniki:";
inline constexpr std::u16string_view kNoteText =
    u"<i>Uwaga. Zawsze możesz później zmienić zeznanie i załączniki, wybierając z "
    u"menu<br>\r\n\"<u>Plik</u>\" w oknie głównym programu polecenie \"<u>Dołącz / odłącz "
    u"zeznanie i załączniki</u>\"</i>.";

// The hint of a count field by its name (any person's suffix); empty when it has none.
std::u16string_view CountFieldHint(std::string_view countField);
// The step texts of the hint panel; the husband's third step sends him to the wife's tab.
std::u16string_view StepText(int step, bool husband);

} // namespace vimo::app
