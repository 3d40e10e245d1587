#include "engine/transfer/CalcSymbolList.h"

namespace vimo::transfer {

void TCalcSymbolList::Add(std::u16string_view symbol) {
    std::u16string key(symbol);
    if (FSort.contains(key))
        return;
    FSort.emplace(key, FList.size());
    FList.push_back(std::move(key));
}

void TCalcSymbolList::Remove(std::u16string_view symbol) {
    auto it = FSort.find(std::u16string(symbol));
    if (it == FSort.end())
        return;
    FList[it->second].clear();
    FSort.erase(it);
    if (FSort.empty())
        FList.clear();
}

void TCalcSymbolList::Clear() {
    FList.clear();
    FSort.clear();
}

} // namespace vimo::transfer
