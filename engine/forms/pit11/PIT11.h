#pragma once

// Stand-in of the PIT-11 information return until it is built: its scope and the PIT-R forms
// attached to it.

#include "engine/core/YearBases.h"
#include "engine/forms/pit11/inforeturn/InfoReturnFields.h"
#include "engine/forms/pitr/PITR.h"

namespace vimo {

class TPIT11 : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT11)
    using TFormularzKogoData::TFormularzKogoData;
    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        Zakres = CreateChild<upit::TZakresPIT>(true, u"Zakres");
        VimoR = CreateChild<TVimoR>(true, std::u16string());
    }
    std::u16string SymbolFormularza() override { return u"PIT-11"; }
    upit::TZakresPIT* Zakres = nullptr;
    TVimoR* VimoR = nullptr;
};

} // namespace vimo
