#pragma once

// The person-bound bases of the year's forms, annexes and annex lists.

#include "engine/core/PersonNodes.h"

#include <vector>

namespace pugi {
class xml_node;
}

namespace vimo {

class TPFEnum;

class TFormularzKogoData : public TCustomFormularzKogoData {
    VIMO_CLASS_NAME(TFormularzKogoData)
    using TCustomFormularzKogoData::TCustomFormularzKogoData;

    // Gathers the saved annex elements below a saved form element, in document order.
    virtual void CollectZalacznikNodes(const pugi::xml_node& ANode,
                                       std::vector<pugi::xml_node>& AList);

    // What the set of forms asks of its returns. A form that has no such list or field
    // answers nullptr: the PIT/D, PIT-2K and PIT/O lists of PIT-36/37 and PIT-28, and the
    // method-of-taxation choice of PIT-36/37 (items: individually, jointly with a living
    // spouse, jointly with a deceased spouse, as a single parent).
    virtual TFormulDataList* ListaPITD() { return nullptr; }
    virtual TFormulDataList* ListaPIT2K() { return nullptr; }
    virtual TFormulDataList* ListaPITO() { return nullptr; }
    virtual TPFEnum* PoleSposobuOpodatkowania() { return nullptr; }
};

class TZalacznikKogoData : public TCustomZalacznikKogoData {
    VIMO_CLASS_NAME(TZalacznikKogoData)
    using TCustomZalacznikKogoData::TCustomZalacznikKogoData;

    virtual void CollectZalacznikNodes(const pugi::xml_node& ANode,
                                       std::vector<pugi::xml_node>& AList);
};

// Base of every annex list: the list knows whose annexes it holds.
class TFormulDataListKogoData : public TFormulDataList, public IKogoDane {
    VIMO_CLASS_NAME(TFormulDataListKogoData)
    // The person comes from the nearest person-bound ancestor; PolishError "Nie odnaleziono
    // obiektu przeznaczenie IKogoDane" when there is none.
    explicit TFormulDataListKogoData(TFormNode* AParent, bool AEnabled = true,
                                     std::u16string ACaption = {});
    TFormulDataListKogoData(TFormNode* AParent, bool AEnable, std::u16string ACaption,
                            bool APodatnikOnForm, TKogoDane AKogoDane);

    VIMO_FORWARD_IINTERFACE(TFormulDataList)
    TKogoDane GetKogoDane() override { return FKogoDane; }

    TKogoDane KogoDane() const noexcept { return FKogoDane; }
    void SetKogoDane(TKogoDane Value) noexcept { FKogoDane = Value; }
    bool PodatnikOnForm() const noexcept { return FPodatnikOnForm; }

protected:
    TKogoDane FKogoDane = kdUndef;
    bool FPodatnikOnForm = false;
};

} // namespace vimo
