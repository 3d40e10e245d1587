/*
 * Maps analytic paths, compared without regard to case, to a symbol and a form class through an
 * open-addressed table of indexes into the entry list. Adding makes room first, then probes for
 * the path, and only then stores the texts and the entry. Lookups use the same probe, so a
 * caller's ready-made hash must agree with CaseFoldHash.
 */
#include "engine/transfer/GlobalAnalyticList.h"

#include <algorithm>

namespace vimo::transfer {
// Masking works because the size is a power of two. The table must not be empty, and the probe
// ends only because a free slot always remains. Comparing hashes first spares most text
// comparisons.
size_t TGlobalAnalyticAndSymbolList::slotOf(std::u16string_view analytic, size_t hash) const {
    const size_t mask = FSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t e = FSlots[i];
        if (e == kEmpty)
            return i;
        const Entry& entry = FList[e];
        if (entry.Hash == hash && CaseFoldEqual{}(entry.Analytic, analytic))
            return i;
    }
}

void TGlobalAnalyticAndSymbolList::grow() {
    // The entries keep their hashes: growth hashes no path again.
    FSlots.assign(FSlots.empty() ? 1024 : FSlots.size() * 2, kEmpty);
    const size_t mask = FSlots.size() - 1;
    for (uint32_t e = 0; e < FList.size(); ++e) {
        size_t i = FList[e].Hash & mask;
        // Entries are already distinct, so the first free slot will do without comparing texts.
        while (FSlots[i] != kEmpty)
            i = (i + 1) & mask;
        FSlots[i] = e;
    }
}

bool TGlobalAnalyticAndSymbolList::Add(std::u16string_view analytic, std::u16string_view symbol,
                                       std::u16string_view formSymbol) {
    return Add(HashedKey(analytic), symbol, formSymbol);
}

bool TGlobalAnalyticAndSymbolList::Add(const HashedKey& hashed, std::u16string_view symbol,
                                       std::u16string_view formSymbol) {
    const std::u16string_view analytic = hashed.text;
    const size_t hash = hashed.hash;
    // Growth has to precede the probe, since it moves the slots. With 1024 slots the 512th entry
    // still fits (1024 is not above 1024); the 513th doubles the table.
    if ((FList.size() + 1) * 2 > FSlots.size())
        grow();
    const size_t slot = slotOf(analytic, hash);
    if (FSlots[slot] != kEmpty)
        return false;
    // Entries hold the class by index, so the class vector may reallocate freely.
    if (FLastClass >= FFormClasses.size() || FFormClasses[FLastClass] != formSymbol) {
        auto cls = std::find(FFormClasses.begin(), FFormClasses.end(), formSymbol);
        if (cls == FFormClasses.end())
            cls = FFormClasses.emplace(FFormClasses.end(), formSymbol);
        FLastClass = static_cast<uint32_t>(cls - FFormClasses.begin());
    }
    // The size before the push is the new entry's index.
    FSlots[slot] = static_cast<uint32_t>(FList.size());
    FList.push_back(Entry{FTexts.keep(analytic), FTexts.keep(symbol), hash, FLastClass});
    return true;
}

bool TGlobalAnalyticAndSymbolList::FindByAnalytic(std::u16string_view analytic,
                                                  std::u16string& symbol,
                                                  std::u16string& formClassName) const {
    // Clearing first leaves both outputs empty on a miss, so the path must not be a view into
    // either of them.
    symbol.clear();
    formClassName.clear();
    if (FSlots.empty())
        return false;
    const uint32_t e = FSlots[slotOf(analytic, CaseFoldHash{}(analytic))];
    if (e == kEmpty)
        return false;
    const Entry& entry = FList[e];
    symbol = entry.Symbol;
    formClassName = FFormClasses[entry.FormClass];
    return true;
}

std::u16string
TGlobalAnalyticAndSymbolList::FindSymbolByAnalytic(std::u16string_view analytic) const {
    // An unknown path gives an empty symbol; use FindByAnalytic to tell it from a known path whose
    // symbol is empty.
    std::u16string symbol, formClassName;
    FindByAnalytic(analytic, symbol, formClassName);
    return symbol;
}

TGlobalAnalyticAndSymbolList& TGlobalAnalyticAndSymbolList::instance() {
    static TGlobalAnalyticAndSymbolList list;
    return list;
}

} // namespace vimo::transfer
