#pragma once

// Helpers the PIT/ZG rules share: amounts with the empty rule, the return the annex is attached
// to, the year's limits and the country comparison.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/forms/pitzg/PitzgMainReturn.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace vimo::pitzg {

std::optional<Amount> Wartosc(TPFKwotowe* AField);
// Sum of amounts: empty when every part is, an empty part counting 0 otherwise.
std::optional<Amount> Suma(std::initializer_list<TPFKwotowe*> AParts);
// x − y when y ≤ x, else 0.
Amount Max0(Amount AX, Amount AY);
bool Wypelnione(std::initializer_list<TFormNode*> ANodes);

// Lower-cases the letters A to Z only, as every country comparison of the annexes does.
std::u16string MaleLitery(std::u16string_view AText);

TPITZGZeznanieGlowne* Zeznanie(const TFormNode* ANode);
// The kind of return the annex is attached to; none outside a return.
std::optional<TPITZGRodzajZeznania> Rodzaj(const TFormNode* ANode);
bool Pit36(const TFormNode* ANode);

// A limit of the engine's tax year and its text for messages.
Amount Limit(TFormNode* ANode, int32_t AKind);
std::u16string LimitText(TFormNode* ANode, int32_t AKind);

inline constexpr int32_t kLimitJedenPodmiot = 1;
inline constexpr int32_t kLimitKilkaPodmiotow = 2;
inline constexpr int32_t kLimitKoszty50Proc = 5;

} // namespace vimo::pitzg
