#include "engine/transfer/GlobalAnalyticList.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::transfer {

bool TGlobalAnalyticAndSymbolList::Add(std::u16string_view analytic, std::u16string_view symbol,
                                       std::u16string_view formSymbol) {
    const HashedKey asked(analytic);
    if (FSortedByAnalytic.find(asked) != FSortedByAnalytic.end())
        return false;
    // The keys keep their hashes, so growth hashes nothing again; a map's first form alone
    // brings hundreds of paths.
    if (FSortedByAnalytic.empty())
        FSortedByAnalytic.reserve(4096);
    auto cls = std::find(FFormClasses.begin(), FFormClasses.end(), formSymbol);
    if (cls == FFormClasses.end())
        cls = FFormClasses.emplace(FFormClasses.end(), formSymbol);
    const Entry& entry =
        FList.emplace_back(Entry{std::u16string(analytic), std::u16string(symbol),
                                 static_cast<uint32_t>(cls - FFormClasses.begin())});
    FSortedByAnalytic.emplace(HashedKey(entry.Analytic, asked.hash), FList.size() - 1);
    return true;
}

bool TGlobalAnalyticAndSymbolList::FindByAnalytic(std::u16string_view analytic,
                                                  std::u16string& symbol,
                                                  std::u16string& formClassName) const {
    symbol.clear();
    formClassName.clear();
    auto it = FSortedByAnalytic.find(HashedKey(analytic));
    if (it == FSortedByAnalytic.end())
        return false;
    const Entry& entry = FList[it->second];
    symbol = entry.Symbol;
    formClassName = FFormClasses[entry.FormClass];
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
