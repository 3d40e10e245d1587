#include "desktop/calc/calculators/CalcQueue.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace vimo::calc {

using formdoc::CompareNoCase;

std::u16string TInfoAnswer::AsText() const {
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Number:
        return formdoc::IntToText(number);
    default:
        return {};
    }
}

int64_t TInfoAnswer::AsNumber() const {
    if (kind == Kind::Number)
        return number;
    int32_t v = 0;
    if (kind == Kind::Text && formdoc::TryTextToInt(text, v))
        return v;
    return 0;
}

bool KeyInCapitals(std::u16string_view key) noexcept {
    for (char16_t c : key)
        if (c >= 0x80 || (c >= u'a' && c <= u'z'))
            return false;
    return true;
}

void TCalcQueue::Add(TFormulField* field, std::u16string_view symbol) {
    if (!symbol.empty())
        FItems.push_back({std::u16string(symbol), field, 0});
}

void TCalcQueue::AddKey(TFormulField* field, std::u16string&& symbol) {
    if (!symbol.empty())
        FItems.push_back({std::move(symbol), field, 0});
}

void TCalcQueue::AddField(TFormulField* field, size_t width) {
    const size_t symbol = field->Symbol().size();
    // Most fields have no sub-symbol: their key is a copy of the symbol.
    std::u16string key = field->Symbol();
    if (!field->SubSymbol().empty())
        key += field->SubSymbol();
    // A field with neither symbol nor subsymbol is keyed by its blanks alone.
    if (key.empty() && width == 0)
        return;
    FItems.push_back({std::move(key), field, symbol < width ? width - symbol : 0});
}

namespace {

// n blanks followed by x, compared with y: below, equal to or above zero.
int blanksThenCompare(size_t n, std::u16string_view x, std::u16string_view y) {
    const size_t lead = std::min(n, y.size());
    for (size_t i = 0; i < lead; ++i)
        if (y[i] != u' ')
            return y[i] > u' ' ? -1 : 1;
    // y ended among the blanks: it begins the longer left side.
    if (n > y.size())
        return 1;
    return x.compare(y.substr(n));
}

// The keys with their blanks, compared as the texts they stand for.
int compareWithBlanks(size_t na, std::u16string_view a, size_t nb, std::u16string_view b) {
    const size_t common = std::min(na, nb);
    na -= common;
    nb -= common;
    if (nb == 0)
        return blanksThenCompare(na, a, b);
    return -blanksThenCompare(nb, b, a);
}

} // namespace

void TCalcQueue::Sort() {
    // The order of CompareNoCase, which compares the keys' upper-cased letters: each key
    // upper-cased once instead of at every comparison (a copy only for a key with letters to
    // change; the keys stay where they are until the entries move), and each entry moved once.
    // A blank is its own capital, so the blanks before a key stay counted.
    const size_t count = FItems.size();
    std::vector<std::u16string> copies;
    copies.reserve(count);
    std::vector<std::u16string_view> upper;
    upper.reserve(count);
    for (const Entry& item : FItems)
        upper.push_back(KeyInCapitals(item.key) ? std::u16string_view(item.key)
                                                : std::u16string_view(copies.emplace_back(
                                                      formdoc::UpperText(item.key))));
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [this, &upper](uint32_t a, uint32_t b) {
        return compareWithBlanks(FItems[a].blanks, upper[a], FItems[b].blanks, upper[b]) < 0;
    });
    std::vector<Entry> sorted;
    sorted.reserve(count);
    for (uint32_t i : order)
        sorted.push_back(std::move(FItems[i]));
    FItems.swap(sorted);
}

std::u16string QueueKey(const TFormulField& field, size_t width) {
    const size_t symbol = field.Symbol().size();
    const size_t pad = symbol < width ? width - symbol : 0;
    std::u16string key;
    key.reserve(pad + symbol + field.SubSymbol().size());
    key.append(pad, u' ');
    key += field.Symbol();
    key += field.SubSymbol();
    return key;
}

void TFieldLinkList::insert(Index& index, std::u16string key, int32_t line) {
    // Ahead of equal keys, so a lookup meets the line added last.
    auto at = std::lower_bound(index.begin(), index.end(), key, [](const auto& e, const auto& k) {
        return CompareNoCase(e.first, k) < 0;
    });
    index.emplace(at, std::move(key), line);
}

int32_t TFieldLinkList::find(const Index& index, std::u16string_view key) {
    auto at = std::lower_bound(index.begin(), index.end(), key, [](const auto& e, const auto& k) {
        return CompareNoCase(e.first, k) < 0;
    });
    if (at == index.end() || CompareNoCase(at->first, key) != 0)
        return -1;
    return at->second;
}

int32_t TFieldLinkList::Add(std::u16string_view fieldLongSymbol, std::u16string_view linkSymbol) {
    const auto line = static_cast<int32_t>(FLines.size());
    FLines.push_back(std::u16string(fieldLongSymbol) + u"=" + std::u16string(linkSymbol));
    insert(SortList, std::u16string(linkSymbol), line);
    insert(SortList2, std::u16string(fieldLongSymbol), line);
    return line;
}

void TFieldLinkList::Clear() {
    FLines.clear();
    SortList.clear();
    SortList2.clear();
}

std::u16string TFieldLinkList::GetLongSymbols(int32_t index) const {
    const std::u16string& l = Line(index);
    return l.substr(0, l.find(u'='));
}

std::u16string TFieldLinkList::GetLinkSymbols(int32_t index) const {
    const std::u16string& l = Line(index);
    const size_t eq = l.find(u'=');
    return eq == std::u16string::npos ? std::u16string() : l.substr(eq + 1);
}

std::u16string TFieldLinkList::LinkSymbolByLongSymbol(std::u16string_view longSymbol) const {
    const int32_t i = find(SortList2, longSymbol);
    return i < 0 ? std::u16string() : GetLinkSymbols(i);
}

std::u16string TFieldLinkList::LongSymbolByLinkSymbol(std::u16string_view linkSymbol) const {
    const int32_t i = find(SortList, linkSymbol);
    return i < 0 ? std::u16string() : GetLongSymbols(i);
}

} // namespace vimo::calc
