#pragma once

// How the totals of a person's information returns are shared between the returns the person
// files, each return taking at most what it can absorb. Plain arithmetic on amounts; the nodes
// that read the capacities from the returns and carry the shares live with the transfer.

#include "engine/core/Amount.h"

#include <optional>

namespace vimo {

// The shares; an empty share is carried nowhere.
struct TUdzialy {
    std::optional<Amount> X36;  // PIT-36 / PIT-37
    std::optional<Amount> X28;  // PIT-28
    std::optional<Amount> X36L; // PIT-36L (health contributions only)
};

// Capacities are read only when the rule needs them.
template <class F>
concept TPojemnosc = requires(F f) {
    { f() } -> std::convertible_to<Amount>;
};

// What is left for the shares of a return: not below 0, to the nearest grosz.
Amount PojemnoscNieujemna(Amount AKwota);

// Social-insurance contributions between PIT-36/PIT-37 and PIT-28 (automatic split).
// AC36, AC28: the income and revenue the returns can still absorb (before the floor at 0).
template <TPojemnosc F36, TPojemnosc F28>
TUdzialy PodzialSkladekZUS(Amount AR, bool AMa36, bool AMa28, F36 AC36, F28 AC28) {
    TUdzialy u;
    if (AMa36) {
        if (!AMa28) {
            u.X36 = AR;
        } else {
            const Amount c36 = PojemnoscNieujemna(AC36());
            if (AR <= c36) {
                u.X36 = AR;
            } else {
                const Amount c28 = PojemnoscNieujemna(AC28());
                u.X36 = c28 >= AR - c36 ? c36 : AR - c28;
            }
        }
    }
    if (AMa28)
        u.X28 = AR - u.X36.value_or(Amount());
    return u;
}

// Deductions from the PIT-40A/11A forms between the PIT/O of PIT-36/PIT-37 and that of PIT-28.
// AC36: the capacity of the scale return's annex, or its income after deductions when it has
// none (taken as it is); AC28: the capacity of PIT-28's annex, or what its revenue leaves.
template <TPojemnosc F36, TPojemnosc F28>
TUdzialy PodzialOdliczen(Amount AR, bool AMa36, bool AMa28, F36 AC36, F28 AC28) {
    TUdzialy u;
    if (!AMa36) {
        if (AMa28)
            u.X28 = AR;
        else
            u.X36 = AR;
        return u;
    }
    const Amount c36 = AC36();
    if (AR <= c36 || !AMa28) {
        u.X36 = AR;
        return u;
    }
    const Amount c28 = AC28();
    if (c28 <= Amount()) {
        u.X36 = AR;
    } else if (c36 > Amount()) {
        u.X36 = c28 >= AR - c36 ? c36 : AR - c28;
        u.X28 = AR - *u.X36;
    } else {
        u.X28 = AR;
    }
    return u;
}

// Health contributions of one person who files own returns: the scale return first, then
// PIT-28, then PIT-36L; what none absorbs stays with the scale return (or PIT-36L, PIT-28).
// Capacities: the tax of each return less the contributions it deducts already.
struct TPodatkiZdrowotne {
    bool Ma36 = false, Ma28 = false, Ma36L = false;
    Amount C36;  // scale tax − its contributions
    Amount C28;  // lump-sum tax − its contributions
    Amount C36L; // flat tax − the contributions typed on it (rounded to the grosz)
};
TUdzialy PodzialSkladekZdrowotnychOsobno(Amount AR, const TPodatkiZdrowotne& AP);

// Joint filing, the taxpayer: ARPod and ARMal are the two persons' totals; AC the common
// tax less the contributions not carried from input forms; AC28 what the taxpayer's PIT-28
// can absorb. Both capacities are rounded to the grosz and floored at 0 here.
TUdzialy PodzialSkladekZdrowotnychRazemPodatnik(Amount ARPod, Amount ARMal, Amount AC, Amount AC28);
// Joint filing, the spouse: AC is what the taxpayer's contributions left of the common tax.
TUdzialy PodzialSkladekZdrowotnychRazemMalzonek(Amount AR, Amount AC);

} // namespace vimo
