/*
 * Declares the form's node tree: two title strike-outs, two further strike-outs that follow them,
 * the typed amounts, and the annual computation, which stays empty outside its mode. The typed
 * amounts flow through Oblicz() into one RoczneObliczeniePIT40A, and each computed position picks
 * its own member of that result through Wybierz(). The tax due stands apart from those positions
 * because it is typed and is itself an input of the computation. The strike-outs therefore have to
 * settle first: they decide whether the positions hold anything.
 */
#pragma once

// PIT-40A/11A: one official form on which a pension authority either computes the year's tax
// (PIT-40A) or only informs about the income paid (PIT-11A); the strike-outs say which.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"
#include "engine/forms/inforeturn/InfoReturnFields.h"
#include "engine/forms/pit40a11a/RoczneObliczenie.h"

namespace vimo {

namespace pit40a11a {

// The two titles exclude each other: the one typed last wins.
class TSkreslenieTytulu : public TPFLogiczne {
    using TPFLogiczne::TPFLogiczne;

protected:
    // Takes the opposite title as a plain TPFLogiczne, so one helper in the shared base serves
    // both classes. A user lock on the opposite title keeps it struck, and then both can be struck
    // at once.
    void WykluczWzgledem(TPFLogiczne& AOther);
};

class TSkresleniePIT40A : public TSkreslenieTytulu {
    VIMO_CLASS_NAME(TSkresleniePIT40A)
    using TSkreslenieTytulu::TSkreslenieTytulu;
    void DoCalculate() override;
};

class TSkresleniePIT11A : public TSkreslenieTytulu {
    VIMO_CLASS_NAME(TSkresleniePIT11A)
    using TSkreslenieTytulu::TSkreslenieTytulu;
    void DoCalculate() override;
};

// Follows the titles: it becomes true when PIT-40A is struck and false again when PIT-11A is
// struck afterwards.
class TSkreslenieRoczneObliczPodatku : public TPFLogiczne {
    VIMO_CLASS_NAME(TSkreslenieRoczneObliczPodatku)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
};

// The counterpart of the class above: it is true when PIT-11A is struck, that is in the annual
// computation.
class TSkreslenieInforOdOrgRentowego : public TPFLogiczne {
    VIMO_CLASS_NAME(TSkreslenieInforOdOrgRentowego)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
};

// A generated class adds nothing but its name, so rounding and range rules come wholly from the
// base passed in.
#define VIMO_PIT40A_AMOUNT(Name, Base)                                                             \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };

// The advances share the base TKwotaCNieujemna with the computed positions, while the other
// amounts take TKwota2Nieujemna; swapping the bases would change what the computation receives.
VIMO_PIT40A_AMOUNT(TPrzychodEmerytKraj, TKwota2Nieujemna)
VIMO_PIT40A_AMOUNT(TZaliczkaEmerytKraj, TKwotaCNieujemna)
VIMO_PIT40A_AMOUNT(TPrzychodZasilekPieniezny, TKwota2Nieujemna)
VIMO_PIT40A_AMOUNT(TZaliczkaZasilekPieniezny, TKwotaCNieujemna)
VIMO_PIT40A_AMOUNT(TZwrotPotracenieArt34Ust10Ust10b, TKwota2Nieujemna)
VIMO_PIT40A_AMOUNT(TSkladkaZdrowotna, TKwota2Nieujemna)
VIMO_PIT40A_AMOUNT(TZwrotSkladkaZdrowotna, TKwota2Nieujemna)
VIMO_PIT40A_AMOUNT(TPrzychodZwolArt21Ust1Pkt2Pkt75Pkt100, TKwota2Nieujemna)

#undef VIMO_PIT40A_AMOUNT

// A position of the annual computation: empty outside it.
class TPozycjaRocznegoObliczenia : public TKwotaCNieujemna {
    using TKwotaCNieujemna::TKwotaCNieujemna;

public:
    void DoCalculate() override;

protected:
    // A nullopt answer leaves the position empty, whereas 0 is shown as 0. The base and both
    // differences come back as at least 0; the final advance may be nullopt.
    virtual OptAmount Wybierz(const RoczneObliczeniePIT40A& AWynik) const = 0;
};

// Position 46. With revenue 20000.40 and deduction 0 the computation yields 20000.40, and this
// field then holds 20000.
class TPodstObliczPodatku : public TPozycjaRocznegoObliczenia {
    VIMO_CLASS_NAME(TPodstObliczPodatku)
    using TPozycjaRocznegoObliczenia::TPozycjaRocznegoObliczenia;
    OptAmount Wybierz(const RoczneObliczeniePIT40A& r) const override { return r.podstawa; }
};

// Typed by the user in the annual computation; emptied outside it.
class TPodatekNalezny : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPodatekNalezny)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    // Must leave the typed value alone in the annual computation, because positions 48, 49 and 50
    // are derived from it.
    void DoCalculate() override;
};

// Position 48, the tax still to pay: tax 1500 against advance 1200 gives 300, and an advance of
// 1500 against tax 1200 gives 0.
class TRoznicaPodatekNalAZaliczka : public TPozycjaRocznegoObliczenia {
    VIMO_CLASS_NAME(TRoznicaPodatekNalAZaliczka)
    using TPozycjaRocznegoObliczenia::TPozycjaRocznegoObliczenia;
    OptAmount Wybierz(const RoczneObliczeniePIT40A& r) const override { return r.doZaplaty; }
};

// Position 49, the overpayment, with the operands swapped: advance 1500 against tax 1200 gives
// 300. At most one of positions 48 and 49 is above 0.
class TRoznicaZaliczkaAPodatekNal : public TPozycjaRocznegoObliczenia {
    VIMO_CLASS_NAME(TRoznicaZaliczkaAPodatekNal)
    using TPozycjaRocznegoObliczenia::TPozycjaRocznegoObliczenia;
    OptAmount Wybierz(const RoczneObliczeniePIT40A& r) const override { return r.nadplata; }
};

// Position 50: 1200 + 300 = 1500 when tax is still due, 1500 - 300 = 1200 when overpaid. When the
// two are equal neither branch of ObliczRocznie sets it, so it stays empty.
class TZaliczkaNaPodatekZNadplZapl : public TPozycjaRocznegoObliczenia {
    VIMO_CLASS_NAME(TZaliczkaNaPodatekZNadplZapl)
    using TPozycjaRocznegoObliczenia::TPozycjaRocznegoObliczenia;
    OptAmount Wybierz(const RoczneObliczeniePIT40A& r) const override { return r.zaliczkaKoncowa; }
};

} // namespace pit40a11a

class TPIT40A11A : public TFormularzKogoData, public upit::TFormularzWejsciowy {
    VIMO_CLASS_NAME(TPIT40A11A)
    TPIT40A11A(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable,
               std::u16string ACaption, TKogoDane AKogoDane);
    void InitializeChilds() override;
    void CheckErrors() override;

    // PIT-11A struck and PIT-40A not: the authority computed the year's tax.
    bool TrybRocznegoObliczenia();
    // Feeds positions 38, 39, 42 and 47 to ObliczRocznie, which treats an empty input as 0 where
    // it needs a number.
    RoczneObliczeniePIT40A Oblicz();
    bool LiczySieDoPodzialuAutomatycznego() override { return true; }
    bool SkreslonyPIT40A() override;
    bool SkreslonyPIT11A() override;
    // The form was the person's first input form when it was added (see TPIT11).
    bool PierwszyFormularzWejsciowyOsoby() const noexcept { return FPierwszyFormularzWejsciowy; }

    // The child pointers start as null, so nothing may read them before InitializeChilds() has
    // run.
    pit40a11a::TSkresleniePIT40A* SkresleniePIT40A = nullptr;
    pit40a11a::TSkresleniePIT11A* SkresleniePIT11A = nullptr;
    pit40a11a::TSkreslenieRoczneObliczPodatku* SkreslenieRoczneObliczPodatku = nullptr;
    pit40a11a::TSkreslenieInforOdOrgRentowego* SkreslenieInforOdOrgRentowego = nullptr;
    upit::TRokPodatkowy* RokPodatkowy = nullptr;
    upit::TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
    upit::TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
    pit40a11a::TPrzychodEmerytKraj* PrzychodEmerytKraj = nullptr;
    pit40a11a::TZaliczkaEmerytKraj* ZaliczkaEmerytKraj = nullptr;
    // The benefit row has no part in the annual computation; data typed here while PIT-11A is
    // struck is reported as unnecessary.
    pit40a11a::TPrzychodZasilekPieniezny* PrzychodZasilekPieniezny = nullptr;
    pit40a11a::TZaliczkaZasilekPieniezny* ZaliczkaZasilekPieniezny = nullptr;
    pit40a11a::TZwrotPotracenieArt34Ust10Ust10b* ZwrotPotracenieArt34Ust10Ust10b = nullptr;
    pit40a11a::TSkladkaZdrowotna* SkladkaZdrowotna = nullptr;
    pit40a11a::TZwrotSkladkaZdrowotna* ZwrotSkladkaZdrowotna = nullptr;
    pit40a11a::TPrzychodZwolArt21Ust1Pkt2Pkt75Pkt100* PrzychodZwolArt21Ust1Pkt2Pkt75Pkt100 =
        nullptr;
    pit40a11a::TPodstObliczPodatku* PodstObliczPodatku = nullptr;
    pit40a11a::TPodatekNalezny* PodatekNalezny = nullptr;
    pit40a11a::TRoznicaPodatekNalAZaliczka* RoznicaPodatekNalAZaliczka = nullptr;
    pit40a11a::TRoznicaZaliczkaAPodatekNal* RoznicaZaliczkaAPodatekNal = nullptr;
    pit40a11a::TZaliczkaNaPodatekZNadplZapl* ZaliczkaNaPodatekZNadplZapl = nullptr;

private:
    bool FPierwszyFormularzWejsciowy = false;
};

} // namespace vimo
