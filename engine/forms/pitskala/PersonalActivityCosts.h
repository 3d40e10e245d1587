#pragma once

#include "engine/forms/pitskala/NullableAmount.h"

#include <array>
#include <optional>

// Costs of activity performed in person (art. 13): items 5, 7 and 9 are each capped on their own
// by the yearly limit of one or of several legal relationships; items 2, 4, 6 and 8 are not capped.
namespace pitskala {

inline constexpr int kLimitKUPDzialOsobistaJedenPodmiot = 1;
inline constexpr int kLimitKUPDzialOsobistaKilkaPodmiotow = 2;

struct Art13Group {
    KwotaOpt domestic;
    KwotaOpt foreign;
    bool severalRelationships = false; // ZKilkuStosunkowPrawnych chosen
};

struct Art13Cap {
    Kwota stated = 0; // domestic + foreign, as named in the information
    Kwota limit = 0;
    bool several = false;
};

struct Art13GroupResult {
    KwotaOpt costs;              // the group's costs field
    std::optional<Art13Cap> cap; // set when the costs were cut to the limit
};

struct Art13Costs {
    std::array<Art13GroupResult, 3> capped; // items 5, 7, 9 in this order
    KwotaOpt uncapped;                      // items 2, 4, 6 and 8
    KwotaOpt row;                           // costs of the row; absent when nothing was given
};

// Whether a group holds costs: the domestic costs on a PIT-37, either part on a PIT-36.
inline bool art13GroupHasCosts(bool pit36, const Art13Group& g) {
    return pit36 ? (g.domestic || g.foreign) : g.domestic.has_value();
}

Art13Costs personalActivityCosts(bool pit36, const std::array<Art13Group, 3>& capped,
                                 const Art13Group& uncapped, Kwota limitOne, Kwota limitSeveral);

} // namespace pitskala
