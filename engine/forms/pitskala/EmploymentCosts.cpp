/*
 * Stateless rules for employee costs: two answers select a limit kind, the kind's limit caps the
 * entered costs, and the result is weighed against the commuting tickets. The same kind also
 * selects the text that tells the user about the cap.
 */
#include "engine/forms/pitskala/EmploymentCosts.h"

#include <algorithm>

namespace pitskala {

std::optional<int> employmentCostLimitKind(std::optional<IloscSP> ilosc,
                                           std::optional<InfoDojazd> dojazd) {
    const bool zDojazdem = dojazd == InfoDojazd::ZDojazdem;
    const bool wiele = ilosc == IloscSP::ZWieluSP;
    const bool jeden = ilosc == IloscSP::ZJednegoSP;
    if (zDojazdem && wiele)
        return kLimitKUPSPKilkaStosunkowDojazd;
    // With commuting, a missing number of employments counts as one, so the kind is 7.
    if (zDojazdem && (jeden || !ilosc))
        return kLimitKUPSPJedenStosunekDojazd;
    // Commuting with several employments has already returned, so here commuting is denied or
    // unanswered, and both give 8.
    if (wiele)
        return kLimitKUPSPKilkaStosunkowBezDojazdu;
    if (jeden || (!ilosc && !dojazd))
        return kLimitKUPSPJedenStosunekBezDojazdu;
    return std::nullopt;
}

KwotaOpt limitEmploymentCosts(KwotaOpt entered, std::optional<Kwota> limit) {
    if (!entered || !limit)
        return std::nullopt;
    return std::min(*entered, *limit);
}

KwotaOpt employmentCosts(KwotaOpt capped, KwotaOpt tickets, KwotaOpt authors) {
    // Only the comparison uses the rounded cap; the sum takes it unrounded. With capped costs of
    // 3000 and tickets of 2500 the 3000 is used, with tickets of 3200 the tickets are.
    if (plain(tickets) <= roundToGrosz(plain(capped)))
        return variantSum({capped, authors});
    return variantSum({tickets, authors});
}

std::u16string employmentCapInfoPrefix(int kind) {
    switch (kind) {
    case kLimitKUPSPKilkaStosunkowDojazd:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"wielu stosunków pracy z dojazdem w wysokości ";
    case kLimitKUPSPJedenStosunekDojazd:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"jednego stosunku pracy z dojazdem w wysokości ";
    case kLimitKUPSPKilkaStosunkowBezDojazdu:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"wielu stosunków pracy w wysokości ";
    case kLimitKUPSPJedenStosunekBezDojazdu:
        return u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
               u"jednego stosunku pracy w wysokości ";
    // A kind outside the four cases gives an empty text.
    default:
        return {};
    }
}

} // namespace pitskala
