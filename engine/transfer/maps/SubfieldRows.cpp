/*
 * Runs field maps that hold SU or DUP rows. The constructor cuts the map at those rows into
 * pieces, and the run then takes the pieces in order: plain rows go to the interpreter, and the
 * special row that closes the piece is added to its entry here. The pieces hold spans and pointers
 * into the rows of the map given to the constructor, so that map must outlive the object.
 */
#include "engine/transfer/maps/SubfieldRows.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/DataTransferItem.h"
#include "engine/transfer/maps/NodePath.h"
#include "platform/TextCodec.h"

#include <memory>
#include <string>

namespace vimo::transfer::maps {
namespace {

bool isSpecial(const FieldMapRow& r) {
    return IsDuplicateRow(r) || IsSubfieldWithUserSymbol(r);
}

[[noreturn]] void mapError(const FieldMap& map, size_t index, std::u16string_view what) {
    throw AssertionFailure(u16("Błąd mapy pól ") + std::u16string(map.name) + u16(", wiersz ") +
                           u16(std::to_string(index + 1)) + u16(": ") + std::u16string(what));
}

} // namespace

// For the 2016 USPW map the SU rows at indexes 11 and 12 give three pieces: rows 0 to 10, an empty
// one, and the rows from 13 on.
SplitFieldMap::SplitFieldMap(const FieldMap& map) : map_(map) {
    const FieldMapRow* entry = nullptr;
    size_t start = 0;
    for (size_t i = 0; i < map.rows.size(); ++i) {
        const FieldMapRow& r = map.rows[i];
        // The entry carries over from piece to piece, so two special rows in a row share it.
        if (r.kind == EntryKind::Number || r.kind == EntryKind::YesNo)
            entry = &r;
        if (!isSpecial(r))
            continue;
        pieces_.push_back(
            {{map.name, map.formPrefix, map.rows.subspan(start, i - start)}, &r, entry, i});
        start = i + 1;
    }
    pieces_.push_back(
        {{map.name, map.formPrefix, map.rows.subspan(start)}, nullptr, nullptr, map.rows.size()});
}

void SplitFieldMap::run(TFormNode& calcForm, TDataTransferForm& form, const MapContext& context,
                        MissingFields missing) const {
    const bool skip = missing == MissingFields::Skip;
    std::unique_ptr<NodePathResolver> resolver;
    for (const Piece& piece : pieces_) {
        // The plain rows go first because the special row's entry is often among them and is
        // looked up below.
        if (!piece.plain.rows.empty())
            RunFieldMap(piece.plain, calcForm, form, context, missing);
        const FieldMapRow* row = piece.special;
        if (!row)
            continue;
        // A special row before the first entry is an error in the table itself, so it throws even
        // when missing fields are skipped.
        if (!piece.entry)
            mapError(map_, piece.index, u16("podpole bez pozycji"));
        // A position the form does not hold was left out with its parts.
        TDataTransferItem* entry = piece.entry->kind == EntryKind::Number
                                       ? form.findItem(piece.entry->number)
                                       : form.findItem(piece.entry->symbol);
        if (!entry) {
            if (skip)
                continue;
            mapError(map_, piece.index, u16("podpole bez pozycji"));
        }
        if (IsDuplicateRow(*row)) {
            // The source is found by number on the form, so its row must come before the
            // duplicate.
            TDataTransferItem* source = form.findItem(row->number);
            if (!source) {
                if (skip)
                    continue;
                mapError(map_, piece.index,
                         u16("brak podpola ") + u16(std::to_string(row->number)));
            }
            entry->addSubfield(row->symbol, source, row->path);
            continue;
        }
        if (!resolver)
            resolver = std::make_unique<NodePathResolver>(calcForm, map_.formPrefix);
        TPoleFormularza* field = resolver->field(row->node.empty() ? row->path : row->node);
        if (!field) {
            if (skip)
                continue;
            mapError(map_, piece.index,
                     u16("brak pola ") + std::u16string(row->node.empty() ? row->path : row->node));
        }
        entry->addSubfield(row->symbol, row->userSymbol, bindField(field), row->path);
    }
}

} // namespace vimo::transfer::maps
