/*
 * Works out the costs of activity performed in person: three groups are each cut to a yearly
 * limit, a fourth is taken in full, and the row is their sum. A PIT-37 uses domestic costs only, a
 * PIT-36 adds the foreign ones.
 */
#include "engine/forms/pitskala/PersonalActivityCosts.h"

namespace pitskala {
namespace {

Kwota groupCosts(bool pit36, const Art13Group& g) {
    if (!pit36)
        return plain(g.domestic);
    // Only the domestic part is rounded before the addition.
    return roundToGrosz(plain(g.domestic)) + plain(g.foreign);
}

} // namespace

Art13Costs personalActivityCosts(bool pit36, const std::array<Art13Group, 3>& capped,
                                 const Art13Group& uncapped, Kwota limitOne, Kwota limitSeveral) {
    Art13Costs out;
    bool nothingGiven = true;
    for (std::size_t i = 0; i < capped.size(); ++i) {
        const Art13Group& g = capped[i];
        if (!art13GroupHasCosts(pit36, g))
            continue;
        nothingGiven = false;
        const Kwota limit = g.severalRelationships ? limitSeveral : limitOne;
        const Kwota k = groupCosts(pit36, g);
        // Costs equal to the limit are not a cut. With a limit of 3000, domestic 2500 and foreign
        // 800, a PIT-36 gets 3000 and a cap stating 3300, while a PIT-37 keeps 2500 with no cap.
        if (k <= limit) {
            out.capped[i].costs = k;
            continue;
        }
        out.capped[i].costs = limit;
        // On a PIT-37 the foreign part is ignored, so the information names what was capped.
        const Kwota stated = pit36 ? plain(variantSum({g.domestic, g.foreign})) : k;
        out.capped[i].cap = Art13Cap{stated, limit, g.severalRelationships};
    }
    if (art13GroupHasCosts(pit36, uncapped)) {
        nothingGiven = false;
        out.uncapped =
            pit36 ? variantSum({uncapped.domestic, uncapped.foreign}) : uncapped.domestic;
    }
    if (nothingGiven)
        return out;
    out.row =
        variantSum({out.capped[0].costs, out.capped[1].costs, out.capped[2].costs, out.uncapped});
    return out;
}

} // namespace pitskala
