#include "engine/forms/pito/PitoChildren.h"

#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoMessages.h"

namespace vimo::pito {

template <class Base>
TPITO_DaneIdentyfikacyjneDziecka* TPITO_PoleDziecka<Base>::Sekcja() const noexcept {
    return this->template FindParent<TPITO_DaneIdentyfikacyjneDziecka>();
}

template <class Base> void TPITO_PoleDziecka<Base>::CheckErrors() {
    Base::CheckErrors();
    TPITO* annex = PITOOf(this);
    TPITO_DaneIdentyfikacyjneDziecka* section = Sekcja();
    if (!annex || !section)
        return;
    // Annex no. 1 compares the sections of every annex of the person's list.
    TPITO* first = annex->PierwszyZalacznik();
    if (first->Numer() == 1 && first->DuplikatDziecka(section) == this)
        this->AddErr(errHigh2, Komunikat(komunikat::WystapiloPowtorzenieDanychPodaneDane));
}

template class TPITO_PoleDziecka<TPFTekst240>;
template class TPITO_PoleDziecka<TPFData>;

void TPITO_DaneIdentyfikacyjneDziecka::InitializeChilds() {
    TFormNode::InitializeChilds();
    PESEL = CreateChild<TPITO_PESELDziecka>(true, std::u16string(u"PESEL"));
    Imie = CreateChild<TPITO_ImieDziecka>(true, std::u16string(u"Imię"));
    Nazwisko = CreateChild<TPITO_NazwiskoDziecka>(true, std::u16string(u"Nazwisko"));
    DataUr = CreateChild<TPITO_DataUrDziecka>(true, std::u16string(u"Data urodzenia"));
}

} // namespace vimo::pito
