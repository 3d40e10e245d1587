#pragma once

// The real set of forms with helpers for the tests of the identification, address, 1 % and
// person rules.

#include "engine/core/Opp.h"
#include "engine/core/Persons.h"
#include "engine/core/ZestawFormularzy.h"
#include "platform/TextCodec.h"

#include <ostream>

#include <string>
#include <utility>
#include <vector>

namespace vimo::testkit {

// The set of forms with the test's helpers; forms are put in directly, since the tests need
// forms the set does not admit yet.
class TTestZestaw : public TZestawFormularzy {
    VIMO_CLASS_NAME(TTestZestaw)
    using TZestawFormularzy::TZestawFormularzy;

    template <class T> T* Add(TKogoDane AKogo) {
        return CreateItem<T>(nullptr, true, std::u16string(), AKogo);
    }
    TPodatnik* Pod() const { return Podatnicy->GetPodatnik(kdPod); }
    TPodatnik* Mal() const { return Podatnicy->GetPodatnik(kdMal); }
    TRodzajRozliczenia* Rodzaj() const { return RodzajRozliczeniaPola(); }
    using TZestawFormularzy::Calculate;
    void Calculate() { GlobalSettings()->PerformCalculations(); }
    void Choose(TEnumItem* AItem) { AItem->SetValue(true); }
};

inline NodePtr<TTestZestaw> NewSet(bool ACheckAll = true,
                                   TEnumRodzajRozliczenia AKind = rroPodatnika) {
    auto set = NewRoot<TTestZestaw>(AKind, true, std::u16string());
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

} // namespace vimo::testkit
