#pragma once

// Amounts of a person's information returns that the person-level totals and splits add up.
// The core knows no form family: the families that own the fields answer through one
// registered function, and the core walks the person's forms and sums their answers.

#include "engine/core/Amount.h"

#include <cstdint>
#include <optional>

namespace vimo {

class TFormNode;
class TPodatnik;

enum class TKwotaWejsciowa : uint8_t {
    kwSkladkaZUS,              // PIT-11
    kwSkladkaZdrowotna,        // PIT-11, PIT-40A/11A acting as one of the two
    kwOdliczeniaOdDochPrzych,  // PIT-40A/11A acting as one of the two
    kwKoszty50ProcPrAutorKraj, // PIT-11
    kwKoszty50ProcSPKraj,      // PIT-11
    kwDaneStypendium,          // PIT-8C: 1 when its scholarship part holds any amount
};

// Answers the amount of one form (nullopt: the form does not report it, or it is empty).
using TKwotaWejsciowaFn = std::optional<Amount> (*)(TFormNode* AForm, TKwotaWejsciowa AKwota);

// Sets the answering function (nullptr removes it); the form families register theirs.
void RegisterKwotyWejsciowe(TKwotaWejsciowaFn AFn);
std::optional<Amount> KwotaWejsciowa(TFormNode* AForm, TKwotaWejsciowa AKwota);

// Over the person's forms in the set's order: the sum of the answers (nullopt when no form
// answered), and the number of forms that answered.
std::optional<Amount> SumaKwotWejsciowych(TPodatnik* APodatnik, TKwotaWejsciowa AKwota);
int32_t LiczbaFormularzyZKwota(TPodatnik* APodatnik, TKwotaWejsciowa AKwota);

} // namespace vimo
