#include "platform/CommaText.h"

#include <algorithm>

namespace vimo {
namespace {

bool isBlank(char16_t c) {
    return c >= 1 && c <= u' ';
}

std::u16string_view upToZero(std::u16string_view text) {
    return text.substr(0, text.find(u'\0'));
}

// Reads the quoted item that starts at p (on its opening quote); p ends past the closing
// quote, or at the end of an unclosed one.
std::u16string readQuoted(std::u16string_view text, size_t& p) {
    std::u16string item;
    const size_t n = text.size();
    // The runs between quotes are copied whole: a caption or a value is mostly one run.
    for (++p; p < n;) {
        const size_t quote = text.find(u'"', p);
        if (quote == std::u16string_view::npos) {
            item += text.substr(p);
            p = n;
            break;
        }
        item += text.substr(p, quote - p);
        if (quote + 1 < n && text[quote + 1] == u'"') {
            item += u'"';
            p = quote + 2;
            continue;
        }
        p = quote + 1;
        break;
    }
    return item;
}

void appendQuoted(std::u16string& out, std::u16string_view item) {
    out += u'"';
    // The runs between quotes are copied whole: most items hold no quote at all.
    size_t from = 0;
    for (size_t at = item.find(u'"'); at != std::u16string_view::npos; at = item.find(u'"', from)) {
        out += item.substr(from, at + 1 - from);
        out += u'"';
        from = at + 1;
    }
    out += item.substr(from);
    out += u'"';
}

} // namespace

std::vector<std::u16string> SplitDelimitedText(std::u16string_view text, char16_t delimiter) {
    text = upToZero(text);
    std::vector<std::u16string> items;
    const size_t n = text.size();
    size_t p = 0;
    while (p < n && isBlank(text[p]))
        ++p;
    while (p < n) {
        if (text[p] == u'"') {
            items.push_back(readQuoted(text, p));
        } else {
            const size_t start = p;
            while (p < n && !isBlank(text[p]) && text[p] != delimiter)
                ++p;
            items.emplace_back(text.substr(start, p - start));
        }
        while (p < n && isBlank(text[p]))
            ++p;
        if (p < n && text[p] == delimiter) {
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

std::u16string MakeCommaText(const std::vector<std::u16string>& items) {
    if (items.size() == 1 && items[0].empty())
        return u"\"\"";
    std::u16string out;
    // Room for every item and comma: only a quoted item may make the text grow again.
    size_t length = items.size();
    for (const std::u16string& item : items)
        length += item.size();
    out.reserve(length);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += u',';
        AppendCommaTextItem(out, items[i]);
    }
    return out;
}

void AppendCommaTextItem(std::u16string& out, std::u16string_view item) {
    const bool quote = std::any_of(item.begin(), item.end(),
                                   [](char16_t c) { return c <= u' ' || c == u'"' || c == u','; });
    if (quote)
        appendQuoted(out, item);
    else
        out += item;
}

std::vector<std::u16string> SplitCommaList(std::u16string_view text) {
    text = upToZero(text);
    std::vector<std::u16string> items;
    if (text.empty())
        return items;
    const size_t n = text.size();
    size_t p = 0;
    while (true) {
        std::u16string item;
        if (p < n && text[p] == u'"')
            item = readQuoted(text, p);
        const size_t rest = p;
        while (p < n && text[p] != u',')
            ++p;
        item += text.substr(rest, p - rest);
        items.push_back(std::move(item));
        if (p >= n)
            break;
        ++p; // the comma
    }
    return items;
}

std::u16string JoinCommaList(const std::vector<std::u16string>& items) {
    std::u16string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += u',';
        if (items[i].find_first_of(u",\"") == std::u16string::npos)
            out += items[i];
        else
            appendQuoted(out, items[i]);
    }
    return out;
}

} // namespace vimo
