/*
 * Makes a map for each of the two years from one table and hands out the one for the engine's tax
 * year. The filtering runs once, in the constructor; later calls only choose between the finished
 * maps.
 */
#include "engine/transfer/maps/YearMaps.h"

#include "engine/core/EngineYear.h"

namespace vimo::transfer::maps {
namespace {

std::vector<FieldMapRow> RowsOf(std::span<const FieldMapRow> rows, int32_t year) {
    std::vector<FieldMapRow> out;
    out.reserve(rows.size());
    for (const FieldMapRow& r : rows)
        if (RowOfYear(r, year))
            out.push_back(r);
    return out;
}

} // namespace

// The row vectors are declared before the maps and so are filled first; the maps refer to their
// storage.
YearFieldMap::YearFieldMap(std::u16string_view name, std::u16string_view formPrefix,
                           std::span<const FieldMapRow> rows)
    : rows2016_(RowsOf(rows, 2016)),
      rows2015_(RowsOf(rows, 2015)), map2016_{name, formPrefix, rows2016_}, map2015_{name,
                                                                                     formPrefix,
                                                                                     rows2015_} {}

const FieldMap& YearFieldMap::current() const noexcept {
    return of(TaxYear());
}

} // namespace vimo::transfer::maps
