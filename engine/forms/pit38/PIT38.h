/*
 * Models the return as a tree of nodes: TPIT38 points to its sections and fields, and composite
 * fields point to their own parts. Plain fields take what is typed, while result fields override
 * DoCalculate and read their inputs through their own children or through the form. Child pointers
 * start as null and are set in InitializeChilds, so that call has to come before any calculation
 * that follows them. The lump-sum taxes and their foreign credits run in two parallel parts, one
 * settled to the grosz and one to the whole złoty, and the parts meet in the two difference
 * fields. Those differences, the tax due and the excess foreign credit then feed the amount to pay
 * and the overpayment.
 */
#pragma once

// The PIT-38 return: capital gains taxed at the typed rate (art. 30b), with the revenue of the
// PIT-8C information and the other revenue (its foreign part taken from the PIT/ZG annexes),
// the loss carried from past years, the limited credit for tax paid abroad; the lump-sum taxes
// of art. 29, 30 and 30a that no payer withheld with their foreign credits and the note of the
// rounding footnote; the amount to pay or the overpayment, the monthly flat tax, the 1 %
// designation and the annex lists.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pito/PitoMainReturn.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/pitzg/PitzgMainReturn.h"
#include "engine/forms/uspw/USPWLists.h"

#include <array>

namespace vimo {

class TPIT38;

// A field with no rule of its own: the class gives it a distinct type and class name, and its
// behaviour and constructors come from Base.
#define VIMO_PIT38_POLE(Name, Base)                                                                \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
// A field whose value is calculated. The macro only declares DoCalculate, so each class made with
// it needs a definition in a source file or linking fails.
#define VIMO_PIT38_WYNIK(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void DoCalculate() override;                                                               \
    };
// A field with its own check but no calculation of its own. CheckErrors is only declared here and
// has to be defined for each class.
#define VIMO_PIT38_SPRAWDZANE(Name, Base)                                                          \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void CheckErrors() override;                                                               \
    };

// An amount rounded up when a calculation writes it (the grosze of the art. 30a ust. 1 pkt 1-3
// tax are never cut down).
class TPIT38_KwotaWGoreNieujemna : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Of the lump-sum fields below, the first parts of the two taxes use this rounding; the parts
    // of the foreign credits keep that of TKwota2Nieujemna.
    TRoundType RoundType() const override { return rtUp; }
};

// An amount the form collects from its PIT/ZG annexes; a typed value that differs names them.
class TPIT38_KwotaZPITZG : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Summing and the message for a differing value are written once here; a derived field
    // supplies just the annex field through Pole and the message number through KomunikatRozny.
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    // The field of the PIT-38 part of one annex that is summed.
    virtual TPFKwotowe* Pole(TPITZG* AAnnex) = 0;
    // The message number for a differing value while PIT/ZG annexes are attached.
    virtual int KomunikatRozny() const = 0;
};

class TPIT38_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT38_Rok)
    using TRok::TRok;
    // Zero replaces the lower bound that TRok would apply to the year.
    int32_t Min() const override { return 0; }
};

// Revenue and cost amounts of the two sources, PIT-8C and other revenue. They add checks only, so
// calculating them stays with the base class.
VIMO_PIT38_SPRAWDZANE(TPIT38_PrzychPIT8C, TKwota2Nieujemna)
VIMO_PIT38_SPRAWDZANE(TPIT38_KosztyPIT8C, TKwota2Nieujemna)
VIMO_PIT38_SPRAWDZANE(TPIT38_ppInnePrzychody_Przych, TKwota2Nieujemna)
VIMO_PIT38_SPRAWDZANE(TPIT38_ppInnePrzychody_Koszty, TKwota2Nieujemna)

class TPIT38_ppInnePrzychody_PrzychZZagranicy : public TPIT38_KwotaZPITZG {
    VIMO_CLASS_NAME(TPIT38_ppInnePrzychody_PrzychZZagranicy)
    using TPIT38_KwotaZPITZG::TPIT38_KwotaZPITZG;
    // Of the three fields fed by the annexes, this is the one that adds a check to the shared
    // behaviour.
    void CheckErrors() override;

protected:
    TPFKwotowe* Pole(TPITZG* AAnnex) override;
    int KomunikatRozny() const override;
};

class TPIT38_ppInnePrzychody_KosztyZZagranicy : public TPIT38_KwotaZPITZG {
    VIMO_CLASS_NAME(TPIT38_ppInnePrzychody_KosztyZZagranicy)
    using TPIT38_KwotaZPITZG::TPIT38_KwotaZPITZG;

protected:
    TPFKwotowe* Pole(TPITZG* AAnnex) override;
    int KomunikatRozny() const override;
};

// Held as a part of TPIT38_PodatekZaplZaGranicaArt30bUst5a5b, while the other two fields fed by
// the annexes belong to the section of the other revenue.
class TPIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b : public TPIT38_KwotaZPITZG {
    VIMO_CLASS_NAME(TPIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b)
    using TPIT38_KwotaZPITZG::TPIT38_KwotaZPITZG;

protected:
    TPFKwotowe* Pole(TPITZG* AAnnex) override;
    int KomunikatRozny() const override;
};

// Revenue split into two children: the first is typed and checked, the second is collected from
// the PIT/ZG annexes. Keeping them apart means that recalculating the annex part does not replace
// the typed part.
class TPIT38_InnePrzychody_Przych : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT38_InnePrzychody_Przych)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT38_ppInnePrzychody_Przych* PIT38_ppInnePrzychody_Przych = nullptr;
    TPIT38_ppInnePrzychody_PrzychZZagranicy* PIT38_ppInnePrzychody_PrzychZZagranicy = nullptr;
};

// The cost side of the same split. A change to how typed and annex amounts combine usually
// concerns TPIT38_InnePrzychody_Przych as well.
class TPIT38_InnePrzychody_Koszty : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT38_InnePrzychody_Koszty)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT38_ppInnePrzychody_Koszty* PIT38_ppInnePrzychody_Koszty = nullptr;
    TPIT38_ppInnePrzychody_KosztyZZagranicy* PIT38_ppInnePrzychody_KosztyZZagranicy = nullptr;
};

// A grouping node with no amount of its own; the two children carry the values.
class TPrzychodyPIT8C : public TFormNode {
    VIMO_CLASS_NAME(TPrzychodyPIT8C)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPIT38_PrzychPIT8C* PIT38_PrzychPIT8C = nullptr;
    TPIT38_KosztyPIT8C* PIT38_KosztyPIT8C = nullptr;
};

class TInnePrzychody : public TFormNode {
    VIMO_CLASS_NAME(TInnePrzychody)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPIT38_InnePrzychody_Przych* PIT38_InnePrzychody_Przych = nullptr;
    TPIT38_InnePrzychody_Koszty* PIT38_InnePrzychody_Koszty = nullptr;
    // The attached PIT/ZG annexes. TPIT38::VimoZG() hands out this pointer, and TPIT38_IloscPITZG
    // counts the enabled entries, so the section must exist before either is used.
    TVimoZG* VimoZG = nullptr;
};

// Income and loss are two separate non-negative fields, not one signed amount. In this group the
// loss of past years is the one amount that is checked instead of calculated.
VIMO_PIT38_WYNIK(TPIT38_RazemPrzych, TKwota2Nieujemna)
VIMO_PIT38_WYNIK(TPIT38_RazemKoszty, TKwota2Nieujemna)
VIMO_PIT38_WYNIK(TPIT38_RazemDochod, TKwota2Nieujemna)
VIMO_PIT38_WYNIK(TPIT38_RazemStrata, TKwota2Nieujemna)
VIMO_PIT38_SPRAWDZANE(TPIT38_StratyZLatUbieglych, TKwota2Nieujemna)
VIMO_PIT38_WYNIK(TPIT38_PodstawaObliczeniaPodatku, TKwotaCNieujemna)

class TPIT38_StawkaPodatku : public TPFProcent {
    VIMO_CLASS_NAME(TPIT38_StawkaPodatku)
    using TPFProcent::TPFProcent;
    // Two decimals are written even for a whole rate, so 19 keeps its two zeros.
    std::u16string OutputFormat() override { return u"0.00"; }
    void DoCalculate() override;
    // Gives the rate its own error for a required value; the returned object belongs to the
    // caller.
    std::unique_ptr<TError> CreateRequiredError() override;
};

VIMO_PIT38_WYNIK(TPIT38_PodatekOdDochArt30b, TKwota2Nieujemna)

class TPIT38_PodatekZaplZaGranicaArt30bUst5a5b : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT38_PodatekZaplZaGranicaArt30bUst5a5b)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    // The amount collected from the annexes stays in this part, apart from the value that
    // DoCalculate gives to the field itself.
    TPIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b* PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b =
        nullptr;
};

// The first of these three is typed and the other two are calculated. In the settlement the last
// one counts for the taxpayer: TPIT38_KwotaDoZaplaty subtracts it and TPIT38_Nadplata adds it,
// while PIT38_PodatekNalezny enters both with the opposite sign.
VIMO_PIT38_POLE(TPIT38_PodatekZaplZaGranicaArt30bUst5c, TKwota2Nieujemna)
VIMO_PIT38_WYNIK(TPIT38_PodatekNalezny, TKwotaCNieujemna)
VIMO_PIT38_WYNIK(TPIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b, TKwotaCNieujemna)

// ---- lump-sum taxes of art. 29, 30 and 30a ----

VIMO_PIT38_POLE(TPIT38_pp1ZryczPodDochArt29_30_30a, TPIT38_KwotaWGoreNieujemna)
VIMO_PIT38_POLE(TPIT38_pp2ZryczPodDochArt29_30_30a, TKwotaCNieujemna)
VIMO_PIT38_POLE(TPIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5, TPIT38_KwotaWGoreNieujemna)
VIMO_PIT38_POLE(TPIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5, TKwota2Nieujemna)
VIMO_PIT38_POLE(TPIT38_pp1PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PIT38_POLE(TPIT38_pp2PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PIT38_POLE(TPIT38_pp1PodatekZaplZaGranicaArt30aUst10, TKwota2Nieujemna)
VIMO_PIT38_POLE(TPIT38_pp2PodatekZaplZaGranicaArt30aUst10, TKwota2Nieujemna)

// A printed total of two typed parts: empty when both are.
class TPIT38_SumaDwochCzesci : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Does its work once a derived InitializeChilds has set FA and FB; while either is null, the
    // result of the base calculation stands.
    void DoCalculate() override;

protected:
    // FA and FB are second pointers to the two typed children of the derived class, held under
    // their common base type so that the sum needs no knowledge of the concrete fields.
    TPFKwotowe* FA = nullptr;
    TPFKwotowe* FB = nullptr;
};

// The printed total goes into the settlement as a whole; its parts take no share in the
// differences of 40 and 41.
class TPIT38_ZryczPodDochArt29_30_30a : public TPIT38_SumaDwochCzesci {
    VIMO_CLASS_NAME(TPIT38_ZryczPodDochArt29_30_30a)
    using TPIT38_SumaDwochCzesci::TPIT38_SumaDwochCzesci;
    void InitializeChilds() override;
    TPIT38_pp1ZryczPodDochArt29_30_30a* PIT38_pp1ZryczPodDochArt29_30_30a = nullptr;
    TPIT38_pp2ZryczPodDochArt29_30_30a* PIT38_pp2ZryczPodDochArt29_30_30a = nullptr;
};

// Here the parts matter beyond the printed total: CzesciRoznicy reads each of them separately, and
// each one is also the upper limit for the matching part of the art. 30a ust. 9 credit.
class TPIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5 : public TPIT38_SumaDwochCzesci {
    VIMO_CLASS_NAME(TPIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5)
    using TPIT38_SumaDwochCzesci::TPIT38_SumaDwochCzesci;
    void InitializeChilds() override;
    TPIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5* PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5 =
        nullptr;
    TPIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5* PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5 =
        nullptr;
};

// Not derived from TPIT38_SumaDwochCzesci, because each part is limited by its own tax before the
// two are added; a plain sum would skip those limits.
class TPIT38_PodatekZaplZaGranicaArt30aUst9 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT38_PodatekZaplZaGranicaArt30aUst9)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT38_pp1PodatekZaplZaGranicaArt30aUst9* PIT38_pp1PodatekZaplZaGranicaArt30aUst9 = nullptr;
    TPIT38_pp2PodatekZaplZaGranicaArt30aUst9* PIT38_pp2PodatekZaplZaGranicaArt30aUst9 = nullptr;
};

// Unlike the ust. 9 credit, the total is the plain sum of the parts, with no limit applied at this
// point.
class TPIT38_PodatekZaplZaGranicaArt30aUst10 : public TPIT38_SumaDwochCzesci {
    VIMO_CLASS_NAME(TPIT38_PodatekZaplZaGranicaArt30aUst10)
    using TPIT38_SumaDwochCzesci::TPIT38_SumaDwochCzesci;
    void InitializeChilds() override;
    TPIT38_pp1PodatekZaplZaGranicaArt30aUst10* PIT38_pp1PodatekZaplZaGranicaArt30aUst10 = nullptr;
    TPIT38_pp2PodatekZaplZaGranicaArt30aUst10* PIT38_pp2PodatekZaplZaGranicaArt30aUst10 = nullptr;
};

// The hidden result of a difference: a variable of the form, never printed.
class TPIT38_WynikRoznicy : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    // Expects to be a direct child of a TPIT38_Roznica, which it asks for the direction of the
    // subtraction. Under another parent it keeps the result of the base calculation.
    void DoCalculate() override;
};

// Adds only a class name; whether it works for 40 or 41 follows from the parent it is created in.
class TPIT38_ppWynikRoznicaPomZryczPodAPodZaplZaGranica : public TPIT38_WynikRoznicy {
    VIMO_CLASS_NAME(TPIT38_ppWynikRoznicaPomZryczPodAPodZaplZaGranica)
    using TPIT38_WynikRoznicy::TPIT38_WynikRoznicy;
};

class TPIT38_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod : public TPIT38_WynikRoznicy {
    VIMO_CLASS_NAME(TPIT38_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod)
    using TPIT38_WynikRoznicy::TPIT38_WynikRoznicy;
};

// 40 and 41: the lump-sum tax left to pay, and the tax paid abroad in excess of it.
class TPIT38_Roznica : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Takes its value from the hidden child and cuts a negative result to zero, so 40 and 41 each
    // show only an excess in their own direction. It also stores the two parts in the form for
    // CheckErrors.
    void DoCalculate() override;
    void CheckErrors() override;
    // 41 takes the differences the other way round.
    virtual bool Odwrotna() const = 0;
    // Points to the hidden child that the derived InitializeChilds creates. It has to be set
    // before calculation, since DoCalculate and TPIT38_InneInformacje follow it without a null
    // check.
    TPIT38_WynikRoznicy* Wynik = nullptr;
};

class TPIT38_RoznicaPomZryczPodAPodZaplZaGranica : public TPIT38_Roznica {
    VIMO_CLASS_NAME(TPIT38_RoznicaPomZryczPodAPodZaplZaGranica)
    using TPIT38_Roznica::TPIT38_Roznica;
    void InitializeChilds() override;
    bool Odwrotna() const override { return false; }
    TPIT38_ppWynikRoznicaPomZryczPodAPodZaplZaGranica*
        PIT38_ppWynikRoznicaPomZryczPodAPodZaplZaGranica = nullptr;
};

class TPIT38_RoznicaPomPodZaplZaGranicaAZryczPod : public TPIT38_Roznica {
    VIMO_CLASS_NAME(TPIT38_RoznicaPomPodZaplZaGranicaAZryczPod)
    using TPIT38_Roznica::TPIT38_Roznica;
    void InitializeChilds() override;
    bool Odwrotna() const override { return true; }
    TPIT38_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod*
        PIT38_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod = nullptr;
};

// Two mirrored results of one comparison, so at most one of them is above zero.
VIMO_PIT38_WYNIK(TPIT38_KwotaDoZaplaty, TKwota2Nieujemna)
VIMO_PIT38_WYNIK(TPIT38_Nadplata, TKwota2Nieujemna)

class TPIT38_ZryczPodDochodArt44ust1b : public TFormNode {
    VIMO_CLASS_NAME(TPIT38_ZryczPodDochodArt44ust1b)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // The field of a month, 1 to 12; nullptr outside.
    TKwotaCNieujemna* GetKwotyWMiesiacach(int32_t miesiac) const;

private:
    // Starts as twelve null pointers, so before InitializeChilds even a valid month yields
    // nullptr.
    std::array<TKwotaCNieujemna*, 12> FMiesiace{};
};

VIMO_PIT38_POLE(TPIT38_DochodyArt45Ust3c, TKwota2Nieujemna)
VIMO_PIT38_WYNIK(TPIT38_InneInformacje, TPFTekst240)

class TPIT38_IloscPITZG : public TABSLiczba {
    // The count follows the annexes: a typed number that differs gets one of two messages,
    // depending on whether enabled annexes exist.
    VIMO_CLASS_NAME(TPIT38_IloscPITZG)
    using TABSLiczba::TABSLiczba;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

VIMO_PIT38_SPRAWDZANE(TPIT38_PodpisPodatnika, TPFTekst240)
VIMO_PIT38_POLE(TPIT38_ImieINazwiskoPelnomocnika, TPFTekst240)

#undef VIMO_PIT38_SPRAWDZANE
#undef VIMO_PIT38_WYNIK
#undef VIMO_PIT38_POLE

class TPIT38 : public TFormularzKogoData,
               public pito::TPITOZrodloDochodu,
               public pitzg::TPITZGZeznanieGlowne {
    VIMO_CLASS_NAME(TPIT38)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    bool IsKorekta() override;
    std::u16string SymbolFormularza() override { return u"PIT-38"; }
    void RecreateZalaczniki() override;
    // Only the tax due is passed on; the lump-sum taxes, which TPIT38_KwotaDoZaplaty adds
    // separately, stay out of it.
    Amount PodatekNaleznyOPP() override { return PIT38_PodatekNalezny->Value(); }

    TPFKwotowe* PITOPozycjaDochodu(pito::TPITOPozycjaDochodu APozycja) override;
    // Tells the PIT/ZG annex which kind of return it is attached to, as the annex can serve more
    // than one.
    pitzg::TPITZGRodzajZeznania PITZGRodzajZeznania() override {
        return pitzg::TPITZGRodzajZeznania::PIT38;
    }
    // This return keeps no PIT/B list, so the answer is null for every TKogoDane and callers have
    // to allow for that.
    TVimoB* PITZGListaPITB(TKogoDane) override { return nullptr; }

    // The PIT/ZG annexes of the form (kept in the section of the other revenue).
    TVimoZG* VimoZG() const noexcept { return InnePrzychody->VimoZG; }

    // These members are the meeting point of the calculations: result fields find the form with
    // FormOf and read one another through them.
    TPFTekst* NrDokumentu = nullptr;
    TPIT38_Rok* PIT38_Rok = nullptr;
    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TPrzychodyPIT8C* PrzychodyPIT8C = nullptr;
    TInnePrzychody* InnePrzychody = nullptr;
    TPIT38_RazemPrzych* PIT38_RazemPrzych = nullptr;
    TPIT38_RazemKoszty* PIT38_RazemKoszty = nullptr;
    TPIT38_RazemDochod* PIT38_RazemDochod = nullptr;
    TPIT38_RazemStrata* PIT38_RazemStrata = nullptr;
    TPIT38_StratyZLatUbieglych* PIT38_StratyZLatUbieglych = nullptr;
    TPIT38_PodstawaObliczeniaPodatku* PIT38_PodstawaObliczeniaPodatku = nullptr;
    TPIT38_StawkaPodatku* PIT38_StawkaPodatku = nullptr;
    TPIT38_PodatekOdDochArt30b* PIT38_PodatekOdDochArt30b = nullptr;
    TPIT38_PodatekZaplZaGranicaArt30bUst5a5b* PIT38_PodatekZaplZaGranicaArt30bUst5a5b = nullptr;
    TPIT38_PodatekZaplZaGranicaArt30bUst5c* PIT38_PodatekZaplZaGranicaArt30bUst5c = nullptr;
    TPIT38_PodatekNalezny* PIT38_PodatekNalezny = nullptr;
    TPIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b*
        PIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b = nullptr;
    TPIT38_ZryczPodDochArt29_30_30a* PIT38_ZryczPodDochArt29_30_30a = nullptr;
    TPIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5* PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
    TPIT38_PodatekZaplZaGranicaArt30aUst9* PIT38_PodatekZaplZaGranicaArt30aUst9 = nullptr;
    TPIT38_PodatekZaplZaGranicaArt30aUst10* PIT38_PodatekZaplZaGranicaArt30aUst10 = nullptr;
    // Position 40 raises the amount to pay, and 41 below lowers it or raises the overpayment.
    TPIT38_RoznicaPomZryczPodAPodZaplZaGranica* PIT38_RoznicaPomZryczPodAPodZaplZaGranica = nullptr;
    TPIT38_RoznicaPomPodZaplZaGranicaAZryczPod* PIT38_RoznicaPomPodZaplZaGranicaAZryczPod = nullptr;
    TPIT38_KwotaDoZaplaty* PIT38_KwotaDoZaplaty = nullptr;
    TPIT38_Nadplata* PIT38_Nadplata = nullptr;
    TPIT38_ZryczPodDochodArt44ust1b* PIT38_ZryczPodDochodArt44ust1b = nullptr;
    TPIT38_DochodyArt45Ust3c* PIT38_DochodyArt45Ust3c = nullptr;
    TOPP* PIT38_OPP = nullptr;
    // Shared between the user and the calculation: typed text is kept, and the rounding note is
    // added to it or removed from it.
    TPIT38_InneInformacje* PIT38_InneInformacje = nullptr;
    TPIT38_IloscPITZG* PIT38_IloscPITZG = nullptr;
    TPIT38_PodpisPodatnika* PIT38_PodpisPodatnika = nullptr;
    TPIT38_ImieINazwiskoPelnomocnika* PIT38_ImieINazwiskoPelnomocnika = nullptr;
    // Annex lists held directly by the form, unlike the PIT/ZG list, which sits inside
    // InnePrzychody.
    TORDZUy* ORDZUy = nullptr;
    TUSPW1y* USPW1y = nullptr;
    TUSPW2y* USPW2y = nullptr;
    TUSPW4y* USPW4y = nullptr;

protected:
    // Lets TPIT38_Roznica write these amounts in DoCalculate and read them back in CheckErrors;
    // other fields use the hidden Wynik instead.
    friend class TPIT38_Roznica;
    // The two parts of each difference of 40 and 41 (the grosze part and the whole-złoty part).
    Amount PIT38_pp1RoznicaPomZryczPodAPodZaplZaGranica;
    // These amounts are plain members, not nodes of the form. Every calculation of 40 or 41
    // overwrites its own pair, and a part with no filled input is stored as zero.
    Amount PIT38_pp2RoznicaPomZryczPodAPodZaplZaGranica;
    Amount PIT38_pp1RoznicaPomPodZaplZaGranicaAZryczPod;
    Amount PIT38_pp2RoznicaPomPodZaplZaGranicaAZryczPod;
};

// Lets a saved set create its PIT-38 by class name.
void RejestrujPIT38();

} // namespace vimo
