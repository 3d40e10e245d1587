/*
 * Both lists pair a vector in arrival order with a map from symbol to vector index, so membership
 * tests need no scan. One links symbols to help paths; the other is a queue read through a moving
 * head, its storage emptied when a read finds nothing left.
 */
#include "desktop/calc/engine/HelpLists.h"

namespace vimo::calc {

void TPomocExistsList::Add(std::u16string_view itemSymbol, std::u16string_view itemAnalytic) {
    FInitialized = true;
    if (FSort.find(itemSymbol) != FSort.end())
        return;
    FSort.emplace(std::u16string(itemSymbol), FList.size());
    FList.emplace_back(itemSymbol, itemAnalytic);
}

// With symbol 12 and sub-symbol b, 12_b is tried first, then 12. The pointer leads into FList, so
// it holds only until the next Add, which may move the elements.
const std::u16string* TPomocExistsList::find(std::u16string_view symbol,
                                             std::u16string_view subSymbol) const {
    if (!subSymbol.empty()) {
        std::u16string key = std::u16string(symbol) + u"_" + std::u16string(subSymbol);
        if (auto at = FSort.find(key); at != FSort.end())
            return &FList[at->second].second;
    }
    if (auto at = FSort.find(symbol); at != FSort.end())
        return &FList[at->second].second;
    return nullptr;
}

bool TPomocExistsList::Exists(std::u16string_view symbol, std::u16string_view subSymbol) const {
    return find(symbol, subSymbol) != nullptr;
}

std::u16string TPomocExistsList::GetAnalyticBySymbol(std::u16string_view symbol,
                                                     std::u16string_view subSymbol) const {
    const std::u16string* path = find(symbol, subSymbol);
    return path ? *path : std::u16string();
}

void TKolejkaSymboliPol::Add(std::u16string_view symbol) {
    if (Exists(symbol))
        return;
    FSort.emplace(std::u16string(symbol), FList.size());
    FList.emplace_back(symbol);
}

bool TKolejkaSymboliPol::Exists(std::u16string_view symbol) const {
    auto at = FSort.find(symbol);
    return at != FSort.end() && at->second >= FHead;
}

bool TKolejkaSymboliPol::Next(std::u16string& symbol) {
    if (FHead >= FList.size()) {
        Clear();
        return false;
    }
    symbol = FList[FHead];
    // Lets the symbol be queued again. Left here, its old index would block the emplace in Add,
    // and later repeats would be queued as duplicates.
    FSort.erase(symbol);
    ++FHead;
    return true;
}

void TKolejkaSymboliPol::Clear() {
    FList.clear();
    FSort.clear();
    FHead = 0;
}

} // namespace vimo::calc
