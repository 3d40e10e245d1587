#pragma once

// The abstract set of forms (TCustomZestawFormularzy: the root of one settlement, a list of
// forms) and the base of its settlement-kind field (TCustomRodzajRozliczenia) with the item
// classes of the four kinds of settlement. The concrete set and field derive from these.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormStructure.h"

namespace vimo {

class TRozliczeniePodatnika : public TEnumItem {
    VIMO_CLASS_NAME(TRozliczeniePodatnika)
    using TEnumItem::TEnumItem;
};
class TRozliczenieOsobySamotnieWychowujacejDziecko : public TEnumItem {
    VIMO_CLASS_NAME(TRozliczenieOsobySamotnieWychowujacejDziecko)
    using TEnumItem::TEnumItem;
};
class TRozliczenieMalzonkowRazem : public TEnumItem {
    VIMO_CLASS_NAME(TRozliczenieMalzonkowRazem)
    using TEnumItem::TEnumItem;
};
class TRozliczenieMalzonkowOsobno : public TEnumItem {
    VIMO_CLASS_NAME(TRozliczenieMalzonkowOsobno)
    using TEnumItem::TEnumItem;
};

class TCustomRodzajRozliczenia : public TPFEnum {
    VIMO_CLASS_NAME(TCustomRodzajRozliczenia)
    using TPFEnum::TPFEnum;

    // Created by the concrete field (nullptr until then).
    TRozliczeniePodatnika* RozliczeniePodatnika = nullptr;
    TRozliczenieOsobySamotnieWychowujacejDziecko* RozliczenieOsobySamotnieWychowujacejDziecko =
        nullptr;
    TRozliczenieMalzonkowRazem* RozliczenieMalzonkowRazem = nullptr;
    TRozliczenieMalzonkowOsobno* RozliczenieMalzonkowOsobno = nullptr;

    // The joint or the separate settlement of spouses is chosen.
    bool RozliczenieMalzonkow();
};

class TCustomZestawFormularzy : public TFormulDataList {
    VIMO_CLASS_NAME(TCustomZestawFormularzy)
    explicit TCustomZestawFormularzy(TFormNode* AParent, bool AEnabled = true,
                                     std::u16string ACaption = {});

    virtual bool GetTulmerAktywny() { return false; }
    virtual bool GetBuforDanychIdentyfikacyjnychAktywny() { return false; }
    virtual bool GetKomunikatyDanychIdentyfikacyjnychAktywne() { return false; }
    virtual bool GetKomunikatyNaZakladcePodsumowaniaAktywne() { return false; }
    virtual void SetBuforDanychIdentyfikacyjnychAktywny(bool Value) {}
    virtual void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) {}
    virtual void SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) {}
    virtual void SetTulmerAktywny(bool Value) {}

    bool GetInitializing() override { return FStates.Contains(s_Initialization); }

    // The settlement-kind field of the set (created by the concrete set).
    TCustomRodzajRozliczenia* RodzajRozliczenia = nullptr;
};

} // namespace vimo
