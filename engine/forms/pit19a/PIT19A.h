#pragma once

// Stand-in of the PIT-19A form until the form is built: identification and address, tax office
// and the ORD-ZU list.

#include "engine/core/YearBases.h"
#include "engine/core/FilingFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/forms/ordzu/ORDZU.h"

namespace vimo {

class TPIT19A : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT19A)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
        DaneIdentyfikacyjneIAdres =
            CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(true, u"Dane");
        DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
        DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
        ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    }
    std::u16string SymbolFormularza() override { return u"PIT-19A"; }

    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TORDZUy* ORDZUy = nullptr;
};

} // namespace vimo
