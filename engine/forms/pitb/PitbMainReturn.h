#pragma once

// What a PIT/B annex reads of the return that holds it.
//
// The returns that hold PIT/B lists answer this interface, so that the annex family needs none
// of their headers; the annex finds its return as the nearest ancestor that implements it.

#include "engine/core/KogoDane.h"

#include <cstdint>

namespace vimo {
class TVimoB;
}

namespace vimo::pitb {

enum class TPITBRodzajZeznania : uint8_t { PIT36, PIT36L };

class TPITBZeznanieGlowne {
public:
    virtual TPITBRodzajZeznania PITBRodzajZeznania() = 0;
    // The list of the person's PIT/B annexes (on PIT-36 it follows the person on the spouse's
    // return too); nullptr when the return holds none for the person.
    virtual TVimoB* PITBLista(TKogoDane AKogo) = 0;

protected:
    ~TPITBZeznanieGlowne() = default;
};

} // namespace vimo::pitb
