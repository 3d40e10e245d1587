#pragma once

// The housing expenses deducted from income: the part of the PIT/D amount the income of the
// year takes, the part left for later years, and on a PIT-36 the spouses' shares of it and of
// the credit interest.

#include "engine/core/FormFieldsNumeric.h"

namespace vimo {

// Deducted in the tax year: the PIT/D amount up to the income left for it.
class TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// A person's share of a housing amount of the return (PIT-36): the income each spouse has
// left for it divides it when they are taxed jointly.
class TUdzialMieszkaniowy : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    // The amount of the return that is shared.
    virtual TPFKwotowe* Kwota() const = 0;
    // The qualified costs and the additional reduction lower the income left for the share.
    virtual bool BezKosztowIObnizki() const = 0;
};

class TPIT36_ppOdsetkiOdKredytu : public TUdzialMieszkaniowy {
    VIMO_CLASS_NAME(TPIT36_ppOdsetkiOdKredytu)
    using TUdzialMieszkaniowy::TUdzialMieszkaniowy;

protected:
    TPFKwotowe* Kwota() const override;
    bool BezKosztowIObnizki() const override { return false; }
};

class TPIT36_ppWydatkiMieszkDoOdliczOdDochodu : public TUdzialMieszkaniowy {
    VIMO_CLASS_NAME(TPIT36_ppWydatkiMieszkDoOdliczOdDochodu)
    using TUdzialMieszkaniowy::TUdzialMieszkaniowy;

protected:
    TPFKwotowe* Kwota() const override;
    bool BezKosztowIObnizki() const override { return true; }
};

} // namespace vimo
