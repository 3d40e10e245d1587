#include "engine/transfer/GlobalAnalyticList.h"

#include "platform/TextCodec.h"

namespace vimo::transfer {

bool TGlobalAnalyticAndSymbolList::Add(std::u16string_view analytic, std::u16string_view symbol,
                                       std::u16string_view formSymbol) {
    if (FSortedByAnalytic.find(analytic) != FSortedByAnalytic.end())
        return false;
    // The case-blind hash is not kept with the keys, so each growth hashes every path again;
    // a map's first form alone brings hundreds.
    if (FSortedByAnalytic.empty())
        FSortedByAnalytic.reserve(4096);
    FSortedByAnalytic.emplace(std::u16string(analytic), FList.size());
    FList.push_back({std::u16string(analytic), std::u16string(symbol), std::u16string(formSymbol)});
    return true;
}

bool TGlobalAnalyticAndSymbolList::FindByAnalytic(std::u16string_view analytic,
                                                  std::u16string& symbol,
                                                  std::u16string& formClassName) const {
    symbol.clear();
    formClassName.clear();
    auto it = FSortedByAnalytic.find(analytic);
    if (it == FSortedByAnalytic.end())
        return false;
    symbol = FList[it->second].Symbol;
    formClassName = FList[it->second].FormClassName;
    return true;
}

std::u16string
TGlobalAnalyticAndSymbolList::FindSymbolByAnalytic(std::u16string_view analytic) const {
    std::u16string symbol, formClassName;
    FindByAnalytic(analytic, symbol, formClassName);
    return symbol;
}

TGlobalAnalyticAndSymbolList& TGlobalAnalyticAndSymbolList::instance() {
    static TGlobalAnalyticAndSymbolList list;
    return list;
}

} // namespace vimo::transfer
