#pragma once

// A small set of forms for the tests of the identification, address, 1 % and person rules:
// the kind of settlement, the default organisation, both persons and the forms added by the
// test, with the identification switches of the real set.

#include "engine/core/CustomFormSet.h"
#include "engine/core/Opp.h"
#include "engine/core/Persons.h"
#include "platform/TextCodec.h"

#include <ostream>

#include <string>
#include <utility>
#include <vector>

namespace vimo::testing {

class TTestRodzajRozliczenia : public TCustomRodzajRozliczenia {
    VIMO_CLASS_NAME(TTestRodzajRozliczenia)
    using TCustomRodzajRozliczenia::TCustomRodzajRozliczenia;
    void InitializeChilds() override {
        TCustomRodzajRozliczenia::InitializeChilds();
        RozliczeniePodatnika = AddEnum<TRozliczeniePodatnika>();
        RozliczenieOsobySamotnieWychowujacejDziecko =
            AddEnum<TRozliczenieOsobySamotnieWychowujacejDziecko>();
        RozliczenieMalzonkowRazem = AddEnum<TRozliczenieMalzonkowRazem>();
        RozliczenieMalzonkowOsobno = AddEnum<TRozliczenieMalzonkowOsobno>();
    }
};

class TTestZestaw : public TCustomZestawFormularzy, public IOppDefaultsHolder {
    VIMO_CLASS_NAME(TTestZestaw)
    explicit TTestZestaw(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})
        : TCustomZestawFormularzy(AParent, AEnabled, std::move(ACaption)) {
        SetHasRegisterChanges(true);
    }

    void InitializeChilds() override {
        TCustomZestawFormularzy::InitializeChilds();
        RodzajRozliczenia = CreateChild<TTestRodzajRozliczenia>(true, u"Rodzaj rozliczenia");
        OPP_DefaultKRS = CreateChild<TPFTekst>(true, std::u16string());
        OPP_DefaultName = CreateChild<TPFTekst>(true, std::u16string());
        Podatnicy = CreateChild<TPodatnicy>(true, std::u16string());
    }

    bool GetKomunikatyDanychIdentyfikacyjnychAktywne() override { return FKomunikaty; }
    void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) override {
        if (FKomunikaty == Value)
            return;
        FKomunikaty = Value;
        InvalidateBranch();
    }
    bool GetBuforDanychIdentyfikacyjnychAktywny() override { return FBufor; }
    void SetBuforDanychIdentyfikacyjnychAktywny(bool Value) override {
        if (FBufor == Value)
            return;
        FBufor = Value;
        for (TKogoDane kd : {kdPod, kdMal})
            Podatnicy->GetPodatnik(kd)->UstawSynchronizacjeDanychIdentyfikacyjnych(Value);
    }

    TOppDefaults OppDefaults() override { return {OPP_DefaultKRS, OPP_DefaultName}; }

    template <class T> T* Add(TKogoDane AKogo) {
        return CreateItem<T>(nullptr, true, std::u16string(), AKogo);
    }
    TPodatnik* Pod() const { return Podatnicy->GetPodatnik(kdPod); }
    TPodatnik* Mal() const { return Podatnicy->GetPodatnik(kdMal); }
    void Calculate() { GlobalSettings()->PerformCalculations(); }
    void Choose(TEnumItem* AItem) { AItem->SetValue(true); }

    TPFTekst* OPP_DefaultKRS = nullptr;
    TPFTekst* OPP_DefaultName = nullptr;
    TPodatnicy* Podatnicy = nullptr;

private:
    bool FKomunikaty = true;
    bool FBufor = false;
};

inline NodePtr<TTestZestaw> NewSet(bool ACheckAll = true) {
    auto set = NewRoot<TTestZestaw>(true, std::u16string());
    set->SetCheckAllErrors(ACheckAll);
    return set;
}

struct Msg {
    TErrorWeight weight;
    std::u16string text;
    friend bool operator==(const Msg&, const Msg&) = default;
};

// What the user does to a text field: an empty text clears it.
inline void Type(TPFTekst* AField, const std::u16string& AText) {
    if (AText.empty())
        AField->SetEmpty(true);
    else
        AField->SetValue(AText);
}

inline void PrintTo(const Msg& m, std::ostream* os) {
    *os << static_cast<int>(m.weight) << ":" << utf16ToUtf8(m.text);
}

inline std::vector<Msg> Messages(TFormNode* ANode) {
    std::vector<Msg> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        out.push_back({e->Weight(), e->Text()});
    }
    return out;
}

inline bool HasMessage(TFormNode* ANode, const std::u16string& AText) {
    for (const auto& m : Messages(ANode))
        if (m.text == AText)
            return true;
    return false;
}

} // namespace vimo::testing
