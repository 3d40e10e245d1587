#pragma once

#include "engine/forms/pitskala/NullableAmount.h"

#include <initializer_list>

// Income and loss of one source of the scale returns, from its revenue and costs.
namespace pitskala {

struct IncomeLoss {
    KwotaOpt income;
    KwotaOpt loss;
};

// a - b where an absent b counts as nothing; absent when a is absent.
inline KwotaOpt nullableDiff(KwotaOpt a, KwotaOpt b) {
    if (!a)
        return std::nullopt;
    return *a - plain(b);
}

// Both absent when every part is absent; otherwise income when costs do not exceed revenue and
// loss when revenue does not exceed costs, so equal amounts give 0 and 0.
IncomeLoss sourceIncomeLoss(std::initializer_list<KwotaOpt> revenue,
                            std::initializer_list<KwotaOpt> costs);

// Other sources without foreign pensions (PIT-36): income of domestic and foreign parts.
KwotaOpt otherSourcesIncome(KwotaOpt rd, KwotaOpt rz, KwotaOpt kd, KwotaOpt kz);

// Loss of other sources: the foreign parts count only on a PIT-36; 0 is a loss of 0.
KwotaOpt otherSourcesLoss(bool pit36, KwotaOpt rd, KwotaOpt rz, KwotaOpt kd, KwotaOpt kz);

// Income or loss of a PIT/Z business carried over, less the foreign balance of PIT/B:
// left = Zd + Bk, right = Zs + Bp; an absent side is smaller than any number.
IncomeLoss pitzIncomeLoss(KwotaOpt zd, KwotaOpt zs, KwotaOpt bp, KwotaOpt bk);

// Business income and loss. Without an exemption flag from revenue P and costs K; with one from
// the reductions of the row and the PIT/Z result.
IncomeLoss businessIncomeLoss(bool exemptionFlag, KwotaOpt p, KwotaOpt k, KwotaOpt pp2Przych,
                              KwotaOpt pp3Przych, KwotaOpt dochodPitz, KwotaOpt pp2Koszty,
                              KwotaOpt strataPitz);

} // namespace pitskala
