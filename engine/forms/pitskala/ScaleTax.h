#pragma once

// The tax on the progressive scale of the year: the ordinary scale, the floor of income left
// after tax when the only revenue is a foreign pension, and the rate raised by foreign income
// under the progression method. All arithmetic is exact decimal on four-decimal amounts.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/forms/pitskala/NullableAmount.h"

namespace vimo {

// Computed tax on the scale: which of the three computations applies is chosen from the kind of
// return, the foreign income under progression, the revenue of the sources and the foreign
// pensions of the return.
class TPIT36PIT37_ObliczonyPodatek : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ObliczonyPodatek)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    // The rate of the progression method behind the last computation, in per cent with two
    // decimals (19.47 for 19.47 %); empty when the tax was not computed at that rate.
    std::optional<Amount> StopaProcentowa() const { return FStopaProcentowa; }

private:
    std::optional<Amount> FStopaProcentowa;
};

} // namespace vimo

namespace pitskala {

// The scale of the year: rates in per cent (as amounts, 18 = 18.0000), the first threshold and
// the amount that reduces the tax.
struct Skala {
    Kwota r1 = zl(18);
    Kwota r2 = zl(32);
    Kwota prog = zl(85528);
    Kwota kwotaZmniejszajaca = zl(556, 2);
};

// The ordinary scale on base B; doubled for every way of taxation but the individual one.
Kwota scaleTax(Kwota base, const Skala& s, bool doubled);
// The ordinary scale on base B limited so that the income left after tax is not below a fifth
// of the first threshold (a return whose only revenue is a foreign pension).
Kwota scaleTaxWithFloor(Kwota base, const Skala& s, bool doubled);
// The tax on the income for the rate, to the grosz (may be 0 or less in the first bracket).
Kwota hypotheticalTax(Kwota incomeForRate, const Skala& s);
// The rate of the hypothetical tax on the income for the rate (taxable income plus foreign
// income, halved when taxed jointly), in hundredths of a per cent; 0 when that tax is not
// positive.
Kwota progressionRate(Kwota incomeForRate, const Skala& s);
// The tax on base B at the rate of the progression method.
Kwota progressionTax(Kwota base, Kwota incomeForRate, const Skala& s, bool doubled);

} // namespace pitskala
