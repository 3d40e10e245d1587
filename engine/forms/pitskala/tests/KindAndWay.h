#pragma once

// The two choices most return tests turn: the kind of return (none, PIT-36, PIT-37) and the way
// of taxation (alone or jointly with the spouse).

#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

namespace vimo::pitskala_test {

enum class Kind { None, PIT36, PIT37 };
enum class Way { Alone, Jointly };

inline void ChooseKind(TPITSkala* AForm, Kind AKind) {
    switch (AKind) {
    case Kind::None:
        AForm->PITSkala_CzymJestem->SetEmpty(true);
        break;
    case Kind::PIT36:
        AForm->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        break;
    case Kind::PIT37:
        SetPIT37(AForm);
        break;
    }
}

inline void ChooseWay(TestSet& ASet, Way AWay) {
    auto* settlement = ASet->RodzajRozliczeniaPola();
    if (AWay == Way::Jointly)
        settlement->RozliczenieMalzonkowRazem->SetValue(true);
    else
        settlement->RozliczeniePodatnika->SetValue(true);
}

} // namespace vimo::pitskala_test
