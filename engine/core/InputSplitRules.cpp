/*
 * Shares contribution totals between returns by capacity, taking one share as a remainder so that
 * the filled shares add up to the person's total. The joint rules floor and round capacities
 * through PojemnoscNieujemna; the separate rule floors them itself and rounds only C36L.
 */
#include "engine/core/InputSplitRules.h"

#include "engine/core/Rounding.h"

#include <algorithm>

namespace vimo {

namespace {

Amount DoGrosza(Amount AKwota) {
    return RoundCurrency(TRoundType::rtNearest, AKwota, 0.01);
}

} // namespace

Amount PojemnoscNieujemna(Amount AKwota) {
    return AKwota > Amount() ? DoGrosza(AKwota) : Amount();
}

TUdzialy PodzialSkladekZdrowotnychOsobno(Amount AR, const TPodatkiZdrowotne& AP) {
    TUdzialy u;
    Amount c36;
    if (AP.Ma36) {
        if (!AP.Ma28 && !AP.Ma36L) {
            u.X36 = AR;
            return u;
        }
        c36 = std::max(AP.C36, Amount());
        if (AR <= c36) {
            u.X36 = AR;
            if (AP.Ma36L)
                u.X36L = Amount();
            if (AP.Ma28)
                u.X28 = Amount();
            return u;
        }
    }
    Amount c28;
    if (AP.Ma28) {
        c28 = std::max(AP.C28, Amount());
        if (!AP.Ma36L) {
            // With AR 100 and c36 60, a c28 of 50 gives 60 and 40; a c28 of 30 gives 70 and 30,
            // the scale return keeping the excess.
            if (AP.Ma36)
                u.X36 = c28 >= AR - c36 ? c36 : AR - c28;
            u.X28 = AR - u.X36.value_or(Amount());
            return u;
        }
        u.X28 = c28 >= AR - c36 ? AR - c36 : c28;
    }
    const Amount x28 = u.X28.value_or(Amount());
    if (AP.Ma36L) {
        if (AR <= c36 + c28) {
            if (AP.Ma36)
                u.X36 = AR - x28;
        } else {
            const Amount c36l = std::max(DoGrosza(AP.C36L), Amount());
            // With AR 100, c36 50, c28 20 and c36l 10, X36 becomes 70 and X36L below gets 10.
            if (AP.Ma36)
                u.X36 = c36l >= AR - c36 - c28 ? c36 : AR - c28 - c36l;
        }
        u.X36L = AR - u.X36.value_or(Amount()) - x28;
        return u;
    }
    if (AP.Ma36)
        u.X36 = AR - x28;
    return u;
}

TUdzialy PodzialSkladekZdrowotnychRazemPodatnik(Amount ARPod, Amount ARMal, Amount AC,
                                                Amount AC28) {
    TUdzialy u;
    const Amount c = PojemnoscNieujemna(AC);
    if (c >= ARMal + ARPod) {
        u.X36 = ARPod;
        u.X28 = Amount();
        return u;
    }
    // The excess of both persons over the common tax: totals 50 and 30 against 60 leave 20, and a
    // c28 of 15 gives X28 15 and X36 35.
    const Amount v = ARMal + ARPod - c;
    const Amount a = std::min(v, ARPod);
    const Amount c28 = PojemnoscNieujemna(AC28);
    u.X28 = c28 >= a ? DoGrosza(a) : c28;
    u.X36 = ARPod - *u.X28;
    return u;
}

TUdzialy PodzialSkladekZdrowotnychRazemMalzonek(Amount AR, Amount AC) {
    TUdzialy u;
    const Amount c = PojemnoscNieujemna(AC);
    u.X36 = AR <= c ? AR : c;
    u.X28 = AR - *u.X36;
    return u;
}

} // namespace vimo
