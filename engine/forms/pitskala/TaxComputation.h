#pragma once

// The tax computation of the return: the section with the taxable income, the tax base, the
// scale tax, the additions and the tax, and the per-person section with the foreign income under
// the progression method and the tax paid abroad under the proportional method.

#include "engine/forms/pitskala/ForeignTaxCredit.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/ScaleTax.h"
#include "engine/forms/pitskala/TaxBase.h"

namespace vimo {

class TPITSkala;

// The tax before the deductions from tax: the scale tax plus additions, less the deductible tax
// paid abroad of both persons on a PIT-36 (never below 0 there).
class TPIT36PIT37_Podatek : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_Podatek)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TObliczeniePodatkuOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TObliczeniePodatkuOsoby)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_DochodyOsiagnieteZaGranica* PIT36_DochodyOsiagnieteZaGranica = nullptr;
    TPIT36_PodatekZaplaconyZaGranica* PIT36_PodatekZaplaconyZaGranica = nullptr;
    void InitializeChilds() override;
};

// The program's own choices stand in both columns, so the container does not report the spouse
// column as data typed there.
class TObliczeniePodatkuMalzonkow : public TDwieKolumny<TObliczeniePodatkuOsoby> {
    VIMO_CLASS_NAME(TObliczeniePodatkuMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    TObliczeniePodatkuOsoby* GetObliczeniePodatku(TKogoDane K) const noexcept { return Kolumna(K); }
    TObliczeniePodatkuOsoby* ObliczeniePodatkuOsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

// A new PIT-36 computes the foreign income of the taxpayer (and of the spouse on a joint set)
// from the PIT/ZG annexes until the user chooses otherwise.
void PrzygotujDomyslneDochodyZagraniczne(TPITSkala* AForm);

} // namespace vimo
