#pragma once

// The engine's messages of one form (or of the whole set) by field number, kept as the
// engine gave them until they are handed to the document.

#include "engine/transfer/include/DataTransferIntf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::calc {

struct TRErrorList {
    ComPtr<dti::IDataTransferError> err;
    uint16_t nrPola = 0;
};

// Sorted by the field number written in decimal (so "10" before "9"), duplicates kept in
// arrival order.
class TErrorList {
public:
    void Add(uint16_t nrPola, dti::IDataTransferError* err);
    void Remove(uint16_t nrPola);
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    const TRErrorList& GetItem(int32_t index) const {
        return FItems.at(static_cast<size_t>(index));
    }
    void Clear() { FItems.clear(); }
    bool FindFirst(uint16_t nrPola, dti::IDataTransferError*& err);
    bool FindNext(dti::IDataTransferError*& err);

private:
    struct Entry : TRErrorList {
        std::u16string key;
    };
    std::vector<Entry> FItems;
    uint16_t FFindNrPola = 0;
    int32_t FFindIndex = -1;
};

} // namespace vimo::calc
