#pragma once

// Foreign parts of the revenues and costs of a person on a PIT-36: the sum of the matching
// amounts of that person's PIT/ZG annexes, never typed on the return. A typed amount that
// differs is reported with a message that names the annex to fill instead.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"

#include <cstdint>

namespace vimo {

enum TZagrFlags : uint32_t {
    zfRevenue = 1u << 0,        // message R (revenue); otherwise C (costs)
    zfCalcPassOnly = 1u << 1,   // computed only in the calculation pass
    zfSpouseRuleS = 1u << 2,    // disallowed spouse column: computed, and the spouse message
    zfSpouseRuleN = 1u << 3,    // disallowed spouse column: not computed, the spouse message
    zfEmptiedOnPit37 = 1u << 4, // a PIT-37 empties the field instead of keeping it
    zfNoMessageOnPit37 = 1u << 5,
    zfAlwaysVariable = 1u << 6, // a variable of the form on both returns
    zfGenericMessageToo = 1u << 7,
    zfPITBAgreement = 1u << 8, // the foreign business totals must agree with PIT/B
};

class TZagrPITZG : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    bool ZmiennaFormularza() const override;

protected:
    virtual TKwota2Nieujemna* Zrodlo(TPITZG& AZalacznik) const = 0;
    virtual uint32_t Flags() const = 0;
    bool Has(uint32_t AFlag) const { return (Flags() & AFlag) != 0; }

private:
    void CheckAgreementWithPITB();
};

#define VIMO_PITZG_FIELD(Name, FlagSet, ...)                                                       \
    class Name : public TZagrPITZG {                                                               \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TZagrPITZG::TZagrPITZG;                                                              \
                                                                                                   \
    protected:                                                                                     \
        TKwota2Nieujemna* Zrodlo(TPITZG& A) const override { return A.PIT36->__VA_ARGS__; }        \
        uint32_t Flags() const override { return FlagSet; }                                        \
    };

#define VIMO_ZG_SP StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc
#define VIMO_ZG_SP50 StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPZAutors50Proc
VIMO_PITZG_FIELD(TPIT36_ppPrzychSPZagr, zfRevenue | zfSpouseRuleS, VIMO_ZG_SP->PrzychSP)
VIMO_PITZG_FIELD(TPIT36_ppPrzychSP50ProcKosztyZagr, zfRevenue | zfSpouseRuleS,
                 VIMO_ZG_SP50->PrzychSP50ProcKoszty)
VIMO_PITZG_FIELD(TPIT36_ppKosztySPAutorskieZagr, 0, VIMO_ZG_SP->KosztySPAutorskie)
VIMO_PITZG_FIELD(TPIT36PIT37_ppKosztySPZagrBilety, zfAlwaysVariable, VIMO_ZG_SP->KosztySPBilety)
VIMO_PITZG_FIELD(TPIT36_ppKosztySPKwZagr, zfEmptiedOnPit37 | zfGenericMessageToo,
                 VIMO_ZG_SP->KosztySPKw)
VIMO_PITZG_FIELD(TPIT36_ppKosztySP50ProcZagr, 0, VIMO_ZG_SP50->KosztySP50Proc)
VIMO_PITZG_FIELD(TPIT36_pp3PrzychDG, zfRevenue | zfPITBAgreement,
                 DG->PITZG_BDochodDG->PITZG_ppBPrzychDG)
VIMO_PITZG_FIELD(TPIT36_pp2KosztyDG, zfPITBAgreement, DG->PITZG_BDochodDG->PITZG_ppBKosztyDG)
VIMO_PITZG_FIELD(TPIT36_ppZagrPrzychDzialOsob, zfRevenue | zfSpouseRuleN,
                 DzialOsob->PITZG_BDochodDzialOsob->PITZG_ppBPrzychDzialOsob)
VIMO_PITZG_FIELD(TPIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr, 0,
                 DzialOsob->PITZG_BDochodDzialOsob->PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw)
VIMO_PITZG_FIELD(TPIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr, 0,
                 DzialOsob->PITZG_BDochodDzialOsob->PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw)
VIMO_PITZG_FIELD(TPIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr, 0,
                 DzialOsob->PITZG_BDochodDzialOsob->PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw)
VIMO_PITZG_FIELD(TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr, 0,
                 DzialOsob->PITZG_BDochodDzialOsob->PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw)
VIMO_PITZG_FIELD(TPIT36_pp1PrzychNajem, zfRevenue | zfCalcPassOnly,
                 Najem->PITZG_BDochodNajem->PITZG_ppBPrzychNajem)
VIMO_PITZG_FIELD(TPIT36_pp1KosztyNajem, zfCalcPassOnly,
                 Najem->PITZG_BDochodNajem->PITZG_ppBKosztyNajem)
VIMO_PITZG_FIELD(TPIT36_ppZagrPrzychPrawa50ProcKoszty, zfRevenue | zfCalcPassOnly,
                 Prawa->PITZG_BDochodPrawa->PITZG_ppBPrzychPrawa50ProcKoszty)
VIMO_PITZG_FIELD(TPIT36_ppZagrPrzychPrawa, zfRevenue | zfCalcPassOnly,
                 Prawa->PITZG_BDochodPrawa->PITZG_ppBPrzychPrawa)
VIMO_PITZG_FIELD(TPIT36_ppZagrKosztyPrawa50Proc, zfCalcPassOnly,
                 Prawa->PITZG_BDochodPrawa->PITZG_ppBKosztyPrawa50Proc)
VIMO_PITZG_FIELD(TPIT36_ppZagrKosztyPrawa, zfCalcPassOnly,
                 Prawa->PITZG_BDochodPrawa->PITZG_ppBKosztyPrawa)
VIMO_PITZG_FIELD(TPIT36_ppE1PrzychInneZrodla, zfRevenue | zfCalcPassOnly | zfNoMessageOnPit37,
                 InneZrodla->PITZG_BDochodInneZrodlaIEmer->PITZG_pp1BPrzychEmer)
VIMO_PITZG_FIELD(TPIT36_ppZagrPrzychInneZrodla, zfRevenue | zfCalcPassOnly | zfNoMessageOnPit37,
                 InneZrodla->PITZG_BDochodInneZrodlaIEmer->PITZG_pp7BInneZrodla)
VIMO_PITZG_FIELD(TPIT36_ppZagrKosztyInneZrodla, zfCalcPassOnly | zfNoMessageOnPit37,
                 InneZrodla->PITZG_BDochodInneZrodlaIEmer->PITZG_pp8BInneZrodla)
#undef VIMO_ZG_SP
#undef VIMO_ZG_SP50

// The second foreign pension also checks the foreign-pension-only box of its person.
class TPIT36_ppE2PrzychInneZrodla : public TZagrPITZG {
    VIMO_CLASS_NAME(TPIT36_ppE2PrzychInneZrodla)
    using TZagrPITZG::TZagrPITZG;
    void CheckErrors() override;

protected:
    TKwota2Nieujemna* Zrodlo(TPITZG& A) const override {
        return A.PIT36->InneZrodla->PITZG_BDochodInneZrodlaIEmer->PITZG_pp2BPrzychEmer;
    }
    uint32_t Flags() const override { return zfRevenue | zfCalcPassOnly | zfNoMessageOnPit37; }
};
#undef VIMO_PITZG_FIELD

// The advance of minor children, carried in from the person's PIT/M annexes.
class TPIT36_ZalMaloletnichDzieci : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36_ZalMaloletnichDzieci)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    bool ZmiennaFormularza() const override;
};

} // namespace vimo
