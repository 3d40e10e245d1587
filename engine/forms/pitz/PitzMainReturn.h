#pragma once

// What a PIT/Z annex reads of the return that holds it.
//
// The returns that hold PIT/Z lists (PIT-36/PIT-37 per person, PIT-36L) answer this interface,
// so that the annex family needs none of their headers; the annex finds its return as the
// nearest ancestor that implements it. A PIT/Z outside such a return takes every amount as
// typed.

#include "engine/core/KogoDane.h"

#include <cstdint>

namespace vimo {
class TPFLogiczne;
class TPFNumeryczne;
class TVimoB;
} // namespace vimo

namespace vimo::pitz {

// A PIT-36/PIT-37 return answers PIT36 only when it is a PIT-36.
enum class TPITZRodzajZeznania : uint8_t { PIT36, PIT37, PIT36L };

class TPITZZeznanieGlowne {
public:
    virtual TPITZRodzajZeznania PITZRodzajZeznania() = 0;
    // The person's flag of the year of the exemption of art. 44 ust. 7a; nullptr on a return
    // without it (PIT-36L).
    virtual TPFLogiczne* PITZFlagaRokuZwolnienia(TKogoDane AKogo) = 0;
    // The flag of the five years after the exemption (art. 44 ust. 7f): the person's on
    // PIT-36/PIT-37, the return's on PIT-36L.
    virtual TPFLogiczne* PITZFlagaPieciuLat(TKogoDane AKogo) = 0;
    // The year of the exemption that the return states (the person's, or the return's).
    virtual TPFNumeryczne* PITZRokZwolnienia(TKogoDane AKogo) = 0;
    // The PIT/B annexes the amounts of the annex come from; nullptr when there are none.
    virtual TVimoB* PITZListaPITB(TKogoDane AKogo) = 0;

protected:
    ~TPITZZeznanieGlowne() = default;
};

} // namespace vimo::pitz
