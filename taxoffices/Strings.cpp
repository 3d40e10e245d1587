/*
 * Keeps an indexed list of lines, each with an attached object pointer, and converts it to and
 * from plain and delimited text. Compare is the one ordering rule: Sort, Find and the look-ups by
 * text and name go through it, so a change to its result calls for a new sort while the list is
 * sorted. On a sorted list Add asks Find for the place, and Insert and SetStrings refuse.
 * SetDelimitedText feeds its items through Add, while SetText fills the vector directly and sorts
 * once at the end.
 */
#include "taxoffices/Strings.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <stdexcept>

namespace vimo::taxoffices {

namespace {

// An empty line needs no quotes here, since nothing between two delimiters reads back as an empty
// item. In strict mode blanks are ordinary characters, so just the delimiter and the quote
// character force quoting.
bool needsQuotes(std::u16string_view s, char16_t delimiter, char16_t quote, bool strict) {
    if (s.empty())
        return false;
    return std::any_of(s.begin(), s.end(), [&](char16_t c) {
        return c == delimiter || c == quote || (!strict && c <= u' ');
    });
}

} // namespace

// The order is by UTF-16 code unit, not by the Polish alphabet. When case is ignored both sides
// are upper-cased first, so "ab" and "AB" count as equal.
int TStrings::Compare(std::u16string_view a, std::u16string_view b) const {
    if (caseSensitive_)
        return a.compare(b);
    return std::u16string_view(toUpperPl(a)).compare(toUpperPl(b));
}

void TStrings::checkIndex(int32_t index, int32_t limit) const {
    if (index < 0 || index >= limit)
        throw std::out_of_range("Indeks listy poza zakresem");
}

int32_t TStrings::Add(std::u16string_view s, void* object) {
    // An unsorted list appends without looking at the duplicate setting.
    if (!sorted_) {
        lines_.push_back({std::u16string(s), object});
        return Count() - 1;
    }
    int32_t at = 0;
    if (Find(s, at)) {
        // The line already present stays as it is: its index is returned and the object passed in
        // is not stored.
        if (duplicates_ == TDuplicates::Ignore)
            return at;
        if (duplicates_ == TDuplicates::Error)
            throw std::logic_error("Lista nie dopuszcza powtórzeń");
    }
    lines_.insert(lines_.begin() + at, Line{std::u16string(s), object});
    return at;
}

void TStrings::Insert(int32_t index, std::u16string_view s, void* object) {
    if (sorted_)
        throw std::logic_error("Operacja niedozwolona na liście posortowanej");
    // One past the last index is allowed, so inserting at Count() appends.
    checkIndex(index, Count() + 1);
    lines_.insert(lines_.begin() + index, Line{std::u16string(s), object});
}

void TStrings::Delete(int32_t index) {
    checkIndex(index, Count());
    lines_.erase(lines_.begin() + index);
}

void TStrings::Clear() {
    lines_.clear();
}

void TStrings::Exchange(int32_t a, int32_t b) {
    checkIndex(a, Count());
    checkIndex(b, Count());
    std::swap(lines_[a], lines_[b]);
}

void TStrings::Move(int32_t from, int32_t to) {
    if (from == to)
        return;
    checkIndex(from, Count());
    checkIndex(to, Count());
    // The target is the index after the move, because the line is taken out before it is put back.
    // Move(0, 2) on A, B, C leaves B, C and then gives B, C, A.
    Line l = std::move(lines_[from]);
    lines_.erase(lines_.begin() + from);
    lines_.insert(lines_.begin() + to, std::move(l));
}

const std::u16string& TStrings::Strings(int32_t index) const {
    checkIndex(index, Count());
    return lines_[index].text;
}

void TStrings::SetStrings(int32_t index, std::u16string_view s) {
    if (sorted_)
        throw std::logic_error("Operacja niedozwolona na liście posortowanej");
    checkIndex(index, Count());
    lines_[index].text = s;
}

void* TStrings::Objects(int32_t index) const {
    checkIndex(index, Count());
    return lines_[index].object;
}

void TStrings::SetObjects(int32_t index, void* object) {
    checkIndex(index, Count());
    lines_[index].object = object;
}

// Needs lines already in Compare order. Without a match, index is the place that keeps the order.
// With equal lines the answer depends on the duplicate setting: in B, B, B the first probe is 1,
// and Ignore or Error stop there, while Accept goes on leftwards and answers 0, so Add puts a new
// B before its equals.
bool TStrings::Find(std::u16string_view s, int32_t& index) const {
    int32_t lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const int c = Compare(lines_[mid].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // With hi already at mid - 1, this ends the loop and leaves index on the match.
                if (duplicates_ != TDuplicates::Accept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int32_t TStrings::IndexOf(std::u16string_view s) const {
    if (sorted_) {
        int32_t at = 0;
        return Find(s, at) ? at : -1;
    }
    for (int32_t i = 0; i < Count(); ++i)
        if (Compare(lines_[i].text, s) == 0)
            return i;
    return -1;
}

// The name ends at the first separator, so "a=b=c" is named "a". Lines without a separator are
// passed over, and the scan is linear even on a sorted list.
int32_t TStrings::IndexOfName(std::u16string_view name) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const std::u16string& t = lines_[i].text;
        const size_t sep = t.find(separator_);
        if (sep != std::u16string::npos &&
            Compare(std::u16string_view(t).substr(0, sep), name) == 0)
            return i;
    }
    return -1;
}

int32_t TStrings::IndexOfObject(const void* object) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (lines_[i].object == object)
            return i;
    return -1;
}

std::u16string TStrings::Name(int32_t index) const {
    const std::u16string& t = Strings(index);
    const size_t sep = t.find(separator_);
    return sep == std::u16string::npos ? std::u16string() : t.substr(0, sep);
}

std::u16string TStrings::ValueFromIndex(int32_t index) const {
    const std::u16string& t = Strings(index);
    const size_t sep = t.find(separator_);
    return sep == std::u16string::npos ? std::u16string() : t.substr(sep + 1);
}

std::u16string TStrings::Value(std::u16string_view name) const {
    const int32_t i = IndexOfName(name);
    return i < 0 ? std::u16string() : ValueFromIndex(i);
}

void TStrings::SetValue(std::u16string_view name, std::u16string_view value) {
    const int32_t i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    std::u16string line = std::u16string(name) + separator_ + std::u16string(value);
    // A new name goes through Add and so follows the sorting and duplicate settings; a known one
    // keeps its index and its object.
    if (i < 0)
        Add(line);
    else
        lines_[i].text = std::move(line);
}

void TStrings::SetValueFromIndex(int32_t index, std::u16string_view value) {
    if (value.empty()) {
        Delete(index);
        return;
    }
    // Name also checks the index, which the direct access after it relies on.
    const std::u16string name = Name(index);
    lines_[index].text = name + separator_ + std::u16string(value);
}

std::u16string TStrings::Text() const {
    std::u16string out;
    for (const Line& l : lines_)
        out += l.text + u"\r\n";
    return out;
}

// A terminator at the very end adds no empty line, but one in the middle does: "a", CR LF, CR LF,
// "b" gives "a", "" and "b". The text must not be a view of one of this list's own lines, since
// they are cleared before it is read.
void TStrings::SetText(std::u16string_view text) {
    lines_.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines_.push_back({std::u16string(text.substr(start)), nullptr});
            break;
        }
        lines_.push_back({std::u16string(text.substr(start, end - start)), nullptr});
        start = end + 1;
        // CR LF counts as one break; without this step it would yield an extra empty line.
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
    if (sorted_)
        Sort();
}

std::u16string TStrings::DelimitedText(char16_t delimiter, char16_t quote) const {
    // A lone empty line would otherwise come out as empty text, the same as a list with no lines.
    // A pair of quotes keeps the two apart.
    if (lines_.size() == 1 && lines_[0].text.empty())
        return std::u16string(2, quote);
    std::u16string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            out += delimiter;
        const std::u16string& s = lines_[i].text;
        if (!needsQuotes(s, delimiter, quote, strict_)) {
            out += s;
            continue;
        }
        out += quote;
        for (char16_t c : s) {
            // A quote inside the item is doubled: with comma and double quote, the line c"d is
            // written as "c""d".
            if (c == quote)
                out += quote;
            out += c;
        }
        out += quote;
    }
    return out;
}

// Unless the list is strict, blanks separate items just as the delimiter does: "a b,c" gives a, b
// and c. Items go through Add, so sorting and the duplicate setting apply to them. The text must
// not view one of the list's own lines, which are cleared first.
void TStrings::SetDelimitedText(std::u16string_view text, char16_t delimiter, char16_t quote) {
    lines_.clear();
    auto isBlank = [&](char16_t c) { return !strict_ && c > 0 && c <= u' '; };
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (i < n) {
        std::u16string item;
        if (text[i] == quote) {
            ++i;
            // A doubled quote stands for one quote character and a single one closes the item. If
            // no closing quote comes, the item runs to the end of the text.
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        item += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Text after the closing quote belongs to the same item, up to the next separator.
            while (i < n && text[i] != delimiter && !isBlank(text[i]))
                item += text[i++];
        } else {
            while (i < n && text[i] != delimiter && !isBlank(text[i]))
                item += text[i++];
        }
        Add(item);
        while (i < n && isBlank(text[i]))
            ++i;
        if (i < n && text[i] == delimiter) {
            ++i;
            while (i < n && isBlank(text[i]))
                ++i;
            // A delimiter at the end announces one more, empty item, so "a," gives "a" and "". The
            // main loop would stop without adding it.
            if (i == n)
                Add(u"");
        }
    }
}

void TStrings::Sort() {
    // The sort is stable, so lines that compare equal keep their relative order.
    std::stable_sort(lines_.begin(), lines_.end(),
                     [this](const Line& a, const Line& b) { return Compare(a.text, b.text) < 0; });
}

void TStrings::SetSorted(bool value) {
    if (value && !sorted_)
        Sort();
    sorted_ = value;
}

void TStrings::SetCaseSensitive(bool value) {
    if (value == caseSensitive_)
        return;
    caseSensitive_ = value;
    // The case setting changes what Compare answers, and Find would miss lines still in the old
    // order.
    if (sorted_)
        Sort();
}

} // namespace vimo::taxoffices
