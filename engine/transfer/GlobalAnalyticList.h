#pragma once

#include "engine/transfer/CaseFoldKey.h"

#include <deque>
#include <string>
#include <unordered_map>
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
    // False (and nothing changed) when the path is already known.
    bool Add(std::u16string_view analytic, std::u16string_view symbol,
             std::u16string_view formSymbol);
    bool FindByAnalytic(std::u16string_view analytic, std::u16string& symbol,
                        std::u16string& formClassName) const;
    std::u16string FindSymbolByAnalytic(std::u16string_view analytic) const;

    // The one list of the library.
    static TGlobalAnalyticAndSymbolList& instance();

private:
    struct Entry {
        std::u16string Analytic;
        std::u16string Symbol;
        uint32_t FormClass = 0; // index into FFormClasses
    };
    // The entries stay where they are made (a deque), so the index keys are views of their
    // paths, each with its case-blind hash: a path is hashed once, when it is first asked.
    std::deque<Entry> FList;
    std::unordered_map<HashedKey, size_t, HashedKeyHash, HashedKeyEqual> FSortedByAnalytic;
    // The few form classes, each once.
    std::vector<std::u16string> FFormClasses;
};

} // namespace vimo::transfer
