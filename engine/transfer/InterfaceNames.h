#pragma once

#include "engine/transfer/include/DataTransferIntf.h"

namespace vimo::transfer {

// The interface unit's names; its weight and rounding kind win over the engine's of the same
// names inside this layer.
using namespace vimo::dti;
using dti::err_High;
using dti::err_Info;
using dti::err_Low;
using dti::err_Mid;
using dti::rtDown;
using dti::rtNearest;
using dti::rtNone;
using dti::rtUp;
using dti::TErrorWeight;
using dti::TRoundType;

} // namespace vimo::transfer
