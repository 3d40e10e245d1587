#pragma once

// Person-bound nodes: the section of one person (TFormulKogoData), the person-bound form
// (TCustomFormularzKogoData) and annex (TCustomZalacznikKogoData); each answers IKogoDane so
// that the nodes below it know whose data they hold.

#include "engine/core/FormStructure.h"
#include "engine/core/KogoDane.h"

namespace pugi {
struct xml_node_struct;
}

namespace vimo {

class TFormulKogoData : public TFormNode, public IKogoDane {
    VIMO_CLASS_NAME(TFormulKogoData)
    // The person comes from the nearest person-bound ancestor; PolishError "Nie odnaleziono
    // obiektu przeznaczenie IKogoDane" when there is none.
    explicit TFormulKogoData(TFormNode* AParent, bool AEnabled = true,
                             std::u16string ACaption = {});
    TFormulKogoData(TFormNode* AParent, bool AEnable, std::u16string ACaption, bool APodatnikOnForm,
                    TKogoDane AKogoDane);

    VIMO_FORWARD_IINTERFACE(TFormNode)
    TKogoDane GetKogoDane() override { return FKogoDane; }

    TKogoDane KogoDane() const noexcept { return FKogoDane; }
    void SetKogoDane(TKogoDane Value) noexcept { FKogoDane = Value; }
    bool PodatnikOnForm() const noexcept { return FPodatnikOnForm; }
    TKogoDane Malzonek() const noexcept { return FKogoDane == kdPod ? kdMal : kdPod; }
    std::u16string PodatnikCaption(TDeklinacja ADeklinacja) const;

protected:
    TKogoDane FKogoDane = kdUndef;
    bool FPodatnikOnForm = false;
};

class TCustomFormularzKogoData : public TFormularz, public IKogoDane {
    VIMO_CLASS_NAME(TCustomFormularzKogoData)
    explicit TCustomFormularzKogoData(TFormNode* AParent, bool AEnabled = true,
                                      std::u16string ACaption = {});
    // ANode: the saved element of the form (or nullptr), loaded into the children once they
    // exist. The element must outlive the construction.
    TCustomFormularzKogoData(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable,
                             std::u16string ACaption, TKogoDane AKogoDane);
    void AfterConstruction() override;

    VIMO_FORWARD_IINTERFACE(TFormularz)
    TKogoDane GetKogoDane() override { return FKogoDane; }
    TKogoDane KogoDane() const noexcept { return FKogoDane; }

    virtual std::u16string SymbolFormularza() { return {}; }
    virtual void RecreateZalaczniki() {}
    std::u16string Description() override;
    pugi::xml_node CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) override;

protected:
    TKogoDane FKogoDane = kdUndef;
    pugi::xml_node_struct* FNode = nullptr;
};

class TCustomZalacznikKogoData : public TZalacznik, public IKogoDane {
    VIMO_CLASS_NAME(TCustomZalacznikKogoData)
    explicit TCustomZalacznikKogoData(TFormNode* AParent, bool AEnabled = true,
                                      std::u16string ACaption = {});
    TCustomZalacznikKogoData(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable,
                             std::u16string ACaption, TKogoDane AKogoDane);

    VIMO_FORWARD_IINTERFACE(TZalacznik)
    TKogoDane GetKogoDane() override { return FKogoDane; }
    TKogoDane KogoDane() const noexcept { return FKogoDane; }

    virtual void RecreateZalaczniki(const pugi::xml_node& ANode) {}
    std::u16string Description() override;
    pugi::xml_node CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) override;
    void LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;
    void CheckLoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;

protected:
    TKogoDane FKogoDane = kdUndef;
};

// The number offset between a saved person-bound element and the node: the number in the name
// of the first child element minus the ID of the node's first child. PolishError when the
// name is not "node" + number.
int32_t PersonBoundOffset(const TFormNode& ANodeObj, const pugi::xml_node& AElement);

} // namespace vimo
