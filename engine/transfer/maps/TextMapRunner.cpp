/*
 * Adds a text item to the form for each table row, in table order, with no calc form involved.
 */
#include "engine/transfer/maps/FormMaps.h"

#include "engine/transfer/DataTransferForm.h"

namespace vimo::transfer::maps {

void RegisterTextMap(std::span<const TextMapEntry> entries, TDataTransferForm& form) {
    for (const TextMapEntry& e : entries) {
        // A filled symbol wins over the number.
        if (e.symbol.empty())
            form.add(e.number, dtt_Text, e.path);
        else
            form.add(e.symbol, dtt_Text, e.path);
    }
}

} // namespace vimo::transfer::maps
