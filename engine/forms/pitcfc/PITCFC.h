#pragma once

// Stand-in of the PIT/CFC return until the return is built: identification, tax office,
// purpose of filing, the tax due with the 1 % block and the ORD-ZU list.

#include "engine/core/YearBases.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/forms/ordzu/ORDZU.h"

namespace vimo {

class TPITCFC : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPITCFC)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
        DaneIdentyfikacyjne =
            CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(true, u"Dane");
        DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
        DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
        CelZlozenia = CreateChild<TCelZlozeniaFormularza>(true, std::u16string());
        PITCFC_PodatekNaleznyPoOdliczZaRokPodatk = CreateChild<TKwota2>(true, u"Podatek należny");
        OPP = CreateChild<TOPP>(true, std::u16string());
        ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    }
    std::u16string SymbolFormularza() override { return u"PIT/CFC"; }

    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjne = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TKwota2* PITCFC_PodatekNaleznyPoOdliczZaRokPodatk = nullptr;
    TOPP* OPP = nullptr;
    TORDZUy* ORDZUy = nullptr;
};

} // namespace vimo
