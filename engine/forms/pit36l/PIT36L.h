/*
 * Declares the PIT-36L return as a tree of nodes: the root class TPIT36L and small position
 * classes whose virtual methods carry the rules. Amounts flow from the annexes into income and
 * costs, through the deductions to the base, then to the tax and the settlement. A total reaches
 * its parts through its own child pointers and the root reaches positions through its fields;
 * these pointers start null, so the tree has to be built by InitializeChilds before anything reads
 * them. Annexes can query the return through the interfaces that TPIT36L inherits. The macros
 * stamp out near-identical position classes and are undefined again before TPIT36L.
 */
#pragma once

// The PIT-36L return of the flat 19 % tax on business income and on special branches of
// agricultural production: its tree of positions (the order of creation is the saved-data
// format), its annex lists with their admission rules and the rebuild of saved annexes. The
// rules live beside it: structure, counts and checks (PIT36L.cpp), business and agricultural
// income (PIT36LIncome), deductions and the base (PIT36LDeductions), the tax, the art. 27g relief
// and the settlement (PIT36LTax); the closing flat-tax block is the one PIT-39 defines.

#include "engine/core/FilingFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit39/FlatTaxBlock.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitb/PitbMainReturn.h"
#include "engine/forms/pitbr/PITBR.h"
#include "engine/forms/pitds/PITDS.h"
#include "engine/forms/pito/PitoMainReturn.h"
#include "engine/forms/pito/PitoSetTotals.h"
#include "engine/forms/pitz/PITZ.h"
#include "engine/forms/pitz/PitzMainReturn.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/pitzg/PitzgMainReturn.h"
#include "engine/forms/sprmt/SPRMT.h"
#include "engine/forms/uspw/USPWLists.h"

#include <array>
#include <vector>

namespace vimo {

class TPIT36L;

// A position of the return: an amount whose rule is the DoCalculate of its class, the check its
// CheckErrors and the message for a typed value that differs its ValueNotEqualMessage.
#define VIMO_PIT36L_FIELD(Name, Base)                                                              \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
// DoCalculate is only declared here, so each use of the macro needs its own out-of-line definition
// in one of the rule sources. A missing definition shows up at link time, not when this header is
// compiled.
#define VIMO_PIT36L_COMPUTED(Name, Base)                                                           \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void DoCalculate() override;                                                               \
    };
// For amounts that need their own message when the typed value differs from the computed one. The
// message is returned as a unique_ptr, so ownership passes to the caller. A position that also
// needs CheckErrors fits none of these macros and is written out by hand, as
// TPIT36L_ppPrzychDGZZagr is.
#define VIMO_PIT36L_CARRIED(Name, Base)                                                            \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void DoCalculate() override;                                                               \
        std::unique_ptr<TError> ValueNotEqualMessage() override;                                   \
    };
// Adds a check but no message of its own, so a typed value that differs from the computed one is
// reported however Base does it.
#define VIMO_PIT36L_CHECKED(Name, Base)                                                            \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void DoCalculate() override;                                                               \
        void CheckErrors() override;                                                               \
    };
// A working amount of the computation, not a printed position.
#define VIMO_PIT36L_WORKING(Name, Base)                                                            \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        bool ZmiennaFormularza() const override { return true; }                                   \
    };

// ---- identification and the exemption of art. 44 ust. 7a ----
class TPIT36L_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT36L_Rok)
    using TRok::TRok;
    // Replaces the lower bound of TRok with 0, so a year that still holds 0 does not fall below
    // the minimum.
    int32_t Min() const override { return 0; }
};
// This flag has no rule of its own and behaves as its base does. The five-year flag and the year
// that follow it each bring a calculation and a check.
VIMO_PIT36L_FIELD(TPIT36L_InfDodatDokumentacjaArt25aUst1, TPFLogiczne)
VIMO_PIT36L_CHECKED(TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f, TPFLogiczne)
VIMO_PIT36L_CHECKED(TPIT36L_RokZwolnieniaArt44Ust7a, TABSLiczba)

// ---- 13 to 22: business and special agricultural production ----
VIMO_PIT36L_CARRIED(TPIT36L_ppPrzychDG, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_ppPrzychDGUtrataPrawIDoliczen, TKwota2Nieujemna)
class TPIT36L_ppPrzychDGZZagr : public TKwota2Nieujemna {
    // Written out because it overrides all three rule methods, which no macro does.
    // TPIT36L_ppKosztyDGZZagr is its twin on the cost side; a change of rule here usually has to
    // be matched there, or income and costs will be taken from the annexes on different terms.
    VIMO_CLASS_NAME(TPIT36L_ppPrzychDGZZagr)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};
// A working amount that still has a calculation of its own. VIMO_PIT36L_WORKING declares no
// DoCalculate, hence the hand-written class.
class TPIT36L_LacznyDochodPITZArt44Ust7F : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_LacznyDochodPITZArt44Ust7F)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};
// The business income total. It has three printed parts and one working amount, the joint income
// taken from PIT/Z. The joint loss is not kept here but under TPIT36L_KosztyDG, so the two halves
// of that exemption enter the computation on opposite sides.
class TPIT36L_PrzychDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_PrzychDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Creates the children below. As creation order is the saved-data format, inserting or
    // reordering a child here changes how saved returns are read, just as it does at the level of
    // the return.
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ppPrzychDG* PIT36L_ppPrzychDG = nullptr;
    TPIT36L_ppPrzychDGUtrataPrawIDoliczen* PIT36L_ppPrzychDGUtrataPrawIDoliczen = nullptr;
    TPIT36L_ppPrzychDGZZagr* PIT36L_ppPrzychDGZZagr = nullptr;
    TPIT36L_LacznyDochodPITZArt44Ust7F* PIT36L_LacznyDochodPITZArt44Ust7F = nullptr;
};
VIMO_PIT36L_CARRIED(TPIT36L_ppKosztyDG, TKwota2Nieujemna)
class TPIT36L_ppKosztyDGZZagr : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_ppKosztyDGZZagr)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};
// The loss counterpart of TPIT36L_LacznyDochodPITZArt44Ust7F: not printed, but computed by its own
// rule.
class TPIT36L_LacznaStrataPITZArt44Ust7F : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_LacznaStrataPITZArt44Ust7F)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};
// The cost total. Unlike the income total it has no part for lost rights and additions, so such
// amounts have their place on the income side.
class TPIT36L_KosztyDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_KosztyDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ppKosztyDG* PIT36L_ppKosztyDG = nullptr;
    TPIT36L_ppKosztyDGZZagr* PIT36L_ppKosztyDGZZagr = nullptr;
    TPIT36L_LacznaStrataPITZArt44Ust7F* PIT36L_LacznaStrataPITZArt44Ust7F = nullptr;
};
// Profit and loss are two positions because both have a non-negative type. Income of 100 with
// costs of 130 gives -30, which TPIT36L_DochodDG cannot hold, so the 30 belongs in
// TPIT36L_StrataDG. The pair for special agricultural production further down is split for the
// same reason.
VIMO_PIT36L_COMPUTED(TPIT36L_DochodDG, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_StrataDG, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_ZaliczkaDG, TKwotaCNieujemna)
VIMO_PIT36L_CARRIED(TPIT36L_ppPrzychDSPR, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_ppPrzychDSPRUtrataPrawIDoliczen, TKwota2Nieujemna)
class TPIT36L_PrzychDSPR : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_PrzychDSPR)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ppPrzychDSPR* PIT36L_ppPrzychDSPR = nullptr;
    TPIT36L_ppPrzychDSPRUtrataPrawIDoliczen* PIT36L_ppPrzychDSPRUtrataPrawIDoliczen = nullptr;
};
// A single carried amount with no children, unlike TPIT36L_KosztyDG, so there is no total to keep
// in step with its parts.
VIMO_PIT36L_CARRIED(TPIT36L_KosztyDSPR, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_DochodDSPR, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_StrataDSPR, TKwota2Nieujemna)
class TPIT36L_ZaliczkaDSPR : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36L_ZaliczkaDSPR)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void CheckErrors() override;
};

// ---- 23 to 38: deductions and the base ----
class TPIT36L_StratyZLatUbieglych_zrodla : public TPFTekst {
    VIMO_CLASS_NAME(TPIT36L_StratyZLatUbieglych_zrodla)
    using TPFTekst::TPFTekst;
};
// Losses of earlier years are kept per source because income tax lets a loss reduce only income
// from the source it arose in. This part and the one for special production are each checked on
// their own, as a correct sum could still hide a wrong split.
class TPIT36L_ppStratyZLatUbieglychDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_ppStratyZLatUbieglychDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};
class TPIT36L_ppStratyZLatUbieglychDSPR : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_ppStratyZLatUbieglychDSPR)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};
// The sum of the two sources, with a check of its own on top of the checks of its parts.
class TPIT36L_StratyZLatUbieglych : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_StratyZLatUbieglych)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    TPIT36L_ppStratyZLatUbieglychDG* PIT36L_ppStratyZLatUbieglychDG = nullptr;
    TPIT36L_ppStratyZLatUbieglychDSPR* PIT36L_ppStratyZLatUbieglychDSPR = nullptr;
};
VIMO_PIT36L_FIELD(TPIT36L_pp1SkladkiZUS, TKwota2Nieujemna)
class TPIT36L_SkladkiZUS : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_SkladkiZUS)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    // The part without a rule stands beside the computed total, so contributions shown and
    // contributions deducted can differ. SkladkiNieodliczone reports that gap: 10 000 shown and 8
    // 000 deducted leave 2 000.
    TPIT36L_pp1SkladkiZUS* PIT36L_pp1SkladkiZUS = nullptr;
};
// Foreign contributions have a check but no calculation and are not a child of TPIT36L_SkladkiZUS,
// so a rule on the sum of both has to read two positions.
class TPIT36L_ZagraniczneSkladkiZUS : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_ZagraniczneSkladkiZUS)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};
VIMO_PIT36L_FIELD(TPIT36L_ppWplatyNaKontoIKZE, TKwota2Nieujemna)
VIMO_PIT36L_WORKING(TPIT36L_WplatyNaKontoIKZEPrzedLimitem, TKwota2Nieujemna)
class TPIT36L_WplatyNaKontoIKZE : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_WplatyNaKontoIKZE)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ppWplatyNaKontoIKZE* PIT36L_ppWplatyNaKontoIKZE = nullptr;
    TPIT36L_WplatyNaKontoIKZEPrzedLimitem* PIT36L_WplatyNaKontoIKZEPrzedLimitem = nullptr;
};
VIMO_PIT36L_COMPUTED(TPIT36L_DochodPoOdliczeniach, TKwota2Nieujemna)
VIMO_PIT36L_CARRIED(TPIT36L_KwKosztKwalifikWykazNaPITBR, TKwota2Nieujemna)
class TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};
// The part of the qualifying costs deducted in the tax year. What art. 26e ust. 8 leaves for later
// years is a separate position below, so a change to the split has to keep both consistent, or
// costs would be deducted twice or lost.
class TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan* DodatkDzialan = nullptr;
};
class TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan
    : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};
class TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan* DodatkDzialan = nullptr;
};
VIMO_PIT36L_FIELD(TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR, TKwota2Nieujemna)
class TPIT36L_OdliczeniaDoKtorychUtraconoPrawo : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_OdliczeniaDoKtorychUtraconoPrawo)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG* PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG =
        nullptr;
    TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR* PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR =
        nullptr;
};
// The lost reliefs of one source, against the loss of that source: what reduces the loss and
// what is added to the base.
class TPIT36L_UtraconeOdliczenie : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;

protected:
    // The lost reliefs of the source and its loss.
    std::pair<TPFKwotowe*, TPFKwotowe*> Zrodlo(bool ADSPR) const;
};
// Expands to the same body as VIMO_PIT36L_COMPUTED. It is used with TPIT36L_UtraconeOdliczenie as
// Base, which gives each DoCalculate access to the protected Zrodlo and so to the relief and loss
// of its source.
#define VIMO_PIT36L_LOST(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void DoCalculate() override;                                                               \
    };
// The part of the lost business reliefs that goes to the base. With reliefs of 500 and a loss of
// 300, the loss can absorb 300 at most, since a remaining loss cannot be negative; 200 is left to
// add. It is a working amount with a rule, so neither VIMO_PIT36L_LOST nor VIMO_PIT36L_WORKING
// fits.
class TPIT36L_ZwiekszeniePodstOpodatkowaniaDG : public TPIT36L_UtraconeOdliczenie {
    VIMO_CLASS_NAME(TPIT36L_ZwiekszeniePodstOpodatkowaniaDG)
    using TPIT36L_UtraconeOdliczenie::TPIT36L_UtraconeOdliczenie;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};
class TPIT36L_ZwiekszeniePodstOpodatkowaniaDSPR : public TPIT36L_UtraconeOdliczenie {
    VIMO_CLASS_NAME(TPIT36L_ZwiekszeniePodstOpodatkowaniaDSPR)
    using TPIT36L_UtraconeOdliczenie::TPIT36L_UtraconeOdliczenie;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};
// The printed sum of the two working increases. They are computed per source first, because
// netting across sources would let the loss of one absorb the lost reliefs of the other.
class TPIT36L_ZwiekszeniePodstOpodatkowania : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_ZwiekszeniePodstOpodatkowania)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ZwiekszeniePodstOpodatkowaniaDG* PIT36L_ZwiekszeniePodstOpodatkowaniaDG = nullptr;
    TPIT36L_ZwiekszeniePodstOpodatkowaniaDSPR* PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR = nullptr;
};
// The reductions and the remaining losses are direct fields of the return rather than children of
// a total. Together with the increases above they share out the same lost reliefs, so the split
// must be the same in all of these rules.
VIMO_PIT36L_LOST(TPIT36L_ZmniejszenieStratyDG, TPIT36L_UtraconeOdliczenie)
VIMO_PIT36L_LOST(TPIT36L_ZmniejszenieStratyDSPR, TPIT36L_UtraconeOdliczenie)
VIMO_PIT36L_LOST(TPIT36L_StrataDGPoZmniejszeniach, TPIT36L_UtraconeOdliczenie)
VIMO_PIT36L_LOST(TPIT36L_StrataDSPRPoZmniejszeniach, TPIT36L_UtraconeOdliczenie)
#undef VIMO_PIT36L_LOST
VIMO_PIT36L_COMPUTED(TPIT36L_DochodDoOpodatkowania, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_PodstawaObliczeniaPodatku, TKwotaCNieujemna)

// ---- 39 to 51: tax, relief, advances ----
VIMO_PIT36L_COMPUTED(TPIT36L_ObliczonyPodatek, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_DoliczeniaDoPodatku, TKwota2Nieujemna)
VIMO_PIT36L_CARRIED(TPIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5, TKwota2Nieujemna)
VIMO_PIT36L_WORKING(TPIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5, TKwota2Nieujemna)
class TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5 : public TKwota2Nieujemna {
    // The credit for tax paid abroad. It may not exceed the share of the Polish tax that falls on
    // the foreign income: with 25 000 of 100 000 earned abroad and a tax of 19 000, that share is
    // 4 750, so 6 000 paid abroad cannot be credited in full. Hence the amount paid and the limit
    // are kept as separate children.
    VIMO_CLASS_NAME(TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5*
        PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5 = nullptr;
    TPIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5*
        PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5 = nullptr;
};
VIMO_PIT36L_COMPUTED(TPIT36L_Podatek, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_ppSkladkaZdrowotna, TKwota2Nieujemna)
class TPIT36L_SkladkaZdrowotna : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_SkladkaZdrowotna)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36L_ppSkladkaZdrowotna* PIT36L_ppSkladkaZdrowotna = nullptr;
};
class TPIT36L_ZagranicznaSkladkaZdrowotna : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_ZagranicznaSkladkaZdrowotna)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};
VIMO_PIT36L_FIELD(TPIT36L_ppUlgaArt27g, TKwota2Nieujemna)
class TPIT36L_pp1UlgaArt27g : public TUlgaAbolicyjnaObliczonaPrzez {
    // Declares both a calculation and a check, whereas its two sibling children in
    // TPIT36L_UlgaArt27g are plain amounts without a rule.
    VIMO_CLASS_NAME(TPIT36L_pp1UlgaArt27g)
    using TUlgaAbolicyjnaObliczonaPrzez::TUlgaAbolicyjnaObliczonaPrzez;
    void DoCalculate() override;
    void CheckErrors() override;
};
VIMO_PIT36L_WORKING(TPIT36L_LimitUlgaArt27g, TKwota2Nieujemna)
class TPIT36L_UlgaArt27g : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36L_UlgaArt27g)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    // The relief of art. 27g is the gap between two taxes, so one return alone cannot give it;
    // PodatekWLustrze supplies the second. If position 42 is 19 000 here and 15 000 in the mirror,
    // the gap is 4 000 before any limit. Countries of harmful tax competition stay in the mirror
    // because the relief does not cover them: their income then weighs on both taxes.
    void DoCalculate() override;
    // No other position here overrides this notification. Position 45 is also the one that needs a
    // second set to get its result, so keep both in mind when changing how it is recomputed.
    void NotifyProviderInvalidation(TFormNode* AProvider, bool AForce) override;
    TPIT36L_ppUlgaArt27g* PIT36L_ppUlgaArt27g = nullptr;
    TPIT36L_pp1UlgaArt27g* PIT36L_pp1UlgaArt27g = nullptr;
    TPIT36L_LimitUlgaArt27g* PIT36L_LimitUlgaArt27g = nullptr;

private:
    // The tax 42 of the same person's PIT-36L in a mirror of the set whose PIT-36L keep only the
    // PIT/ZG of countries of harmful tax competition.
    Amount PodatekWLustrze();
    // A plain member, not a child node: it has no place in the tree of positions, and it starts as
    // false in each new object.
    bool FLiczy = false;
};
// Still in the type used for amounts with grosze, while the tax due that follows is whole złoty,
// as are the month fields. Rounding therefore belongs between the two; doing it earlier would
// change the result.
VIMO_PIT36L_COMPUTED(TPIT36L_PodatekPoOdliczeniu, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_PodatekNalezny, TKwotaCNieujemna)
VIMO_PIT36L_CARRIED(TPIT36L_SumaNaleznychZaliczekZaRok, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal, TKwota2Nieujemna)
class TPIT36L_SumaZaliczekWplaconych_DodatkDzialan : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPIT36L_SumaZaliczekWplaconych_DodatkDzialan)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};
// The advances actually paid, which is a different position from the advances due,
// TPIT36L_SumaNaleznychZaliczekZaRok. It is computed, checked and has a yes/no child of its own.
class TPIT36L_SumaZaliczekWplaconych : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36L_SumaZaliczekWplaconych)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    TPIT36L_SumaZaliczekWplaconych_DodatkDzialan* DodatkDzialan = nullptr;
};

// ---- 52 to 57: the flat-tax block ----
VIMO_PIT36L_FIELD(TPIT36L_pp1ZryczPodDochArt29_30_30a, TZryczKwotaWGore)
VIMO_PIT36L_FIELD(TPIT36L_pp2ZryczPodDochArt29_30_30a, TKwotaCNieujemna)
VIMO_PIT36L_FIELD(TPIT36L_pp1ZryczPodObliczOdPrzychPozaRP, TZryczKwotaWGore)
VIMO_PIT36L_FIELD(TPIT36L_pp2ZryczPodObliczOdPrzychPozaRP, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_pp1PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_pp2PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_pp1PodatekZaplZaGranicaArt30aUst10, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_pp2PodatekZaplZaGranicaArt30aUst10, TKwota2Nieujemna)
#define VIMO_PIT36L_ROWS(Name, Base, RowA, RowB)                                                   \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void InitializeChilds() override;                                                          \
        RowA* A = nullptr;                                                                         \
        RowB* B = nullptr;                                                                         \
    };
VIMO_PIT36L_ROWS(TPIT36L_ZryczPodDochArt29_30_30a, TZryczSumaWierszy,
                 TPIT36L_pp1ZryczPodDochArt29_30_30a, TPIT36L_pp2ZryczPodDochArt29_30_30a)
VIMO_PIT36L_ROWS(TPIT36L_ZryczPodObliczOdPrzychPozaRP, TZryczSumaWierszy,
                 TPIT36L_pp1ZryczPodObliczOdPrzychPozaRP, TPIT36L_pp2ZryczPodObliczOdPrzychPozaRP)
VIMO_PIT36L_ROWS(TPIT36L_PodatekZaplZaGranicaArt30aUst9, TZryczPodatekUst9,
                 TPIT36L_pp1PodatekZaplZaGranicaArt30aUst9,
                 TPIT36L_pp2PodatekZaplZaGranicaArt30aUst9)
VIMO_PIT36L_ROWS(TPIT36L_PodatekZaplZaGranicaArt30aUst10, TZryczSumaWierszy,
                 TPIT36L_pp1PodatekZaplZaGranicaArt30aUst10,
                 TPIT36L_pp2PodatekZaplZaGranicaArt30aUst10)
#undef VIMO_PIT36L_ROWS
class TPIT36L_ppWynikRoznicaPomZryczPodatkiemAPodZaplZaGranica : public TPFKwotowe {
    // A working result based on the general amount class, not on the non-negative one used for
    // most positions, so the type itself does not promise a value of zero or more.
    VIMO_CLASS_NAME(TPIT36L_ppWynikRoznicaPomZryczPodatkiemAPodZaplZaGranica)
    using TPFKwotowe::TPFKwotowe;
    bool ZmiennaFormularza() const override { return true; }
};
class TPIT36L_ppWynikRoznicaPomPodZaplZaGranicaAZryczPodatkiem : public TPFKwotowe {
    VIMO_CLASS_NAME(TPIT36L_ppWynikRoznicaPomPodZaplZaGranicaAZryczPodatkiem)
    using TPFKwotowe::TPFKwotowe;
    bool ZmiennaFormularza() const override { return true; }
};
class TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica : public TZryczRoznica {
    VIMO_CLASS_NAME(TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica)
    using TZryczRoznica::TZryczRoznica;
    void InitializeChilds() override;
    TPIT36L_ppWynikRoznicaPomZryczPodatkiemAPodZaplZaGranica* Wynik = nullptr;

protected:
    // Selects the direction in the shared TZryczRoznica: flat tax less tax paid abroad. With 190
    // and 150 this direction gives 40, while the reversed one would give -40.
    bool Odwrotna() const override { return false; }
};
class TPIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem : public TZryczRoznica {
    VIMO_CLASS_NAME(TPIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem)
    using TZryczRoznica::TZryczRoznica;
    void InitializeChilds() override;
    TPIT36L_ppWynikRoznicaPomPodZaplZaGranicaAZryczPodatkiem* Wynik = nullptr;

protected:
    // The reversed direction, tax paid abroad less flat tax. If both classes returned the same
    // value, two positions would show one and the same difference.
    bool Odwrotna() const override { return true; }
};

// ---- 58 to 96: settlement and monthly tables ----
VIMO_PIT36L_COMPUTED(TPIT36L_KwotaDoZaplaty, TKwota2Nieujemna)
VIMO_PIT36L_COMPUTED(TPIT36L_Nadplata, TKwota2Nieujemna)
VIMO_PIT36L_FIELD(TPIT36L_KwotaMiesiaca, TKwotaCNieujemna)
// A table of twelve whole-złoty month fields, I to XII.
class TPIT36L_TabelaMiesieczna : public TFormNode {
public:
    using TFormNode::TFormNode;
    // One implementation serves the three tables, which supply their own Przedrostek. It has to be
    // a separate step after construction: while a base constructor runs, the override of the
    // derived class cannot be reached.
    void InitializeChilds() override;
    // The field of month miesiac, 1 to 12; nullptr outside.
    TPFKwotowe* GetKwotyWMiesiacach(int32_t miesiac) const;
    // Value-initialised, so the entries are null until the fields are created. Indexes run from 0
    // to 11 and months from 1 to 12: May, month 5, is at index 4. Operator [] does not check its
    // bounds, so use GetKwotyWMiesiacach when the month comes from elsewhere.
    std::array<TPIT36L_KwotaMiesiaca*, 12> Miesiace{};

protected:
    // Pure virtual, so the base table cannot be created by itself and a new table has to choose
    // its own prefix.
    virtual std::u16string_view Przedrostek() const = 0;
};
class TPIT36L_ZryczPodDochArt44Ust1b : public TPIT36L_TabelaMiesieczna {
    VIMO_CLASS_NAME(TPIT36L_ZryczPodDochArt44Ust1b)
    using TPIT36L_TabelaMiesieczna::TPIT36L_TabelaMiesieczna;
    // The table has a check but no calculation.
    void CheckErrors() override;

protected:
    std::u16string_view Przedrostek() const override;
};
class TPIT36L_OdsetkiArt22eUst1Pkt4IUst2 : public TPIT36L_TabelaMiesieczna {
    VIMO_CLASS_NAME(TPIT36L_OdsetkiArt22eUst1Pkt4IUst2)
    using TPIT36L_TabelaMiesieczna::TPIT36L_TabelaMiesieczna;

protected:
    std::u16string_view Przedrostek() const override;
};
class TPIT36L_ZalArt44Ust1Pkt1 : public TPIT36L_TabelaMiesieczna {
    VIMO_CLASS_NAME(TPIT36L_ZalArt44Ust1Pkt1)
    using TPIT36L_TabelaMiesieczna::TPIT36L_TabelaMiesieczna;
    // The only one of the three tables with a calculation. A table is a node and not an amount, so
    // the result has to show in its month fields.
    void DoCalculate() override;

protected:
    std::u16string_view Przedrostek() const override;
};
VIMO_PIT36L_FIELD(TPIT36L_DochPrzychWykazNaPodstArt45Ust3c, TKwota2Nieujemna)
class TPIT36L_InneInformacje : public TZryczInneInformacje<TPFTekst> {
    // The using line below can leave out the template argument because inside the class
    // TZryczInneInformacje already names the instantiated base.
    VIMO_CLASS_NAME(TPIT36L_InneInformacje)
    using TZryczInneInformacje::TZryczInneInformacje;
};

// ---- 102 to 109: annex counts and signature ----
class TPIT36L_IloscZalacznikow : public TABSLiczba {
public:
    using TABSLiczba::TABSLiczba;
    // Shared by the annex counts; a concrete class answers the questions below and does not repeat
    // the counting. With three annexes of which one is disabled the count is 2, or 3 when
    // Wszystkie returns true.
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    // The list to count. The returned raw pointer hands over no ownership.
    virtual TFormulDataList* Lista() const = 0;
    // Counts every item, not only the enabled ones.
    virtual bool Wszystkie() const { return false; }
    // The two message numbers are pure virtual, so a new count cannot be added without choosing
    // both.
    virtual int KomunikatNiezgodny() const = 0;
    virtual int KomunikatBezZalacznika() const = 0;
    virtual bool TylkoCheckAll() const { return false; }
};
// Redeclares the five hooks, including the two that have a default above. Each count therefore has
// to define all five, even where it wants the default; six counts make thirty definitions.
#define VIMO_PIT36L_COUNT(Name)                                                                    \
    class Name : public TPIT36L_IloscZalacznikow {                                                 \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPIT36L_IloscZalacznikow::TPIT36L_IloscZalacznikow;                                  \
                                                                                                   \
    protected:                                                                                     \
        TFormulDataList* Lista() const override;                                                   \
        bool Wszystkie() const override;                                                           \
        int KomunikatNiezgodny() const override;                                                   \
        int KomunikatBezZalacznika() const override;                                               \
        bool TylkoCheckAll() const override;                                                       \
    };
VIMO_PIT36L_COUNT(TPIT36L_IloscPITB)
VIMO_PIT36L_COUNT(TPIT36L_IloscPITZ)
VIMO_PIT36L_COUNT(TPIT36L_IloscPITZG)
VIMO_PIT36L_COUNT(TPIT36L_IloscPITBR)
VIMO_PIT36L_COUNT(TPIT36L_IloscPITDS)
VIMO_PIT36L_COUNT(TPIT36L_IloscSprOUstalaniuCeny)
#undef VIMO_PIT36L_COUNT
class TPIT36L_PodpisPodatnika : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT36L_PodpisPodatnika)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};
VIMO_PIT36L_FIELD(TPIT36L_ImieINazwiskoPelnomocnika, TPFTekst)

// ---- annex lists ----
// PIT/B: the last one stays while a PIT/Z or a PIT/BR needs it.
class TPIT36L_VimoB : public TVimoB {
    VIMO_CLASS_NAME(TPIT36L_VimoB)
    using TVimoB::TVimoB;
    // The counterpart of the admission rules in AddPITZ and AddPITBR. Without it one could add a
    // PIT/B, then a PIT/Z, then remove the PIT/B, and end up with a combination that adding would
    // have refused.
    bool RemoveItem(int32_t Index) override;
};
// PIT/Z: one, and only after a PIT/B.
class TPIT36L_VimoZ : public TVimoZ {
    VIMO_CLASS_NAME(TPIT36L_VimoZ)
    using TVimoZ::TVimoZ;
    // Allowing just one PIT/Z is also what gives JedynyWlaczonyPITZ a single answer.
    TPITZ* AddPITZ() override;
};
// PIT/BR: only after a PIT/B.
class TPIT36L_VimoBR : public TVimoBR {
    VIMO_CLASS_NAME(TPIT36L_VimoBR)
    using TVimoBR::TVimoBR;
    // Has no limit to one annex, unlike PIT/Z, so code that reads PIT/BR has to say which one it
    // means; PierwszyPITBR takes the first.
    TPITBR* AddPITBR() override;
};

#undef VIMO_PIT36L_FIELD
#undef VIMO_PIT36L_COMPUTED
#undef VIMO_PIT36L_CARRIED
#undef VIMO_PIT36L_CHECKED
#undef VIMO_PIT36L_WORKING

// One base, TFormularzKogoData, makes the return a node of the tree and supplies its constructors.
// The others are the questions that the flat-tax block and the annexes PIT/B, PIT/ZG, PIT/Z and
// PIT/O put to a main return. A new annex that needs figures from here should get such an
// interface too, so that it does not depend on TPIT36L.
class TPIT36L : public TFormularzKogoData,
                public TZryczFormularz,
                public pitb::TPITBZeznanieGlowne,
                public pitzg::TPITZGZeznanieGlowne,
                public pitz::TPITZZeznanieGlowne,
                public pito::TPITOZrodloDochodu,
                public pito::TPITOZrodloIKZE {
    VIMO_CLASS_NAME(TPIT36L)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    std::u16string SymbolFormularza() override { return u"PIT-36L"; }
    bool IsKorekta() override;
    // A rebuild that goes through AddPITZ and AddPITBR has to restore PIT/B first, since both
    // admit an annex only after a PIT/B.
    void RecreateZalaczniki() override;
    void CheckErrors() override;
    // The qualified call is not dispatched virtually: it goes straight to the rule of TFormNode
    // and passes over whatever TFormularzKogoData may bring.
    bool BrakDanychUzytkownika() override { return TFormNode::BrakDanychUzytkownika(); }
    // Position 47 is the tax due the 1 % block takes its share of.
    Amount PodatekNaleznyOPP() override;
    // The contributions shown less those deducted.
    std::optional<Amount> SkladkiNieodliczone(TRodzajSkladek ARodzaj) override;

    // Hands out a reference to the member itself, so it is valid for as long as the return lives,
    // and changes made through it stay in the return.
    TZryczBlok& ZryczBlok() override { return FBlok; }
    const TZryczWariant& ZryczWariant() const override;
    pitb::TPITBRodzajZeznania PITBRodzajZeznania() override {
        return pitb::TPITBRodzajZeznania::PIT36L;
    }
    TVimoB* PITBLista(TKogoDane) override;
    pitzg::TPITZGRodzajZeznania PITZGRodzajZeznania() override {
        return pitzg::TPITZGRodzajZeznania::PIT36L;
    }
    // Passes on the list that PIT/B itself uses, as PITZListaPITB does below. With separate
    // lookups the annexes could disagree about which PIT/B belong to the person.
    TVimoB* PITZGListaPITB(TKogoDane AKogo) override { return PITBLista(AKogo); }
    // PIT/Z on a PIT-36L: the return states the five-year flag and the year for its only
    // person; it has no flag of the year of the exemption itself.
    pitz::TPITZRodzajZeznania PITZRodzajZeznania() override {
        return pitz::TPITZRodzajZeznania::PIT36L;
    }
    // Null for any person, so a caller has to test the pointer before reading the flag.
    TPFLogiczne* PITZFlagaRokuZwolnienia(TKogoDane) override { return nullptr; }
    TPFLogiczne* PITZFlagaPieciuLat(TKogoDane) override;
    TPFNumeryczne* PITZRokZwolnienia(TKogoDane) override;
    TVimoB* PITZListaPITB(TKogoDane AKogo) override { return PITBLista(AKogo); }

    // What the PIT/O set totals read of the return.
    TPFKwotowe* PITOPozycjaDochodu(pito::TPITOPozycjaDochodu APozycja) override;
    // Gives the computed position and not its child with the amount before the rule, so the PIT/O
    // totals see the deduction as the return shows it.
    TPFKwotowe* PITOWplatyNaIKZE() override { return PIT36L_WplatyNaKontoIKZE; }
    // Dereferences DaneIdentyfikacyjne without a test, so it must not be called before the
    // children of the return exist.
    TPFData* PITODataUrodzenia() override { return DaneIdentyfikacyjne->DataUrodzenia; }

    // Annexes as the rules read them: the enabled ones in list order, the first of a list
    // (nullptr when there is none), and whether position 11 is ticked.
    std::vector<TPITZG*> WlaczonePITZG() const;
    // Takes the first PIT/B whether enabled or not, while the next method skips disabled ones.
    // With a disabled PIT/B followed by an enabled one the two return different annexes, so choose
    // by whether the rule may use a disabled annex.
    TPITB* PierwszyPITB() const;
    TPITB* PierwszyWlaczonyPITB() const;
    TPITZ* JedynyWlaczonyPITZ() const;
    TPITDS* PierwszyPITDS() const;
    TPITBR* PierwszyPITBR() const;
    // Not const, unlike the lookups above, so it cannot be called on a const return.
    bool Zaznaczono11();

    // ---- identification ----
    TPFTekst* NrDokumentu = nullptr;
    TPIT36L_Rok* PIT36L_Rok = nullptr;
    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TPIT36L_InfDodatDokumentacjaArt25aUst1* PIT36L_InfDodatDokumentacjaArt25aUst1 = nullptr;
    TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f* PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f =
        nullptr;
    TPIT36L_RokZwolnieniaArt44Ust7a* PIT36L_RokZwolnieniaArt44Ust7a = nullptr;

    // ---- 13 to 22 ----
    TPIT36L_PrzychDG* PIT36L_PrzychDG = nullptr;
    TPIT36L_KosztyDG* PIT36L_KosztyDG = nullptr;
    TPIT36L_DochodDG* PIT36L_DochodDG = nullptr;
    TPIT36L_StrataDG* PIT36L_StrataDG = nullptr;
    TPIT36L_ZaliczkaDG* PIT36L_ZaliczkaDG = nullptr;
    TPIT36L_PrzychDSPR* PIT36L_PrzychDSPR = nullptr;
    TPIT36L_KosztyDSPR* PIT36L_KosztyDSPR = nullptr;
    TPIT36L_DochodDSPR* PIT36L_DochodDSPR = nullptr;
    TPIT36L_StrataDSPR* PIT36L_StrataDSPR = nullptr;
    TPIT36L_ZaliczkaDSPR* PIT36L_ZaliczkaDSPR = nullptr;

    // ---- 23 to 38 ----
    TPIT36L_StratyZLatUbieglych_zrodla* PIT36L_StratyZLatUbieglych_zrodla = nullptr;
    TPIT36L_StratyZLatUbieglych* PIT36L_StratyZLatUbieglych = nullptr;
    TPIT36L_SkladkiZUS* PIT36L_SkladkiZUS = nullptr;
    // TPIT36L_SkladkiZUS has a member of the same name and type. If the creation of this node is
    // moved, both pointers have to be set; the health contribution has the same double reference.
    TPIT36L_pp1SkladkiZUS* PIT36L_pp1SkladkiZUS = nullptr;
    TPIT36L_ZagraniczneSkladkiZUS* PIT36L_ZagraniczneSkladkiZUS = nullptr;
    TPIT36L_WplatyNaKontoIKZE* PIT36L_WplatyNaKontoIKZE = nullptr;
    TPIT36L_DochodPoOdliczeniach* PIT36L_DochodPoOdliczeniach = nullptr;
    TPIT36L_KwKosztKwalifikWykazNaPITBR* PIT36L_KwKosztKwalifikWykazNaPITBR = nullptr;
    TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk* PIT36L_OdliczZTytKosztKwalifikWRokuPodatk = nullptr;
    TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8*
        PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 = nullptr;
    TPIT36L_OdliczeniaDoKtorychUtraconoPrawo* PIT36L_OdliczeniaDoKtorychUtraconoPrawo = nullptr;
    TPIT36L_ZwiekszeniePodstOpodatkowania* PIT36L_ZwiekszeniePodstOpodatkowania = nullptr;
    TPIT36L_ZmniejszenieStratyDG* PIT36L_ZmniejszenieStratyDG = nullptr;
    TPIT36L_ZmniejszenieStratyDSPR* PIT36L_ZmniejszenieStratyDSPR = nullptr;
    TPIT36L_StrataDGPoZmniejszeniach* PIT36L_StrataDGPoZmniejszeniach = nullptr;
    TPIT36L_StrataDSPRPoZmniejszeniach* PIT36L_StrataDSPRPoZmniejszeniach = nullptr;
    TPIT36L_DochodDoOpodatkowania* PIT36L_DochodDoOpodatkowania = nullptr;
    // Whole złoty, while the taxable income before it is in the type for amounts with grosze, so
    // the fraction is gone before the tax is worked out.
    TPIT36L_PodstawaObliczeniaPodatku* PIT36L_PodstawaObliczeniaPodatku = nullptr;

    // ---- 39 to 51 ----
    TPIT36L_ObliczonyPodatek* PIT36L_ObliczonyPodatek = nullptr;
    TPIT36L_DoliczeniaDoPodatku* PIT36L_DoliczeniaDoPodatku = nullptr;
    TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5* PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5 =
        nullptr;
    TPIT36L_Podatek* PIT36L_Podatek = nullptr;
    TPIT36L_SkladkaZdrowotna* PIT36L_SkladkaZdrowotna = nullptr;
    TPIT36L_ppSkladkaZdrowotna* PIT36L_ppSkladkaZdrowotna = nullptr;
    TPIT36L_ZagranicznaSkladkaZdrowotna* PIT36L_ZagranicznaSkladkaZdrowotna = nullptr;
    TPIT36L_UlgaArt27g* PIT36L_UlgaArt27g = nullptr;
    TPIT36L_PodatekPoOdliczeniu* PIT36L_PodatekPoOdliczeniu = nullptr;
    TPIT36L_PodatekNalezny* PIT36L_PodatekNalezny = nullptr;
    TPIT36L_SumaNaleznychZaliczekZaRok* PIT36L_SumaNaleznychZaliczekZaRok = nullptr;
    // This difference and the next are a pair in opposite directions, both non-negative. Tax due
    // of 10 000 against advances of 12 000 cannot be shown here as -2 000; the 2 000 belongs in
    // the other field.
    TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek* PIT36L_RoznicaPomPodatkiemNalASumaZaliczek =
        nullptr;
    TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal* PIT36L_RoznicaPomSumaZaliczekAPodatkiemNal =
        nullptr;
    TPIT36L_SumaZaliczekWplaconych* PIT36L_SumaZaliczekWplaconych = nullptr;

    // ---- 52 to 57 ----
    TPIT36L_ZryczPodDochArt29_30_30a* PIT36L_ZryczPodDochArt29_30_30a = nullptr;
    TPIT36L_ZryczPodObliczOdPrzychPozaRP* PIT36L_ZryczPodObliczOdPrzychPozaRP = nullptr;
    // Its class builds on TZryczPodatekUst9, whereas the other three two-row totals of this block
    // use TZryczSumaWierszy. Do not treat it as a plain sum of its rows.
    TPIT36L_PodatekZaplZaGranicaArt30aUst9* PIT36L_PodatekZaplZaGranicaArt30aUst9 = nullptr;
    TPIT36L_PodatekZaplZaGranicaArt30aUst10* PIT36L_PodatekZaplZaGranicaArt30aUst10 = nullptr;
    TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica*
        PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica = nullptr;
    TPIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem*
        PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem = nullptr;

    // ---- 58 to 109 ----
    TPIT36L_KwotaDoZaplaty* PIT36L_KwotaDoZaplaty = nullptr;
    TPIT36L_Nadplata* PIT36L_Nadplata = nullptr;
    TPIT36L_ZryczPodDochArt44Ust1b* PIT36L_ZryczPodDochArt44Ust1b = nullptr;
    TPIT36L_OdsetkiArt22eUst1Pkt4IUst2* PIT36L_OdsetkiArt22eUst1Pkt4IUst2 = nullptr;
    TPIT36L_ZalArt44Ust1Pkt1* PIT36L_ZalArt44Ust1Pkt1 = nullptr;
    TPIT36L_DochPrzychWykazNaPodstArt45Ust3c* PIT36L_DochPrzychWykazNaPodstArt45Ust3c = nullptr;
    // The 1 % block gets its basis from PodatekNaleznyOPP: 1 % of a tax due of 19 000 is 190.
    TOPP* OPP = nullptr;
    TPIT36L_InneInformacje* PIT36L_InneInformacje = nullptr;
    TPIT36L_IloscPITB* PIT36L_IloscPITB = nullptr;
    TPIT36L_IloscPITZ* PIT36L_IloscPITZ = nullptr;
    TPIT36L_IloscPITZG* PIT36L_IloscPITZG = nullptr;
    TPIT36L_IloscPITBR* PIT36L_IloscPITBR = nullptr;
    TPIT36L_IloscPITDS* PIT36L_IloscPITDS = nullptr;
    TPIT36L_IloscSprOUstalaniuCeny* PIT36L_IloscSprOUstalaniuCeny = nullptr;
    TPIT36L_PodpisPodatnika* PIT36L_PodpisPodatnika = nullptr;
    TPIT36L_ImieINazwiskoPelnomocnika* PIT36L_ImieINazwiskoPelnomocnika = nullptr;

    // ---- annex lists ----
    TPIT36L_VimoB* PIT36L_VimoB = nullptr;
    TPIT36L_VimoZ* PIT36L_VimoZ = nullptr;
    TVimoZG* VimoZG = nullptr;
    TSPRMTy* SPRMTy = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TUSPW1y* USPW1y = nullptr;
    TUSPW2y* USPW2y = nullptr;
    TUSPW4y* USPW4y = nullptr;
    TVimoDS* VimoDS = nullptr;
    TPIT36L_VimoBR* PIT36L_VimoBR = nullptr;

private:
    // Held by value, so it is created and destroyed with the return. The flat-tax code reaches it
    // through ZryczBlok.
    TZryczBlok FBlok;
};

// Saved sets name the return by its class; the engine registers it before its first set.
void RejestrujPIT36L();

} // namespace vimo
