/*
 * Decides where pop-ups open, which pick-list lines match a search and how a date is written,
 * using only the values passed in and keeping no state. Searching turns both the typed text and
 * each line into the same kind of key and then looks for one inside the other. The two placement
 * functions first settle the vertical side and then pull the window in from the right edge.
 */
#include "desktop/docwindow/edit/PopupPlacement.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::docwindow {

namespace {

// Polish letters compare without regard to case.
char16_t upperPolish(char16_t c) {
    return toUpperPl(c);
}

// Dropped from both keys, so a search made only of these characters has an empty key and keeps
// every line.
bool ignoredInSearch(char16_t c) {
    return c == u' ' || c == u'"' || c == u',' || c == u'.' || c == u'/' || c == u'`';
}

// Pads with zeros but never cuts: 3 gives "03" at width 2, and 12 gives "12" even at width 1. Zero
// yields no digits in the loop, so its text comes from the padding alone. The sign is dropped.
std::u16string twoDigits(int32_t n, size_t width) {
    std::u16string s;
    for (int32_t v = n < 0 ? -n : n; v > 0; v /= 10)
        s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
    while (s.size() < width)
        s.insert(s.begin(), u'0');
    return s;
}

} // namespace

std::u16string PickListSearchKey(std::u16string_view text) {
    std::u16string key;
    key.reserve(text.size());
    for (char16_t c : text)
        if (!ignoredInSearch(c))
            key.push_back(upperPolish(c));
    return key;
}

std::vector<int> PickListFilter(const std::vector<std::u16string>& lines,
                                std::u16string_view search) {
    const std::u16string key = PickListSearchKey(search);
    std::vector<int> shown;
    for (size_t i = 0; i < lines.size(); ++i)
        if (key.empty() || PickListSearchKey(lines[i]).find(key) != std::u16string::npos)
            shown.push_back(static_cast<int>(i));
    return shown;
}

TPoint PlaceAtCursor(TPoint cursor, TSize size, const TRect& workArea, bool atCursorExact) {
    TPoint p =
        atCursorExact ? TPoint{cursor.X - 20, cursor.Y} : TPoint{cursor.X - 50, cursor.Y - 10};
    // With a bottom of 1000, a cursor at Y 900 and a height of 285, 890 + 285 passes the edge and
    // the window opens at 615. The clamp to 0 comes afterwards because this subtraction can go
    // negative.
    if (p.Y + size.cy > workArea.Bottom)
        p.Y = cursor.Y - size.cy;
    p.Y = std::max(p.Y, 0);
    if (p.X + size.cx > workArea.Right)
        p.X = workArea.Right - size.cx;
    p.X = std::max(p.X, 0);
    return p;
}

TPoint PlaceUnderControl(TPoint anchor, int32_t controlHeight, TSize size, const TRect& workArea) {
    TPoint p = anchor;
    // The anchor is the control's lower edge, so opening above must also skip the control's
    // height: 900 - 20 - 285 = 595.
    if (anchor.Y + size.cy > workArea.Bottom)
        p.Y = anchor.Y - controlHeight - size.cy;
    if (anchor.X + size.cx > workArea.Right)
        p.X = workArea.Right - size.cx;
    return p;
}

std::u16string FormatDatePattern(int32_t year, int32_t month, int32_t day,
                                 std::u16string_view pattern, char16_t separator) {
    std::u16string out;
    for (size_t i = 0; i < pattern.size();) {
        const char16_t c = pattern[i];
        size_t run = 1;
        // Equal neighbouring characters form one run, and the run's length picks the width: "d"
        // writes 3, "dd" writes 03, and longer day or month runs count as two.
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c) {
        case u'd':
        case u'D':
            out += twoDigits(day, std::min<size_t>(run, 2));
            break;
        case u'm':
        case u'M':
            out += twoDigits(month, std::min<size_t>(run, 2));
            break;
        case u'y':
        case u'Y':
            // For 2016, one or two letters give 16 and three or more give 2016.
            out += run <= 2 ? twoDigits(year % 100, 2) : twoDigits(year, 4);
            break;
        default:
            out.append(run, separator);
        }
        i += run;
    }
    return out;
}

} // namespace vimo::docwindow
