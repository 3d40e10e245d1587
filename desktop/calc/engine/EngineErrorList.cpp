/*
 * Keeps messages ordered by the decimal text of their field number, so those of one number stand
 * side by side. FindFirst finds the first by binary search and sets a cursor, which FindNext moves
 * on until the number changes. The cursor is a plain index, so the list must stay unchanged
 * between these calls.
 */
#include "desktop/calc/engine/EngineErrorList.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::calc {

namespace {
std::u16string keyOf(uint16_t nrPola) {
    return utf8ToUtf16(std::to_string(nrPola));
}
} // namespace

void TErrorList::Add(uint16_t nrPola, dti::IDataTransferError* err) {
    Entry e;
    e.err = ComPtr<dti::IDataTransferError>(err);
    e.nrPola = nrPola;
    e.key = keyOf(nrPola);
    // upper_bound lands behind equal keys: with "10", "9" kept, another 9 goes to index 2.
    auto at = std::upper_bound(FItems.begin(), FItems.end(), e.key,
                               [](const std::u16string& k, const Entry& x) { return k < x.key; });
    FItems.insert(at, std::move(e));
}

void TErrorList::Remove(uint16_t nrPola) {
    std::erase_if(FItems, [&](const Entry& e) { return e.nrPola == nrPola; });
}

// On false err is left untouched; on true it is a borrowed pointer that the list keeps alive.
bool TErrorList::FindFirst(uint16_t nrPola, dti::IDataTransferError*& err) {
    const std::u16string key = keyOf(nrPola);
    auto at = std::lower_bound(FItems.begin(), FItems.end(), key,
                               [](const Entry& x, const std::u16string& k) { return x.key < k; });
    if (at == FItems.end() || at->key != key) {
        FFindIndex = -1;
        return false;
    }
    FFindNrPola = nrPola;
    FFindIndex = static_cast<int32_t>(at - FItems.begin());
    err = at->err.get();
    return true;
}

bool TErrorList::FindNext(dti::IDataTransferError*& err) {
    if (FFindIndex < 0)
        return false;
    size_t next = static_cast<size_t>(FFindIndex) + 1;
    if (next >= FItems.size() || FItems[next].nrPola != FFindNrPola) {
        FFindIndex = -1;
        return false;
    }
    FFindIndex = static_cast<int32_t>(next);
    err = FItems[next].err.get();
    return true;
}

} // namespace vimo::calc
