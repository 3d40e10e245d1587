#pragma once

// The list of pages to print of the printer frame: which pages go to the printer, in which order
// and before which pages printing stops for the user to turn the paper stack. The list is made
// from the form definitions by default; the user may type it in the "Strony do druku" box as
// page numbers and ranges ("1..3,s,4,5" prints 1, 2, 3, stops, then prints 4 and 5). In
// two-pages mode the text may start with page groups in brackets, "[(1,2)(3,4)]", which are kept
// and written back unchanged.

#include "desktop/printlayout/view/PagesSetup.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::zerf2 {

class TZerf2FormulDefinition;

using TParaStron = std::vector<uint16_t>;
using TParyStron = std::vector<TParaStron>;

// The pages of one form of the shown set as the page list needs them.
struct TFormulPagesInfo {
    bool HasDefinition = true;
    std::vector<bool> DefaultPagesEmpty; // one per default page: an empty (blank) page
    std::vector<bool> DualPagesEmpty;    // one per two-page group
    // The user's page list per page mode (0: single pages, 1: two pages per sheet); empty: the
    // default list. The "old" texts are the ones last stored or read.
    std::array<std::u16string, 2> PagesToPrint;
    std::array<std::u16string, 2> PagesToPrintOld;

    int32_t PageCount(bool dualPageMode) const;
};

// The pages of a form definition; a missing definition gives a form without pages.
TFormulPagesInfo FormulPagesInfo(TZerf2FormulDefinition* def);

enum class TOrderBoxState : uint8_t { Unchecked, Checked, Grayed };

struct TOrderBoxStates {
    TOrderBoxState OddFirst = TOrderBoxState::Unchecked;
    TOrderBoxState EvenInReverseOrder = TOrderBoxState::Unchecked;
    TOrderBoxState StopAllPages = TOrderBoxState::Unchecked;
};

class TPagesToPrintList {
public:
    // The forms of the shown set in set order, and the one shown alone (-1: all forms).
    std::vector<TFormulPagesInfo> Formuls;
    int32_t FormulDataIndex = -1;
    bool DualPageMode = false;
    bool StopAllPages = false;
    bool OddFirstPrint = false;
    bool EvenInReverseOrderPrint = false;
    // The page groups read from the head of the last text in two-pages mode.
    TParyStron FParyStron;

    // The default list of the form at index (-1: all forms); with useUserPages a form's own
    // text for the current page mode wins.
    TPagesToPrint MakePagesToPrint(int32_t index, bool useUserPages);
    // The highest page number of the shown form, or of all forms together.
    int32_t MaxPageNum() const;
    TPagesToPrint TextToPagesToPrint(std::u16string_view text);
    std::u16string PagesToPrintToText(const TPagesToPrint& pages) const;
    static TPagesToPrint ArrangePages(const TPagesToPrint& pages, bool sorted, bool stop,
                                      bool evenReversed, bool oddFirst);

    // The list in force, made when it is empty.
    const TPagesToPrint& PagesToPrint();
    void SetPagesToPrint(TPagesToPrint pages);
    // Empties the list: the next read makes it again.
    void ClearPagesToPrint() { FPagesToPrint.clear(); }

    // Puts the list in the order of the flags; unless always, a form's own list is kept.
    void ArrangeOrderPages(bool always);
    // Takes the text of the "Strony do druku" box; an empty text restores the default list.
    // An unreadable number raises PolishError and leaves the list as it was.
    void ApplyPagesText(std::u16string_view text);
    // The text of the list in force, for the box.
    std::u16string PagesText() { return PagesToPrintToText(PagesToPrint()); }

    // The order check boxes.
    void SetDualPageMode(bool on);
    void SetOddFirstPrint(bool on);
    void SetEvenInReverseOrderPrint(bool on);
    void SetStopAllPages(bool on);
    TOrderBoxStates OrderBoxStates();

private:
    std::u16string* shownFormulText();
    void dropPagesOutOfRange(TPagesToPrint& pages) const;
    bool isLastEmptyPage(int32_t pageNo) const;
    void addFormulPages(const TFormulPagesInfo& formul, int32_t& pageCounter, int32_t& indexCounter,
                        TPagesToPrint& out) const;

    TPagesToPrint FPagesToPrint;
};

// Numbers the setup entries 0, 1, 2, ... over the pages that are not empty, in list order.
void RenumberPageSetupIndexes(TPagesToPrint& pages);

} // namespace vimo::zerf2
