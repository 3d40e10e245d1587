#pragma once

// A field map whose rows differ between the tax years of the two engines. The table holds the
// rows of both years (`Only2016`/`Only2015` mark a year's own rows); each year's map is the
// table's rows of that year, in table order, made once and run by the one interpreter.

#include "engine/transfer/maps/FieldMap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vimo::transfer::maps {

// Whether a row is part of the map of the given tax year.
constexpr bool RowOfYear(const FieldMapRow& row, int32_t year) {
    switch (row.year) {
    case RowYear::Both:
        return true;
    case RowYear::Only2016:
        return year != 2015;
    case RowYear::Only2015:
        return year == 2015;
    }
    return true;
}

class YearFieldMap {
public:
    YearFieldMap(std::u16string_view name, std::u16string_view formPrefix,
                 std::span<const FieldMapRow> rows);
    YearFieldMap(const YearFieldMap&) = delete;
    YearFieldMap& operator=(const YearFieldMap&) = delete;

    // The map of the given year (2015 or the current one).
    const FieldMap& of(int32_t year) const noexcept { return year == 2015 ? map2015_ : map2016_; }
    // The map of the engine this code is linked into.
    const FieldMap& current() const noexcept;

private:
    std::vector<FieldMapRow> rows2016_, rows2015_;
    FieldMap map2016_, map2015_;
};

} // namespace vimo::transfer::maps
