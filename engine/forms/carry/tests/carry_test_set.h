/*
 * Gives the tests a live set of forms and short ways to fill it, recalculate it and read the
 * outcome. A test adds forms, sets their fields, and must then call Calc or CheckAll, because the
 * results are read only after the set has been drained. The free functions turn sum lists and
 * errors into plain vectors that matchers can compare.
 */
#pragma once

// A set of forms with the transfer registered, for the tests of the carrying of information
// returns into the returns.

#include "engine/core/Persons.h"
#include "engine/core/SumList.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/carry/InputTransfer.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Activity.h"
#include "engine/forms/pit11/PIT11Employment.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "platform/TextCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo::test {

// Forms are put in directly: the tests need forms the set does not admit yet (PIT-28).
using TCarryZestaw = TZestawFormularzy;

class CarrySet : public testing::Test {
protected:
    void SetUp() override { Nowy(rroPodatnika); }
    // Replaces the set, so form pointers taken from the previous one must not be used afterwards.
    // Registration comes before the set is built, and the first calculation leaves it settled for
    // the test.
    void Nowy(TEnumRodzajRozliczenia AKind) {
        RejestrujPrzenoszenieDanych();
        set = NewRoot<TCarryZestaw>(AKind, true, std::u16string());
        Calc();
    }
    template <class T> T* Add(TKogoDane AKogo = kdPod) {
        return set->CreateItem<T>(nullptr, true, std::u16string(), AKogo);
    }
    // Chooses PIT-37 unless told otherwise. The cast gives both branches of the conditional one
    // common type.
    TPITSkala* Skala(TKogoDane AKogo = kdPod, bool APit36 = false) {
        auto* s = Add<TPITSkala>(AKogo);
        (APit36 ? static_cast<TEnumItem*>(s->PITSkala_CzymJestem->JestemPIT36)
                : s->PITSkala_CzymJestem->JestemPIT37)
            ->SetValue(true);
        return s;
    }
    void Remove(TFormNode* AForm) { set->RemoveItem(set->ItemIndex(AForm)); }
    void Calc() { Drain(*set); }
    // Switches on the mode of all errors for the rest of the test, and then recalculates so the
    // additional checks run.
    void CheckAll() {
        set->SetCheckAllErrors(true);
        Drain(*set);
    }
    TPodatnik* Pod() const { return set->Podatnicy->GetPodatnik(kdPod); }
    TPodatnik* Mal() const { return set->Podatnicy->GetPodatnik(kdMal); }

    NodePtr<TCarryZestaw> set;
};

// Items of a sum list as "description=value" texts.
inline std::vector<std::string> Items(TPoleFormularza* AField) {
    // Keeps the order of the list, so ElementsAre also checks the order and number of items.
    std::vector<std::string> out;
    for (int32_t i = 0; i < AField->Sumator().Count(); ++i) {
        TSumatorItem* item = AField->Sumator().GetItem(i);
        out.push_back(utf16ToUtf8(item->Description) + "=" + utf16ToUtf8(item->Value));
    }
    return out;
}

// Filters by exact weight: errors of other weights on the node are left out and not reported.
inline std::vector<std::u16string> Teksty(TFormNode* ANode, TErrorWeight AWeight) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        if (ANode->Errors().GetError(i)->Weight() == AWeight)
            out.push_back(ANode->Errors().GetError(i)->Text());
    return out;
}

} // namespace vimo::test
