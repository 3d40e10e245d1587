#pragma once

// Stand-in of the PIT-40A/11A information return until it is built: the two title
// strike-outs that tell which of the two forms it is.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/PersonNodes.h"

namespace vimo {

class TPIT40A11A : public TCustomFormularzKogoData {
    VIMO_CLASS_NAME(TPIT40A11A)
    using TCustomFormularzKogoData::TCustomFormularzKogoData;
    void InitializeChilds() override {
        TCustomFormularzKogoData::InitializeChilds();
        SkresleniePIT40A = CreateChild<TPFLogiczne>(true, u"Skreśl: PIT-40A");
        SkresleniePIT11A = CreateChild<TPFLogiczne>(true, u"Skreśl: PIT-11A");
    }
    std::u16string SymbolFormularza() override { return u"PIT-40A/11A"; }
    TPFLogiczne* SkresleniePIT40A = nullptr;
    TPFLogiczne* SkresleniePIT11A = nullptr;
};

} // namespace vimo
