/*
 * Replaces markup characters with entities in a single pass, so the ampersands it writes are not
 * escaped again, while "&lt;" in the input becomes "&amp;lt;".
 */
#include "base/text/MarkupEscape.h"

namespace vimo {

std::u16string EscapeMarkup(std::u16string_view text, bool quotes) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += quotes ? u"&quot;" : u"\"";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace vimo
