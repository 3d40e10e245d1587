/*
 * Rewrites plain text as HTML in one string, first the list items and then the remaining line
 * breaks. For example, "a", "- b", "- c", "d" on separate lines become
 * "a<ul><li>b</li><li>c</li></ul>d".
 */
#include "base/text/HtmlList.h"

namespace vimo {

std::u16string TextToHtmlList(std::u16string_view text) {
    std::u16string s(text);
    const std::u16string itemMark = u"\r\n- ";
    size_t from = 0;
    bool listOpen = false;
    for (;;) {
        const size_t mark = s.find(itemMark, from);
        if (mark == std::u16string::npos)
            break;
        const std::u16string opening = listOpen ? u"<li>" : u"<ul><li>";
        s.replace(mark, itemMark.size(), opening);
        listOpen = true;
        const size_t itemStart = mark + opening.size();
        const size_t end = s.find(u"\r\n", itemStart);
        if (end == std::u16string::npos) {
            s += u"</li></ul>";
            break;
        }
        if (s.compare(end + 2, 2, u"- ") == 0) {
            s.insert(end, u"</li>");
            // Steps over the 5 characters of "</li>" to the break before the next item, which the
            // next search must find.
            from = end + 5;
            continue;
        }
        s.replace(end, 2, u"</li></ul>");
        listOpen = false;
        from = end + 10;
    }
    // Runs last, because the loop above recognises items by their line breaks.
    for (size_t p = s.find(u"\r\n"); p != std::u16string::npos; p = s.find(u"\r\n", p + 4))
        s.replace(p, 2, u"<BR>");
    return s;
}

} // namespace vimo
