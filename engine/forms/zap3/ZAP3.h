#pragma once

// Stand-in of the ZAP-3 form until the form is built: identification and address, and the
// head of the tax office addressed.

#include "engine/core/YearBases.h"
#include "engine/core/IdentificationFields.h"

namespace vimo {

class TZAP3 : public TFormularzKogoData {
    VIMO_CLASS_NAME(TZAP3)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        DaneIdentyfikacyjneIAdres =
            CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(true, u"Dane");
        DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
        DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
        // A second address (of the former residence) that stays out of the synchronisation.
        AdresPoprzedni = CreateChild<TAdresZKrajem>(true, u"Poprzedni adres");
        NaczelnikAdresowaniaZgloszenia = CreateChild<TNaczelnikAdresowaniaZgloszenia>(
            true, u"Naczelnik urzędu skarbowego, do którego jest adresowane zgłoszenie");
    }
    std::u16string SymbolFormularza() override { return u"ZAP-3"; }

    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TAdresZKrajem* AdresPoprzedni = nullptr;
    TNaczelnikAdresowaniaZgloszenia* NaczelnikAdresowaniaZgloszenia = nullptr;
};

} // namespace vimo
