#pragma once

// Stand-in for the PIT-36/37 return until its family provides it: the method-of-taxation
// choice that the set re-applies, and a PIT/O list.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/tests/standins/TPITO.h"

namespace vimo::standin {

class TPITSkala : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPITSkala)
    using TFormularzKogoData::TFormularzKogoData;

    TPFEnum* PIT36PIT37_SposOpodatkowania = nullptr;
    TVimoO* VimoO = nullptr;

    void InitializeChilds() override {
        PIT36PIT37_SposOpodatkowania = CreateChild<TPFEnum>(true, u"Sposób opodatkowania");
        for (const char16_t* item :
             {u"OpodatkowIndywidualne", u"OpodatkowWspolnieZMalzonkiemZyjacym",
              u"OpodatkowWspolnieZMalzonkiemZmarlym", u"OpodatkowJakoOsSamotnieWychowDzieci"})
            PIT36PIT37_SposOpodatkowania->AddEnum()->SetCaption(item);
        VimoO = CreateChild<TVimoO>(true, u"PIT/O");
    }
    TPFEnum* PoleSposobuOpodatkowania() override { return PIT36PIT37_SposOpodatkowania; }
    TFormulDataList* ListaPITO() override { return VimoO; }
};

} // namespace vimo::standin
