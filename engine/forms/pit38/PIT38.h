#pragma once

// Stand-in of the PIT-38 return until the return is built: identification, tax office,
// purpose of filing, the tax due with the 1 % block and the ORD-ZU list; the rows the PIT-8C
// amounts are carried into (flat here, sections of their own in the return); the income the
// set's child relief reads.

#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pito/PitoMainReturn.h"

namespace vimo {

class TPIT38 : public TFormularzKogoData, public pito::TPITOZrodloDochodu {
    VIMO_CLASS_NAME(TPIT38)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
        DaneIdentyfikacyjneIAdres =
            CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(true, u"Dane");
        DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
        DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
        CelZlozenia = CreateChild<TCelZlozeniaFormularza>(true, std::u16string());
        PIT38_PodatekNalezny = CreateChild<TKwota2>(true, u"Podatek należny");
        OPP = CreateChild<TOPP>(true, std::u16string());
        ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
        PIT38_PrzychPIT8C = CreateChild<TKwota2>(true, u"Przychód z PIT-8C");
        PIT38_KosztyPIT8C = CreateChild<TKwota2>(true, u"Koszty z PIT-8C");
        PIT38_ppInnePrzychody_Przych = CreateChild<TKwota2>(true, u"Inne przychody");
        PIT38_ppInnePrzychody_Koszty = CreateChild<TKwota2>(true, u"Koszty innych przychodów");
        PIT38_RazemDochod = CreateChild<TKwota2>(true, u"Dochód");
    }
    std::u16string SymbolFormularza() override { return u"PIT-38"; }

    TPFKwotowe* PITOPozycjaDochodu(pito::TPITOPozycjaDochodu APozycja) override {
        return APozycja == pito::TPITOPozycjaDochodu::PIT38_RazemDochod ? PIT38_RazemDochod
                                                                        : nullptr;
    }

    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TKwota2* PIT38_PodatekNalezny = nullptr;
    TOPP* OPP = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TKwota2* PIT38_PrzychPIT8C = nullptr;
    TKwota2* PIT38_KosztyPIT8C = nullptr;
    TKwota2* PIT38_ppInnePrzychody_Przych = nullptr;
    TKwota2* PIT38_ppInnePrzychody_Koszty = nullptr;
    TKwota2* PIT38_RazemDochod = nullptr;
};

} // namespace vimo
