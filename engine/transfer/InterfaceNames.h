#pragma once

#include "engine/transfer/include/DataTransferIntf.h"

#include <cstdint>
#include <cstring>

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

// Two interface identifiers compared as two words each: a host asks an item for its typed
// interface for nearly every value it reads or writes.
inline bool SameIID(const TGUID& a, const TGUID& b) noexcept {
    static_assert(sizeof(TGUID) == 2 * sizeof(uint64_t));
    uint64_t x[2];
    uint64_t y[2];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

} // namespace vimo::transfer
