#pragma once

// Messages of the payment-form rules: each names its place in its catalogue, so the text shown
// is always the catalogue's own.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::uspw {

namespace komunikat {
// clang-format off
inline constexpr int NiePodanoNazwyOrganuPodatkowego = 636;
inline constexpr int NiePodanoNumeruRachunkuOrganu = 637;
inline constexpr int NieOkreslonoFormyPlatnosci = 638;
inline constexpr int OkreslonoFormeZapisuAPrzelew = 639;
inline constexpr int NieOkreslonoFormyZapisuKwotySlownie = 640;
inline constexpr int NiePodanoKwoty = 641;
inline constexpr int NiePodanoNumeruRachunkuZobowiazanego = 642;
inline constexpr int NiePodanoKwotySlownie = 643;
inline constexpr int NiePodanoNazwyIAdresuZobowiazanego = 644;
inline constexpr int NiePodanoIdentyfikatoraZobowiazanego = 645;
inline constexpr int NiePodanoTypuIdentyfikatora = 646;
inline constexpr int NiePodanoOkresu = 647;
inline constexpr int NiePodanoSymboluFormularza = 648;
// clang-format on
} // namespace komunikat

// A generated position that the user changed: the position's number and the return it comes
// from (the text has no place in either catalogue).
inline constexpr char16_t kWpisNiezgodnyZZeznaniem[] =
    u"Wpis w poz. %s jest niezgodny z danymi pochodzącymi z zeznania %s.";

inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}
inline const TUserMsg& KomunikatOgolny(int ANumer) {
    return UserMsgCore(ANumer);
}

} // namespace vimo::uspw
