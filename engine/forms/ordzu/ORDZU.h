#pragma once

// Stand-in of the ORD-ZU annex and its list until the annex is built: enough for the rules
// that ask whether a return has one.

#include "engine/core/PersonNodes.h"

namespace vimo {

class TORDZU : public TCustomZalacznikKogoData {
    VIMO_CLASS_NAME(TORDZU)
    using TCustomZalacznikKogoData::TCustomZalacznikKogoData;
};

class TORDZUy : public TFormulDataList {
    VIMO_CLASS_NAME(TORDZUy)
    using TFormulDataList::TFormulDataList;
    TFormNode* AddItem() override { return AddORDZU(); }
    TORDZU* AddORDZU() { return CreateItem<TORDZU>(true, u"ORD-ZU"); }
};

} // namespace vimo
