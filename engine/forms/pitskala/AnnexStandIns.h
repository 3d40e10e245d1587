#pragma once

// Stand-ins for the annexes of the return and their base lists until their own families are
// built: each holds the positions that the PIT-36/PIT-37 rules read, under the names and paths
// of the real annexes, and the class name under which a saved annex is found again.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitbr/PITBR.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitds/PITDS.h"
#include "engine/forms/pitm/PITM.h"
#include "engine/forms/pitskala/PITSkalaAnnexList.h"
#include "engine/forms/pitz/PITZ.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/sprmt/SPRMT.h"
#include "engine/forms/sser/SSER.h"
#include "engine/forms/uspw/USPWLists.h"

namespace vimo {

// A plain section of an annex stand-in.
class TSekcjaZalacznika : public TFormNode {
    VIMO_CLASS_NAME(TSekcjaZalacznika)
    using TFormNode::TFormNode;
};

class TZalacznikStandIn : public TZalacznikKogoData {
public:
    using TZalacznikKogoData::TZalacznikKogoData;

protected:
    TKwota2Nieujemna* Kwota(TFormNode* AParent, std::u16string ACaption = {});
    TSekcjaZalacznika* Sekcja(TFormNode* AParent, std::u16string ACaption = {});
};

} // namespace vimo
