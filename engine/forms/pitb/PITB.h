/*
 * Declares the annex as a tree of form nodes: the annex holds rows and a block of totals, a row
 * holds sums and differences, and a sum holds its domestic and foreign parts. Typed amounts flow
 * upwards. In a partnership row the share first turns the company's amounts into the person's
 * parts, which feed the person's sums and difference. The totals read all rows through the getters
 * of TPITB_Wiersz, so they need not know which kind of row they add. Child pointers start as
 * nullptr and the getters follow them unchecked, so InitializeChilds has to run before anything
 * reads a row.
 */
#pragma once

// The PIT/B annex: the business income of one person, in two rows of business run alone and
// three rows of shares in partnerships, each split into revenue earned in Poland and abroad.
// The first annex of a person's list also totals the rows of every annex of the list; the
// returns read those totals there.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/AnnexCountField.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

#include <array>

namespace vimo {

class TPITB;
class TVimoB;

// ---- plain positions ----
#define VIMO_PITB_FIELD(Name, Base)                                                                \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
VIMO_PITB_FIELD(TPITB_RodzajDG, TPFTekst)
VIMO_PITB_FIELD(TPITB_REGONDG, TPFTekst)
VIMO_PITB_FIELD(TPITB_MiejsceProwadzeniaDG, TPFTekst)
VIMO_PITB_FIELD(TPITB_ppKrajPrzychDG, TKwota2Nieujemna)
VIMO_PITB_FIELD(TPITB_ppZagrPrzychDG, TKwota2Nieujemna)
VIMO_PITB_FIELD(TPITB_ppKrajKosztyDG, TKwota2Nieujemna)
VIMO_PITB_FIELD(TPITB_ppZagrKosztyDG, TKwota2Nieujemna)
VIMO_PITB_FIELD(TPITB_NazwaSpolki, TPFTekst)
VIMO_PITB_FIELD(TPITB_NIPSP, TPFTekst)
VIMO_PITB_FIELD(TPITB_REGONSP, TPFTekst)
VIMO_PITB_FIELD(TPITB_MiejsceProwadzeniaSP, TPFTekst)
VIMO_PITB_FIELD(TPITB_ppKrajPrzychSP, TKwota2Nieujemna)
VIMO_PITB_FIELD(TPITB_ppZagrPrzychSP, TKwota2Nieujemna)
VIMO_PITB_FIELD(TPITB_ppKrajKosztySP, TKwota2Nieujemna)
VIMO_PITB_FIELD(TPITB_ppZagrKosztySP, TKwota2Nieujemna)
#undef VIMO_PITB_FIELD

// A country abroad: "Polska" is refused whatever the set reports.
class TPITB_Kraj : public TPFTekst {
public:
    using TPFTekst::TPFTekst;
    // The tests expect letter case and surrounding spaces to make no difference: " POLSKA " is
    // reported on this field with weight errMid, while "Niemcy" passes.
    void CheckErrors() override;
};
class TPITB_ppZagrKraj : public TPITB_Kraj {
    VIMO_CLASS_NAME(TPITB_ppZagrKraj)
    using TPITB_Kraj::TPITB_Kraj;
};
// One country serves both the foreign revenue and the foreign costs of a partnership row; it hangs
// under the revenue, and the costs node has no country of its own.
class TPITB_ppZagrPrzychIKosztPodatnikaKraj : public TPITB_Kraj {
    VIMO_CLASS_NAME(TPITB_ppZagrPrzychIKosztPodatnikaKraj)
    using TPITB_Kraj::TPITB_Kraj;
};

// An amount that is the sum of its domestic and foreign parts.
class TPITB_Suma : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Adds whatever FKraj and FZagr point to, so one implementation serves business, company,
    // personal and total amounts alike.
    void DoCalculate() override;

protected:
    // There is no setter: a derived class that creates the two parts has to point these at them.
    // They repeat its typed child pointers under a common type, so a part that is replaced must be
    // changed in both places.
    TPFKwotowe* FKraj = nullptr;
    TPFKwotowe* FZagr = nullptr;
};

// Revenue less costs, which may be negative.
class TPITB_Roznica : public TKwota2 {
public:
    using TKwota2::TKwota2;
    // Revenue 1000.00 with costs 1200.00 gives -200.00, which is why the base is not the
    // non-negative amount used elsewhere. When revenue and costs are both empty the result is
    // empty, not 0.00.
    void DoCalculate() override;
    // Neither operand is a child of this field; both are sums held by the same row. The row
    // therefore has to hand them over once they exist and before the first calculation.
    void Ustaw(TPFKwotowe* APrzychod, TPFKwotowe* AKoszty) {
        FPrzychod = APrzychod;
        FKoszty = AKoszty;
    }

private:
    TPFKwotowe* FPrzychod = nullptr;
    TPFKwotowe* FKoszty = nullptr;
};

// ---- business run alone ----
class TPITB_PrzychDG : public TPITB_Suma {
    VIMO_CLASS_NAME(TPITB_PrzychDG)
    using TPITB_Suma::TPITB_Suma;
    // Other classes read these members although a class body starts out private, so
    // VIMO_CLASS_NAME has to leave the access public and must stay above them.
    TPITB_ppKrajPrzychDG* PITB_ppKrajPrzychDG = nullptr;
    TPITB_ppZagrPrzychDG* PITB_ppZagrPrzychDG = nullptr;
    TPITB_ppZagrKraj* PITB_ppZagrKraj = nullptr;
    void InitializeChilds() override;
};

// Has no country of its own: for foreign costs the row's Kraj() returns the one kept under the
// revenue.
class TPITB_KosztyDG : public TPITB_Suma {
    VIMO_CLASS_NAME(TPITB_KosztyDG)
    using TPITB_Suma::TPITB_Suma;
    TPITB_ppKrajKosztyDG* PITB_ppKrajKosztyDG = nullptr;
    TPITB_ppZagrKosztyDG* PITB_ppZagrKosztyDG = nullptr;
    void InitializeChilds() override;
};

class TPITB_DochodDG : public TPITB_Roznica {
    VIMO_CLASS_NAME(TPITB_DochodDG)
    using TPITB_Roznica::TPITB_Roznica;
};

// A row of the annex: its amounts split by origin, and whether it shows any foreign amount.
class TPITB_Wiersz : public TFormNode {
public:
    using TFormNode::TFormNode;
    virtual bool MaKwotyZagraniczne() = 0;
    // The four getters return fields rather than values, so a caller can still tell an empty
    // position from a typed 0.00. What they return is what enters the annex totals.
    virtual TPFKwotowe* PrzychodKraj() const = 0;
    virtual TPFKwotowe* PrzychodZagr() const = 0;
    virtual TPFKwotowe* KosztyKraj() const = 0;
    virtual TPFKwotowe* KosztyZagr() const = 0;
    // The field on which the country checks report. A missing country is reported only when more
    // than one row of the list has foreign amounts; a country given without foreign amounts is
    // reported on its own.
    virtual TPITB_Kraj* Kraj() const = 0;
};

class TPITB_DaneDotyczaceDzialalnosciGospodarczej : public TPITB_Wiersz {
    VIMO_CLASS_NAME(TPITB_DaneDotyczaceDzialalnosciGospodarczej)
    using TPITB_Wiersz::TPITB_Wiersz;
    TPITB_RodzajDG* PITB_RodzajDG = nullptr;
    TPITB_REGONDG* PITB_REGONDG = nullptr;
    TPITB_MiejsceProwadzeniaDG* PITB_MiejsceProwadzeniaDG = nullptr;
    TPITB_PrzychDG* PITB_PrzychDG = nullptr;
    TPITB_KosztyDG* PITB_KosztyDG = nullptr;
    TPITB_DochodDG* PITB_DochodDG = nullptr;
    void InitializeChilds() override;
    // Costs given without revenue are reported on the empty revenue field, and a row that holds
    // amounts also needs its kind of business filled in.
    void CheckErrors() override;
    bool MaKwotyZagraniczne() override;
    // Goes through two levels of children, so it is valid only after both the row and its revenue
    // sum have created theirs. The other getters of the rows depend on this too.
    TPFKwotowe* PrzychodKraj() const override { return PITB_PrzychDG->PITB_ppKrajPrzychDG; }
    TPFKwotowe* PrzychodZagr() const override { return PITB_PrzychDG->PITB_ppZagrPrzychDG; }
    TPFKwotowe* KosztyKraj() const override { return PITB_KosztyDG->PITB_ppKrajKosztyDG; }
    TPFKwotowe* KosztyZagr() const override { return PITB_KosztyDG->PITB_ppZagrKosztyDG; }
    TPITB_Kraj* Kraj() const override { return PITB_PrzychDG->PITB_ppZagrKraj; }
};

// ---- shares in partnerships ----
class TPITB_Udzial : public TPFDouble {
    VIMO_CLASS_NAME(TPITB_Udzial)
    using TPFDouble::TPFDouble;
    // Kept as typed: the person's parts are computed from the exact percentage.
    double Digit() const override { return 1e-9; }
};

// The person's part of a partnership amount: amount × share / 100 to four decimals, ties to
// even, then stored to the grosz; empty unless both are given.
class TPITB_Czesc : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // A third of 1000.00, typed as 33.333333333, gives 333.3333 and is stored as 333.33. Half of
    // 0.03 is 0.0150, which already fits four decimals, so only the second rounding acts and it
    // goes up to 0.02.
    void DoCalculate() override;
    // The source is a company amount under a different sum of the same row, so that sum must have
    // its children before this is called. Only the pointer is kept, hence the source must live as
    // long as this field is calculated.
    void Ustaw(TPFKwotowe* AZrodlo) { FZrodlo = AZrodlo; }

private:
    TPFKwotowe* FZrodlo = nullptr;
};
// The generated classes differ in nothing but their name; which amount a part is taken from
// depends solely on the field given to Ustaw.
#define VIMO_PITB_PART(Name)                                                                       \
    class Name : public TPITB_Czesc {                                                              \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITB_Czesc::TPITB_Czesc;                                                            \
    };
VIMO_PITB_PART(TPITB_ppKrajPrzychPodatnika)
VIMO_PITB_PART(TPITB_ppZagrPrzychPodatnika)
VIMO_PITB_PART(TPITB_ppKrajKosztyPodatnika)
VIMO_PITB_PART(TPITB_ppZagrKosztyPodatnika)
#undef VIMO_PITB_PART

class TPITB_PrzychSP : public TPITB_Suma {
    VIMO_CLASS_NAME(TPITB_PrzychSP)
    using TPITB_Suma::TPITB_Suma;
    TPITB_ppKrajPrzychSP* PITB_ppKrajPrzychSP = nullptr;
    TPITB_ppZagrPrzychSP* PITB_ppZagrPrzychSP = nullptr;
    void InitializeChilds() override;
};

class TPITB_PrzychPodatnika : public TPITB_Suma {
    VIMO_CLASS_NAME(TPITB_PrzychPodatnika)
    using TPITB_Suma::TPITB_Suma;
    TPITB_ppKrajPrzychPodatnika* PITB_ppKrajPrzychPodatnika = nullptr;
    TPITB_ppZagrPrzychPodatnika* PITB_ppZagrPrzychPodatnika = nullptr;
    TPITB_ppZagrPrzychIKosztPodatnikaKraj* PITB_ppZagrPrzychIKosztPodatnikaKraj = nullptr;
    void InitializeChilds() override;
};

class TPITB_KosztySP : public TPITB_Suma {
    VIMO_CLASS_NAME(TPITB_KosztySP)
    using TPITB_Suma::TPITB_Suma;
    TPITB_ppKrajKosztySP* PITB_ppKrajKosztySP = nullptr;
    TPITB_ppZagrKosztySP* PITB_ppZagrKosztySP = nullptr;
    void InitializeChilds() override;
};

class TPITB_KosztyPodatnika : public TPITB_Suma {
    VIMO_CLASS_NAME(TPITB_KosztyPodatnika)
    using TPITB_Suma::TPITB_Suma;
    TPITB_ppKrajKosztyPodatnika* PITB_ppKrajKosztyPodatnika = nullptr;
    TPITB_ppZagrKosztyPodatnika* PITB_ppZagrKosztyPodatnika = nullptr;
    void InitializeChilds() override;
};

class TPITB_DochodSP : public TPITB_Roznica {
    VIMO_CLASS_NAME(TPITB_DochodSP)
    using TPITB_Roznica::TPITB_Roznica;
};
class TPITB_DochodPodatnika : public TPITB_Roznica {
    VIMO_CLASS_NAME(TPITB_DochodPodatnika)
    using TPITB_Roznica::TPITB_Roznica;
};

// Holds two parallel chains: the company's revenue, costs and result, and the same three for the
// person. The share links them, because the person's parts are computed from the company's
// amounts.
class TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce : public TPITB_Wiersz {
    VIMO_CLASS_NAME(TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce)
    using TPITB_Wiersz::TPITB_Wiersz;
    TPITB_NazwaSpolki* PITB_NazwaSpolki = nullptr;
    TPITB_Udzial* PITB_Udzial = nullptr;
    TPITB_NIPSP* PITB_NIPSP = nullptr;
    TPITB_REGONSP* PITB_REGONSP = nullptr;
    TPITB_MiejsceProwadzeniaSP* PITB_MiejsceProwadzeniaSP = nullptr;
    TPITB_PrzychSP* PITB_PrzychSP = nullptr;
    TPITB_PrzychPodatnika* PITB_PrzychPodatnika = nullptr;
    TPITB_KosztySP* PITB_KosztySP = nullptr;
    TPITB_KosztyPodatnika* PITB_KosztyPodatnika = nullptr;
    // The company's own result; no getter of the row returns it or the amounts behind it, so it
    // never reaches the annex totals.
    TPITB_DochodSP* PITB_DochodSP = nullptr;
    TPITB_DochodPodatnika* PITB_DochodPodatnika = nullptr;
    void InitializeChilds() override;
    // Filling in any part of the row makes the rest expected: with just a share and a NIP typed,
    // the tests find the missing company name and the missing revenue and costs reported. A share
    // above 100, such as 120, is reported on the share field.
    void CheckErrors() override;
    bool MaKwotyZagraniczne() override;
    // Returns the person's part, not the company's amount: 1000.00 of company revenue at a share
    // of 10 adds 100.00 to the totals. Returning the company field here would overstate them.
    TPFKwotowe* PrzychodKraj() const override {
        return PITB_PrzychPodatnika->PITB_ppKrajPrzychPodatnika;
    }
    TPFKwotowe* PrzychodZagr() const override {
        return PITB_PrzychPodatnika->PITB_ppZagrPrzychPodatnika;
    }
    TPFKwotowe* KosztyKraj() const override {
        return PITB_KosztyPodatnika->PITB_ppKrajKosztyPodatnika;
    }
    TPFKwotowe* KosztyZagr() const override {
        return PITB_KosztyPodatnika->PITB_ppZagrKosztyPodatnika;
    }
    TPITB_Kraj* Kraj() const override {
        return PITB_PrzychPodatnika->PITB_ppZagrPrzychIKosztPodatnikaKraj;
    }
};

// ---- totals ----
// A total of one kind of amount over every row of every annex of the list, on the first annex
// only; a later annex keeps what was typed and reports it.
class TPITB_LacznaKwota : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // With 1000.00 in a business row of the first annex, and 500.00 plus a tenth of 1000.00 in two
    // rows of the second, the first annex gets 1600.00 and the second stays empty.
    void DoCalculate() override;
    // A total of 77.00 typed on a second annex is kept and reported with weight errLow, and the
    // message names that field's own position number.
    void CheckErrors() override;

protected:
    // The one thing that differs between the totals: which amount of a row is added. The loop over
    // rows and annexes stays in DoCalculate.
    virtual TPFKwotowe* Skladnik(TPITB_Wiersz& AWiersz) const = 0;
};
// Getter is pasted in as the name of a virtual method of TPITB_Wiersz, so a business row answers
// with its typed amount and a partnership row with the person's part.
#define VIMO_PITB_TOTAL(Name, Getter)                                                              \
    class Name : public TPITB_LacznaKwota {                                                        \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITB_LacznaKwota::TPITB_LacznaKwota;                                                \
                                                                                                   \
    protected:                                                                                     \
        TPFKwotowe* Skladnik(TPITB_Wiersz& AWiersz) const override { return AWiersz.Getter(); }    \
    };
VIMO_PITB_TOTAL(TPITB_ppKrajLacznyPrzych, PrzychodKraj)
VIMO_PITB_TOTAL(TPITB_ppZagrLacznyPrzych, PrzychodZagr)
VIMO_PITB_TOTAL(TPITB_ppKrajLaczneKoszty, KosztyKraj)
VIMO_PITB_TOTAL(TPITB_ppZagrLaczneKoszty, KosztyZagr)
#undef VIMO_PITB_TOTAL

// 52 and 53: the sum of their parts; a later annex reports a typed value that differs.
class TPITB_SumaLaczna : public TPITB_Suma {
public:
    using TPITB_Suma::TPITB_Suma;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// On the first annex the parts are themselves totals over the list, so this sum is right only once
// both of them have been calculated.
class TPITB_LacznyPrzych : public TPITB_SumaLaczna {
    VIMO_CLASS_NAME(TPITB_LacznyPrzych)
    using TPITB_SumaLaczna::TPITB_SumaLaczna;
    TPITB_ppKrajLacznyPrzych* PITB_ppKrajLacznyPrzych = nullptr;
    TPITB_ppZagrLacznyPrzych* PITB_ppZagrLacznyPrzych = nullptr;
    void InitializeChilds() override;
};

class TPITB_LaczneKoszty : public TPITB_SumaLaczna {
    VIMO_CLASS_NAME(TPITB_LaczneKoszty)
    using TPITB_SumaLaczna::TPITB_SumaLaczna;
    TPITB_ppKrajLaczneKoszty* PITB_ppKrajLaczneKoszty = nullptr;
    TPITB_ppZagrLaczneKoszty* PITB_ppZagrLaczneKoszty = nullptr;
    void InitializeChilds() override;
};

// 54 and 55: the income when the revenue covers the costs, the loss when the costs cover the
// revenue (both 0.00 when they are equal); empty when neither total is given.
class TPITB_LacznyWynik : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Revenue 1000.00 against costs 1200.00 leaves the income empty and gives a loss of 200.00.
    // The side that does not apply is empty rather than 0.00, and only equality fills both.
    void DoCalculate() override;

protected:
    // Chooses the direction of the subtraction: true takes revenue less costs, false takes costs
    // less revenue.
    virtual bool Dochod() const = 0;
};
class TPITB_LacznyDochod : public TPITB_LacznyWynik {
    VIMO_CLASS_NAME(TPITB_LacznyDochod)
    using TPITB_LacznyWynik::TPITB_LacznyWynik;

protected:
    bool Dochod() const override { return true; }
};
class TPITB_LacznaStrata : public TPITB_LacznyWynik {
    VIMO_CLASS_NAME(TPITB_LacznaStrata)
    using TPITB_LacznyWynik::TPITB_LacznyWynik;

protected:
    bool Dochod() const override { return false; }
};

// This block exists on later annexes as well, where its totals are not computed from the rows.
class TPITB_LaczneKwoty : public TFormNode {
    VIMO_CLASS_NAME(TPITB_LaczneKwoty)
    using TFormNode::TFormNode;
    TPITB_LacznyPrzych* PITB_LacznyPrzych = nullptr;
    TPITB_LaczneKoszty* PITB_LaczneKoszty = nullptr;
    TPITB_LacznyDochod* PITB_LacznyDochod = nullptr;
    TPITB_LacznaStrata* PITB_LacznaStrata = nullptr;
    void InitializeChilds() override;
};

// ---- the annex ----
class TPITB_Rok : public TRok {
    VIMO_CLASS_NAME(TPITB_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

class TPITB_LacznaLiczbaPITB : public TLacznaLiczbaZalacznikow {
    VIMO_CLASS_NAME(TPITB_LacznaLiczbaPITB)
    using TLacznaLiczbaZalacznikow::TLacznaLiczbaZalacznikow;
    // With three annexes in the list the first one shows 3. A value typed and locked by the user
    // is left alone and compared with the real number instead.
    void DoCalculate() override;

protected:
    TUserMsg NiePodano() const override;
    // Supplies the text for a count that differs from the list; the tests expect it with weight
    // errHigh when 2 is typed and three annexes exist.
    TUserMsg Niezgodna() const override;
};

class TPITB : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITB)
    using TZalacznikKogoData::TZalacznikKogoData;
    // The two constants size the array returned by Wiersze, 2 + 3 = 5. A further row needs its own
    // member below, a larger constant and an entry in Wiersze; otherwise the totals miss it.
    static constexpr size_t kWierszeDG = 2;
    static constexpr size_t kWierszeSpolek = 3;

    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TPITB_Rok* Rok = nullptr;
    TPITB_LacznaLiczbaPITB* PITB_LacznaLiczbaPITB = nullptr;
    TPITB_DaneDotyczaceDzialalnosciGospodarczej* PITB_DaneDotyczaceDzialalnosciGospodarczej1 =
        nullptr;
    TPITB_DaneDotyczaceDzialalnosciGospodarczej* PITB_DaneDotyczaceDzialalnosciGospodarczej2 =
        nullptr;
    TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce*
        PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1 = nullptr;
    TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce*
        PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2 = nullptr;
    TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce*
        PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3 = nullptr;
    TPITB_LaczneKwoty* PITB_LaczneKwoty = nullptr;

    void InitializeChilds() override;
    bool BrakDanychUzytkownika() override;
    // The five rows in the order of the form.
    std::array<TPITB_Wiersz*, kWierszeDG + kWierszeSpolek> Wiersze() const;
    // The list that holds the annex; nullptr outside one.
    TVimoB* Lista() const;
    // Whether the annex stands first in its list, where the totals are computed.
    bool Pierwszy() const;
};

// The PIT/B annexes of one person.
class TVimoB : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoB)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    // AddItem forwards here, so a list that overrides this one method changes both ways of adding
    // an annex.
    virtual TPITB* AddPITB();
    TFormNode* AddItem() override { return AddPITB(); }
    // The cast is unchecked: it relies on the list holding nothing but TPITB items, which an
    // override of AddPITB or AddItem has to preserve.
    TPITB* Item(int32_t Index) const noexcept { return static_cast<TPITB*>(GetItem(Index)); }
};

} // namespace vimo
