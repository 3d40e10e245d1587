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

// ---- PIT/Z ----
class TPITZ : public TZalacznikStandIn {
    VIMO_CLASS_NAME(TPITZ)
    using TZalacznikStandIn::TZalacznikStandIn;
    // part A: business with the exempt income separated
    TSekcjaZalacznika* PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej = nullptr;
    TKwota2Nieujemna* PITZ_LacznyPrzych = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLacznyPrzych = nullptr;
    TKwota2Nieujemna* PITZ_LaczneKoszty = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLaczneKoszty = nullptr;
    TKwota2Nieujemna* PITZ_LacznyDochod = nullptr;
    TKwota2Nieujemna* PITZ_LacznaStrata = nullptr;
    TKwota2Nieujemna* PITZ_LacznyDochodObjetyZwolnieniem = nullptr;
    // part F: the addition under art. 44 ust. 7f
    TSekcjaZalacznika* PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy = nullptr;
    TKwota2Nieujemna* PITZ_LacznyPrzychArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLacznyPrzychArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_LaczneKosztyArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLaczneKosztyArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_LacznyDochodArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_LacznaStrataArt44Ust7f = nullptr;
    void InitializeChilds() override;
};

// ---- base lists: their typed add creates the annex and appends it, with no checks ----
#define VIMO_PITSKALA_ANNEX_LIST(ListName, AddName, AnnexClass)                                    \
    class ListName : public TPITSkalaAnnexList {                                                   \
        VIMO_CLASS_NAME(ListName)                                                                  \
        using TPITSkalaAnnexList::TPITSkalaAnnexList;                                              \
        virtual AnnexClass* AddName();                                                             \
        TFormNode* AddItem() override { return AddName(); }                                        \
        AnnexClass* Item(int32_t Index) const noexcept {                                           \
            return static_cast<AnnexClass*>(GetItem(Index));                                       \
        }                                                                                          \
    };
VIMO_PITSKALA_ANNEX_LIST(TVimoZ, AddPITZ, TPITZ)
#undef VIMO_PITSKALA_ANNEX_LIST

} // namespace vimo
