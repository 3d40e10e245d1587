#include "engine/transfer/FieldMaps.h"

#include "engine/transfer/CalcForms.h"
#include "engine/transfer/FormWrappers.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/NodePath.h"

#include "engine/core/FormStructure.h"

#include <vector>

namespace vimo::transfer {
namespace {

// The rows the form can bind today: an entry whose node the form does not hold yet is left
// out together with everything registered on it.
std::vector<maps::FieldMapRow> bindableRows(const maps::FieldMap& map, TFormNode& calcForm) {
    using maps::EntryKind;
    maps::NodePathResolver resolver(calcForm, map.formPrefix);
    auto bound = [&](const maps::FieldMapRow& r) {
        return resolver.field(r.node.empty() ? r.path : r.node) != nullptr;
    };
    std::vector<maps::FieldMapRow> out;
    bool entryKept = false, subKept = false;
    for (const maps::FieldMapRow& r : map.rows) {
        switch (r.kind) {
        case EntryKind::Number:
        case EntryKind::YesNo:
            entryKept = subKept = bound(r);
            if (entryKept)
                out.push_back(r);
            break;
        case EntryKind::Subfield:
            subKept = entryKept && bound(r);
            if (subKept)
                out.push_back(r);
            break;
        case EntryKind::Bit:
            if (subKept)
                out.push_back(r);
            break;
        case EntryKind::Self:
        case EntryKind::Alias:
            if (entryKept)
                out.push_back(r);
            break;
        case EntryKind::GroupAlias:
            out.push_back(r);
            break;
        }
    }
    return out;
}

// Runs the kind's map; while the form still lacks positions the map names (sections other
// work is building), the positions it has are registered and the rest wait for their nodes.
void runMap(const maps::FieldMap& map, TDataTransferForm_& w, TFormularz* calc) {
    if (!calc)
        return;
    const maps::MapContext context = maps::ContextOf(*calc);
    try {
        maps::RunFieldMap(map, *calc, w, context);
        return;
    } catch (const PolishError&) {
        w.ClearItems();
    }
    const std::vector<maps::FieldMapRow> rows = bindableRows(map, *calc);
    const maps::FieldMap partial{map.name, map.formPrefix, rows};
    maps::RunFieldMap(partial, *calc, w, context);
}

// The PIT-36/PIT-37 map serves a PIT-37; a PIT-36 keeps the stand-in until its map is built.
void registerPITSkala(TDataTransferForm_& w, TFormularz* calc) {
    if (calc && CalcCzymJestem(calc) == jestem_PIT37)
        return runMap(maps::PIT37FieldMap(), w, calc);
    RegisterGenericFieldMap(w, calc);
}

template <const maps::FieldMap& (*Map)()>
void registerWith(TDataTransferForm_& w, TFormularz* calc) {
    runMap(Map(), w, calc);
}

} // namespace

FieldMapProcedure FieldMapOf(FormKind kind) {
    switch (kind) {
    case FormKind::PIT36:
    case FormKind::PIT37:
        return &registerPITSkala;
    case FormKind::PITO:
        return &registerWith<&maps::PITOFieldMap>;
    case FormKind::PIT11:
        return &registerWith<&maps::PIT11FieldMap>;
    case FormKind::PITR:
        return &registerWith<&maps::PITRFieldMap>;
    case FormKind::PIT40A11A:
        return &registerWith<&maps::PIT40A11AFieldMap>;
    case FormKind::PIT8C:
        return &registerWith<&maps::PIT8CFieldMap>;
    default:
        return &RegisterGenericFieldMap;
    }
}

} // namespace vimo::transfer
