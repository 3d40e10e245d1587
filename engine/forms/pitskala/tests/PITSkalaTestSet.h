#pragma once

// A small set of forms for the tests of the scale returns: the kind of settlement, the limits
// table of the year, and helpers that type values, run the passes and read messages.

#include "engine/core/CustomFormSet.h"
#include "engine/core/TaxLimits.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "platform/TextCodec.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::pitskala_test {

class TTestRodzajRozliczenia : public TCustomRodzajRozliczenia {
    VIMO_CLASS_NAME(TRodzajRozliczenia)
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

class TLimitSettings : public TGlobalSettings {
public:
    Extended LimitPodatkowy(int32_t pLimit, int32_t pRok) override {
        return TaxLimitValue(pLimit, pRok);
    }
    std::u16string LimitPodatkowyAsText(int32_t pLimit, int32_t pRok) override {
        return TaxLimitText(pLimit, pRok);
    }
};

class TTestZestaw : public TCustomZestawFormularzy {
    VIMO_CLASS_NAME(TZestawFormularzy)
    explicit TTestZestaw(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})
        : TCustomZestawFormularzy(AParent, AEnabled, std::move(ACaption)) {
        ReplaceGlobalSettings(std::make_unique<TLimitSettings>());
    }
    void InitializeChilds() override {
        TCustomZestawFormularzy::InitializeChilds();
        RodzajRozliczenia = CreateChild<TTestRodzajRozliczenia>(true, std::u16string(u"Rodzaj"));
    }
    TPITSkala* AddPITSkala(TKogoDane AKogo, const pugi::xml_node* ANode = nullptr) {
        return CreateItem<TPITSkala>(ANode, true, std::u16string(), AKogo);
    }
};

enum class Rodzaj { None, Podatnika, Samotnie, Razem, Osobno };

inline NodePtr<TTestZestaw> NewSet(Rodzaj ARodzaj) {
    auto set = NewRoot<TTestZestaw>();
    TCustomRodzajRozliczenia* r = set->RodzajRozliczenia;
    switch (ARodzaj) {
    case Rodzaj::None:
        break;
    case Rodzaj::Podatnika:
        r->RozliczeniePodatnika->SetValue(true);
        break;
    case Rodzaj::Samotnie:
        r->RozliczenieOsobySamotnieWychowujacejDziecko->SetValue(true);
        break;
    case Rodzaj::Razem:
        r->RozliczenieMalzonkowRazem->SetValue(true);
        break;
    case Rodzaj::Osobno:
        r->RozliczenieMalzonkowOsobno->SetValue(true);
        break;
    }
    return set;
}

inline void Calculate(TFormNode* ANode) {
    ANode->GlobalSettings()->PerformCalculations();
}

inline void SetPIT37(TPITSkala* AForm) {
    AForm->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
}

inline void SetWspolnie(TPITSkala* AForm) {
    AForm->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
}

inline void SetIndywidualnie(TPITSkala* AForm) {
    AForm->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->SetValue(true);
}

inline void Type(TPFKwotowe* AField, int64_t AZloty, int64_t AGrosze = 0) {
    AField->SetValue(Amount::fromRaw(AZloty * Amount::kScale + AGrosze * 100));
}

inline std::optional<Amount> Zl(int64_t AZloty, int64_t AGrosze = 0) {
    return Amount::fromRaw(AZloty * Amount::kScale + AGrosze * 100);
}

struct Message {
    TFormNode* node;
    TErrorWeight weight;
    std::u16string text;
};

// Every message of the branch, depth first.
inline void CollectMessages(TFormNode* ANode, std::vector<Message>& AOut) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        AOut.push_back({ANode, e->Weight(), e->Text()});
    }
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        CollectMessages(ANode->GetChilds(i), AOut);
}

inline std::vector<Message> Messages(TFormNode* ANode) {
    std::vector<Message> out;
    CollectMessages(ANode, out);
    return out;
}

// Messages of the branch whose text starts with APrefix.
inline std::vector<Message> MessagesStartingWith(TFormNode* ANode, std::u16string_view APrefix) {
    std::vector<Message> out;
    for (Message& m : Messages(ANode)) {
        if (std::u16string_view(m.text).starts_with(APrefix))
            out.push_back(m);
    }
    return out;
}

inline std::string Utf8(std::u16string_view AText) {
    return utf16ToUtf8(AText);
}

} // namespace vimo::pitskala_test
