/*
 * Builds the text that tells which pages go on which printed sheet side. The layout functions turn
 * a page range into bracketed entries, either in order or as a booklet made from half sheets.
 * BuildSheetPageList checks its arguments, picks one layout, and then orders the entries,
 * optionally splitting them into two passes with an "S" between them. Page counters are 64-bit, so
 * stepping past the last page cannot overflow.
 */
#include "base/containers/SheetPageList.h"

#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace vimo {
namespace {

constexpr size_t kMaxEntryText = 3000;

// Pages past the last one become empty text, so their slot and its comma remain.
std::u16string pageNumber(int64_t page, int32_t lastPage) {
    return page <= lastPage ? utf8ToUtf16(std::to_string(page)) : std::u16string();
}

// The limit applies to the text between the brackets, which are added after the cut.
std::u16string bracketed(std::u16string inner) {
    if (inner.size() > kMaxEntryText)
        inner.resize(kMaxEntryText);
    return u"[" + inner + u"]";
}

std::vector<std::u16string> inOrderEntries(int32_t n, int32_t first, int32_t last) {
    std::vector<std::u16string> entries;
    for (int64_t s = first; s <= last; s += n) {
        std::u16string inner;
        for (int64_t p = s; p < s + n; ++p) {
            if (p > s)
                inner += u",";
            inner += pageNumber(p, last);
        }
        entries.push_back(bracketed(std::move(inner)));
    }
    return entries;
}

// A half sheet of a booklet: its numbers each after ", ", without the first character, so
// that it begins with a space.
std::deque<std::u16string> bookletHalves(int32_t half, int32_t first, int32_t last,
                                         size_t multiple) {
    std::deque<std::u16string> halves;
    for (int64_t s = first; s <= last; s += half) {
        std::u16string text;
        for (int64_t p = s; p < s + half; ++p)
            text += u", " + pageNumber(p, last);
        halves.push_back(text.substr(1));
    }
    // A blank half has one comma fewer than slots, so it still stands for the same number of
    // pages: ", " when half is 2.
    std::u16string blank;
    for (int32_t i = 1; i < half; ++i)
        blank += u", ";
    // Padding to the multiple lets the callers take halves in pairs without one left over.
    while (halves.size() % multiple != 0)
        halves.push_back(blank);
    return halves;
}

// The half written turned by 180 degrees: every number with the rotation mark.
std::u16string turnedHalf(const std::u16string& half) {
    std::u16string out;
    size_t start = 0;
    for (bool first = true;; first = false) {
        const size_t comma = half.find(u',', start);
        if (!first)
            out += u",";
        // When no comma is left, the huge count makes substr run to the end. " 1, 2" becomes
        // "A=180 1,A=180 2".
        out += u"A=180 " + trimmedSpaces(half.substr(start, comma - start));
        if (comma == std::u16string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// The outer sheet pairs the last half with the first; the others follow in reading order. Two
// pages per sheet and pages 1 to 4 give "[ 4, 1],[ 2, 3]". The caller must ensure first <= last,
// so that there are at least two halves to take.
std::vector<std::u16string> oneSidedBooklet(int32_t n, int32_t first, int32_t last) {
    std::deque<std::u16string> halves = bookletHalves(n / 2, first, last, 2);
    std::vector<std::u16string> entries;
    const bool turn = n == 4 || n == 16 || n == 64;
    const std::u16string firstHalf = turn ? turnedHalf(halves.front()) : halves.front();
    entries.push_back(bracketed(halves.back() + u"," + firstHalf));
    halves.pop_front();
    halves.pop_back();
    while (halves.size() >= 2) {
        entries.push_back(bracketed(halves[0] + u"," + halves[1]));
        halves.erase(halves.begin(), halves.begin() + 2);
    }
    return entries;
}

// Works from the outside inwards, swapping left and right on every second side. Two pages per
// sheet and pages 1 to 8 give "[ 8, 1],[ 2, 7],[ 6, 3],[ 4, 5]". Padding to four halves gives each
// sheet both of its sides.
std::vector<std::u16string> twoSidedBooklet(int32_t n, int32_t first, int32_t last) {
    std::deque<std::u16string> halves = bookletHalves(n / 2, first, last, 4);
    std::vector<std::u16string> entries;
    for (size_t k = 1; halves.size() >= 2; ++k) {
        if (k % 2 == 1)
            entries.push_back(bracketed(halves.back() + u"," + halves.front()));
        else
            entries.push_back(bracketed(halves.front() + u"," + halves.back()));
        halves.pop_front();
        halves.pop_back();
    }
    return entries;
}

// Accepts the powers of two from 1 to 128.
bool validBookletCount(int32_t n) {
    for (int32_t v = 1; v <= 128; v *= 2)
        if (n == v)
            return true;
    return false;
}

std::u16string joined(const std::vector<std::u16string>& entries, bool reversed) {
    std::u16string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            out += u",";
        out += entries[reversed ? entries.size() - 1 - i : i];
    }
    return out;
}

} // namespace

std::u16string BuildSheetPageList(int32_t n, int32_t mode, int32_t first, int32_t last) {
    if (n <= 0)
        return u"-1";
    const bool booklet = (mode & (spl_BookletOneSide | spl_BookletTwoSides)) != 0;
    if (booklet && !validBookletCount(n))
        return u"-1";
    // This must be refused before the layout: half of one page is 0, and the loop over the half
    // sheets would never advance.
    if (booklet && n == 1)
        return u"-2";
    if ((mode & (spl_InOrder | spl_BookletOneSide | spl_BookletTwoSides)) == 0 || first > last)
        return {};

    std::vector<std::u16string> entries;
    // In-order layout wins when several layout bits are set, though a booklet bit still brings the
    // checks on n above.
    if (mode & spl_InOrder)
        entries = inOrderEntries(n, first, last);
    else if (mode & spl_BookletOneSide)
        entries = oneSidedBooklet(n, first, last);
    else
        entries = twoSidedBooklet(n, first, last);

    const bool descending = (mode & spl_Descending) != 0;
    if ((mode & (spl_OddFirst | spl_OddFirstEvenReversed)) == 0)
        return joined(entries, descending);

    std::vector<std::u16string> before;
    std::vector<std::u16string> after;
    // Index 0 is the first sheet, so even indexes are the odd sheets.
    for (size_t i = 0; i < entries.size(); ++i)
        (i % 2 == 0 ? before : after).push_back(entries[i]);
    // spl_OddFirst wins when both bits are set. With spl_Descending the join reverses this part
    // once more, so under spl_OddFirstEvenReversed alone the even sheets come out ascending: six
    // sheets give 5,3,1,S 2,4,6.
    if ((mode & spl_OddFirst) == 0)
        std::reverse(after.begin(), after.end());
    const std::u16string tail = after.empty() ? std::u16string() : u" " + joined(after, descending);
    // The "S" is added after the reversed join, because as an element of the list it would come
    // out first.
    if (descending)
        return joined(before, true) + u",S" + tail;
    before.push_back(u"S");
    return joined(before, false) + tail;
}

} // namespace vimo
