/*
 * Declares the annex as a tree of form nodes: TPITZ at the root, part B and part C under it, their
 * sections below, and the printed positions as leaves or as totals with an a and a b child.
 * Positions get values in three ways: from a PIT/B total, as the sum of two children, or by
 * combining two other positions through TPITZ_Wynik; a few are plain amounts with no rule here.
 * Data therefore runs from PIT/B through the a/b parts and their totals into the combined results.
 * Sections must create their children before FA and FB of the results can point at them. TPITZ
 * also holds direct pointers to the same positions, so readers need not walk the tree.
 */
#pragma once

// The PIT/Z annex: a person's business income in the regime of art. 44 ust. 7a (part B: the
// income of the year of the exemption, split into exempt and not exempt) and ust. 7f (part C:
// the five years after it, with the amount added back). Most amounts come from the person's
// first PIT/B when the return's flags say so; the totals are what PIT-36 and PIT-36L read.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"
#include "engine/forms/pitz/PitzMainReturn.h"

#include <optional>

namespace vimo {

// TPITB appears here only as a returned pointer, so a forward declaration is enough. Code that
// reads its totals needs the full class.
class TPITB;
class TPITZ;

namespace pitz {
// The totals of a PIT/B an amount of the annex takes.
enum class TPolePITB : uint8_t { PrzychKraj, PrzychZagr, KosztyKraj, KosztyZagr, Dochod, Strata };
} // namespace pitz

// An amount taken from the person's first PIT/B while the return's flag of its part is set.
class TPITZ_KwotaZPITB : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // One body serves each position made with VIMO_PITZ_ZPITB: what differs between them is only
    // what PolePITB() and CzescC() answer, so a rule changed here changes both parts of the annex.
    void DoCalculate() override;
    // The error is handed over by unique_ptr, so the caller owns it.
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    // Fixed per class, not stored per object. The same total can serve both parts:
    // TPITZ_ppKrajWszystkieKoszty and TPITZ_ppKrajKosztyZPITB both answer KosztyKraj, and only
    // CzescC() (false and true) tells them apart.
    virtual pitz::TPolePITB PolePITB() const = 0;
    // Part C (the five years after the exemption) rather than part B.
    virtual bool CzescC() const = 0;
};

// A printed total of its two children a and b.
class TPITZ_SumaCzesci : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Works through FA and FB rather than the concrete child types, which is what lets one body
    // serve each total made with VIMO_PITZ_SUMA.
    void DoCalculate() override;
    // FA and FB are second pointers to the children a and b, typed to the common amount base. They
    // stay null until InitializeChilds of the concrete class has run, so nothing may calculate the
    // total before that.
    TPFKwotowe* FA = nullptr;
    TPFKwotowe* FB = nullptr;
};

// Two positions of the annex combined: the copy of FA; FA − FB when FB ≤ FA (empty otherwise);
// max(0, FA − FB); FA + FB. Empty when the positions read are.
class TPITZ_Wynik : public TKwota2Nieujemna {
public:
    // Nadwyzka and Max0 part ways only when FB exceeds FA. With FA = 130 and FB = 100 both give
    // 30; with 100 and 100 both give 0; with FA = 100 and FB = 130 Nadwyzka is empty while Max0 is
    // 0. Suma gives 230 in the last case. Choose between the first two by whether the form should
    // print a zero or nothing.
    enum class Dzialanie : uint8_t { Kopia, Nadwyzka, Max0, Suma };
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The operation and the operands are read from the object, not from its class, so two
    // positions of the same shape can follow different rules.
    void DoCalculate() override;
    // Classes derived through VIMO_PITZ_POZ add no rule of their own, so the operation must be set
    // on each instance after it is created. One left alone stays a copy of FA.
    Dzialanie FDzialanie = Dzialanie::Kopia;
    // Operands are positions created elsewhere in the annex, unlike the children of
    // TPITZ_SumaCzesci; this class creates neither. Kopia is defined by FA alone, while the other
    // operations take both.
    TPFKwotowe* FA = nullptr;
    TPFKwotowe* FB = nullptr;
};

// Gives a position its own type and class name without adding behaviour, so that CreateChild and
// the typed pointers can tell positions apart. The inherited constructors keep the access they
// have in the base, even though the using line stands in a class body with no access label.
#define VIMO_PITZ_POZ(Name, Base)                                                                  \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
// APole is pasted after pitz::TPolePITB::, so uses name the bare enumerator, such as PrzychKraj.
// ACzescC is true for positions of part C and false for those of part B.
#define VIMO_PITZ_ZPITB(Name, APole, ACzescC)                                                      \
    class Name : public TPITZ_KwotaZPITB {                                                         \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITZ_KwotaZPITB::TPITZ_KwotaZPITB;                                                  \
        pitz::TPolePITB PolePITB() const override { return pitz::TPolePITB::APole; }               \
        bool CzescC() const override { return ACzescC; }                                           \
    };
// The base runs first, then child a is created before child b, and last FA and FB are pointed at
// the same two objects. For TPITZ_WszystkieKoszty, FA is PITZ_ppKrajWszystkieKoszty and FB is
// PITZ_ppZagrWszystkieKoszty. Both child classes must be defined above the use of the macro,
// because the assignments convert them to TPFKwotowe*, which needs complete types.
#define VIMO_PITZ_SUMA(Name, AClassA, AFieldA, AClassB, AFieldB)                                   \
    class Name : public TPITZ_SumaCzesci {                                                         \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITZ_SumaCzesci::TPITZ_SumaCzesci;                                                  \
        void InitializeChilds() override {                                                         \
            TPITZ_SumaCzesci::InitializeChilds();                                                  \
            AFieldA = CreateChild<AClassA>();                                                      \
            AFieldB = CreateChild<AClassB>();                                                      \
            FA = AFieldA;                                                                          \
            FB = AFieldB;                                                                          \
        }                                                                                          \
        AClassA* AFieldA = nullptr;                                                                \
        AClassB* AFieldB = nullptr;                                                                \
    };

class TPITZ_Rok : public TRok {
    VIMO_CLASS_NAME(TPITZ_Rok)
    using TRok::TRok;
    // Sets the lower bound to 0 whatever TRok uses, so a year of 0 is not below the minimum.
    int32_t Min() const override { return 0; }
};

// ---- part B ----
VIMO_PITZ_ZPITB(TPITZ_ppKrajWszystkiePrzychody, PrzychKraj, false)
VIMO_PITZ_ZPITB(TPITZ_ppZagrWszystkiePrzychody, PrzychZagr, false)
VIMO_PITZ_ZPITB(TPITZ_ppKrajWszystkieKoszty, KosztyKraj, false)
VIMO_PITZ_ZPITB(TPITZ_ppZagrWszystkieKoszty, KosztyZagr, false)
VIMO_PITZ_SUMA(TPITZ_WszystkiePrzychody, TPITZ_ppKrajWszystkiePrzychody,
               PITZ_ppKrajWszystkiePrzychody, TPITZ_ppZagrWszystkiePrzychody,
               PITZ_ppZagrWszystkiePrzychody)
VIMO_PITZ_SUMA(TPITZ_WszystkieKoszty, TPITZ_ppKrajWszystkieKoszty, PITZ_ppKrajWszystkieKoszty,
               TPITZ_ppZagrWszystkieKoszty, PITZ_ppZagrWszystkieKoszty)
VIMO_PITZ_ZPITB(TPITZ_WszystkieDochody, Dochod, false)
VIMO_PITZ_ZPITB(TPITZ_WszystkieStraty, Strata, false)
VIMO_PITZ_POZ(TPITZ_PrzychodyNiezwolnione, TKwota2Nieujemna)
VIMO_PITZ_POZ(TPITZ_KosztyNiezwolnione, TKwota2Nieujemna)
VIMO_PITZ_POZ(TPITZ_DochodyNiezwolnione, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_StratyNiezwolnione, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_PrzychodyZwolnione, TKwota2Nieujemna)
VIMO_PITZ_POZ(TPITZ_KosztyZwolnione, TKwota2Nieujemna)
VIMO_PITZ_POZ(TPITZ_DochodyZwolnione, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_StratyZwolnione, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppKrajLacznyPrzych, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppZagrLacznyPrzych, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppKrajLaczneKoszty, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppZagrLaczneKoszty, TPITZ_Wynik)
VIMO_PITZ_SUMA(TPITZ_LacznyPrzych, TPITZ_ppKrajLacznyPrzych, PITZ_ppKrajLacznyPrzych,
               TPITZ_ppZagrLacznyPrzych, PITZ_ppZagrLacznyPrzych)
VIMO_PITZ_SUMA(TPITZ_LaczneKoszty, TPITZ_ppKrajLaczneKoszty, PITZ_ppKrajLaczneKoszty,
               TPITZ_ppZagrLaczneKoszty, PITZ_ppZagrLaczneKoszty)
VIMO_PITZ_POZ(TPITZ_LacznyDochod, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_LacznyDochodObjetyZwolnieniem, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_LacznaStrata, TPITZ_Wynik)

// ---- part C ----
VIMO_PITZ_ZPITB(TPITZ_ppKrajPrzychodZPITB, PrzychKraj, true)
VIMO_PITZ_ZPITB(TPITZ_ppZagrPrzychodZPITB, PrzychZagr, true)
VIMO_PITZ_ZPITB(TPITZ_ppKrajKosztyZPITB, KosztyKraj, true)
VIMO_PITZ_ZPITB(TPITZ_ppZagrKosztyZPITB, KosztyZagr, true)
VIMO_PITZ_SUMA(TPITZ_PrzychodZPITB, TPITZ_ppKrajPrzychodZPITB, PITZ_ppKrajPrzychodZPITB,
               TPITZ_ppZagrPrzychodZPITB, PITZ_ppZagrPrzychodZPITB)
VIMO_PITZ_SUMA(TPITZ_KosztyZPITB, TPITZ_ppKrajKosztyZPITB, PITZ_ppKrajKosztyZPITB,
               TPITZ_ppZagrKosztyZPITB, PITZ_ppZagrKosztyZPITB)
VIMO_PITZ_ZPITB(TPITZ_DochodZPITB, Dochod, true)
VIMO_PITZ_ZPITB(TPITZ_StrataZPITB, Strata, true)

// The year in which the exemption was used: kept in step with the year the return states, and
// always the user's data.
class TPITZ_RokObjetyZwolnieniem : public TPFNumeryczne {
    // Built on the general numeric field and not on TRok, so nothing added to TRok or TPITZ_Rok
    // reaches this year; its lower bound is set separately below.
    VIMO_CLASS_NAME(TPITZ_RokObjetyZwolnieniem)
    using TPFNumeryczne::TPFNumeryczne;
    int32_t Min() const override { return 0; }
    void DoCalculate() override;
    // The only position here with a step after the calculation as well as in it. Keep the two
    // together: the value follows the return, yet the field has to end up as the user's data and
    // not as a calculated result.
    void AfterCalculate() override;
};

// A plain non-negative amount with no operands and no PIT/B source, so the annex does not work it
// out. It is an input beside the TPITZ_Wynik positions that follow.
VIMO_PITZ_POZ(TPITZ_KwotaSplatyKredytuPodatkowego, TKwota2Nieujemna)
VIMO_PITZ_POZ(TPITZ_StrataDGArt44Ust7f, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_DochPodlegajacyDolDoDGArt44ust7f, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_DochDGPoDoliczeniuArt44Ust7f, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppKrajLacznyPrzychArt44Ust7f, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppZagrLacznyPrzychArt44Ust7f, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppKrajLaczneKosztyArt44Ust7f, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_ppZagrLaczneKosztyArt44Ust7f, TPITZ_Wynik)
VIMO_PITZ_SUMA(TPITZ_LacznyPrzychArt44Ust7f, TPITZ_ppKrajLacznyPrzychArt44Ust7f,
               PITZ_ppKrajLacznyPrzychArt44Ust7f, TPITZ_ppZagrLacznyPrzychArt44Ust7f,
               PITZ_ppZagrLacznyPrzychArt44Ust7f)
VIMO_PITZ_SUMA(TPITZ_LaczneKosztyArt44Ust7f, TPITZ_ppKrajLaczneKosztyArt44Ust7f,
               PITZ_ppKrajLaczneKosztyArt44Ust7f, TPITZ_ppZagrLaczneKosztyArt44Ust7f,
               PITZ_ppZagrLaczneKosztyArt44Ust7f)
VIMO_PITZ_POZ(TPITZ_LacznyDochodArt44Ust7f, TPITZ_Wynik)
VIMO_PITZ_POZ(TPITZ_LacznaStrataArt44Ust7f, TPITZ_Wynik)

// ---- sections ----

class
    TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy
    : public TFormNode {
    VIMO_CLASS_NAME(
        TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // Revenue and costs are totals of an a and a b part, each part read from PIT/B. The a and b
    // fields are therefore children of these two nodes and not of the section.
    TPITZ_WszystkiePrzychody* PITZ_WszystkiePrzychody = nullptr;
    TPITZ_WszystkieKoszty* PITZ_WszystkieKoszty = nullptr;
    // Income and loss come straight from the Dochod and Strata totals of PIT/B. They are not the
    // difference of the revenue and cost rows above, so changing those rows does not by itself
    // move them.
    TPITZ_WszystkieDochody* PITZ_WszystkieDochody = nullptr;
    TPITZ_WszystkieStraty* PITZ_WszystkieStraty = nullptr;
};

class
    TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy
    : public TFormNode {
    VIMO_CLASS_NAME(
        TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // Revenue and costs are single amounts without a/b parts and without a rule of their own,
    // whereas the income and loss below them are TPITZ_Wynik results.
    TPITZ_PrzychodyNiezwolnione* PITZ_PrzychodyNiezwolnione = nullptr;
    TPITZ_KosztyNiezwolnione* PITZ_KosztyNiezwolnione = nullptr;
    TPITZ_DochodyNiezwolnione* PITZ_DochodyNiezwolnione = nullptr;
    TPITZ_StratyNiezwolnione* PITZ_StratyNiezwolnione = nullptr;
};

// Same shape as the section that is not exempt: two plain amounts, then two results. The ending
// "Ust7austawy" differs in case from its neighbours and is repeated in VIMO_CLASS_NAME and in the
// parent's member, so a rename has to reach each of them.
class
    TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy
    : public TFormNode {
    VIMO_CLASS_NAME(
        TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPITZ_PrzychodyZwolnione* PITZ_PrzychodyZwolnione = nullptr;
    TPITZ_KosztyZwolnione* PITZ_KosztyZwolnione = nullptr;
    TPITZ_DochodyZwolnione* PITZ_DochodyZwolnione = nullptr;
    TPITZ_StratyZwolnione* PITZ_StratyZwolnione = nullptr;
};

class
    TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy
    : public TFormNode {
    VIMO_CLASS_NAME(
        TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // These totals have a and b parts as in the first section, but here the parts are TPITZ_Wynik
    // positions, so they depend on other positions of the annex instead of reading PIT/B
    // themselves.
    TPITZ_LacznyPrzych* PITZ_LacznyPrzych = nullptr;
    TPITZ_LaczneKoszty* PITZ_LaczneKoszty = nullptr;
    TPITZ_LacznyDochod* PITZ_LacznyDochod = nullptr;
    // Held as a position of its own beside PITZ_LacznyDochod, so the exempt income stays visible
    // separately from the combined income.
    TPITZ_LacznyDochodObjetyZwolnieniem* PITZ_LacznyDochodObjetyZwolnieniem = nullptr;
    TPITZ_LacznaStrata* PITZ_LacznaStrata = nullptr;
};

// Root of part B. It holds only sections; the amounts sit one or two levels further down.
class TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej : public TFormNode {
    VIMO_CLASS_NAME(TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy*
        PITZ_LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy =
            nullptr;
    TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy*
        PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy =
            nullptr;
    TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy*
        PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy =
            nullptr;
    TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy*
        LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy =
            nullptr;
};

// Repeats the first section of part B with classes whose CzescC() is true. The same PIT/B totals
// are read, but under the flag of part C, so one part can be filled while the other is not.
class TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej : public TFormNode {
    VIMO_CLASS_NAME(TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPITZ_PrzychodZPITB* PITZ_PrzychodZPITB = nullptr;
    TPITZ_KosztyZPITB* PITZ_KosztyZPITB = nullptr;
    TPITZ_DochodZPITB* PITZ_DochodZPITB = nullptr;
    TPITZ_StrataZPITB* PITZ_StrataZPITB = nullptr;
};

class
    TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy
    : public TFormNode {
    VIMO_CLASS_NAME(
        TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // The year and the amount below it are this section's inputs; the three positions after them
    // are TPITZ_Wynik results and need their operation and operands set.
    TPITZ_RokObjetyZwolnieniem* PITZ_RokObjetyZwolnieniem = nullptr;
    TPITZ_KwotaSplatyKredytuPodatkowego* PITZ_KwotaSplatyKredytuPodatkowego = nullptr;
    TPITZ_StrataDGArt44Ust7f* PITZ_StrataDGArt44Ust7f = nullptr;
    TPITZ_DochPodlegajacyDolDoDGArt44ust7f* PITZ_DochPodlegajacyDolDoDGArt44ust7f = nullptr;
    TPITZ_DochDGPoDoliczeniuArt44Ust7f* PITZ_DochDGPoDoliczeniuArt44Ust7f = nullptr;
};

class
    TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy
    : public TFormNode {
    VIMO_CLASS_NAME(
        TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // The last step of part C: both totals add parts that are themselves TPITZ_Wynik results, so
    // the positions those parts read have to be settled first.
    TPITZ_LacznyPrzychArt44Ust7f* PITZ_LacznyPrzychArt44Ust7f = nullptr;
    TPITZ_LaczneKosztyArt44Ust7f* PITZ_LaczneKosztyArt44Ust7f = nullptr;
    TPITZ_LacznyDochodArt44Ust7f* PITZ_LacznyDochodArt44Ust7f = nullptr;
    TPITZ_LacznaStrataArt44Ust7f* PITZ_LacznaStrataArt44Ust7f = nullptr;
};

// Root of part C, in the order in which amounts flow: the totals from PIT/B, the amounts that
// change them, then the combined result.
class TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy : public TFormNode {
    VIMO_CLASS_NAME(TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej*
        PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej = nullptr;
    TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy*
        KwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy =
            nullptr;
    TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy*
        LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy =
            nullptr;
};

#undef VIMO_PITZ_SUMA
#undef VIMO_PITZ_ZPITB
#undef VIMO_PITZ_POZ

class TPITZ : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITZ)
    using TZalacznikKogoData::TZalacznikKogoData;
    // Until this has run, the member pointers below are null, both those to the sections and those
    // to single positions.
    void InitializeChilds() override;
    void CheckErrors() override;

    // The return the annex belongs to (nullptr outside one) and what it says.
    pitz::TPITZZeznanieGlowne* Zeznanie() const;
    // An empty optional is an answer distinct from each kind of return, so test it before reading
    // the value.
    std::optional<pitz::TPITZRodzajZeznania> Rodzaj() const;
    // The person's flags on the return: the year of the exemption (PIT-36/PIT-37 only) and the
    // five years after it.
    bool FlagaRokuZwolnienia() const;
    // Asked separately from FlagaRokuZwolnienia(). One being false does not mean that the other is
    // true, since neither part need apply.
    bool FlagaPieciuLat() const;
    // The person's PIT/B list on the return and its first PIT/B as the source of the amounts;
    // on PIT-36L the first PIT/B counts only while some PIT/B of the list is enabled.
    TVimoB* ListaPITB() const;
    // The pointer is borrowed and may be null, so check it before reading a total. On a PIT-36L
    // with two PIT/Bs, the first disabled and the second enabled, the first is still the source;
    // with both disabled there is none.
    TPITB* DajPierwszyPITB() const;

    TPITZ_Rok* Rok = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneOsobyFizycznej = nullptr;
    TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej*
        PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej = nullptr;
    TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy*
        PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy = nullptr;

    // The positions, as the returns and the field map read them.
    TPITZ_WszystkiePrzychody* PITZ_WszystkiePrzychody = nullptr;
    // These repeat pointers that the sections or totals already hold and own nothing extra. This
    // one is the a child of PITZ_WszystkiePrzychody, which lies under the first section of part B.
    // A position added to a section needs its pointer here too if it is to be reached directly
    // from TPITZ.
    TPITZ_ppKrajWszystkiePrzychody* PITZ_ppKrajWszystkiePrzychody = nullptr;
    TPITZ_ppZagrWszystkiePrzychody* PITZ_ppZagrWszystkiePrzychody = nullptr;
    TPITZ_WszystkieKoszty* PITZ_WszystkieKoszty = nullptr;
    TPITZ_ppKrajWszystkieKoszty* PITZ_ppKrajWszystkieKoszty = nullptr;
    TPITZ_ppZagrWszystkieKoszty* PITZ_ppZagrWszystkieKoszty = nullptr;
    TPITZ_WszystkieDochody* PITZ_WszystkieDochody = nullptr;
    TPITZ_WszystkieStraty* PITZ_WszystkieStraty = nullptr;
    TPITZ_PrzychodyNiezwolnione* PITZ_PrzychodyNiezwolnione = nullptr;
    TPITZ_KosztyNiezwolnione* PITZ_KosztyNiezwolnione = nullptr;
    TPITZ_DochodyNiezwolnione* PITZ_DochodyNiezwolnione = nullptr;
    TPITZ_StratyNiezwolnione* PITZ_StratyNiezwolnione = nullptr;
    TPITZ_PrzychodyZwolnione* PITZ_PrzychodyZwolnione = nullptr;
    TPITZ_KosztyZwolnione* PITZ_KosztyZwolnione = nullptr;
    TPITZ_DochodyZwolnione* PITZ_DochodyZwolnione = nullptr;
    TPITZ_StratyZwolnione* PITZ_StratyZwolnione = nullptr;
    TPITZ_LacznyPrzych* PITZ_LacznyPrzych = nullptr;
    TPITZ_ppKrajLacznyPrzych* PITZ_ppKrajLacznyPrzych = nullptr;
    TPITZ_ppZagrLacznyPrzych* PITZ_ppZagrLacznyPrzych = nullptr;
    TPITZ_LaczneKoszty* PITZ_LaczneKoszty = nullptr;
    TPITZ_ppKrajLaczneKoszty* PITZ_ppKrajLaczneKoszty = nullptr;
    TPITZ_ppZagrLaczneKoszty* PITZ_ppZagrLaczneKoszty = nullptr;
    TPITZ_LacznyDochod* PITZ_LacznyDochod = nullptr;
    TPITZ_LacznyDochodObjetyZwolnieniem* PITZ_LacznyDochodObjetyZwolnieniem = nullptr;
    TPITZ_LacznaStrata* PITZ_LacznaStrata = nullptr;
    // Part C starts here. Names ending in ZPITB are the values as read from PIT/B and their
    // totals; those ending in Art44Ust7f are results after the amount added back.
    TPITZ_PrzychodZPITB* PITZ_PrzychodZPITB = nullptr;
    TPITZ_ppKrajPrzychodZPITB* PITZ_ppKrajPrzychodZPITB = nullptr;
    TPITZ_ppZagrPrzychodZPITB* PITZ_ppZagrPrzychodZPITB = nullptr;
    TPITZ_KosztyZPITB* PITZ_KosztyZPITB = nullptr;
    TPITZ_ppKrajKosztyZPITB* PITZ_ppKrajKosztyZPITB = nullptr;
    TPITZ_ppZagrKosztyZPITB* PITZ_ppZagrKosztyZPITB = nullptr;
    TPITZ_DochodZPITB* PITZ_DochodZPITB = nullptr;
    TPITZ_StrataZPITB* PITZ_StrataZPITB = nullptr;
    TPITZ_RokObjetyZwolnieniem* PITZ_RokObjetyZwolnieniem = nullptr;
    TPITZ_KwotaSplatyKredytuPodatkowego* PITZ_KwotaSplatyKredytuPodatkowego = nullptr;
    TPITZ_StrataDGArt44Ust7f* PITZ_StrataDGArt44Ust7f = nullptr;
    TPITZ_DochPodlegajacyDolDoDGArt44ust7f* PITZ_DochPodlegajacyDolDoDGArt44ust7f = nullptr;
    TPITZ_DochDGPoDoliczeniuArt44Ust7f* PITZ_DochDGPoDoliczeniuArt44Ust7f = nullptr;
    TPITZ_LacznyPrzychArt44Ust7f* PITZ_LacznyPrzychArt44Ust7f = nullptr;
    TPITZ_ppKrajLacznyPrzychArt44Ust7f* PITZ_ppKrajLacznyPrzychArt44Ust7f = nullptr;
    TPITZ_ppZagrLacznyPrzychArt44Ust7f* PITZ_ppZagrLacznyPrzychArt44Ust7f = nullptr;
    TPITZ_LaczneKosztyArt44Ust7f* PITZ_LaczneKosztyArt44Ust7f = nullptr;
    TPITZ_ppKrajLaczneKosztyArt44Ust7f* PITZ_ppKrajLaczneKosztyArt44Ust7f = nullptr;
    TPITZ_ppZagrLaczneKosztyArt44Ust7f* PITZ_ppZagrLaczneKosztyArt44Ust7f = nullptr;
    TPITZ_LacznyDochodArt44Ust7f* PITZ_LacznyDochodArt44Ust7f = nullptr;
    TPITZ_LacznaStrataArt44Ust7f* PITZ_LacznaStrataArt44Ust7f = nullptr;

private:
    // Relies on the sections having created their children, because the direct pointers can only
    // be copied from nodes that exist.
    void UstawPozycje();
    void UstawPodpisy();
    // The links between TPITZ_Wynik positions cross section borders, so they belong to the annex
    // as a whole and not to a single section. They need the positions to exist, as FA and FB would
    // otherwise be given null.
    void PowiazWyniki();
};

// The PIT/Z annexes of one person; the returns' lists add their rules of admission.
class TVimoZ : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoZ)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    // The one place to override when a return's list admits annexes by its own rules, since
    // AddItem() comes through here as well.
    virtual TPITZ* AddPITZ();
    // Forwards the untyped request to the virtual AddPITZ(), so generic code cannot bypass an
    // override of it.
    TFormNode* AddItem() override { return AddPITZ(); }
    // The cast is unchecked and holds only while the list contains nothing but TPITZ nodes. A null
    // from GetItem stays null. TPITZ has to be fully defined above for the cast from its base to
    // be correct.
    TPITZ* Item(int32_t Index) const noexcept { return static_cast<TPITZ*>(GetItem(Index)); }
};

} // namespace vimo
