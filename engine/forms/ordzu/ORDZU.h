#pragma once

// Stand-in of the ORD-ZU annex and its list until the annex is built: enough for the rules
// that ask whether a return has one.

#include "engine/core/YearBases.h"
#include "engine/forms/pitskala/PITSkalaAnnexList.h"
#include "engine/core/PersonNodes.h"

namespace vimo {

class TORDZU : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TORDZU)
    using TZalacznikKogoData::TZalacznikKogoData;
};

class TORDZUy : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TORDZUy)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    TFormNode* AddItem() override { return AddORDZU(); }
    TORDZU* AddORDZU() { return CreateItem<TORDZU>(true, u"ORD-ZU"); }
};

} // namespace vimo
