#pragma once

// Stand-in of the PIT-39 return until the return is built: identification, tax office,
// purpose of filing, the tax due with the 1 % block and the ORD-ZU list.

#include "engine/core/YearBases.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/forms/ordzu/ORDZU.h"

namespace vimo {

class TPIT39 : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT39)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
        DaneIdentyfikacyjneIAdres =
            CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(true, u"Dane");
        DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
        DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
        CelZlozenia = CreateChild<TCelZlozeniaFormularza>(true, std::u16string());
        PIT39_PodatekNalezny = CreateChild<TKwota2>(true, u"Podatek należny");
        OPP = CreateChild<TOPP>(true, std::u16string());
        ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    }
    std::u16string SymbolFormularza() override { return u"PIT-39"; }

    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TKwota2* PIT39_PodatekNalezny = nullptr;
    TOPP* OPP = nullptr;
    TORDZUy* ORDZUy = nullptr;
};

} // namespace vimo
