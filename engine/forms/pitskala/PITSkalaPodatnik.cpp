/*
 * Finds the refund fields of one person's column by walking down from the return on every call,
 * giving nullptr when a step on the way is not there yet, and empties those it finds.
 */
#include "engine/forms/pitskala/PITSkalaPodatnik.h"

#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* TPITSkalaPodatnik::Kolumna() const {
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* section = FPIT->DodatkowyZwrotZTytuluUlgiNaDzieci;
    if (!section || !section->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow)
        return nullptr;
    // FKogoDane, fixed at construction, picks the column.
    return section->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
        ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(FKogoDane);
}

TPIT36PIT37_SkladNaUbezpSpoleczIZdrow*
TPITSkalaPodatnik::PIT36PIT37_SkladNaUbezpSpoleczIZdrow() const {
    auto* column = Kolumna();
    return column ? column->PIT36PIT37_SkladNaUbezpSpoleczIZdrow : nullptr;
}

TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod*
TPITSkalaPodatnik::PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod() const {
    auto* column = Kolumna();
    return column ? column->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod : nullptr;
}

TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci*
TPITSkalaPodatnik::PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci() const {
    // This field hangs under the difference, not directly under the column, so it is absent
    // whenever the difference is.
    auto* difference = PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod();
    return difference ? difference->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci : nullptr;
}

void TPITSkalaPodatnik::ClearFields() {
    // All three lookups finish before the first field is emptied, so emptying the difference can't
    // affect finding the field below it.
    TFormNode* fields[] = {PIT36PIT37_SkladNaUbezpSpoleczIZdrow(),
                           PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod(),
                           PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci()};
    for (TFormNode* field : fields)
        if (field)
            field->SetEmpty(true);
}

} // namespace vimo
