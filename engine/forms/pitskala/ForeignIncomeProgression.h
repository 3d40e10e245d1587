/*
 * Builds one person's foreign income for the progression method as a tree of form fields. Sums
 * over the annexes (the TSumaZGMetProgres subclasses) sit at the leaves, costs and their limits
 * above them, then the incomes by source, and TPIT36_DochodyOsiagnieteZaGranica at the top holds
 * these as children. Child pointers start null, so a node must not be calculated before its
 * InitializeChilds() has run. Empty and 0 are different results: empty says that nothing was
 * given. The pitskala functions at the end work on plain optional amounts and need no form tree.
 */
#pragma once

// Foreign income that raises the rate of the Polish tax (progression method) of one person of a
// PIT-36: typed, or the sum of the incomes by source carried over from part A of the person's
// PIT/ZG annexes. A PIT-37 has none.

#include "engine/forms/pitskala/ForeignIncomeMethods.h"

#include <vector>

namespace vimo {

// An amount of part A summed over the person's PIT/ZG annexes in list order: empty when no
// annex holds it. Computed in the calculation pass only.
class TSumaZGMetProgres : public TKwotaZagr {
public:
    using TKwotaZagr::TKwotaZagr;
    // One loop serves every subclass: Zrodla() names the annex fields to add and PozaPIT36()
    // settles what happens on other returns. With annexes holding 100, nothing and 50 the sum is
    // 150; with nothing in any of them it stays empty and does not become 0.
    void DoCalculate() override;

    // How a return that is not a PIT-36 treats the sum.
    enum class TPozaPIT36 {
        // A return that is neither a PIT-36 nor a PIT-37 is computed under this rule and the next
        // one, but not under TylkoPIT36. That is the only difference between this rule and
        // TylkoPIT36, since both keep the value on a PIT-37.
        Pit37Zachowuje, // computed unless PIT-37; a PIT-37 keeps the value
        // Suits an amount that must not linger on a PIT-37: a figure from an earlier calculation
        // is wiped instead of kept.
        Pit37Oproznia,  // computed unless PIT-37; a PIT-37 empties the value
        TylkoPIT36,     // computed on a PIT-36 only; any other return keeps the value
    };

protected:
    // Gives the fields of one annex that go into the sum. Versions made by VIMO_ZG_SUM assign AOut
    // and so drop its former content; a caller has to use the pointers of one annex before asking
    // for the next. The pointers belong to the annex, not to the vector.
    virtual void Zrodla(TDochodyZG_PIT36& AZalacznik,
                        std::vector<TKwota2Nieujemna*>& AOut) const = 0;
    // Counts only for a subclass written by hand, because VIMO_ZG_SUM overrides it in each class
    // it makes.
    virtual TPozaPIT36 PozaPIT36() const { return TPozaPIT36::Pit37Zachowuje; }
};

// Makes a complete sum class from its name, the rule for other returns (a bare TPozaPIT36
// enumerator) and one or more annex fields. The fields are pasted into the body of Zrodla(), so
// they must be written in terms of its parameter A; renaming that parameter breaks each use below.
// Several fields separated by commas are all added into the same sum.
#define VIMO_ZG_SUM(Name, Guard, ...)                                                              \
    class Name : public TSumaZGMetProgres {                                                        \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TSumaZGMetProgres::TSumaZGMetProgres;                                                \
                                                                                                   \
    protected:                                                                                     \
        void Zrodla(TDochodyZG_PIT36& A, std::vector<TKwota2Nieujemna*>& AOut) const override {    \
            AOut = {__VA_ARGS__};                                                                  \
        }                                                                                          \
        TPozaPIT36 PozaPIT36() const override { return TPozaPIT36::Guard; }                        \
    };
// Shorthands for the longer paths into part A. They mention A freely and therefore make sense only
// as arguments of VIMO_ZG_SUM. They are undefined after the list so that they don't leak into
// files that include this header.
#define VIMO_ZG_SP A.StosunekPracy->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc
#define VIMO_ZG_SP50 A.StosunekPracy->PITZG_ADochodSP->PITZG_ppASPZAutors50Proc
#define VIMO_ZG_DO A.DzialOsob->PITZG_ADochodDzialOsob
#define VIMO_ZG_PR A.Prawa->PITZG_ADochodPrawa
#define VIMO_ZG_IZ A.InneZrodla->PITZG_ADochodInneZrodlaIEmer
// Three entries of this list depart from the common pattern. The revenue of authors' rights adds
// two annex fields, the ordinary one and the one with 50 % costs. The ordinary costs of those
// rights are the only TylkoPIT36 sum, and the pension income is the only one that a PIT-37
// empties. Keep these differences when adding or reordering entries.
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodSPMetProgres, Pit37Zachowuje, VIMO_ZG_SP->PrzychSP)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztySPKwMetProgres, Pit37Zachowuje, VIMO_ZG_SP->KosztySPKw)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztySPBiletyMetProgres, Pit37Zachowuje, VIMO_ZG_SP->KosztySPBilety)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztySPAutorskieMetProgres, Pit37Zachowuje,
            VIMO_ZG_SP->KosztySPAutorskie)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodSP50ProcMetProgres, Pit37Zachowuje,
            VIMO_ZG_SP50->PrzychSP50ProcKoszty)
VIMO_ZG_SUM(TPIT36_Zagranica50ProcKosztySPMetProgres, Pit37Zachowuje, VIMO_ZG_SP50->KosztySP50Proc)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodDGMetProgres, Pit37Zachowuje,
            A.DG->PITZG_ADochodDG->PITZG_ppAPrzychDG)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyDGMetProgres, Pit37Zachowuje,
            A.DG->PITZG_ADochodDG->PITZG_ppAKosztyDG)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodDzialOsobMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAPrzychDzialOsob)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodNajemMetProgres, Pit37Zachowuje,
            A.Najem->PITZG_ADochodNajem->PITZG_ppAPrzychNajem)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyNajemMetProgres, Pit37Zachowuje,
            A.Najem->PITZG_ADochodNajem->PITZG_ppAKosztyNajem)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres, Pit37Zachowuje,
            VIMO_ZG_PR->PITZG_ppAPrzychPrawa, VIMO_ZG_PR->PITZG_ppAPrzychPrawa50ProcKoszty)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres, TylkoPIT36,
            VIMO_ZG_PR->PITZG_ppAKosztyPrawa)
VIMO_ZG_SUM(TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres, Pit37Zachowuje,
            VIMO_ZG_PR->PITZG_ppAKosztyPrawa50Proc)
VIMO_ZG_SUM(TPIT36_ZagranicaDochodEmerytRentMetProgres, Pit37Oproznia,
            VIMO_ZG_IZ->PITZG_pp1APrzychEmer)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp6AInneZrodla)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp7AInneZrodla)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp4AInneZrodla)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp5AInneZrodla)
#undef VIMO_ZG_SP
#undef VIMO_ZG_SP50
#undef VIMO_ZG_DO
#undef VIMO_ZG_PR
#undef VIMO_ZG_IZ
#undef VIMO_ZG_SUM

VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres, TDopuszczoneKosztyArt13,
                5)
VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres, TDopuszczoneKosztyArt13,
                7)
VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres, TDopuszczoneKosztyArt13,
                9)
VIMO_ZAGR_POINT(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres,
                TDopuszczoneKosztyArt13, 0)

// ---- employment ----
VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPIloscSPMetProgres, TZagrIloscSP)
VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPInfoDojazdMetProgres, TZagrInfoDojazd)
VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres, TZagrDodatekZaRozlake)

class TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres)
    using TFormNode::TFormNode;
    // These three describe the employment itself, not money carried from the annex: unlike the
    // sums above they aren't TSumaZGMetProgres classes. The enclosing employment group hands them
    // out through Ilosc(), Dojazd() and Rozlaka().
    TPIT36_ZagranicaKosztySPIloscSPMetProgres* PIT36_ZagranicaKosztySPIloscSPMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPInfoDojazdMetProgres* PIT36_ZagranicaKosztySPInfoDojazdMetProgres =
        nullptr;
    TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres*
        PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres = nullptr;
    void InitializeChilds() override;
};

VIMO_ZAGR_NAMED(TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres, TZagrKosztySPPoLimicie)

class TPIT36_ZagranicaSPBezAutors50ProcMetProgres : public TZagrSPGrupa {
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPBezAutors50ProcMetProgres)
    using TZagrSPGrupa::TZagrSPGrupa;
    TPIT36_ZagranicaPrzychodSPMetProgres* PIT36_ZagranicaPrzychodSPMetProgres = nullptr;
    // The costs are held twice: here as summed from the annexes, and next to it after the limit.
    // The income deducts the limited figure; the summed one still matters for telling "nothing
    // given" from 0.
    TPIT36_ZagranicaKosztySPKwMetProgres* PIT36_ZagranicaKosztySPKwMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres* PIT36_ZagranicaKosztySPKwPoLimicieMetProgres =
        nullptr;
    TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres*
        PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres = nullptr;
    // Tickets compete with the limited costs instead of adding to them: only the greater of the
    // two is deducted. Authors' costs in the next field are deducted besides.
    TPIT36_ZagranicaKosztySPBiletyMetProgres* PIT36_ZagranicaKosztySPBiletyMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPAutorskieMetProgres* PIT36_ZagranicaKosztySPAutorskieMetProgres =
        nullptr;
    void InitializeChilds() override;
    // These overrides return general field types, so TZagrSPGrupa can work with the group without
    // knowing the foreign classes. Koszty() and KosztyPoLimicie() must not be swapped, as one is
    // the figure before the limit and the other the figure after it.
    TPFKwotowe* Koszty() const override;
    TPFKwotowe* KosztyPoLimicie() const override;
    TPFKwotowe* Bilety() const override;
    TPIT36_IloscStosunkowPracy* Ilosc() const override;
    TPIT36_InfoDojazd* Dojazd() const override;
    TPIT36_DodatekZaRozlake* Rozlaka() const override;
};

// Employment revenue with 50 % costs is kept apart because the annex has a separate block for it.
// There is no limit field here: the costs go into the income as summed.
class TPIT36_ZagranicaSPZAutors50ProcMetProgres : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPZAutors50ProcMetProgres)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaPrzychodSP50ProcMetProgres* PIT36_ZagranicaPrzychodSP50ProcMetProgres = nullptr;
    TPIT36_Zagranica50ProcKosztySPMetProgres* PIT36_Zagranica50ProcKosztySPMetProgres = nullptr;
    void InitializeChilds() override;
};

// Doesn't derive from TDochodZagrMetProgres, since it has two revenues and several kinds of costs.
// Following the rule of foreignEmploymentIncome: revenue 50000 and 50 % revenue 10000, authors'
// costs 1000, capped costs 3000, tickets 3400 and 50 % costs 5000 give 60000 - 1000 - 3400 - 5000
// = 50600. The capped 3000 drop out because the tickets are greater.
class TPIT36_ZagranicaDochodSPMetProgres : public TKwotaZagr {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodSPMetProgres)
    using TKwotaZagr::TKwotaZagr;
    TPIT36_ZagranicaSPBezAutors50ProcMetProgres* PIT36_ZagranicaSPBezAutors50ProcMetProgres =
        nullptr;
    TPIT36_ZagranicaSPZAutors50ProcMetProgres* PIT36_ZagranicaSPZAutors50ProcMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
};

// ---- sources with revenue and costs ----
// Income of a source: revenue less costs, 0 when the costs are larger, empty when neither is
// given; nothing on a PIT-37.
class TDochodZagrMetProgres : public TKwotaZagr {
public:
    using TKwotaZagr::TKwotaZagr;
    // Revenue 1000 with costs 1500 gives 0, not -500; revenue 1000 with no costs gives 1000; with
    // both empty the income is empty too.
    void DoCalculate() override;

protected:
    // The calculation above sees revenue and costs only through these two pointers. Each subclass
    // also has its own typed fields, which this class can't reach, so a new subclass must point
    // these two at them. Both are borrowed views of child fields and own nothing.
    TPFKwotowe* FPrzychod = nullptr;
    TPFKwotowe* FKoszty = nullptr;
};

// The plainest use of the base: both operands are annex sums, and the class adds nothing but the
// two children.
class TPIT36_ZagranicaDochodDGMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodDGMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodDGMetProgres* PIT36_ZagranicaPrzychodDGMetProgres = nullptr;
    TPIT36_ZagranicaKosztyDGMetProgres* PIT36_ZagranicaKosztyDGMetProgres = nullptr;
    void InitializeChilds() override;
};

// Personal-activity costs: points 5, 7 and 9 capped at the yearly limit for one or several
// payers, points 2, 4, 6 and 8 taken as they are.
class TPIT36_ZagranicaKosztyDzialOsobMetProgres : public TKwotaZagr {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztyDzialOsobMetProgres)
    using TKwotaZagr::TKwotaZagr;
    // From here the fields come in pairs for each point: the costs summed from the annexes, then a
    // TDopuszczoneKosztyArt13 field built with the same point number. Points 2, 4, 6 and 8 share
    // one pair, which goes under the number 0. A mismatch within a pair would set one point's
    // limit against another point's costs.
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres = nullptr;
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres = nullptr;
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres = nullptr;
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres = nullptr;
    void InitializeChilds() override;
    // The limit applies to each of the points 5, 7 and 9 separately, so the total must be built
    // from the figures by point; capping the grand total would give another result when one point
    // is over its limit and another is under.
    void DoCalculate() override;
    // The summed costs of a point (5, 7, 9; 0 for points 2, 4, 6 and 8).
    TPFKwotowe* Zsumowane(int APunkt) const;
    // Tells whether there were any costs at all, which the amounts after the limits can't show by
    // themselves: without it, missing costs could turn into a 0.
    bool WszystkieZsumowanePuste() const;
};

// Its costs are not a direct annex sum but the field above, with the limits already applied. That
// field has to be settled before this income is taken, or the deduction uses an outdated figure.
class TPIT36_ZagranicaDochodDzialOsobMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodDzialOsobMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodDzialOsobMetProgres* PIT36_ZagranicaPrzychodDzialOsobMetProgres =
        nullptr;
    TPIT36_ZagranicaKosztyDzialOsobMetProgres* PIT36_ZagranicaKosztyDzialOsobMetProgres = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodNajemMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodNajemMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodNajemMetProgres* PIT36_ZagranicaPrzychodNajemMetProgres = nullptr;
    TPIT36_ZagranicaKosztyNajemMetProgres* PIT36_ZagranicaKosztyNajemMetProgres = nullptr;
    void InitializeChilds() override;
};

// Stands outside TDochodZagrMetProgres because it subtracts two kinds of costs. Revenue 10000,
// costs 1000 and 50 % costs 4500 leave 4500; if the costs together came to 12000, the income would
// be 0.
class TPIT36_ZagranicaDochodPrawaAutorskieMetProgres : public TKwotaZagr {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodPrawaAutorskieMetProgres)
    using TKwotaZagr::TKwotaZagr;
    TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres*
        PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres = nullptr;
    // Follows a different rule from its two neighbours: this sum is computed on a PIT-36 only,
    // while they are computed on any return but a PIT-37. On another kind of return the three can
    // therefore date from different calculations.
    TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres* PIT36_ZagranicaKosztyPrawaAutorskieMetProgres =
        nullptr;
    TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres*
        PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

class TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres*
        PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres = nullptr;
    TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres*
        PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres*
        PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres = nullptr;
    TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres*
        PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres = nullptr;
    void InitializeChilds() override;
    // The only source derived from TDochodZagrMetProgres that replaces the shared calculation. A
    // change to the shared one doesn't necessarily reach this field, so check both.
    void DoCalculate() override;
};

// Only points 5, 7 and 9 have such a field, because their limit differs between one payer and
// several. The group of points 2, 4, 6 and 8 has no limit and so needs no choice.
VIMO_ZAGR_POINT(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres, TIloscPodmArt13Zagr,
                5)
VIMO_ZAGR_POINT(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres, TIloscPodmArt13Zagr,
                7)
VIMO_ZAGR_POINT(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres, TIloscPodmArt13Zagr,
                9)

// ---- the total ----
class TDochodyOsiagnieteZaGranicaSamodzielnie : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaSamodzielnie)
    using TEnumItem::TEnumItem;
};
class TDochodyOsiagnieteZaGranicaPrzezProgram : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaPrzezProgram)
    using TEnumItem::TEnumItem;
};

// The switch between a total typed by the user and one computed from the annexes. PrzezProgram()
// reduces the choice to a yes or no, so callers needn't compare the items themselves.
class TPIT36_ppDochodyOsiagnieteZaGranica : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_ppDochodyOsiagnieteZaGranica)
    using TPFEnum::TPFEnum;
    TDochodyOsiagnieteZaGranicaSamodzielnie* DochodyOsiagnieteZaGranicaSamodzielnie = nullptr;
    TDochodyOsiagnieteZaGranicaPrzezProgram* DochodyOsiagnieteZaGranicaPrzezProgram = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
    // The program computes the amount from PIT/ZG.
    bool PrzezProgram();
};

// Besides being the amount on the form, it implements IMetodaZagr, through which shared code can
// ask about the limits and choices of this method without knowing its fields.
class TPIT36_DochodyOsiagnieteZaGranica : public TKwota2Nieujemna, public IMetodaZagr {
    VIMO_CLASS_NAME(TPIT36_DochodyOsiagnieteZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The income children are spread among the other fields, with the typed-or-computed switch
    // right after this one. When a source is added, check the whole list, not just its end.
    TPIT36_ZagranicaDochodSPMetProgres* PIT36_ZagranicaDochodSPMetProgres = nullptr;
    TPIT36_ppDochodyOsiagnieteZaGranica* PIT36_ppDochodyOsiagnieteZaGranica = nullptr;
    TPIT36_ZagranicaDochodDGMetProgres* PIT36_ZagranicaDochodDGMetProgres = nullptr;
    TPIT36_ZagranicaDochodDzialOsobMetProgres* PIT36_ZagranicaDochodDzialOsobMetProgres = nullptr;
    TPIT36_ZagranicaDochodNajemMetProgres* PIT36_ZagranicaDochodNajemMetProgres = nullptr;
    TPIT36_ZagranicaDochodPrawaAutorskieMetProgres* PIT36_ZagranicaDochodPrawaAutorskieMetProgres =
        nullptr;
    // Pensions have no costs field, so the annex sum itself serves as the income. It is also the
    // child that a PIT-37 empties.
    TPIT36_ZagranicaDochodEmerytRentMetProgres* PIT36_ZagranicaDochodEmerytRentMetProgres = nullptr;
    TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres*
        PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres = nullptr;
    // This and the next two hold the choice of one or several payers. They are inputs to the
    // limits on costs, not amounts, and must stay out of the sum.
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres = nullptr;
    TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres*
        PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    // Ownership of the message passes to the caller.
    std::unique_ptr<TError> ValueNotEqualMessage() override;

    // True because the sums under this total are read from part A of the annex.
    bool CzescA() const override { return true; }
    // APunkt is the number of the point, the same key as in KosztyArt13(), so a choice and the
    // costs it limits can be matched.
    TPIT36_IloscStosunkowPrawnych* WyborArt13(int APunkt) const override;
    TPFKwotowe* KosztyArt13(int APunkt) const override;
    bool PrzezProgram() override;
    // Messages about the method are shown at the total itself, as the annex sums beneath it are
    // intermediate figures.
    TPoleFormularza* PoleInformacji() override { return this; }
    bool SprawdzacWyborArt13(int APunkt) const override;
    // The choice field passed in is ignored: whichever point lacks its choice, the complaint lands
    // on the total.
    TFormNode* PoleBrakuWyboruArt13(TPFEnum*) override { return this; }
};

// The message of a typed foreign total that differs from what the program carries from PIT/ZG:
// it asks for the annex when the person has none, else says AWithAnnex (the field's number and
// twice the person). The spouse column speaks only where the spouse's fields may be filled.
std::unique_ptr<TError> ForeignTotalDiffers(TPoleFormularza* AField, int AWithAnnex);

} // namespace vimo

namespace pitskala {

// Income of a source from revenue and costs: empty when both are, 0 when the costs are larger.
KwotaOpt foreignSourceIncome(KwotaOpt revenue, KwotaOpt costs);
// Authors' rights: revenue less costs and 50 % costs; 0 when these exceed the revenue.
KwotaOpt foreignRightsIncome(KwotaOpt revenue, KwotaOpt costs, KwotaOpt costs50);
// Employment: revenue and 50 % revenue less authors' costs, the greater of the capped costs and
// the tickets (the capped costs on a tie) and 50 % costs; 0 when negative; empty when nothing
// at all is given (summedCosts included).
KwotaOpt foreignEmploymentIncome(KwotaOpt revenue, KwotaOpt revenue50, KwotaOpt authors,
                                 KwotaOpt capped, KwotaOpt tickets, KwotaOpt costs50,
                                 KwotaOpt summedCosts);

} // namespace pitskala
