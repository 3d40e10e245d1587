/*
 * Computes the relief as a chain of amount fields hanging under one annex node. The
 * social-security costs give 9 through a limit, the other costs are summed into 14 and give 15
 * through one of two limits, and 17 gathers both deductions with the carried-over amount before 18
 * cuts the result to the business income. A field learns from its annex, and the annex from its
 * list, whether it belongs to the first annex, since the cost positions stay idle on later ones.
 * Child pointers are null until InitializeChilds() has run, so calculating and checking must come
 * after it.
 */
#pragma once

// The PIT/BR annex: the relief for research and development costs of one person. The first
// annex of a person's list holds the costs and computes the deduction (capped at 30 %, 20 % or
// 10 % and at the business income of the person's first PIT/B); later annexes only add research
// units.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/forms/annexbase/AnnexCountField.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

namespace vimo {

class TPITBR;
// TPITBR::Lista() returns a pointer to the list, while the list's Item() casts down to TPITBR and
// needs that class complete. Hence the list is only announced here and defined last.
class TVimoBR;

// Asks the annex whether a field of it is computed and checked here.
bool PITBRLiczy(const TFormNode* AField);

// An amount that only the first annex computes and checks.
class TPITBR_Kwota : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
};
// Each position gets a class and class name of its own while the behaviour stays in TPITBR_Kwota.
// A rule meant for all six amounts belongs in that base, not in the macro.
#define VIMO_PITBR_AMOUNT(Name)                                                                    \
    class Name : public TPITBR_Kwota {                                                             \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITBR_Kwota::TPITBR_Kwota;                                                          \
    };
VIMO_PITBR_AMOUNT(TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1)
VIMO_PITBR_AMOUNT(TPITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2)
VIMO_PITBR_AMOUNT(TPITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3)
VIMO_PITBR_AMOUNT(TPITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4)
VIMO_PITBR_AMOUNT(TPITBR_KosztKwalifikOdpisowAmortyzArt26eUst3)
VIMO_PITBR_AMOUNT(TPITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8)
#undef VIMO_PITBR_AMOUNT

// A percentage of a cost, kept to the grosz: a working value, no position.
class TPITBR_Limit : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }
    // The source and the percentage are set from outside after creation. Until then they are null
    // and 0, so a limit must be wired up before its first calculation.
    TPFKwotowe* Zrodlo = nullptr;
    int Procent = 0;
};
// The percentage in these class names is only a label; the figure itself is held in Procent, so
// the two have to be kept in step by hand.
#define VIMO_PITBR_LIMIT(Name)                                                                     \
    class Name : public TPITBR_Limit {                                                             \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITBR_Limit::TPITBR_Limit;                                                          \
    };
VIMO_PITBR_LIMIT(TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc)
VIMO_PITBR_LIMIT(TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc)
VIMO_PITBR_LIMIT(TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc)
#undef VIMO_PITBR_LIMIT

// The question under 9 and under 15: whether the program computes the maximum.
class TPITBR_DodatkDzialan : public TPoleLogiczneTakNie {
public:
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
    // True only for an explicit yes: an unanswered question and a no both give false. Empty() is
    // tested first, so Tak is read only once there is an answer.
    bool Zaznaczono() { return !Empty() && Tak->Value(); }
    TPFKwotowe* Koszty = nullptr;
};
class TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan : public TPITBR_DodatkDzialan {
    VIMO_CLASS_NAME(TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan)
    using TPITBR_DodatkDzialan::TPITBR_DodatkDzialan;
};
class TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan : public TPITBR_DodatkDzialan {
    VIMO_CLASS_NAME(TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan)
    using TPITBR_DodatkDzialan::TPITBR_DodatkDzialan;
};

// 9: the deduction of the social-security costs, at most 30 % of 8.
class TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan*
        PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan = nullptr;
    void InitializeChilds() override;
    // With the question below it answered yes, the position takes its limit: costs of 10000 in 8
    // give 3000.
    void DoCalculate() override;
    // A typed amount may reach the limit but not pass it. With 10000 in 8, an entry just above
    // 3000 is reported as errHigh.
    void CheckErrors() override;
};

// 14: the other qualified costs.
class TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Adds up the four cost positions declared before it in the annex, so 600 of materials and 400
    // of depreciation give 1000. On a later annex it stays empty even when a cost is typed there.
    void DoCalculate() override;
};

// 15: the deduction of the other costs, at most 20 % (small business) or 10 % of 14.
class TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan*
        PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan = nullptr;
    void InitializeChilds() override;
    // Uses 20 % only when the small-business question is answered yes; an unanswered question gets
    // the lower rate. For 1000 in 14 that means 200 or 100.
    void DoCalculate() override;
    // When the program has computed the amount, a full check explains it with an errInfo message.
    // When the question is answered no and the position is empty, the amount is asked for and the
    // cap is not tested.
    void CheckErrors() override;
};

// 17: the deductible costs.
class TPITBR_KwKosztKwalifikPodlegOdlicz : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITBR_KwKosztKwalifikPodlegOdlicz)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Works from whichever parts are present: a carried-over amount of 8000 with no costs of the
    // current year still gives 8000.
    void DoCalculate() override;
};

// The business income of the person's first PIT/B: a working value.
class TPITBR_KwDochZZalaczPITB : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITBR_KwDochZZalaczPITB)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override { return true; }
};

// 18: the deductible costs within the business income.
class TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Takes the smaller of 17 and the income: 8000 of costs gives 5000 against an income of 5000,
    // and 8000 against 9000. With no PIT/B there is nothing to compare with, so the position stays
    // empty, not 0, although 17 is still computed.
    void DoCalculate() override;
};

class TPITBR_PodatnikMikroprzedsiebiorMalySredni : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPITBR_PodatnikMikroprzedsiebiorMalySredni)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};
class TPITBR_BadaniaNaukowe : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPITBR_BadaniaNaukowe)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};
class TPITBR_PraceRozwojowe : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPITBR_PraceRozwojowe)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};

class TItemBadaniaPodstawowe : public TEnumItem {
    VIMO_CLASS_NAME(TItemBadaniaPodstawowe)
    using TEnumItem::TEnumItem;
};
class TItemBadaniaStosowane : public TEnumItem {
    VIMO_CLASS_NAME(TItemBadaniaStosowane)
    using TEnumItem::TEnumItem;
};
class TItemBadaniaPrzemyslowe : public TEnumItem {
    VIMO_CLASS_NAME(TItemBadaniaPrzemyslowe)
    using TEnumItem::TEnumItem;
};
class TPITBR_RodzajBadanNaukowych : public TPFEnum {
    VIMO_CLASS_NAME(TPITBR_RodzajBadanNaukowych)
    using TPFEnum::TPFEnum;
    TItemBadaniaPodstawowe* BadaniaPodstawowe = nullptr;
    TItemBadaniaStosowane* BadaniaStosowane = nullptr;
    TItemBadaniaPrzemyslowe* BadaniaPrzemyslowe = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
    // False for an unanswered question as well as for the other two kinds of research. The
    // research units depend on this answer, because a unit named without it is reported.
    bool Podstawowe() { return !Empty() && BadaniaPodstawowe->Value(); }
};

// ---- research units ----
#define VIMO_PITBR_TEXT(Name)                                                                      \
    class Name : public TPFTekst {                                                                 \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPFTekst::TPFTekst;                                                                  \
    };
VIMO_PITBR_TEXT(TPITBR_NazwaPelnaJednostkiNaukowej)
VIMO_PITBR_TEXT(TKraj_JN)
VIMO_PITBR_TEXT(TWojewodztwo_JN)
VIMO_PITBR_TEXT(TPowiat_JN)
VIMO_PITBR_TEXT(TGmina_JN)
VIMO_PITBR_TEXT(TUlica_JN)
VIMO_PITBR_TEXT(TNrDomu_JN)
VIMO_PITBR_TEXT(TNrLokalu_JN)
VIMO_PITBR_TEXT(TMiejscowosc_JN)
VIMO_PITBR_TEXT(TKodPocztowy_JN)
VIMO_PITBR_TEXT(TPoczta_JN)
#undef VIMO_PITBR_TEXT

class TPITBR_AdresSiedzibyJednostkiNaukowej : public TFormNode {
    VIMO_CLASS_NAME(TPITBR_AdresSiedzibyJednostkiNaukowej)
    using TFormNode::TFormNode;
    TKraj_JN* PITBR_Kraj = nullptr;
    TWojewodztwo_JN* PITBR_Wojewodztwo = nullptr;
    TPowiat_JN* PITBR_Powiat = nullptr;
    TGmina_JN* PITBR_Gmina = nullptr;
    TUlica_JN* PITBR_Ulica = nullptr;
    TNrDomu_JN* PITBR_NrDomu = nullptr;
    TNrLokalu_JN* PITBR_NrLokalu = nullptr;
    TMiejscowosc_JN* PITBR_Miejscowosc = nullptr;
    TKodPocztowy_JN* PITBR_KodPocztowy = nullptr;
    TPoczta_JN* PITBR_Poczta = nullptr;
    void InitializeChilds() override;
};

class TPITBR_DaneJednostkiNaukowej : public TFormNode {
    VIMO_CLASS_NAME(TPITBR_DaneJednostkiNaukowej)
    using TFormNode::TFormNode;
    TPITBR_NazwaPelnaJednostkiNaukowej* PITBR_NazwaPelnaJednostkiNaukowej = nullptr;
    TPITBR_AdresSiedzibyJednostkiNaukowej* PITBR_AdresSiedzibyJednostkiNaukowej = nullptr;
    void InitializeChilds() override;
    // Reaches across annexes: the kind of research is answered on the first annex, so a unit
    // entered on the second is judged by the first one's answer, not by the empty one beside it.
    void CheckErrors() override;
};

// ---- the annex ----
class TPITBR_Rok : public TRok {
    VIMO_CLASS_NAME(TPITBR_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
    // Proposes the year on the first annex only. A later annex keeps the field empty, and a year
    // typed there is reported but not removed.
    void DoCalculate() override;
    void CheckErrors() override;
};

class TPITBR_LacznaLiczbaPITBR : public TLacznaLiczbaZalacznikow {
    VIMO_CLASS_NAME(TPITBR_LacznaLiczbaPITBR)
    using TLacznaLiczbaZalacznikow::TLacznaLiczbaZalacznikow;
    void DoCalculate() override;

protected:
    bool Liczona() override;
    TUserMsg NiePodano() const override;
    TUserMsg Niezgodna() const override;
};

// The names and the birth date belong to the first annex of the list; the identifier to every
// annex.
class TPITBR_DaneIdentyfikacyjneOsobyFizycznej : public TDaneIdentyfikacyjneOsobyFizycznej {
    VIMO_CLASS_NAME(TPITBR_DaneIdentyfikacyjneOsobyFizycznej)
    using TDaneIdentyfikacyjneOsobyFizycznej::TDaneIdentyfikacyjneOsobyFizycznej;
    // These three checks are overridden so that a later annex does not ask for the names and the
    // birth date. The identifier's check is left as inherited, which is why every annex still asks
    // for it.
    void CheckNazwisko() override;
    void CheckPierwszeImie() override;
    void CheckDataUrodzenia() override;
};

class TPITBR : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITBR)
    using TZalacznikKogoData::TZalacznikKogoData;

    TPITBR_DaneIdentyfikacyjneOsobyFizycznej* PITBR_DaneIdentyfikacyjne = nullptr;
    TPITBR_Rok* PITBR_Rok = nullptr;
    TPITBR_LacznaLiczbaPITBR* PITBR_LacznaLiczbaPITBR = nullptr;
    TPITBR_PodatnikMikroprzedsiebiorMalySredni* PITBR_PodatnikMikroprzedsiebiorMalySredni = nullptr;
    TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1*
        PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1 = nullptr;
    TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc*
        PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc = nullptr;
    TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1* PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1 = nullptr;
    TPITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2*
        PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2 = nullptr;
    TPITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3*
        PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3 = nullptr;
    TPITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4*
        PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4 = nullptr;
    TPITBR_KosztKwalifikOdpisowAmortyzArt26eUst3* PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3 =
        nullptr;
    TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3*
        PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3 = nullptr;
    // Both limits exist side by side whatever the small-business answer is, and 15 picks between
    // them. Changing the answer therefore needs no rewiring, only another calculation.
    TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc*
        PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc = nullptr;
    TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc*
        PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc = nullptr;
    TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2* PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2 = nullptr;
    TPITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8*
        PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8 = nullptr;
    TPITBR_KwKosztKwalifikPodlegOdlicz* PITBR_KwKosztKwalifikPodlegOdlicz = nullptr;
    TPITBR_KwDochZZalaczPITB* PITBR_KwDochZZalaczPITB = nullptr;
    TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG*
        PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG = nullptr;
    TPITBR_BadaniaNaukowe* PITBR_BadaniaNaukowe = nullptr;
    TPITBR_PraceRozwojowe* PITBR_PraceRozwojowe = nullptr;
    TPITBR_RodzajBadanNaukowych* PITBR_RodzajBadanNaukowych = nullptr;
    // An annex has room for three units. A fourth needs another annex, which is the use of the
    // later annexes in the list.
    TPITBR_DaneJednostkiNaukowej* PITBR_DaneJednostkiNaukowej_1 = nullptr;
    TPITBR_DaneJednostkiNaukowej* PITBR_DaneJednostkiNaukowej_2 = nullptr;
    TPITBR_DaneJednostkiNaukowej* PITBR_DaneJednostkiNaukowej_3 = nullptr;

    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    // Calls TFormNode's version by name, which passes over any override in TZalacznikKogoData and
    // the classes between.
    bool BrakDanychUzytkownika() override { return TFormNode::BrakDanychUzytkownika(); }
    // The core asks this before it synchronises the names or sets the strike-outs.
    bool CzyWykonacObliczenia(TFormNode* pPole) override {
        // Handing the core the annex's own rule keeps both in agreement: the names on a later
        // annex are neither computed nor synchronised with the person.
        return CzyWykonywacObliczeniaIKomunikaty(pPole);
    }

    // The list that holds the annex; nullptr outside one.
    TVimoBR* Lista() const;
    bool CzyJestToPierwszyZalacznik() const;
    // Whether a field of this annex is computed and checked: the identifier and the research
    // units on every annex, the rest on the first annex only.
    bool CzyWykonywacObliczeniaIKomunikaty(const TFormNode* AField) const;
    // The first annex of the list (this one outside a list).
    TPITBR* Pierwszy() const;
};

// The PIT/BR annexes of one person; any number of them.
class TVimoBR : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoBR)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    // Virtual so that the list used by the return can refuse: it gives nullptr while the person
    // has no PIT/B. Callers have to test the result.
    virtual TPITBR* AddPITBR();
    // Goes through the virtual call, so a generic add obeys the same refusal as a direct one.
    TFormNode* AddItem() override { return AddPITBR(); }
    // The cast is unchecked and holds because AddItem() puts nothing but TPITBR nodes into the
    // list.
    TPITBR* Item(int32_t Index) const noexcept { return static_cast<TPITBR*>(GetItem(Index)); }
};

} // namespace vimo
