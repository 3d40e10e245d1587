/*
 * Builds the list of pages to print, reorders it and turns it into text and back, for one form or,
 * with a negative FormulDataIndex, for all forms numbered in one run. FPagesToPrint is a cache:
 * when it is empty, PagesToPrint() builds it from the form's stored text or else from the
 * definition's pages. The option setters change a flag, rebuild or rearrange the list and bring
 * the stored text into line with it. FParyStron carries the page groups of dual page mode from
 * reading a text to writing one. OrderBoxStates goes the other way and derives the check boxes
 * from the list.
 */
#include "desktop/printlayout/dialog/PagesToPrint.h"

#include "base/containers/IntRanges.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <limits>

namespace vimo::zerf2 {
namespace {

// Blanks go from inside the text too, so "1 - 3" becomes "1-3" and the parsers below need not
// expect any.
std::u16string withoutBlanks(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            out += c;
    return out;
}

std::u16string decimal(uint32_t v) {
    std::u16string out;
    // The body runs once before the test, so 0 gives "0" and not an empty text.
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v != 0);
    return out;
}

// A number of a page group: digits only, anything else reads as 0.
uint16_t groupNumber(std::u16string_view text) {
    if (text.empty())
        return 0;
    uint32_t v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        // Capped after each digit, so v * 10 stays below 655360 and a long run of digits ends at
        // 65535 instead of wrapping round.
        v = std::min<uint32_t>(v * 10 + (c - u'0'), std::numeric_limits<uint16_t>::max());
    }
    return static_cast<uint16_t>(v);
}

// Reads the groups "[(1,2)(3,4)]" at the start of text into groups; answers the body after "]".
std::u16string readHead(const std::u16string& text, TParyStron& groups) {
    // A text without a complete "[...]" at its start comes back whole and adds no group.
    // "[(1,2)(3,4)]5" gives the groups {1,2} and {3,4} and the body "5".
    if (text.empty() || text[0] != u'[')
        return text;
    const size_t end = text.find(u']', 1);
    if (end == std::u16string::npos)
        return text;
    for (size_t pos = 1; pos < end && text[pos] == u'(';) {
        const size_t close = text.find(u')', pos);
        if (close == std::u16string::npos || close > end)
            break;
        TParaStron group;
        const std::u16string_view inner(text.data() + pos + 1, close - pos - 1);
        for (size_t from = 0; !inner.empty();) {
            const size_t comma = inner.find(u',', from);
            // Without a further comma the length is huge and substr cuts it at the end of inner.
            // An empty place, as in "(1,)", reads as 0.
            group.push_back(groupNumber(inner.substr(from, comma - from)));
            if (comma == std::u16string_view::npos)
                break;
            from = comma + 1;
        }
        groups.push_back(std::move(group));
        pos = close + 1;
    }
    return text.substr(end + 1);
}

std::vector<int32_t> pageNumbers(const TPagesToPrint& pages) {
    std::vector<int32_t> out;
    out.reserve(pages.size());
    for (const TRPagesToPrint& p : pages)
        out.push_back(p.PageNo);
    return out;
}

} // namespace

int32_t TFormulPagesInfo::PageCount(bool dualPageMode) const {
    if (!HasDefinition)
        return 0;
    return static_cast<int32_t>(dualPageMode ? DualPagesEmpty.size() : DefaultPagesEmpty.size());
}

TFormulPagesInfo FormulPagesInfo(TZerf2FormulDefinition* def) {
    TFormulPagesInfo info;
    if (def == nullptr) {
        info.HasDefinition = false;
        return info;
    }
    // Both page lists are taken, so that switching DualPageMode later needs no second look at the
    // definition.
    for (int32_t k = 0, n = def->DefaultPageCount(); k < n; ++k)
        info.DefaultPagesEmpty.push_back(def->GetDefaultPage(k).EmptyPage);
    for (int32_t k = 0, n = def->DualPagesCount(); k < n; ++k)
        info.DualPagesEmpty.push_back(def->GetDualPages(k).EmptyPage);
    return info;
}

// Numbers only the pages that carry content, in list order: content, empty, content gives 0, -1,
// 1. Code that reorders or drops pages has to call this afterwards.
void RenumberPageSetupIndexes(TPagesToPrint& pages) {
    int32_t next = 0;
    for (TRPagesToPrint& p : pages)
        p.PageSetupIndex = p.EmptyPage ? -1 : next++;
}

void TPagesToPrintList::addFormulPages(const TFormulPagesInfo& formul, int32_t& pageCounter,
                                       int32_t& indexCounter, TPagesToPrint& out) const {
    const std::vector<bool>& empty =
        DualPageMode ? formul.DualPagesEmpty : formul.DefaultPagesEmpty;
    for (bool isEmpty : empty) {
        TRPagesToPrint p;
        p.PageNo = ++pageCounter;
        // Also counted for an empty page, so a page with content has PageIndex = PageNo - 1 even
        // after empty ones. The caller's counters run on from form to form: after a form of 2
        // pages the next one starts at PageNo 3.
        ++indexCounter;
        p.EmptyPage = isEmpty;
        p.PageIndex = isEmpty ? -1 : indexCounter;
        p.PageSetupIndex = p.PageIndex;
        p.StopBeforePrint = StopAllPages;
        out.push_back(p);
    }
}

TPagesToPrint TPagesToPrintList::MakePagesToPrint(int32_t index, bool useUserPages) {
    TPagesToPrint out;
    int32_t pageCounter = 0;
    int32_t indexCounter = -1;
    // A negative index takes all forms in one run and leaves their stored texts aside; an index
    // past the end gives an empty list.
    if (index < 0) {
        for (const TFormulPagesInfo& f : Formuls)
            if (f.HasDefinition)
                addFormulPages(f, pageCounter, indexCounter, out);
    } else if (index < static_cast<int32_t>(Formuls.size())) {
        const TFormulPagesInfo& f = Formuls[static_cast<size_t>(index)];
        const std::u16string& text = f.PagesToPrint[DualPageMode ? 1 : 0];
        // The stored text comes before the definition's pages, and reading it also replaces
        // FParyStron.
        if (useUserPages && !text.empty())
            return TextToPagesToPrint(text);
        if (f.HasDefinition)
            addFormulPages(f, pageCounter, indexCounter, out);
    }
    RenumberPageSetupIndexes(out);
    return out;
}

int32_t TPagesToPrintList::MaxPageNum() const {
    // Must count pages as MakePagesToPrint numbers them: one form from 1, or all forms in a row.
    if (FormulDataIndex >= 0) {
        if (FormulDataIndex >= static_cast<int32_t>(Formuls.size()))
            return 0;
        return Formuls[static_cast<size_t>(FormulDataIndex)].PageCount(DualPageMode);
    }
    int32_t sum = 0;
    for (const TFormulPagesInfo& f : Formuls)
        sum += f.PageCount(DualPageMode);
    return sum;
}

// A text holds page numbers only, so this finds out whether a number stands for the empty page
// that closes a form. In dual page mode both page lists must end with an empty page.
bool TPagesToPrintList::isLastEmptyPage(int32_t pageNo) const {
    auto lastEmpty = [this](const TFormulPagesInfo& f) {
        if (f.DefaultPagesEmpty.empty() || !f.DefaultPagesEmpty.back())
            return false;
        return !DualPageMode || (!f.DualPagesEmpty.empty() && f.DualPagesEmpty.back());
    };
    if (FormulDataIndex >= 0) {
        if (FormulDataIndex >= static_cast<int32_t>(Formuls.size()))
            return false;
        const TFormulPagesInfo& f = Formuls[static_cast<size_t>(FormulDataIndex)];
        return f.HasDefinition && pageNo == f.PageCount(DualPageMode) && lastEmpty(f);
    }
    int32_t sum = 0;
    for (const TFormulPagesInfo& f : Formuls) {
        if (!f.HasDefinition)
            continue;
        // The running sum is the number of the form's last page: forms of 4 and 2 pages make 4 and
        // 6 the only candidates. A number below the sum lies inside the form, so the search can
        // end.
        sum += f.PageCount(DualPageMode);
        if (pageNo == sum)
            return lastEmpty(f);
        if (pageNo < sum)
            return false;
    }
    return false;
}

// Reads what PagesToPrintToText writes: an "s" splits the text, and the first page after it gets
// the stop mark. "1-3,s,4" gives the chunks "1-3" and "4", with the stop on page 4. Numbers beyond
// the last page stay in; dropPagesOutOfRange removes them.
TPagesToPrint TPagesToPrintList::TextToPagesToPrint(std::u16string_view text) {
    std::u16string rest = withoutBlanks(text);
    FParyStron.clear();
    if (DualPageMode)
        rest = readHead(rest, FParyStron);

    TPagesToPrint out;
    auto addChunk = [&](std::u16string_view chunk) {
        if (chunk.empty())
            return;
        const std::vector<int32_t> numbers = TextToIntRanges(chunk);
        for (size_t i = 0; i < numbers.size(); ++i) {
            TRPagesToPrint p;
            p.PageNo = numbers[i];
            p.PageIndex = numbers[i] - 1;
            // The test of out leaves the first page of the whole list without a stop, even when
            // the text begins with "s".
            p.StopBeforePrint = i == 0 && !out.empty();
            if (isLastEmptyPage(p.PageNo)) {
                p.EmptyPage = true;
                p.PageIndex = -1;
            }
            out.push_back(p);
        }
    };
    for (size_t s = rest.find(u's'); s != std::u16string::npos; s = rest.find(u's')) {
        // The chunk is a view into rest, so it must be used up before the erase below moves the
        // characters.
        std::u16string_view chunk(rest.data(), s);
        if (!chunk.empty() && chunk.back() == u',')
            chunk.remove_suffix(1);
        addChunk(chunk);
        rest.erase(0, s + 1);
        if (!rest.empty() && rest.front() == u',')
            rest.erase(0, 1);
    }
    addChunk(rest);
    RenumberPageSetupIndexes(out);
    return out;
}

std::u16string TPagesToPrintList::PagesToPrintToText(const TPagesToPrint& pages) const {
    std::u16string text;
    // The groups are not part of the page list; they come from the last text read, so they survive
    // a reordering of the pages.
    if (DualPageMode && !FParyStron.empty()) {
        text = u"[";
        for (const TParaStron& group : FParyStron) {
            text += u'(';
            for (size_t i = 0; i < group.size(); ++i) {
                if (i > 0)
                    text += u',';
                text += decimal(group[i]);
            }
            text += u')';
        }
        text += u']';
    }
    std::vector<int32_t> collected;
    for (const TRPagesToPrint& p : pages) {
        // A stop closes the run collected so far: pages 3 and 4 with a stop on 4 give "3,s,4".
        if (p.StopBeforePrint) {
            if (!text.empty())
                text += u',';
            text += IntRangesToText(collected);
            if (!text.empty())
                text += u",s";
            collected.clear();
        }
        collected.push_back(p.PageNo);
    }
    if (!collected.empty()) {
        if (!text.empty())
            text += u',';
        text += IntRangesToText(collected);
    }
    return text;
}

// Sets every stop mark anew, so marks in the given list are lost. evenReversed counts only
// together with oddFirst. For pages 1 to 5 with both set and stop off the result is 1, 3, 5, 4, 2,
// with a stop on 4.
TPagesToPrint TPagesToPrintList::ArrangePages(const TPagesToPrint& pages, bool sorted, bool stop,
                                              bool evenReversed, bool oddFirst) {
    TPagesToPrint work = pages;
    if (sorted)
        std::stable_sort(
            work.begin(), work.end(),
            [](const TRPagesToPrint& a, const TRPagesToPrint& b) { return a.PageNo < b.PageNo; });
    TPagesToPrint out;
    out.reserve(work.size());
    if (!oddFirst) {
        for (TRPagesToPrint p : work) {
            p.StopBeforePrint = stop;
            out.push_back(p);
        }
        RenumberPageSetupIndexes(out);
        return out;
    }
    const auto odd = [](const TRPagesToPrint& p) { return p.PageNo % 2 != 0; };
    for (TRPagesToPrint p : work)
        if (odd(p)) {
            p.StopBeforePrint = stop;
            out.push_back(p);
        }
    // The first even page waits for the printed stack to be turned over.
    const size_t n = work.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = evenReversed ? n - 1 - k : k;
        TRPagesToPrint p = work[i];
        if (odd(p))
            continue;
        // The test looks at the place in work, not at the even pages already taken. In a run of
        // consecutive pages the two places at the starting end hold exactly one even page: of 1 to
        // 5 read backwards, page 4 at i = 3 passes (3 + 2 >= 5) and page 2 at i = 1 does not.
        const bool turnOver = evenReversed ? i + 2 >= n : i < 2;
        p.StopBeforePrint = turnOver || stop;
        out.push_back(p);
    }
    RenumberPageSetupIndexes(out);
    return out;
}

void TPagesToPrintList::dropPagesOutOfRange(TPagesToPrint& pages) const {
    const int32_t last = MaxPageNum();
    TPagesToPrint kept;
    bool pendingStop = false;
    for (TRPagesToPrint p : pages) {
        // With "1,s,9,2" and 5 pages, 9 goes and its stop passes to page 2.
        if (p.PageNo < 1 || p.PageNo > last) {
            pendingStop = pendingStop || p.StopBeforePrint;
            continue;
        }
        // A stop mark of a dropped page moves to the next page kept, except at the start.
        if (pendingStop && !kept.empty())
            p.StopBeforePrint = true;
        pendingStop = false;
        kept.push_back(p);
    }
    RenumberPageSetupIndexes(kept);
    pages = std::move(kept);
}

const TPagesToPrint& TPagesToPrintList::PagesToPrint() {
    // An empty list means "not built yet", so clearing FPagesToPrint is how the setters ask for a
    // new one.
    if (FPagesToPrint.empty()) {
        FPagesToPrint = MakePagesToPrint(FormulDataIndex, true);
        dropPagesOutOfRange(FPagesToPrint);
    }
    return FPagesToPrint;
}

void TPagesToPrintList::SetPagesToPrint(TPagesToPrint pages) {
    FPagesToPrint = std::move(pages);
    RenumberPageSetupIndexes(FPagesToPrint);
}

// Each form keeps one text per page mode. With all forms shown together there is no text to keep,
// and callers must expect null.
std::u16string* TPagesToPrintList::shownFormulText() {
    if (FormulDataIndex < 0 || FormulDataIndex >= static_cast<int32_t>(Formuls.size()))
        return nullptr;
    return &Formuls[static_cast<size_t>(FormulDataIndex)].PagesToPrint[DualPageMode ? 1 : 0];
}

void TPagesToPrintList::ArrangeOrderPages(bool always) {
    std::u16string* text = shownFormulText();
    // Unless forced, a text already stored wins; PagesToPrint() will read it when the list is next
    // needed.
    if (!always && text != nullptr && !text->empty())
        return;
    // Must come before PagesToPrint(), which would otherwise rebuild a cleared list from the old
    // text instead of the definition's pages.
    if (text != nullptr)
        text->clear();
    FPagesToPrint =
        ArrangePages(PagesToPrint(), true, StopAllPages, EvenInReverseOrderPrint, OddFirstPrint);
    if (text != nullptr)
        *text = PagesToPrintToText(FPagesToPrint);
}

void TPagesToPrintList::ApplyPagesText(std::u16string_view text) {
    const std::u16string trimmed = withoutBlanks(text);
    std::u16string* formulText = shownFormulText();
    // A blank text means a return to the definition's own pages, so the order flags and groups are
    // reset as well.
    if (trimmed.empty()) {
        OddFirstPrint = false;
        EvenInReverseOrderPrint = false;
        FParyStron.clear();
        FPagesToPrint.clear();
        if (formulText != nullptr)
            formulText->clear();
        return;
    }
    TParyStron groups = FParyStron;
    TPagesToPrint pages;
    {
        // Reading the text clears FParyStron first. If it then throws, the guard puts the old
        // groups back, and the flags and the list are still untouched.
        auto restore = ScopeGuard([&] { FParyStron = std::move(groups); });
        pages = TextToPagesToPrint(trimmed);
        restore.Dismiss();
    }
    // The typed order now counts, so the flags must not split it into odd and even pages at a
    // later ArrangePages.
    OddFirstPrint = false;
    EvenInReverseOrderPrint = false;
    dropPagesOutOfRange(pages);
    FPagesToPrint = std::move(pages);
    // Written from the list and not from the typed text, so dropped pages are missing here too.
    if (formulText != nullptr)
        *formulText = PagesToPrintToText(FPagesToPrint);
}

void TPagesToPrintList::SetDualPageMode(bool on) {
    DualPageMode = on;
    // The groups and the list belong to the mode just left; the new mode has its own text, which
    // stays if it is not empty.
    FParyStron.clear();
    FPagesToPrint.clear();
    ArrangeOrderPages(false);
}

void TPagesToPrintList::SetOddFirstPrint(bool on) {
    OddFirstPrint = on;
    FPagesToPrint.clear();
    ArrangeOrderPages(true);
}

void TPagesToPrintList::SetEvenInReverseOrderPrint(bool on) {
    EvenInReverseOrderPrint = on;
    // ArrangePages reverses the even pages only when the odd ones go first. Switching this off
    // leaves OddFirstPrint as it is.
    if (on)
        OddFirstPrint = true;
    FPagesToPrint.clear();
    ArrangeOrderPages(true);
}

void TPagesToPrintList::SetStopAllPages(bool on) {
    const TPagesToPrint list = PagesToPrint();
    // A list the user put in his own order keeps it.
    const bool sorted = PagesToPrintToText(list) ==
                        PagesToPrintToText(ArrangePages(list, true, StopAllPages,
                                                        EvenInReverseOrderPrint, OddFirstPrint));
    StopAllPages = on;
    FPagesToPrint = ArrangePages(list, sorted, on, EvenInReverseOrderPrint, OddFirstPrint);
    std::u16string* text = shownFormulText();
    if (text != nullptr && !text->empty())
        *text = PagesToPrintToText(FPagesToPrint);
}

TOrderBoxStates TPagesToPrintList::OrderBoxStates() {
    TOrderBoxStates states;
    const TPagesToPrint& list = PagesToPrint();

    // Odd/even boxes: the page order compared with the ready-made ones (stops left out).
    const std::vector<int32_t> shown = pageNumbers(list);
    // Built without the stored text, to have the definition's full page range to compare with.
    const TPagesToPrint base = MakePagesToPrint(FormulDataIndex, false);
    auto arranged = [&base](bool evenReversed, bool oddFirst) {
        return pageNumbers(ArrangePages(base, true, false, evenReversed, oddFirst));
    };
    const std::vector<int32_t> oddFirst = arranged(false, true);
    const std::vector<int32_t> oddFirstEvenReversed = arranged(true, true);
    bool readyMade = false;
    if (shown != oddFirst) {
        if (shown == oddFirstEvenReversed) {
            states.OddFirst = TOrderBoxState::Checked;
            states.EvenInReverseOrder = TOrderBoxState::Checked;
            readyMade = true;
        }
    } else {
        states.OddFirst = TOrderBoxState::Checked;
        // With a single even page both orders are the same (1, 3, 2 for three pages), so the list
        // cannot tell and the flag decides.
        states.EvenInReverseOrder = shown != oddFirstEvenReversed || !EvenInReverseOrderPrint
                                        ? TOrderBoxState::Unchecked
                                        : TOrderBoxState::Checked;
        readyMade = true;
    }
    const bool natural = shown == arranged(false, false);
    if (natural) {
        states.OddFirst = TOrderBoxState::Unchecked;
        states.EvenInReverseOrder = TOrderBoxState::Unchecked;
    }
    const auto box = [](bool on) {
        return on ? TOrderBoxState::Checked : TOrderBoxState::Unchecked;
    };
    // Two pages give 1, 2 in all three orders; here too only the flags can tell what was chosen.
    if (readyMade && natural && !DualPageMode) {
        states.OddFirst = box(OddFirstPrint);
        states.EvenInReverseOrder = box(EvenInReverseOrderPrint);
    } else if (DualPageMode || (!readyMade && !natural)) {
        states.OddFirst = TOrderBoxState::Grayed;
        states.EvenInReverseOrder = TOrderBoxState::Grayed;
    }

    // Stop box: every page, none, or the ready-made order the list matches.
    const auto stops = static_cast<size_t>(std::count_if(
        list.begin(), list.end(), [](const TRPagesToPrint& p) { return p.StopBeforePrint; }));
    // An empty list also ends here, since 0 equals 0.
    if (stops == list.size()) {
        states.StopAllPages = TOrderBoxState::Checked;
        return states;
    }
    if (stops == 0)
        return states;
    struct Variant {
        bool Sorted, Stop, EvenReversed, OddFirst;
    };
    // The order matters, as the first match decides: the list as it stands is tried before the
    // sorted one, and within each the variants with all stops come first.
    static constexpr Variant kVariants[] = {
        {false, true, false, false},  {false, true, false, true},  {false, true, true, true},
        {false, false, false, false}, {false, false, false, true}, {false, false, true, true},
        {true, true, false, false},   {true, true, false, true},   {true, true, true, true},
        {true, false, false, false},  {true, false, false, true},  {true, false, true, true},
    };
    const std::u16string text = PagesToPrintToText(list);
    states.StopAllPages = TOrderBoxState::Grayed;
    // For 1, 3, 2, 4 with a stop on 2 the unsorted variants fail, since page 2 is then at i = 2;
    // sorted, odd first and without stops matches, so the box is unchecked. With no match it stays
    // grayed.
    for (const Variant& v : kVariants)
        if (text ==
            PagesToPrintToText(ArrangePages(list, v.Sorted, v.Stop, v.EvenReversed, v.OddFirst))) {
            states.StopAllPages = box(v.Stop);
            break;
        }
    return states;
}

} // namespace vimo::zerf2
