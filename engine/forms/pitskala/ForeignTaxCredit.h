/*
 * Declares the form nodes that turn a person's foreign income and foreign tax into a deduction,
 * and the function that computes its limit. Incomes by source derive from small shared bases whose
 * virtual hooks name the fields to read, and macros stamp out the classes that differ just in
 * those fields. The credit node at the end owns the sources, the choice of who computes, the
 * income and the tax. It also implements IMetodaZagr, through which shared checks can ask about
 * this method without knowing its fields.
 */
#pragma once

// Tax paid abroad under the proportional method (PIT-36): the person's foreign income and the
// tax paid on it, typed or carried over from part B of the person's PIT/ZG annexes, and the part
// of the Polish tax that falls on that income, which caps the deduction.

#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ForeignIncomeProgression.h"

namespace vimo {

// A forward declaration is enough, because the form appears here as a pointer parameter.
class TPITSkala;

// The foreign income from the sale of other things under the proportional method: the section's
// amounts from abroad (its rule is with the section, SaleOfOtherThings.cpp).
class TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon : public TKwotaZagr {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon)
    using TKwotaZagr::TKwotaZagr;
    void DoCalculate() override;
};

// A copy of one foreign part of the person's employment row on a PIT-36: the proportional
// method works on the amounts the return itself shows.
class TKopiaZagrSPMetProporcjon : public TKwotaZagr {
public:
    using TKwotaZagr::TKwotaZagr;
    // Copies in the calculation pass and not on a PIT-37; a blank source gives a blank copy.
    void DoCalculate() override;

protected:
    // Names the field to copy. It receives the row by reference and its result is dereferenced at
    // once, so it must not return null.
    virtual TPFKwotowe* Zrodlo(TDochodyStosunekPracy& ARow) const = 0;
};

// Path is pasted directly after "ARow.", so it must begin with a member of the row and may then
// follow pointers. Every node along it has to exist when the copy is calculated.
#define VIMO_METPROPORCJON_SP_COPY(Name, Path)                                                     \
    class Name : public TKopiaZagrSPMetProporcjon {                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKopiaZagrSPMetProporcjon::TKopiaZagrSPMetProporcjon;                                \
                                                                                                   \
    protected:                                                                                     \
        TPFKwotowe* Zrodlo(TDochodyStosunekPracy& ARow) const override { return ARow.Path; }       \
    };
// Each copy must name the foreign part of a field, not the field's total; otherwise domestic
// amounts would enter the foreign income.
VIMO_METPROPORCJON_SP_COPY(TPIT36_ZagranicaPrzychodSPMetProporcjon,
                           PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr)
VIMO_METPROPORCJON_SP_COPY(TPIT36_ZagranicaKosztySPKwMetProporcjon,
                           PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->PIT36_ppKosztySPKwZagr)
VIMO_METPROPORCJON_SP_COPY(
    TPIT36_ZagranicaKosztySPBiletyMetProporcjon,
    PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBilety->PIT36PIT37_ppKosztySPZagrBilety)
VIMO_METPROPORCJON_SP_COPY(
    TPIT36_ZagranicaKosztySPAutorskieMetProporcjon,
    PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPAutorskie->PIT36_ppKosztySPAutorskieZagr)
VIMO_METPROPORCJON_SP_COPY(TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon,
                           PIT36PIT37_PrzychSP50ProcKoszty->PIT36_ppPrzychSP50ProcKosztyZagr)
VIMO_METPROPORCJON_SP_COPY(TPIT36_Zagranica50ProcKosztySPMetProporcjon,
                           PIT36PIT37_KosztySP50Proc->PIT36_ppKosztySP50ProcZagr)
#undef VIMO_METPROPORCJON_SP_COPY

VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon,
                TDopuszczoneKosztyArt13, 5)
VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon,
                TDopuszczoneKosztyArt13, 7)
VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon,
                TDopuszczoneKosztyArt13, 9)
VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon,
                TDopuszczoneKosztyArt13, 0)

// Foreign personal-activity income: the foreign revenue of the person's row less the admitted
// costs of the four points.
class TPIT36_ZagranicaDochodDzialOsobMetProporcjon : public TKwotaZagr {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodDzialOsobMetProporcjon)
    using TKwotaZagr::TKwotaZagr;
    // Reads the admitted costs from the credit node, so it has an effect just when it sits under
    // one.
    void DoCalculate() override;
};

// Foreign income of one source from the foreign parts of the person's PIT-36 income row.
class TDochodZagrMetProporcjon : public TKwotaZagr {
public:
    using TKwotaZagr::TKwotaZagr;
    // Sums what Parts returns and deducts the costs once. Derived sources choose fields and do not
    // repeat the arithmetic.
    void DoCalculate() override;

protected:
    // Revenue and cost parts of the source for the person of the node.
    virtual void Parts(TPITSkala* AForm, TKogoDane AKogo, std::vector<TPFKwotowe*>& ARevenue,
                       std::vector<TPFKwotowe*>& ACosts) = 0;
    // Whether a return that is not a PIT-36 empties the income instead of keeping it.
    virtual bool EmptiedOutsidePit36() const = 0;
};

// Declares Parts without defining it, so every name used with this macro needs its own definition
// in the source file. Emptied becomes the answer of EmptiedOutsidePit36.
#define VIMO_METPROPORCJON_SOURCE(Name, Emptied)                                                   \
    class Name : public TDochodZagrMetProporcjon {                                                 \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TDochodZagrMetProporcjon::TDochodZagrMetProporcjon;                                  \
                                                                                                   \
    protected:                                                                                     \
        void Parts(TPITSkala* AForm, TKogoDane AKogo, std::vector<TPFKwotowe*>& ARevenue,          \
                   std::vector<TPFKwotowe*>& ACosts) override;                                     \
        bool EmptiedOutsidePit36() const override { return Emptied; }                              \
    };
// With true, the income is cleared when the return turns out not to be a PIT-36. With false, the
// old amount stays in the node.
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodDGMetProporcjon, true)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodNajemMetProporcjon, false)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon, true)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodEmerytRentMetProporcjon, false)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon, false)
#undef VIMO_METPROPORCJON_SOURCE

// ---- employment ----
VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPIloscSPMetProporcjon, TZagrIloscSP)
VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon, TZagrInfoDojazd)
VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon, TZagrDodatekZaRozlake)

class TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon : public TFormNode {
    // A plain grouping node without a value of its own; the employment group reaches the three
    // details through it.
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaKosztySPIloscSPMetProporcjon* PIT36_ZagranicaKosztySPIloscSPMetProporcjon =
        nullptr;
    TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon*
        PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon*
        PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon = nullptr;
    // Creates the three details. Until it has run, the pointers above are null and the group's
    // accessors must not be called.
    void InitializeChilds() override;
};

// Holds the costs after the limit, next to the uncapped copy. The employment income needs both,
// since it compares them to decide on its note.
VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon, TZagrKosztySPPoLimicie)

class TPIT36_ZagranicaSPBezAutors50ProcProporcjon : public TZagrSPGrupa {
    // Foreign employment without the 50% costs. It keeps the copied amounts beside the details on
    // which the cost limit depends.
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPBezAutors50ProcProporcjon)
    using TZagrSPGrupa::TZagrSPGrupa;
    TPIT36_ZagranicaPrzychodSPMetProporcjon* PIT36_ZagranicaPrzychodSPMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPKwMetProporcjon* PIT36_ZagranicaKosztySPKwMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon*
        PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon*
        PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPBiletyMetProporcjon* PIT36_ZagranicaKosztySPBiletyMetProporcjon =
        nullptr;
    TPIT36_ZagranicaKosztySPAutorskieMetProporcjon* PIT36_ZagranicaKosztySPAutorskieMetProporcjon =
        nullptr;
    void InitializeChilds() override;
    // Together these six overrides show the group to TZagrSPGrupa by role, so that shared code can
    // work on it without the long field names. They return children owned elsewhere in the node
    // tree, and null before initialization.
    TPFKwotowe* Koszty() const override;
    TPFKwotowe* KosztyPoLimicie() const override;
    TPFKwotowe* Bilety() const override;
    TPIT36_IloscStosunkowPracy* Ilosc() const override;
    TPIT36_InfoDojazd* Dojazd() const override;
    TPIT36_DodatekZaRozlake* Rozlaka() const override;
};

// Kept apart from the other group because 50% costs are not part of the sum that the limit is
// compared with.
class TPIT36_ZagranicaSPZAutors50ProcMetProporcjon : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPZAutors50ProcMetProporcjon)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon* PIT36_ZagranicaPrzychodSP50ProcMetProporcjon =
        nullptr;
    TPIT36_Zagranica50ProcKosztySPMetProporcjon* PIT36_Zagranica50ProcKosztySPMetProporcjon =
        nullptr;
    void InitializeChilds() override;
};

// Its value is derived from the two groups below, which hold copies of the return's employment
// row.
class TPIT36_ZagranicaDochodSPMetProporcjon : public TKwotaZagr {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodSPMetProporcjon)
    using TKwotaZagr::TKwotaZagr;
    TPIT36_ZagranicaSPBezAutors50ProcProporcjon* PIT36_ZagranicaSPBezAutors50ProcProporcjon =
        nullptr;
    TPIT36_ZagranicaSPZAutors50ProcMetProporcjon* PIT36_ZagranicaSPZAutors50ProcMetProporcjon =
        nullptr;
    void InitializeChilds() override;
    // Writes a value when the program computes the income, and may then attach a note about the
    // cost limit to the credit node's income field.
    void DoCalculate() override;
};

// ---- choice, income and tax ----
class TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie)
    using TEnumItem::TEnumItem;
};
class TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram)
    using TEnumItem::TEnumItem;
};

// Decides who supplies the foreign income. The employment income and the total ask it before they
// write, so an unmade choice leaves both to the person.
class TPIT36_pp1aPodatekZaplaconyZaGranica : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_pp1aPodatekZaplaconyZaGranica)
    using TPFEnum::TPFEnum;
    TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie*
        DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie = nullptr;
    TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram*
        DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
    // Checks that a choice was made before it looks at the item, and so returns false for an empty
    // field.
    bool PrzezProgram();
};

// The person's foreign income: the sum of the incomes by source when the program computes it.
class TPIT36_pp1PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_pp1PodatekZaplaconyZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Clears an amount left by an earlier calculation once the person takes over, but keeps a
    // typed one. The last update's origin tells the two apart.
    void DoCalculate() override;
    // Gives no message unless the return is a PIT-36.
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// The tax the person paid abroad: the sum over the person's PIT/ZG annexes.
class TPIT36_pp2PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_pp2PodatekZaplaconyZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Stays empty when no annex shows an amount, which the credit node reads as nothing to deduct.
    void DoCalculate() override;
    // Silent on a PIT-37, where the sum is not computed either.
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// One node for each of the points 5, 7 and 9. Points 2, 4, 6 and 8 have a cost node but none of
// these, so WyborArt13 has no separate answer for them.
VIMO_ZAGR_POINT(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon,
                TIloscPodmArt13Zagr, 5)
VIMO_ZAGR_POINT(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon,
                TIloscPodmArt13Zagr, 7)
VIMO_ZAGR_POINT(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon,
                TIloscPodmArt13Zagr, 9)

// The deductible tax paid abroad: the smaller of the tax paid and the share of the computed tax
// that the foreign income bears in the total income of the return.
class TPIT36_PodatekZaplaconyZaGranica : public TKwota2Nieujemna, public IMetodaZagr {
    VIMO_CLASS_NAME(TPIT36_PodatekZaplaconyZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The children are null until InitializeChilds has run, and the calculations use them without
    // testing.
    TPIT36_ZagranicaDochodSPMetProporcjon* PIT36_ZagranicaDochodSPMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDGMetProporcjon* PIT36_ZagranicaDochodDGMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDzialOsobMetProporcjon* PIT36_ZagranicaDochodDzialOsobMetProporcjon =
        nullptr;
    TPIT36_ZagranicaDochodNajemMetProporcjon* PIT36_ZagranicaDochodNajemMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon*
        PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodEmerytRentMetProporcjon* PIT36_ZagranicaDochodEmerytRentMetProporcjon =
        nullptr;
    TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon*
        PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon = nullptr;
    // Consulted from below through the parent link, so the income nodes depend on this child being
    // present.
    TPIT36_pp1aPodatekZaplaconyZaGranica* PIT36_pp1aPodatekZaplaconyZaGranica = nullptr;
    // An empty income next to a filled tax is reported as an error; a zero income is accepted and
    // leads to a limit of zero.
    TPIT36_pp1PodatekZaplaconyZaGranica* PIT36_pp1PodatekZaplaconyZaGranica = nullptr;
    // Tested before the income: when it is empty the deduction is cleared without any message.
    TPIT36_pp2PodatekZaplaconyZaGranica* PIT36_pp2PodatekZaplaconyZaGranica = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon = nullptr;
    // These four hold the admitted costs by point, as opposed to the raw costs on the person's
    // row, which KosztyArt13 returns.
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon = nullptr;
    // Declared last among the sources but added like the others in the person's foreign income.
    TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon*
        PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon = nullptr;
    // Picks the captions for the taxpayer or the spouse from the column, so the node must already
    // be attached to its column.
    void InitializeChilds() override;
    // Uses the person's own income and tax but the total income of the whole return, because the
    // computed tax is also one figure for the return.
    void DoCalculate() override;

    // From here on come the answers to IMetodaZagr. This one is false, in keeping with amounts
    // that come from part B of the annexes.
    bool CzescA() const override { return false; }
    // Meant for points 5, 7 and 9; any other number gets the node of point 9.
    TPIT36_IloscStosunkowPrawnych* WyborArt13(int APunkt) const override;
    // Returns the foreign costs as they stand on the return, or null without a row. The number 0
    // selects points 2, 4, 6 and 8.
    TPFKwotowe* KosztyArt13(int APunkt) const override;
    // Forwards to the choice node, so the shared code and this method's own nodes cannot disagree
    // about who computes.
    bool PrzezProgram() override;
    // The same field that carries the note about the employment cost limit, which keeps the
    // information in one place.
    TPoleFormularza* PoleInformacji() override { return PIT36_pp1PodatekZaplaconyZaGranica; }
    // Needs both foreign costs for the point and tax paid abroad; with either missing there is
    // nothing to ask the person.
    bool SprawdzacWyborArt13(int APunkt) const override;
    // Returns the node it was given, so a missing choice is shown on the choice itself.
    TFormNode* PoleBrakuWyboruArt13(TPFEnum* AWybor) override { return AWybor; }
};

} // namespace vimo

namespace pitskala {

// The deductible tax paid abroad: min(paid, tax * foreign / total); absent when the total income
// is not positive.
KwotaOpt foreignTaxCredit(Kwota computedTax, Kwota foreignIncome, Kwota totalIncome,
                          Kwota taxPaidAbroad);

} // namespace pitskala
