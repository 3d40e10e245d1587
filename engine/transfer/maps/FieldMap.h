#pragma once

// A field map as data: one row per registration, run in order by RunFieldMap. The rows name
// the form's positions (number, symbol, user symbol, analytic path); the calc field of a row is
// found from its analytic path (or from the node path the row gives where the two differ).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {
class TFormNode;
} // namespace vimo

namespace vimo::transfer {
class TDataTransferForm;
}

namespace vimo::transfer::maps {

enum class EntryKind : uint8_t {
    Number,     // form Add(nrPola, [AUserSymbol], APF, AnalyticID)
    YesNo,      // form Add(Symbol, [AUserSymbol], APF: yes/no, AnalyticID); "_" makes it a bit
    Subfield,   // AddSubfield(Symbol, APF, AnalyticID) on the current entry
    Self,       // the current entry put into its own subfield list
    Bit,        // a bit behind the last enumeration subfield; symbol = its number, "_", digit
    Alias,      // AA(symbol) on the item registered last (entry or subfield)
    GroupAlias, // AA(symbol) on FindItem(number)
};

// When a row's default (initial value True) is given; all need the item's InitValue.
enum class DefaultRule : uint8_t {
    None,
    Always,
    JointOnly,     // only in joint settlement
    NotUnderPIT28, // only when the annex's main return is no PIT-28
    JointNotUnderPIT28,
    UnderPIT36, // only when the annex's main return is a scale return that is a PIT-36
};

// The engines of whose tax year a row is part of; a map's table holds the rows of both years
// and each engine runs its own (YearFieldMap, YearMaps.h).
enum class RowYear : uint8_t { Both, Only2016, Only2015 };

struct FieldMapRow {
    EntryKind kind = EntryKind::Number;
    uint16_t number = 0;            // Number, Self (0: the entry's own), GroupAlias
    std::u16string_view symbol;     // YesNo, Subfield, Alias, GroupAlias; Bit: the digit(s)
    std::u16string_view userSymbol; // empty: the symbol (or the number) itself
    std::u16string_view path;       // analytic path; Self: empty = the entry's own
    std::u16string_view node;       // node path where it differs from the analytic path
    DefaultRule init = DefaultRule::None;
    bool excludeValue = false; // write the item's ExcludeValue property
    RowYear year = RowYear::Both;
};

// Row builders, so that a table reads as the printed form.
constexpr FieldMapRow N(uint16_t nr, std::u16string_view path, std::u16string_view node = {}) {
    return {EntryKind::Number, nr, {}, {}, path, node};
}
constexpr FieldMapRow NU(uint16_t nr, std::u16string_view user, std::u16string_view path,
                         std::u16string_view node = {}) {
    return {EntryKind::Number, nr, {}, user, path, node};
}
constexpr FieldMapRow B(std::u16string_view sym, std::u16string_view path,
                        std::u16string_view node = {}) {
    return {EntryKind::YesNo, 0, sym, {}, path, node};
}
constexpr FieldMapRow BU(std::u16string_view sym, std::u16string_view user,
                         std::u16string_view path, std::u16string_view node = {}) {
    return {EntryKind::YesNo, 0, sym, user, path, node};
}
constexpr FieldMapRow S(std::u16string_view sym, std::u16string_view path,
                        std::u16string_view node = {}) {
    return {EntryKind::Subfield, 0, sym, {}, path, node};
}
constexpr FieldMapRow SELF(std::u16string_view user = {}) {
    return {EntryKind::Self, 0, {}, user, {}, {}};
}
constexpr FieldMapRow BIT(std::u16string_view digit, std::u16string_view path,
                          DefaultRule init = DefaultRule::None) {
    return {EntryKind::Bit, 0, digit, {}, path, {}, init};
}
constexpr FieldMapRow AL(std::u16string_view alias) {
    return {EntryKind::Alias, 0, alias, {}, {}, {}};
}
constexpr FieldMapRow ALN(uint16_t nr, std::u16string_view alias) {
    return {EntryKind::GroupAlias, nr, alias, {}, {}, {}};
}
constexpr FieldMapRow WithInit(FieldMapRow r, DefaultRule init) {
    r.init = init;
    return r;
}
constexpr FieldMapRow Excluded(FieldMapRow r) {
    r.excludeValue = true;
    return r;
}
constexpr FieldMapRow Only2016(FieldMapRow r) {
    r.year = RowYear::Only2016;
    return r;
}
constexpr FieldMapRow Only2015(FieldMapRow r) {
    r.year = RowYear::Only2015;
    return r;
}

struct FieldMap {
    std::u16string_view name;
    // The analytic paths' beginning that names the form itself, not a node below it.
    std::u16string_view formPrefix;
    std::span<const FieldMapRow> rows;
};

// What the conditional defaults ask of the set and of the return above an annex.
struct MapContext {
    bool joint = false;
    bool underPIT28 = false;
    bool underPIT36 = false; // a scale return whose choice says PIT-36
};

// The context from the calc tree: the set's kind of settlement and the annex's main return.
MapContext ContextOf(TFormNode& calcForm);

// What a row whose field the calc form does not hold does: stop the map with an assertion
// failure naming the row, or be left out with everything registered on it.
enum class MissingFields : uint8_t { Fail, Skip };

// When the items of a form are made: all of them by the map's run, or (on a form of a shape
// whose registrations are known from two earlier forms) each part of the map when an item of
// it is first asked for, the parts that write to the calc form (defaults, group nodes) at once.
enum class ItemsMade : uint8_t { AtOnce, WhenAsked };

// Registers every row of the map on the form, binding each to its node under calcForm.
void RunFieldMap(const FieldMap& map, TFormNode& calcForm, TDataTransferForm& form,
                 const MapContext& context, MissingFields missing = MissingFields::Fail,
                 ItemsMade made = ItemsMade::AtOnce);

// The analytic paths of the rows whose node the calc form does not hold (empty: the map can
// run on it).
std::vector<std::u16string> UnresolvedRows(const FieldMap& map, TFormNode& calcForm);

// Counts of a map's registrations, by kind (the aliases and look-ups are no registrations).
struct MapCounts {
    int numbers = 0, numbersWithUserSymbol = 0;
    int yesNo = 0, yesNoWithUserSymbol = 0;
    int bits = 0; // computed bits behind enumeration subfields
    int subfields = 0, selfEntries = 0, aliases = 0, defaults = 0;
    int formLevel() const {
        return numbers + numbersWithUserSymbol + yesNo + yesNoWithUserSymbol + bits;
    }
    int subfieldLevel() const { return subfields + selfEntries; }
    int total() const { return formLevel() + subfieldLevel(); }
};
MapCounts CountRows(const FieldMap& map);

// The number text a host sees for an analytic path the map registers: the item's user symbol
// (for a bit of a bit set with "_" in it, the set's), else its number. Made from the rows
// alone, in the order the items are registered (a path listed twice keeps its first text), as
// if every row's field were present.
struct PathNumber {
    std::u16string path;
    std::u16string text;
};
std::vector<PathNumber> PathNumbersOf(const FieldMap& map);

} // namespace vimo::transfer::maps
