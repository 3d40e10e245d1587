#pragma once

// The rows of a map that a calc form can bind today: an entry whose node the form does not
// hold is left out together with everything registered on it.

#include "engine/transfer/maps/FieldMap.h"
#include "engine/transfer/maps/NodePath.h"

#include <vector>

namespace vimo::transfer::maps::test {

inline std::vector<FieldMapRow> BindableRows(const FieldMap& map, TFormNode& calcForm) {
    NodePathResolver resolver(calcForm, map.formPrefix);
    auto bound = [&](const FieldMapRow& r) {
        return resolver.field(r.node.empty() ? r.path : r.node) != nullptr;
    };
    std::vector<FieldMapRow> out;
    bool entryKept = false, subKept = false;
    for (const FieldMapRow& r : map.rows) {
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

} // namespace vimo::transfer::maps::test
