#pragma once

// Stand-in of the PIT-36L return until the return is built: identification, tax office,
// purpose of filing, the tax due with the 1 % block and the ORD-ZU list; the flat tax and the
// health contributions the input forms are split into (the pp field takes the carried items);
// the income, contributions and IKZE payments the set's child relief and IKZE total read.

#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pito/PitoMainReturn.h"
#include "engine/forms/pito/PitoSetTotals.h"

namespace vimo {

class TPIT36L : public TFormularzKogoData,
                public pito::TPITOZrodloDochodu,
                public pito::TPITOZrodloIKZE {
    VIMO_CLASS_NAME(TPIT36L)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
        DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(true, u"Dane");
        DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
        DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
        CelZlozenia = CreateChild<TCelZlozeniaFormularza>(true, std::u16string());
        PIT36L_PodatekNalezny = CreateChild<TKwota2>(true, u"Podatek należny");
        OPP = CreateChild<TOPP>(true, std::u16string());
        ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
        PIT36L_Podatek = CreateChild<TKwota2>(true, u"Podatek");
        PIT36L_SkladkaZdrowotna = CreateChild<TKwota2>(true, u"Składka zdrowotna");
        PIT36L_ppSkladkaZdrowotna = CreateChild<TKwota2>(true, u"Składka zdrowotna");
        PIT36L_DochodDG = CreateChild<TKwota2>(true, u"Dochód z działalności gospodarczej");
        PIT36L_DochodDSPR = CreateChild<TKwota2>(true, u"Dochód z działów specjalnych");
        PIT36L_pp1SkladkiZUS = CreateChild<TKwota2>(true, u"Składki na ubezpieczenia społeczne");
        PIT36L_WplatyNaKontoIKZE = CreateChild<TKwota2>(true, u"Wpłaty na IKZE");
    }
    std::u16string SymbolFormularza() override { return u"PIT-36L"; }

    TPFKwotowe* PITOPozycjaDochodu(pito::TPITOPozycjaDochodu APozycja) override {
        switch (APozycja) {
        case pito::TPITOPozycjaDochodu::PIT36L_DochodDG:
            return PIT36L_DochodDG;
        case pito::TPITOPozycjaDochodu::PIT36L_DochodDSPR:
            return PIT36L_DochodDSPR;
        case pito::TPITOPozycjaDochodu::PIT36L_pp1SkladkiZUS:
            return PIT36L_pp1SkladkiZUS;
        default:
            return nullptr;
        }
    }
    TPFKwotowe* PITOWplatyNaIKZE() override { return PIT36L_WplatyNaKontoIKZE; }
    TPFData* PITODataUrodzenia() override { return DaneIdentyfikacyjne->DataUrodzenia; }

    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TKwota2* PIT36L_PodatekNalezny = nullptr;
    TOPP* OPP = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TKwota2* PIT36L_Podatek = nullptr;
    TKwota2* PIT36L_SkladkaZdrowotna = nullptr;
    TKwota2* PIT36L_ppSkladkaZdrowotna = nullptr;
    TKwota2* PIT36L_DochodDG = nullptr;
    TKwota2* PIT36L_DochodDSPR = nullptr;
    TKwota2* PIT36L_pp1SkladkiZUS = nullptr;
    TKwota2* PIT36L_WplatyNaKontoIKZE = nullptr;
};

} // namespace vimo
