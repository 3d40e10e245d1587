#include "engine/transfer/FieldMaps.h"

namespace vimo::transfer {

FieldMapProcedure FieldMapOf(FormKind kind) {
    // Each kind gets its own map here as it is built.
    switch (kind) {
    default:
        return &RegisterGenericFieldMap;
    }
}

} // namespace vimo::transfer
