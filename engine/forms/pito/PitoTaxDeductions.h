#pragma once

// Part C of the PIT/O annex: the deductions from tax.
//
// STAND-IN: the nodes keep their place in the annex's tree (the saved-data numbering follows
// creation order), but their positions are not built yet.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/PersonNodes.h"

namespace vimo::pito {

class TOdliczeniaOdPodatku : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdPodatku)
    using TFormulKogoData::TFormulKogoData;
};

class TOdliczeniaOdPodatkuMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdPodatkuMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TOdliczeniaOdPodatku* GetOdliczeniaOdPodatku(TKogoDane AKogo) const;
    TOdliczeniaOdPodatku* OdliczeniaOdPodatkuOsoby(TKogoDane pKogoDane) const;
    TOdliczeniaOdPodatku* Kolumna1 = nullptr;
    TOdliczeniaOdPodatku* Kolumna2 = nullptr;
};

class TPITO_OdliczeniaOdPodatku : public TFormNode {
    VIMO_CLASS_NAME(TPITO_OdliczeniaOdPodatku)
    using TFormNode::TFormNode;
};

class TPITO_ppSposobObliczeniaUlgaArt27g : public TPFEnum {
    VIMO_CLASS_NAME(TPITO_ppSposobObliczeniaUlgaArt27g)
    using TPFEnum::TPFEnum;
};

} // namespace vimo::pito
