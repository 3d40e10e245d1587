#pragma once

// Steps of the input-form transfer of one person, shared by the files that hold them.

#include "engine/core/Amount.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/forms/carry/CarryMessages.h"

#include <optional>
#include <string>
#include <vector>

namespace vimo {

class TFormNode;
class TPodatnik;
class TPIT11;
class TPIT8C;
class TPITR;
class TPITSkala;
class TPoleFormularza;

namespace carry {

inline constexpr std::u16string_view kDanePIT11 = u"Dane z PIT-11";
inline constexpr std::u16string_view kDanePIT8C = u"Dane z PIT-8C";
inline constexpr std::u16string_view kDanePIT11LubPITR = u"Dane z PIT-11 lub/i PIT/R";
inline constexpr std::u16string_view kKwotaZFormularzyWejsciowych =
    u"kwota z formularzy wejściowych";
inline constexpr std::u16string_view kDanePIT40A11A = u"Dane z PIT-40A/11A";

// The person's forms of one class, in the set's order.
std::vector<TPIT11*> FormularzePIT11(TPodatnik* P);
std::vector<TPIT8C*> FormularzePIT8C(TPodatnik* P);

// Adds a computed item (nothing for an empty sum).
void Dodaj(TPoleFormularza* ACel, std::optional<Amount> AKwota, std::u16string_view AOpis);

// Sum of the non-empty values (nullopt when none).
template <class TForm, class F>
std::optional<Amount> Suma(const std::vector<TForm*>& AForms, F AField) {
    std::optional<Amount> s;
    for (TForm* f : AForms)
        if (TPFKwotowe* pole = AField(f))
            if (std::optional<Amount> v = pole->NullableValue())
                s = s.value_or(Amount()) + *v;
    return s;
}

inline std::optional<Amount> Plus(std::optional<Amount> A, std::optional<Amount> B) {
    if (!A)
        return B;
    if (!B)
        return A;
    return *A + *B;
}

// Limit of kind AKind for 2016, as an amount.
Amount Limit(TFormNode* ANode, int32_t AKind);

// The taxable total of social duties and its carrying into the returns.
void ObowiazkiSpoleczneSuma(TFormNode* ANode, TPodatnik* P);
void ObowiazkiSpoleczneDodaj(TPodatnik* P, TPITSkala* ASkala, const std::vector<TPIT11*>& APIT11);
// The steps below take the person's PIT-11 forms (FormularzePIT11), found once per run.
// The 50 % and actual costs of authors' rights and employment.
void Koszty50Proc(TFormNode* ANode, TPodatnik* P, TPITSkala* ASkala,
                  const std::vector<TPIT11*>& APIT11);
// The answers of the return taken over from the PIT-11 forms.
void OdpowiedziPIT11(TFormNode* ANode, TPodatnik* P, TPITSkala* ASkala,
                     const std::vector<TPIT11*>& APIT11);
// The consistency checks of the person's PIT-11 forms.
void SprawdzFormularzePIT11(TFormNode* ANode, TPodatnik* P, const std::vector<TPIT11*>& APIT11);
// The notices of contributions that a return could not deduct and of deduction shares without
// a PIT/O to take them (check pass).
void KomunikatNieodliczonychSkladekZUS(TPodatnik* P);
void KomunikatNieodliczonejSkladkiZdrowotnej(TPodatnik* P);
void KomunikatPodzialuOdliczenPIT40A11A(TPodatnik* P);

} // namespace carry
} // namespace vimo
