#pragma once

// What a PIT/O annex reads of the return that holds it and of the set around it.
//
// The returns that hold a PIT/O list (TPITSkala for PIT-36/PIT-37, TPIT28) answer this
// interface, so that the annex family needs none of their headers; the annex finds its return
// as the nearest ancestor that implements it. Positions are handed out as fields, so that
// reading them links the annex's rules to them like any other read.

#include "engine/core/KogoDane.h"

#include <string>

namespace vimo {
class TPFKwotowe;
}

namespace vimo::pito {

class TVimoO;

enum class TPITORodzajZeznania : uint8_t { Inne, PIT36, PIT37, PIT28 };

// Positions of the main return that the deductions of the annex are capped by.
enum class TPITOPozycjaZeznania : uint8_t {
    // PIT-36/PIT-37, per person.
    DochodPoOdliczeniach,    // income after the deductions of the return: the income base
    RazemDochod,             // the person's total income (part of the 6 % limit)
    DochodMaloletnichDzieci, // PIT-36: income of minor children added to the parent
    DochodDG,                // PIT-36: business income (bounds new technologies)
    // PIT-28 (the person of the return).
    PIT28_RazemOgolemPrzychody, // position 45
    PIT28_Art17PrzychodyOgolem, // position 53
    PIT28_StratyZLatUbieglych,  // position 68
    PIT28_SkladkiZUS,           // position 69
    // Read by part C (deductions from tax) and the one-child income test.
    Podatek,                       // PIT-36/PIT-37: the tax of the return (person ignored)
    SkladkaZdrowotna,              // PIT-36/PIT-37: health contribution deducted, per person
    DochodyZaGranica,              // PIT-36: foreign income added for the rate, per person
    SkladkaZUS,                    // PIT-36/PIT-37: social contributions typed, per person
    PrzychodSP,                    // PIT-36/PIT-37: revenue from employment, per person
    KosztySP,                      // PIT-36/PIT-37: costs of that revenue, per person
    PIT28_RyczaltOdPrzychodowEwid, // PIT-28: lump-sum tax on recorded revenue
    PIT28_SkladkaZdrowotna,        // PIT-28: health contribution deducted
};

class TPITOZeznanieGlowne {
public:
    virtual TPITORodzajZeznania PITORodzajZeznania() = 0;
    // PIT-36/PIT-37 taxed jointly with a living or a deceased spouse (boxes 2 and 3).
    virtual bool PITOOpodatkowanieWspolne() = 0;
    // PIT-36/PIT-37 taxed individually or as a single parent (boxes 1 and 4); with neither this
    // nor the joint taxation chosen the return has no way of taxation yet.
    virtual bool PITOOpodatkowanieIndywidualne() { return false; }
    // Of those, taxed as a single parent (box 4).
    virtual bool PITOOpodatkowanieSamotnie() { return false; }
    // The number placeholder of the return's choice of the way of taxation.
    virtual std::u16string PITONumerSposobuOpodatkowania() = 0;
    // The return's list of PIT/O annexes.
    virtual TVimoO* PITOLista() = 0;
    // The field of a position for a person; nullptr when the return has no such position.
    virtual TPFKwotowe* PITOPozycja(TPITOPozycjaZeznania APozycja, TKogoDane AKogo) = 0;

protected:
    ~TPITOZeznanieGlowne() = default;
};

// Positions of the person's other returns that the one-child income test of the child relief
// reads besides the PIT-36/PIT-37.
enum class TPITOPozycjaDochodu : uint8_t {
    PIT36L_DochodDG,      // PIT-36L: business income
    PIT36L_DochodDSPR,    // PIT-36L: income from special branches of agricultural production
    PIT36L_pp1SkladkiZUS, // PIT-36L: social contributions typed
    PIT38_RazemDochod,    // PIT-38: the income of the return
};

// A PIT-36L or PIT-38 answers it (they hold no PIT/O); the set finds them by class name.
class TPITOZrodloDochodu {
public:
    // The field of the position; nullptr when the return has no such position.
    virtual TPFKwotowe* PITOPozycjaDochodu(TPITOPozycjaDochodu APozycja) = 0;

protected:
    ~TPITOZrodloDochodu() = default;
};

// What the annex asks of the set when it is not inside a set of forms (TZestawFormularzy
// answers it there): a main return standing alone may answer it.
class TPITOZestaw {
public:
    // The set is settled jointly by the spouses / separately by the spouses.
    virtual bool PITORozliczenieWspolne() = 0;
    virtual bool PITORozliczenieOsobne() = 0;
    // The person's return of that kind exists and its PIT/O list is not empty.
    virtual bool PITOMaPITONaPITSkala(TKogoDane AKogo) = 0;
    virtual bool PITOMaPITONaPIT28(TKogoDane AKogo) = 0;

protected:
    ~TPITOZestaw() = default;
};

} // namespace vimo::pito
