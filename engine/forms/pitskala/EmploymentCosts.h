#pragma once

#include "engine/forms/pitskala/NullableAmount.h"

#include <optional>
#include <string>

// Employee costs of the employment row: the standard costs capped by the yearly limit that the
// person's answers choose, the greater of those and the commuting tickets, and the texts that tell
// the user which limit was applied.
namespace pitskala {

enum class IloscSP { ZJednegoSP, ZWieluSP };
enum class InfoDojazd { BezDojazdu, ZDojazdem };

inline constexpr int kLimitKUPSPKilkaStosunkowDojazd = 6;
inline constexpr int kLimitKUPSPJedenStosunekDojazd = 7;
inline constexpr int kLimitKUPSPKilkaStosunkowBezDojazdu = 8;
inline constexpr int kLimitKUPSPJedenStosunekBezDojazdu = 9;

// Limit kind (6..9) for the answers; none when the answers match no case (a missing number of
// employments together with "no commuting" is such a case).
std::optional<int> employmentCostLimitKind(std::optional<IloscSP> ilosc,
                                           std::optional<InfoDojazd> dojazd);

// Entered costs capped at the limit; absent when nothing was entered or no kind applies.
KwotaOpt limitEmploymentCosts(KwotaOpt entered, std::optional<Kwota> limit);

// Costs of the row: the larger of the capped costs and the tickets (a tie takes the capped
// costs), plus the actual costs of authors' rights.
KwotaOpt employmentCosts(KwotaOpt capped, KwotaOpt tickets, KwotaOpt authors);

// Start of the information text of a cap of the given kind (the limit's text and "." follow).
std::u16string employmentCapInfoPrefix(int kind);

// Composite of a domestic and a foreign part: a PIT-37 shows only the domestic part.
inline KwotaOpt domesticAndForeign(bool pit36, KwotaOpt domestic, KwotaOpt foreign) {
    if (!pit36)
        return domestic;
    return variantSum({domestic, foreign});
}

} // namespace pitskala
