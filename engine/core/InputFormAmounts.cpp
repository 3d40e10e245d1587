/*
 * Passes each amount query to one registered function pointer, which stays null until
 * RegisterKwotyWejsciowe sets it. The sum and the count share one walk, so they see the same
 * forms: those of the set that match the person's KogoDane. With no function registered, queries
 * and sums give nullopt and counts give 0.
 */
#include "engine/core/InputFormAmounts.h"
#include "engine/core/NodeCast.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/PersonNodes.h"
#include "engine/core/Persons.h"

namespace vimo {

namespace {

TKwotaWejsciowaFn& Odpowiadajacy() {
    static TKwotaWejsciowaFn fn = nullptr;
    return fn;
}

// Calls AFn with every answer of the person's forms, in the set's order.
template <class F> void ZaKazdaKwota(TPodatnik* APodatnik, TKwotaWejsciowa AKwota, F AFn) {
    TCustomZestawFormularzy* set = APodatnik ? APodatnik->Zestaw() : nullptr;
    if (!set || !Odpowiadajacy())
        return;
    const int32_t n = set->Count();
    for (int32_t i = 0; i < n; ++i) {
        auto* form = NodeCast<TCustomFormularzKogoData>(set->GetItem(i));
        if (!form || form->KogoDane() != APodatnik->KogoDane())
            continue;
        if (std::optional<Amount> kwota = Odpowiadajacy()(form, AKwota))
            AFn(*kwota);
    }
}

} // namespace

void RegisterKwotyWejsciowe(TKwotaWejsciowaFn AFn) {
    Odpowiadajacy() = AFn;
}

std::optional<Amount> KwotaWejsciowa(TFormNode* AForm, TKwotaWejsciowa AKwota) {
    if (!AForm || !Odpowiadajacy())
        return std::nullopt;
    return Odpowiadajacy()(AForm, AKwota);
}

std::optional<Amount> SumaKwotWejsciowych(TPodatnik* APodatnik, TKwotaWejsciowa AKwota) {
    std::optional<Amount> sum;
    // The first answer is added to a zero Amount, so answers of 0 give a sum of 0, distinct from
    // the nullopt of no answers.
    ZaKazdaKwota(APodatnik, AKwota, [&](Amount a) { sum = sum.value_or(Amount()) + a; });
    return sum;
}

int32_t LiczbaFormularzyZKwota(TPodatnik* APodatnik, TKwotaWejsciowa AKwota) {
    int32_t n = 0;
    ZaKazdaKwota(APodatnik, AKwota, [&](Amount) { ++n; });
    return n;
}

} // namespace vimo
