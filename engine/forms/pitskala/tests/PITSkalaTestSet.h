#pragma once

// A small set of forms for the tests of the scale returns: the kind of settlement, the limits
// table of the year, and helpers that type values, run the passes and read messages.

#include "engine/core/TaxLimits.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "platform/TextCodec.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::pitskala_test {

enum class Rodzaj { None, Podatnika, Samotnie, Razem, Osobno };

// A set of forms of the kind with the scale returns added through AddPITSkala.
struct TestSet {
    NodePtr<TZestawFormularzy> set;
    TZestawFormularzy* operator->() const { return set.get(); }
    TZestawFormularzy* get() const { return set.get(); }
    TPITSkala* AddPITSkala(TKogoDane AKogo, const pugi::xml_node* ANode = nullptr) {
        return set->AddForm<TPITSkala>(AKogo, ANode);
    }
};

inline TestSet NewSet(Rodzaj ARodzaj) {
    // Every set of the engine carries the set-level generator.
    RejestrujGeneratorZestawu();
    TEnumRodzajRozliczenia kind = TEnumRodzajRozliczenia::rroUndefined;
    switch (ARodzaj) {
    case Rodzaj::None:
        break;
    case Rodzaj::Podatnika:
        kind = TEnumRodzajRozliczenia::rroPodatnika;
        break;
    case Rodzaj::Samotnie:
        kind = TEnumRodzajRozliczenia::rroOsobySamotnieWychowujacejDziecko;
        break;
    case Rodzaj::Razem:
        kind = TEnumRodzajRozliczenia::rroMalzonkowRazem;
        break;
    case Rodzaj::Osobno:
        kind = TEnumRodzajRozliczenia::rroMalzonkowOsobno;
        break;
    }
    return TestSet{NewRoot<TZestawFormularzy>(kind)};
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
