#pragma once

// Signatures of the engine's exports of the settlement conversion and the calculation-tree
// view, for hosts that bind them by name.

#include "engine/transfer/include/DataTransferIntf.h"

namespace vimo::dti {

// Whether nothing stands in the way of converting the set to the kind (with the text of what
// does), and the new set.
using CheckConvertRodzajRozliczeniaFn = uint8_t (*)(IDataTransferSet* ASet,
                                                    uint8_t ARodzajRozliczenia, BSTR* AObstacles);
using TransformZestawToRodzajRozliczeniaFn = IDataTransferSet* (*)(IDataTransferSet* ASet,
                                                                   uint8_t ARodzajRozliczenia);
// A new calculation-tree view of a set.
using CreateVarFieldsTreeFn = IVarFieldTree* (*)(IDataTransferSet* ASet);

} // namespace vimo::dti
