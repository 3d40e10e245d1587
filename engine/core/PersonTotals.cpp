/*
 * Fills two totals of 50 % costs for a person and builds the choice between one payer and several.
 * The totals are taken anew from the input forms at each calculation.
 */
#include "engine/core/PersonTotals.h"

#include "engine/core/InputFormAmounts.h"
#include "engine/core/Persons.h"

namespace vimo {

namespace {

// The field finds its own person among its ancestors; the amount kind selects what is summed.
void UstawSume(TKwota2Nieujemna* AField, TKwotaWejsciowa AKwota) {
    AField->SetNullableValue(SumaKwotWejsciowych(AField->FindParent<TPodatnik>(), AKwota));
}

} // namespace

void TLaczneKoszty50ProcPrAutorKraj::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    UstawSume(this, TKwotaWejsciowa::kwKoszty50ProcPrAutorKraj);
}

void TLaczne50ProcSPKraj::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    UstawSume(this, TKwotaWejsciowa::kwKoszty50ProcSPKraj);
}

void TIloscPlatnikow::InitializeChilds() {
    TPFEnum::InitializeChilds();
    JedenPlatnik = AddEnum<TJedenPlatnik>();
    JedenPlatnik->SetCaption(u"jeden płatnik");
    KilkuPlatnikow = AddEnum<TKilkuPlatnikow>();
    KilkuPlatnikow->SetCaption(u"kilku płatników");
}

} // namespace vimo
