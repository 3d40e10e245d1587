#include "engine/transfer/CalcSymbolList.h"

namespace vimo::transfer {

void TCalcSymbolList::Add(std::u16string_view symbol) {
    if (FSort.find(symbol) != FSort.end())
        return;
    FSort.emplace(std::u16string(symbol), FList.size());
    FList.emplace_back(symbol);
}

void TCalcSymbolList::Remove(std::u16string_view symbol) {
    auto it = FSort.find(symbol);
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
