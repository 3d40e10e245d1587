/*
 * Reaches the child relief fields of one column of an annex, so that callers need not know where
 * the tree keeps them. The person fixed at construction selects the column at each step: the
 * method and the income criterion come from the annex's deductions from tax, the claims from its
 * child sections. It holds no values of its own; each call walks the live tree from the annex,
 * which has to outlive this object.
 */
#include "engine/forms/pito/PitoPodatnik.h"

#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

namespace vimo::pito {

TPITO_pp1UlgaNaDzieci_pod* TPITOPodatnik::PITO_pp1UlgaNaDzieci() const {
    TPITO_pp1UlgaNaDzieci* shared = FPITO->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    return FKogoDane == kdPod ? shared->Pod : shared->Mal;
}

// The three income criterion accessors go through here, so the choice of column is made once for
// them.
TPITO_pp3UlgaNaDzieci_pod* TPITOPodatnik::Kryterium() const {
    TPITO_pp3UlgaNaDzieci* shared = FPITO->OdliczeniaOdPodatku->pp3UlgaNaDzieci;
    return FKogoDane == kdPod ? shared->Pod : shared->Mal;
}

TDochodMalzonkowWZwiazkuPrzezCalyRok* TPITOPodatnik::DochodMalzonkowWZwiazkuPrzezCalyRok() const {
    return Kryterium()->DochodMalzonkowWZwiazkuPrzezCalyRok;
}

TDochodOsSamotnieWychowujacejDziecko* TPITOPodatnik::DochodOsSamotnieWychowujacejDziecko() const {
    return Kryterium()->DochodOsSamotnieWychowujacejDziecko;
}

TDochodOsNiePozostajacejWZwiazku* TPITOPodatnik::DochodOsNiePozostajacejWZwiazku() const {
    return Kryterium()->DochodOsNiePozostajacejWZwiazku;
}

TPITO_OdliczeniePITOsoby* TPITOPodatnik::Sekcja(int32_t pSekcja) const {
    // Sections are counted from 1 and the array from 0: section 6 is element 5, while 0 and 7 give
    // nullptr.
    if (pSekcja < 1 || pSekcja > 6)
        return nullptr;
    return FPITO->Dzieci[static_cast<size_t>(pSekcja - 1)]->OdliczeniePIT->GetOdliczeniePIT(
        FKogoDane);
}

TPITO_OdliczenieCalyRok* TPITOPodatnik::PITO_OdliczenieCalyRok(int32_t pSekcja) const {
    TPITO_OdliczeniePITOsoby* column = Sekcja(pSekcja);
    return column ? column->OdliczenieCalyRok : nullptr;
}

TPFLogiczne* TPITOPodatnik::PITO_OdliczenieMiesiac(int32_t pSekcja, int32_t pMiesiac) const {
    TPITO_OdliczeniePITOsoby* column = Sekcja(pSekcja);
    // Only the section is checked here; the month goes to GetMiesiac as it came.
    return column ? column->OdliczenieMiesiacami->GetMiesiac(pMiesiac) : nullptr;
}

TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci*
TPITOPodatnik::PITO_PrzyslugOdliczenieZTytUlgiNaDzieci(int32_t pSekcja) const {
    TPITO_OdliczeniePITOsoby* column = Sekcja(pSekcja);
    return column ? column->PrzyslugOdliczenie : nullptr;
}

void TPITOPodatnik::ClearFields() {
    PITO_pp1UlgaNaDzieci()->SetEmpty(true);
    // The list type is spelled out because the three pointers have different classes and a bare
    // braced list would not deduce a common one.
    for (TFormNode* item : std::initializer_list<TFormNode*>{DochodMalzonkowWZwiazkuPrzezCalyRok(),
                                                             DochodOsSamotnieWychowujacejDziecko(),
                                                             DochodOsNiePozostajacejWZwiazku()})
        item->SetEmpty(true);
    for (int32_t k = 1; k <= 6; ++k) {
        // The loop stays within 1 to 6, so Sekcja's range check cannot return nullptr here.
        TPITO_OdliczeniePITOsoby* column = Sekcja(k);
        column->OdliczenieCalyRok->SetEmpty(true);
        for (TPFLogiczne* box : column->OdliczenieMiesiacami->Miesiace)
            box->SetEmpty(true);
        column->PrzyslugOdliczenie->SetEmpty(true);
    }
}

} // namespace vimo::pito
