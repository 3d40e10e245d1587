#pragma once

#include "engine/transfer/CaseFoldKey.h"
#include "engine/transfer/TextBlocks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::transfer {

struct TRAnalyticAndSymbol {
    std::u16string Analytic;
    std::u16string Symbol;
    std::u16string FormClassName;
};

// From analytic path to symbol and form class, for the whole library: entries are only added,
// so the first registration of a path fixes its symbol for the life of the process.
class TGlobalAnalyticAndSymbolList {
public:
    TGlobalAnalyticAndSymbolList() = default;
    TGlobalAnalyticAndSymbolList(const TGlobalAnalyticAndSymbolList&) = delete;
    TGlobalAnalyticAndSymbolList& operator=(const TGlobalAnalyticAndSymbolList&) = delete;

    // False (and nothing changed) when the path is already known.
    bool Add(std::u16string_view analytic, std::u16string_view symbol,
             std::u16string_view formSymbol);
    // The same for a path whose hash the caller worked out.
    bool Add(const HashedKey& analytic, std::u16string_view symbol, std::u16string_view formSymbol);
    bool FindByAnalytic(std::u16string_view analytic, std::u16string& symbol,
                        std::u16string& formClassName) const;
    std::u16string FindSymbolByAnalytic(std::u16string_view analytic) const;

    // The one list of the library.
    static TGlobalAnalyticAndSymbolList& instance();

private:
    // The texts of the entries, views of blocks that never move: a map's first form brings
    // hundreds of paths, and a string of its own for each path and symbol cost an allocation
    // apiece.
    struct Entry {
        std::u16string_view Analytic;
        std::u16string_view Symbol;
        size_t Hash = 0;        // the path's case-blind hash
        uint32_t FormClass = 0; // index into FFormClasses
    };
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    // The slot of the path: the one that holds its entry, or the empty one where it belongs.
    size_t slotOf(std::u16string_view analytic, size_t hash) const;
    void grow();

    std::vector<Entry> FList;
    // Open addressing over the entries' places, a power of two at most half full.
    std::vector<uint32_t> FSlots;
    TextBlocks FTexts;
    // The few form classes, each once; the last one asked is tried first.
    std::vector<std::u16string> FFormClasses;
    uint32_t FLastClass = 0;
};

} // namespace vimo::transfer
