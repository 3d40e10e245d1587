#include "engine/forms/pito/PitoInputAmount.h"

#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoMessages.h"

namespace vimo::pito {

void TPITO_KwotaWejsciowa::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // The answer does not matter here: an input is never computed; only the messages count.
    annex->CzyWykonacObliczenia(this);
    // On a PIT-28 the spouse files a separate annex.
    if (annex->RodzajZeznania() == TPITORodzajZeznania::PIT28 && annex->Numer() == 1 &&
        KolumnaPozycji(this) == 2 && !Empty())
        AddErr(errMid, Komunikat(komunikat::WPozNiepotrzebnieWpisanoOdliczenia), {NumerPola()});
    if (TPITO_OdliczenieOdDochodu* deduction = OdliczenieZNota())
        deduction->DodajNote(this);
}

} // namespace vimo::pito
