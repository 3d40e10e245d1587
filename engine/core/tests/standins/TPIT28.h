#pragma once

// Stand-in for the PIT-28 return until its family provides it: one amount to save and load.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"

namespace vimo::standin {

class TPIT28 : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT28)
    using TFormularzKogoData::TFormularzKogoData;

    TKwota2* PIT28_Przychod = nullptr;

    void InitializeChilds() override { PIT28_Przychod = CreateChild<TKwota2>(true, u"Przychód"); }
};

} // namespace vimo::standin
