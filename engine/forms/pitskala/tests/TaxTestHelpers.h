#pragma once

// Typing over a computed field: the user locks the field against calculation, as the host does
// when a computed position is overwritten for good.

#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

namespace vimo::pitskala_test {

inline void TypeOver(TFormNode* ASet, TPFKwotowe* AField, int64_t AZloty, int64_t AGrosze = 0) {
    Type(AField, AZloty, AGrosze);
    AField->SetCalcLockByUser(true);
    Calculate(ASet);
}

} // namespace vimo::pitskala_test
