/*
 * Reads one quoted or bare item per turn of a single loop, then skips blanks, at most one
 * delimiter and the blanks after it. For example, the text a, "b ""c""" d, gives four items: a,
 * then b "c", then d, then an empty one.
 */
#include "desktop/lib/CommaText.h"

namespace vimo {
namespace {

bool isBlank(char16_t c) {
    return c >= 1 && c <= u' ';
}

} // namespace

std::vector<std::u16string> SplitDelimitedText(std::u16string_view text, char16_t delimiter) {
    text = text.substr(0, text.find(u'\0'));
    std::vector<std::u16string> items;
    const size_t n = text.size();
    size_t p = 0;
    while (p < n && isBlank(text[p]))
        ++p;
    while (p < n) {
        std::u16string item;
        if (text[p] == u'"') {
            // A quote that is not closed takes the rest of the text as its item.
            for (++p; p < n; ++p) {
                if (text[p] != u'"') {
                    item += text[p];
                    continue;
                }
                if (p + 1 < n && text[p + 1] == u'"') {
                    item += u'"';
                    ++p;
                    continue;
                }
                ++p;
                break;
            }
        } else {
            const size_t start = p;
            // The item is empty when a delimiter stands right here, so "a,,b" gives three items.
            while (p < n && !isBlank(text[p]) && text[p] != delimiter)
                ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        while (p < n && isBlank(text[p]))
            ++p;
        if (p < n && text[p] == delimiter) {
            // The outer loop ends at n, so the last empty item must be added here: "a," gives two
            // items, "a, " just one.
            if (p + 1 == n)
                items.emplace_back();
            do
                ++p;
            while (p < n && isBlank(text[p]));
        }
    }
    return items;
}

std::vector<std::u16string> SplitCommaText(std::u16string_view text) {
    return SplitDelimitedText(text, u',');
}

} // namespace vimo
