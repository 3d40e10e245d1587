/*
 * Closes the computation with the tax itself and sets up the foreign income columns of each
 * person. The tax adds the computed tax and the additions of its section; on a PIT-36 it then
 * takes off the foreign tax credits held in the two person columns. A separate function puts the
 * fields of those columns into their default state.
 */
#include "engine/forms/pitskala/TaxComputation.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

using namespace pitskala_nodes;

void TObliczeniePodatkuOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_DochodyOsiagnieteZaGranica = CreateChild<TPIT36_DochodyOsiagnieteZaGranica>(
        true, std::u16string(u"Dochody osiągnięte za granicą, o które jest zwiększona podstawa "
                             u"obliczenia podatku do ustalenia stopy procentowej"));
    PIT36_PodatekZaplaconyZaGranica = CreateChild<TPIT36_PodatekZaplaconyZaGranica>(
        true, std::u16string(u"Podatek zapłacony za granicą - zgodnie z art. 27 ust. 9 i 9a "
                             u"ustawy - możliwy do odliczenia przeliczony na złote"));
}

void TPIT36PIT37_Podatek::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!GlobalSettings()->Calculation())
        return;
    TPITSkala* form = Form(this);
    // Under a parent of another type the cast gives null and the field keeps the base class
    // result.
    auto* section = dynamic_cast<TObliczeniePodatku*>(Parent());
    if (!form || !section)
        return;
    const pitskala::KwotaOpt tax = pitskala::variantSum(
        {K(section->PIT36PIT37_ObliczonyPodatek), K(section->PIT36PIT37_DoliczeniaDoPodatku)});
    // A PIT-37 has no credit to take off, and its tax stays absent when the sum is absent.
    if (Pit37(form)) {
        SetNullableValue(A(tax));
        return;
    }
    if (!form->JestemPIT36())
        return;
    auto* persons = form->ObliczeniePodatkuMalzonkow;
    const pitskala::KwotaOpt credit = pitskala::variantSum(
        {K(persons->GetObliczeniePodatku(kdPod)->PIT36_PodatekZaplaconyZaGranica),
         K(persons->GetObliczeniePodatku(kdMal)->PIT36_PodatekZaplaconyZaGranica)});
    const pitskala::KwotaOpt t = pitskala::variantDiff(tax, credit);
    // A PIT-36 always gets a number here: tax 5000 with additions 200 and credits 5600 gives 0,
    // not -400, and an absent difference gives 0 as well.
    SetValue(Amount::fromRaw(t && *t > 0 ? *t : 0));
}

void PrzygotujDomyslneDochodyZagraniczne(TPITSkala* AForm) {
    if (!AForm->JestemPIT36() || !AForm->ObliczeniePodatkuMalzonkow)
        return;
    // The pointers are followed unchecked, so the columns and their fields must have been created
    // before this is called.
    auto prepare = [](TObliczeniePodatkuOsoby* AColumn) {
        auto* progres =
            AColumn->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica;
        progres->DochodyOsiagnieteZaGranicaPrzezProgram->SetValue(true);
        progres->SetInitialValueAndSetLastUpdateToUndef();
        auto* credit = AColumn->PIT36_PodatekZaplaconyZaGranica;
        auto* proporcjon = credit->PIT36_pp1aPodatekZaplaconyZaGranica;
        proporcjon->DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->SetValue(true);
        proporcjon->SetInitialValueAndSetLastUpdateToUndef();
        credit->PIT36_pp1PodatekZaplaconyZaGranica->SetIsResultField(true);
    };
    prepare(AForm->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod));
    // Without a joint settlement the spouse's column is left as it stands.
    if (JointSettlement(AForm))
        prepare(AForm->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdMal));
}

} // namespace vimo
