#pragma once

// Two subfield registrations that the row interpreter does not take, and the run of a map
// that holds them. The interpreter registers a subfield under its symbol only; a few annexes
// give a numbered subfield a user symbol of its own ("106" shown as "6a nazwisko"), and PIT/B
// shows one country under several amounts (a duplicate: a second item for the calc field of a
// subfield registered before, marked with its source). A map with such rows is run piece by
// piece: the interpreter takes the plain rows, these rows are registered here in between, so
// that the items keep the order of the printed form.

#include "engine/transfer/maps/FieldMap.h"

#include <vector>

namespace vimo::transfer::maps {

// AddSubfield(nrPola, AUserSymbol, APF, AnalyticID) on the current entry: `number` is the
// subfield's own number as text.
constexpr FieldMapRow SU(std::u16string_view number, std::u16string_view user,
                         std::u16string_view path, std::u16string_view node = {}) {
    return {EntryKind::Subfield, 0, number, user, path, node};
}

// AddSubfield(Symbol, ASubField, AnalyticID) on the current entry, ASubField being the item
// numbered `source`; `sourceNode` is the source's node path, so that the row's field is known
// without the source item.
constexpr FieldMapRow DUP(std::u16string_view sym, uint16_t source, std::u16string_view path,
                          std::u16string_view sourceNode) {
    return {EntryKind::Subfield, source, sym, {}, path, sourceNode};
}

constexpr bool IsDuplicateRow(const FieldMapRow& r) {
    return r.kind == EntryKind::Subfield && r.number != 0;
}
constexpr bool IsSubfieldWithUserSymbol(const FieldMapRow& r) {
    return r.kind == EntryKind::Subfield && r.number == 0 && !r.userSymbol.empty();
}

// A map cut at its SU and DUP rows, once; the pieces keep their place for the life of the
// program, so that the interpreter may keep what it learnt of each one.
class SplitFieldMap {
public:
    explicit SplitFieldMap(const FieldMap& map);

    const FieldMap& whole() const noexcept { return map_; }
    // Registers every row of the map on the form, like RunFieldMap.
    void run(TFormNode& calcForm, TDataTransferForm& form, const MapContext& context,
             MissingFields missing) const;

private:
    struct Piece {
        FieldMap plain;                       // the plain rows before the row below
        const FieldMapRow* special = nullptr; // an SU or DUP row; none after the last piece
        const FieldMapRow* entry = nullptr;   // the entry it belongs to
        size_t index = 0;                     // its place in the map
    };
    const FieldMap& map_;
    std::vector<Piece> pieces_;
};

} // namespace vimo::transfer::maps
