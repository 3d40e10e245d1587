/*
 * Derives the income and loss of one source from nullable amounts, keeping an absent amount apart
 * from 0. The functions hold no state. The general rule totals each side and compares the totals,
 * and the business rule falls back on it without an exemption flag; the others have their own
 * rules for ties and absent parts.
 */
#include "engine/forms/pitskala/SourceIncome.h"

namespace pitskala {
namespace {

bool allAbsent(std::initializer_list<KwotaOpt> parts) {
    for (const KwotaOpt& p : parts) {
        if (p)
            return false;
    }
    return true;
}

// An absent side compares as 0, yet a result is absent when the amount subtracted from is absent:
// revenue 0 with absent costs gives income 0 and no loss.
IncomeLoss fromSums(KwotaOpt r, KwotaOpt k) {
    IncomeLoss out;
    if (plain(k) <= plain(r))
        out.income = nullableDiff(r, k);
    if (plain(r) <= plain(k))
        out.loss = nullableDiff(k, r);
    return out;
}

// An absent side is smaller than any number.
bool greater(KwotaOpt a, KwotaOpt b) {
    if (!a)
        return false;
    if (!b)
        return true;
    return *a > *b;
}

} // namespace

IncomeLoss sourceIncomeLoss(std::initializer_list<KwotaOpt> revenue,
                            std::initializer_list<KwotaOpt> costs) {
    if (allAbsent(revenue) && allAbsent(costs))
        return {};
    KwotaOpt r;
    for (const KwotaOpt& p : revenue)
        r = variantSum({r, p});
    KwotaOpt k;
    for (const KwotaOpt& p : costs)
        k = variantSum({k, p});
    return fromSums(r, k);
}

KwotaOpt otherSourcesIncome(KwotaOpt rd, KwotaOpt rz, KwotaOpt kd, KwotaOpt kz) {
    if (!rd && !rz && !kd && !kz)
        return std::nullopt;
    const Kwota r = plain(rd) + plain(rz);
    const Kwota k = plain(kd) + plain(kz);
    if (r < k)
        return std::nullopt;
    return r - k;
}

KwotaOpt otherSourcesLoss(bool pit36, KwotaOpt rd, KwotaOpt rz, KwotaOpt kd, KwotaOpt kz) {
    // With Rd 80, Rz 90, Kd 100 and Kz 50 a PIT-36 has 150 - 170, so no loss; otherwise the loss
    // is 100 - 80 = 20.
    const KwotaOpt l =
        pit36 ? nullableDiff(variantSum({kd, kz}), variantSum({rd, rz})) : nullableDiff(kd, rd);
    if (!l || *l < 0)
        return std::nullopt;
    return l;
}

IncomeLoss pitzIncomeLoss(KwotaOpt zd, KwotaOpt zs, KwotaOpt bp, KwotaOpt bk) {
    const KwotaOpt left = variantSum({zd, bk});
    const KwotaOpt right = variantSum({zs, bp});
    IncomeLoss out;
    // Both tests are strict, so equal sides give neither income nor loss, unlike the other rules
    // here.
    if (greater(left, right))
        out.income = plain(left) - plain(right);
    if (greater(right, left))
        out.loss = plain(right) - plain(left);
    return out;
}

IncomeLoss businessIncomeLoss(bool exemptionFlag, KwotaOpt p, KwotaOpt k, KwotaOpt pp2Przych,
                              KwotaOpt pp3Przych, KwotaOpt dochodPitz, KwotaOpt pp2Koszty,
                              KwotaOpt strataPitz) {
    if (!exemptionFlag)
        return sourceIncomeLoss({p}, {k});
    // P and K decide only whether there is a result; the amounts below come from the reductions
    // and PIT/Z.
    if (!p && !k && !dochodPitz && !strataPitz)
        return {};
    const Kwota rv = plain(pp2Przych) + plain(pp3Przych) + plain(dochodPitz);
    const Kwota cv = plain(pp2Koszty) + plain(strataPitz);
    IncomeLoss out;
    if (rv >= cv)
        out.income = rv - cv;
    if (rv <= cv)
        out.loss = cv - rv;
    return out;
}

} // namespace pitskala
