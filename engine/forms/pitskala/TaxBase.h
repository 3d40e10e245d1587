#pragma once

// The tax computation of the return: the taxable income of a PIT-36, the tax base (halved for
// joint and single-parent taxation) and the places of the scale tax, the additions and the tax.

#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

class TPIT36PIT37_ObliczonyPodatek;
class TPIT36PIT37_Podatek;

VIMO_PITSKALA_TYPED(TPIT36PIT37_DoliczeniaDoPodatku, TKwota2Nieujemna)

class TPIT36_DochodDoOpodatkowania : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodDoOpodatkowania)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36PIT37_PodstawaObliczeniaPodatku : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_PodstawaObliczeniaPodatku)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
};

class TObliczeniePodatku : public TFormNode {
    VIMO_CLASS_NAME(TObliczeniePodatku)
    using TFormNode::TFormNode;
    TPIT36_DochodDoOpodatkowania* PIT36_DochodDoOpodatkowania = nullptr;
    TPIT36PIT37_PodstawaObliczeniaPodatku* PIT36PIT37_PodstawaObliczeniaPodatku = nullptr;
    TPIT36PIT37_ObliczonyPodatek* PIT36PIT37_ObliczonyPodatek = nullptr;
    TPIT36PIT37_DoliczeniaDoPodatku* PIT36PIT37_DoliczeniaDoPodatku = nullptr;
    TPIT36PIT37_Podatek* PIT36PIT37_Podatek = nullptr;
    void InitializeChilds() override;
};

} // namespace vimo

namespace pitskala {

// Half of an amount for joint and single-parent taxation, exact to the fourth decimal (a tie
// at the fourth decimal goes to the even digit); the field rounds it to its own precision.
inline Kwota halfOf(Kwota AValue) {
    const Kwota half = AValue / 2;
    if (AValue % 2 == 0 || half % 2 == 0)
        return half;
    return AValue > 0 ? half + 1 : half - 1;
}

} // namespace pitskala
