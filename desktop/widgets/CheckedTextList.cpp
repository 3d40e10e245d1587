/*
 * Edits a comma-joined string in place, using the string itself as the only record of what is
 * checked. Entries are compared whole and case-sensitively. Commas are not escaped, so a text
 * holding one reads back as several entries.
 */
#include "desktop/widgets/CheckedTextList.h"

namespace vimo::widgets {

TCheckedAdd AddCheckedText(std::u16string& list, std::u16string_view text) {
    // The length includes the joining comma and is tested before the duplicate search: 1249
    // characters plus a text of 5 gives 1255 and passes, 1250 plus 5 gives 1256 and is refused.
    if (text.size() + list.size() + 1 >= 1256)
        return TCheckedAdd::NoRoom;
    if (list.empty()) {
        list = text;
        return TCheckedAdd::Added;
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(u',', start);
        const std::u16string_view entry = std::u16string_view(list).substr(
            start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        if (entry == text)
            return TCheckedAdd::AlreadyThere;
        if (comma == std::u16string::npos)
            break;
        start = comma + 1;
    }
    list += u',';
    list += text;
    return TCheckedAdd::Added;
}

bool RemoveCheckedText(std::u16string& list, std::u16string_view text) {
    if (list.empty())
        return false;
    // The wrapping commas make only whole entries match: ",b," is not found in ",a,bc,".
    const std::u16string wrapped = u"," + list + u",";
    const std::u16string needle = u"," + std::u16string(text) + u",";
    const size_t at = wrapped.find(needle);
    if (at == std::u16string::npos)
        return false;
    // Cut the text with one of its commas, then drop the wrapping commas again.
    std::u16string out = wrapped.substr(0, at) + wrapped.substr(at + needle.size() - 1);
    // Removing the only entry leaves a single comma, which becomes the empty list.
    list = out.size() >= 2 ? out.substr(1, out.size() - 2) : std::u16string();
    return true;
}

std::u16string QuotedCheckedText(std::u16string_view list, TQuoteStyle style) {
    if (style == qsNone || list.empty())
        return std::u16string(list);
    const char16_t q = style == qsSingle ? u'\'' : u'"';
    std::u16string out(1, q);
    for (char16_t c : list) {
        if (c == u',') {
            out += q;
            out += u',';
            out += q;
        } else {
            out += c;
        }
    }
    out += q;
    return out;
}

} // namespace vimo::widgets
