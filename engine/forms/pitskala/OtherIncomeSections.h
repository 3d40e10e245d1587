/*
 * Declares the form nodes for the last income sections, where each section is a tree: a spouses'
 * container, one section per person, and the amount fields below it. The sections hold plain
 * pointers that start null, and InitializeChilds is the hook for creating the children, so nothing
 * may follow them before it has run. Results are then worked out by the DoCalculate overrides,
 * many of them inherited from a shared rule, and checks sit apart in CheckErrors. The return
 * switches the rental and minors' sections on or off whole for a PIT-36 or PIT-37. In the rights
 * and other-sources sections it switches single PIT-36 fields instead.
 */
#pragma once

// The last income rows of the return and the rows that sum them: rental (PIT-36 only), authors'
// and related rights, other sources (with foreign pensions on a PIT-36), the paid disposal of
// other things, the totals of a person and the income of minor children from PIT/M.

#include "engine/forms/pitskala/AdvancesBySource.h"
#include "engine/forms/pitskala/ForeignSubFields.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/PersonTotals.h"
#include "engine/forms/pitskala/SaleOfOtherThings.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

// ---- rental ----
VIMO_PITSKALA_TYPED(TPIT36_ppPrzychNajem, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_ppKosztyNajem, TKwota2Nieujemna)

// A PIT-36-only sum of the domestic and foreign part; a PIT-37 leaves it as it is.
class TKwotaPIT36KrajZagr : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // One rule serves both rental revenue and rental costs: a domestic 1200 and a foreign 300 give
    // 1500. A change here alters both rows.
    void DoCalculate() override;
    bool ZmiennaFormularza() const override;

protected:
    // Untyped views of the two parts, which let the shared rule work without knowing the concrete
    // field classes. The inherited constructors leave both null, so a derived class has to aim
    // them at its own children, and InitializeChilds is the only override it has for that.
    TPFKwotowe* FKraj = nullptr;
    TPFKwotowe* FZagr = nullptr;
};

// The domestic and foreign parts need no switching of their own on a PIT-37: the return disables
// the rental section as a whole and does not walk it for foreign sub-fields.
class TPIT36_PrzychNajem : public TKwotaPIT36KrajZagr {
    VIMO_CLASS_NAME(TPIT36_PrzychNajem)
    using TKwotaPIT36KrajZagr::TKwotaPIT36KrajZagr;
    TPIT36_ppPrzychNajem* PIT36_ppPrzychNajem = nullptr;
    TPIT36_pp1PrzychNajem* PIT36_pp1PrzychNajem = nullptr;
    void InitializeChilds() override;
};

class TPIT36_KosztyNajem : public TKwotaPIT36KrajZagr {
    VIMO_CLASS_NAME(TPIT36_KosztyNajem)
    using TKwotaPIT36KrajZagr::TKwotaPIT36KrajZagr;
    TPIT36_ppKosztyNajem* PIT36_ppKosztyNajem = nullptr;
    TPIT36_pp1KosztyNajem* PIT36_pp1KosztyNajem = nullptr;
    void InitializeChilds() override;
};

// Income and loss of a source from its revenue and costs (both absent when nothing is given).
class TWynikZrodla : public TKwota2Nieujemna {
public:
    // ALoss fixes which side of the result the node shows. Both sides are non-negative amounts, so
    // revenue 1000 against costs 1200 can't appear as -200 and needs a separate loss node holding
    // 200.
    TWynikZrodla(TFormNode* AParent, bool AEnabled, std::u16string ACaption, bool ALoss)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FLoss(ALoss) {}
    // Shared by the income and loss nodes of rental and of the rights; only Parts differs between
    // those sources. The other sources don't use it and have rules of their own.
    void DoCalculate() override;

protected:
    // Revenue and cost parts of the source; false when the rule does not run now.
    virtual bool Parts(std::vector<TPFKwotowe*>& ARevenue, std::vector<TPFKwotowe*>& ACosts) = 0;
    // Not const, because the loss classes set it in their constructor body after their income base
    // has passed false.
    bool FLoss;
};

class TPIT36_DochodNajem : public TWynikZrodla {
    VIMO_CLASS_NAME(TPIT36_DochodNajem)
    TPIT36_DochodNajem(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})
        : TWynikZrodla(AParent, AEnabled, std::move(ACaption), false) {}

protected:
    // Fills the caller's two lists with this source's fields. The loss node inherits it, so income
    // and loss are always worked out from the same revenue and costs.
    bool Parts(std::vector<TPFKwotowe*>& R, std::vector<TPFKwotowe*>& K) override;
};

// Derives from the income node to reuse its Parts and differs only in FLoss. A cast by type to
// TPIT36_DochodNajem can therefore match a loss node too, so code that must tell them apart needs
// the exact class.
class TPIT36_StrataNajem : public TPIT36_DochodNajem {
    VIMO_CLASS_NAME(TPIT36_StrataNajem)
    TPIT36_StrataNajem(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})
        : TPIT36_DochodNajem(AParent, AEnabled, std::move(ACaption)) {
        // Runs after the base constructors, which still see false, so nothing called from them may
        // depend on this flag.
        FLoss = true;
    }
};

class TPIT36_ZalNajem : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36_ZalNajem)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    // The only override here: the class adds a check of the advance but no rule that calculates
    // it.
    void CheckErrors() override;
};

class TPIT36_Najem : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_Najem)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_PrzychNajem* PIT36_PrzychNajem = nullptr;
    TPIT36_KosztyNajem* PIT36_KosztyNajem = nullptr;
    TPIT36_DochodNajem* PIT36_DochodNajem = nullptr;
    TPIT36_StrataNajem* PIT36_StrataNajem = nullptr;
    TPIT36_ZalNajem* PIT36_ZalNajem = nullptr;
    // A return made as a PIT-37 puts this section off and keeps a range of node numbers for it,
    // sized by the count remembered from an earlier full build. The children built here should
    // therefore not vary in number from one return to another.
    void InitializeChilds() override;
};

class TPIT36_NajemMalzonkow : public TSekcjaMalzonkow<TPIT36_Najem> {
    VIMO_CLASS_NAME(TPIT36_NajemMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

// ---- rights of art. 18 ----
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKrajPrzychPrawa, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKrajKosztyPrawa50Proc, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKrajKosztyPrawa, TKwota2Nieujemna)

#define VIMO_PITSKALA_RULE_A(Name, KrajClass, KrajField, ZagrClass, ZagrField)                     \
    class Name : public TKwotaKrajZagr {                                                           \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKwotaKrajZagr::TKwotaKrajZagr;                                                      \
        KrajClass* KrajField = nullptr;                                                            \
        ZagrClass* ZagrField = nullptr;                                                            \
        void InitializeChilds() override;                                                          \
        void CheckErrors() override;                                                               \
    };
VIMO_PITSKALA_RULE_A(TPIT36PIT37_PrzychPrawa50ProcKoszty, TPIT36PIT37_ppKrajPrzychPrawa50ProcKoszty,
                     PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, TPIT36_ppZagrPrzychPrawa50ProcKoszty,
                     PIT36_ppZagrPrzychPrawa50ProcKoszty)
VIMO_PITSKALA_RULE_A(TPIT36PIT37_PrzychPrawa, TPIT36PIT37_ppKrajPrzychPrawa,
                     PIT36PIT37_ppKrajPrzychPrawa, TPIT36_ppZagrPrzychPrawa,
                     PIT36_ppZagrPrzychPrawa)
VIMO_PITSKALA_RULE_A(TPIT36PIT37_KosztyPrawa50Proc, TPIT36PIT37_ppKrajKosztyPrawa50Proc,
                     PIT36PIT37_ppKrajKosztyPrawa50Proc, TPIT36_ppZagrKosztyPrawa50Proc,
                     PIT36_ppZagrKosztyPrawa50Proc)
VIMO_PITSKALA_RULE_A(TPIT36PIT37_KosztyPrawa, TPIT36PIT37_ppKrajKosztyPrawa,
                     PIT36PIT37_ppKrajKosztyPrawa, TPIT36_ppZagrKosztyPrawa,
                     PIT36_ppZagrKosztyPrawa)
#undef VIMO_PITSKALA_RULE_A

class TPIT36PIT37_DochodPrawa : public TWynikZrodla {
    VIMO_CLASS_NAME(TPIT36PIT37_DochodPrawa)
    TPIT36PIT37_DochodPrawa(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})
        : TWynikZrodla(AParent, AEnabled, std::move(ACaption), false) {}

protected:
    // Serves the loss node below as well, as in the rental section.
    bool Parts(std::vector<TPFKwotowe*>& R, std::vector<TPFKwotowe*>& K) override;
};

class TPIT36PIT37_StrataPrawa : public TPIT36PIT37_DochodPrawa {
    VIMO_CLASS_NAME(TPIT36PIT37_StrataPrawa)
    TPIT36PIT37_StrataPrawa(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})
        : TPIT36PIT37_DochodPrawa(AParent, AEnabled, std::move(ACaption)) {
        FLoss = true;
    }
};

// Present on both kinds of return. A PIT-37 keeps the section and loses only the foreign
// sub-fields, which the switch finds by walking all the descendants. A foreign field added here is
// switched without further code if its class derives from TZagrPITZG.
class TPIT36PIT37_Prawa : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36PIT37_Prawa)
    using TFormulKogoData::TFormulKogoData;
    TPIT36PIT37_PrzychPrawa50ProcKoszty* PIT36PIT37_PrzychPrawa50ProcKoszty = nullptr;
    TPIT36PIT37_PrzychPrawa* PIT36PIT37_PrzychPrawa = nullptr;
    TPIT36PIT37_KosztyPrawa50Proc* PIT36PIT37_KosztyPrawa50Proc = nullptr;
    TPIT36PIT37_KosztyPrawa* PIT36PIT37_KosztyPrawa = nullptr;
    TPIT36PIT37_DochodPrawa* PIT36PIT37_DochodPrawa = nullptr;
    TPIT36PIT37_StrataPrawa* PIT36PIT37_StrataPrawa = nullptr;
    TPIT36PIT37_ZalPrawa* PIT36PIT37_ZalPrawa = nullptr;
    void InitializeChilds() override;
};

class TPIT36PIT37_PrawaMalzonkow : public TSekcjaMalzonkow<TPIT36PIT37_Prawa> {
    VIMO_CLASS_NAME(TPIT36PIT37_PrawaMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

// ---- other sources ----
// The switch between the PIT-36 and the PIT-37 tells these two positions by their class alone,
// so no class derives from them.
class TPIT36_ppE3PrzychInneZrodla final : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_ppE3PrzychInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};
class TPIT36_ppE4PrzychInneZrodla final : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_ppE4PrzychInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};

class TPIT36PIT37_PrzychInneZrodla : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_PrzychInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_ppE1PrzychInneZrodla* PIT36_ppE1PrzychInneZrodla = nullptr;
    TPIT36_ppE2PrzychInneZrodla* PIT36_ppE2PrzychInneZrodla = nullptr;
    TPIT36PIT37_ppKrajPrzychInneZrodla* PIT36PIT37_ppKrajPrzychInneZrodla = nullptr;
    TPIT36_ppZagrPrzychInneZrodla* PIT36_ppZagrPrzychInneZrodla = nullptr;
    // These two are enabled for a PIT-36, or while no kind is chosen, and disabled for a PIT-37.
    // The switch finds them by walking down from the other-sources section, so moving them out of
    // the four income sections it walks would leave them unswitched.
    TPIT36_ppE3PrzychInneZrodla* PIT36_ppE3PrzychInneZrodla = nullptr;
    TPIT36_ppE4PrzychInneZrodla* PIT36_ppE4PrzychInneZrodla = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }
};

// Has only a domestic and a foreign part, so the common two-part rule is enough, while the revenue
// above needs its own DoCalculate for six parts.
class TPIT36PIT37_KosztyInneZrodla : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_KosztyInneZrodla)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    TPIT36PIT37_ppKrajKosztyInneZrodla* PIT36PIT37_ppKrajKosztyInneZrodla = nullptr;
    TPIT36_ppZagrKosztyInneZrodla* PIT36_ppZagrKosztyInneZrodla = nullptr;
    void InitializeChilds() override;
};

class TPIT36_DochodPozostaleInneZrodla : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodPozostaleInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override;
};

class TPIT36PIT37_DochodInneZrodla : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_DochodInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // A child of the income field, not a sibling in the section, so it is reached through
    // PIT36PIT37_DochodInneZrodla.
    TPIT36_DochodPozostaleInneZrodla* PIT36_DochodPozostaleInneZrodla = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

// Unlike the losses of rental and rights, it neither derives from its income node nor uses
// TWynikZrodla. A change to the income rule has to be matched here by hand.
class TPIT36PIT37_StrataInneZrodla : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_StrataInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36PIT37_InneZrodla : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36PIT37_InneZrodla)
    using TFormulKogoData::TFormulKogoData;
    TPIT36PIT37_PrzychInneZrodla* PIT36PIT37_PrzychInneZrodla = nullptr;
    TPIT36PIT37_KosztyInneZrodla* PIT36PIT37_KosztyInneZrodla = nullptr;
    TPIT36PIT37_DochodInneZrodla* PIT36PIT37_DochodInneZrodla = nullptr;
    TPIT36PIT37_StrataInneZrodla* PIT36PIT37_StrataInneZrodla = nullptr;
    TPIT36PIT37_ZalInneZrodla* PIT36PIT37_ZalInneZrodla = nullptr;
    void InitializeChilds() override;
};

class TPIT36PIT37_InneZrodlaMalzonkow : public TSekcjaMalzonkow<TPIT36PIT37_InneZrodla> {
    VIMO_CLASS_NAME(TPIT36PIT37_InneZrodlaMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

// ---- totals of a person ----

class TPIT36PIT37_RazemDochody : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36PIT37_RazemDochody)
    using TFormulKogoData::TFormulKogoData;
    TPIT36PIT37_RazemPrzych* PIT36PIT37_RazemPrzych = nullptr;
    TPIT36PIT37_RazemKoszty* PIT36PIT37_RazemKoszty = nullptr;
    TPIT36PIT37_RazemDochod* PIT36PIT37_RazemDochod = nullptr;
    TPIT36PIT37_RazemZal* PIT36PIT37_RazemZal = nullptr;
    void InitializeChilds() override;
};

class TPIT36PIT37_RazemDochodyMalzonkow : public TSekcjaMalzonkow<TPIT36PIT37_RazemDochody> {
    VIMO_CLASS_NAME(TPIT36PIT37_RazemDochodyMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

// ---- income of minor children ----
class TPIT36_DochodMaloletnichDzieci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodMaloletnichDzieci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    // Ownership of the returned error passes to the caller.
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// One letter apart from the amount above: this is one person's section, which holds that amount
// and the advance.
class TPIT36_DochodyMaloletnichDzieci : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_DochodyMaloletnichDzieci)
    using TFormulKogoData::TFormulKogoData;
    // The PIT/O annexes read this only on a PIT-36; on a PIT-37 they get null instead of a field.
    TPIT36_DochodMaloletnichDzieci* PIT36_DochodMaloletnichDzieci = nullptr;
    TPIT36_ZalMaloletnichDzieci* PIT36_ZalMaloletnichDzieci = nullptr;
    void InitializeChilds() override;
};

// Holds the sections of both spouses. Like rental, it is put off on a return made as a PIT-37 and
// switched as a whole.
class TPIT36_DochodMaloletnichDzieciMalzonkow
    : public TSekcjaMalzonkow<TPIT36_DochodyMaloletnichDzieci> {
    VIMO_CLASS_NAME(TPIT36_DochodMaloletnichDzieciMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

} // namespace vimo
