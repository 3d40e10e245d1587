#pragma once

// Stand-in for the PIT/O annex and its list until the annex family provides them.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"

namespace vimo::standin {

class TPITO : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITO)
    using TZalacznikKogoData::TZalacznikKogoData;
};

class TVimoO : public TFormulDataListKogoData {
    VIMO_CLASS_NAME(TVimoO)
    using TFormulDataListKogoData::TFormulDataListKogoData;

    TPITO* AddPITO() { return CreateItem<TPITO>(nullptr, true, u"PIT/O", KogoDane()); }
};

} // namespace vimo::standin
