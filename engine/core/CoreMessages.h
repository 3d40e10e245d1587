#pragma once

// The catalogue texts the core itself uses, taken from the engine's message catalogues by
// number.

#include "engine/core/NodeMessages.h"

namespace vimo {

enum class TCoreMsg : uint8_t {
    // Share in percent outside 0..100.
    NieprawidlowyUdzialProcentowy,
};

const TUserMsg& CoreMsg(TCoreMsg AId);

} // namespace vimo
