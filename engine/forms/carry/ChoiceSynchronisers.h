#pragma once

// The choice synchronisers of the set: on the PIT-11 forms of one person that report the same
// kind of activity (art. 13 pkt 2, 4, 6, 8) the kind of costs (percentage or actual) is kept
// equal. The answer the user has just given wins; otherwise the first answered form of each
// person gives its answer to the person's other forms.

#include "engine/core/FormNode.h"
#include "engine/core/KogoDane.h"

#include <vector>

namespace vimo {

class TEnumItem;
class TPFEnum;
class TPIT11;
class TZestawFormularzy;

class TCustomSynchro : public TFormNode {
    VIMO_CLASS_NAME(TCustomSynchro)
    using TFormNode::TFormNode;

    void AfterConstruction() override;
    void DoCalculate() override;

    virtual void CopySelection(TPFEnum* ASource, TPFEnum* ATarget);
    virtual TPFEnum* FindSource(TKogoDane AKogo);
    virtual void ApplySource(TPFEnum* ASource);

    // One kind-of-activity answer of a form and the kind-of-costs choice it binds.
    struct TPara {
        TPFEnum* Rodzaj;    // the activity-kind choice
        TEnumItem* Pozycja; // its item that binds the form
        TPFEnum* Koszty;    // the kind-of-costs choice
    };

protected:
    virtual std::vector<TPara> Pary(TPIT11* AForm) = 0;

    TZestawFormularzy* Zestaw();
    // Every PIT-11 of the set, in the set's order.
    std::vector<TPIT11*> FormularzePIT11();

private:
    TZestawFormularzy* FZF = nullptr;
};

class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2 : public TCustomSynchro {
    VIMO_CLASS_NAME(TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2)
    using TCustomSynchro::TCustomSynchro;

protected:
    std::vector<TPara> Pary(TPIT11* AForm) override;
};

class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4 : public TCustomSynchro {
    VIMO_CLASS_NAME(TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4)
    using TCustomSynchro::TCustomSynchro;

protected:
    std::vector<TPara> Pary(TPIT11* AForm) override;
};

// Art. 13 pkt 6 may stand in the activity part or the civic-duty part; both count as one group.
class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6
    : public TCustomSynchro {
    VIMO_CLASS_NAME(TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6)
    using TCustomSynchro::TCustomSynchro;

protected:
    std::vector<TPara> Pary(TPIT11* AForm) override;
};

class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8 : public TCustomSynchro {
    VIMO_CLASS_NAME(TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8)
    using TCustomSynchro::TCustomSynchro;

protected:
    std::vector<TPara> Pary(TPIT11* AForm) override;
};

class TSynchroContainer : public TFormNode {
    VIMO_CLASS_NAME(TSynchroContainer)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
};

} // namespace vimo
