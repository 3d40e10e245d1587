#pragma once

// What a PIT/ZG annex reads of the return that holds it.
//
// The returns that hold PIT/ZG lists answer this interface, so that the annex family needs none
// of their headers; the annex finds its return as the nearest ancestor that implements it.

#include "engine/core/KogoDane.h"

#include <cstdint>

namespace vimo {
class TVimoB;
}

namespace vimo::pitzg {

// Each kind of return has its own part of the annex (PIT-37 shares the PIT-36 part).
enum class TPITZGRodzajZeznania : uint8_t { PIT36, PIT37, PIT36L, PIT38, PIT39 };

class TPITZGZeznanieGlowne {
public:
    virtual TPITZGRodzajZeznania PITZGRodzajZeznania() = 0;
    // The PIT/B annexes whose foreign business amounts the person's PIT/ZG takes over; nullptr
    // when the return holds none for the person.
    virtual TVimoB* PITZGListaPITB(TKogoDane AKogo) = 0;

protected:
    ~TPITZGZeznanieGlowne() = default;
};

} // namespace vimo::pitzg
