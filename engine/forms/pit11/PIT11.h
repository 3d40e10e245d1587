#pragma once

// Stand-in of the PIT-11 information return until it is built: its scope and its PIT-R list.

#include "engine/forms/pitr/PITR.h"

namespace vimo {

class TPIT11 : public TCustomFormularzKogoData {
    VIMO_CLASS_NAME(TPIT11)
    using TCustomFormularzKogoData::TCustomFormularzKogoData;
    void InitializeChilds() override {
        TCustomFormularzKogoData::InitializeChilds();
        Zakres = CreateChild<TZakresPIT>(true, u"Zakres");
        VimoR = CreateChild<TVimoR>(true, std::u16string());
    }
    std::u16string SymbolFormularza() override { return u"PIT-11"; }
    TZakresPIT* Zakres = nullptr;
    TVimoR* VimoR = nullptr;
};

} // namespace vimo
