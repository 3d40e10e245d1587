/*
 * Declares a class for each position of the return and the form node that holds them. A position
 * takes its amount type and behaviour from a shared base and overrides DoCalculate where its
 * amount is derived. Typed domestic parts and foreign parts carried from annexes meet in two-part
 * sums, which feed income, exemption, base, tax and tax due. The tax due then meets the flat-tax
 * block in the amount to pay and the overpayment. The form and its composite positions keep
 * pointers to their children, null until InitializeChilds has run.
 */
#pragma once

// The PIT-39 return of income from the sale of real estate and property rights (art. 30e, flat
// 19 %): revenue, costs and depreciation with their foreign parts carried from PIT/ZG, income and
// loss, the income exempt as spent on own housing, the tax with the credit of tax paid abroad,
// the flat-tax block shared with PIT-36L, the amount to pay and the overpayment. The order in
// which the tree is created is the saved-data format.

#include "engine/core/FilingFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit39/FlatTaxBlock.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/pitzg/PitzgMainReturn.h"
#include "engine/forms/uspw/USPWLists.h"

#include <array>

namespace vimo {

class TPIT39;

// For a position that adds nothing to its base but a class name: the constructors are inherited
// and all behaviour, checks included, comes from Base. The macro is undefined near the end of this
// header, so including files cannot use it.
#define VIMO_PIT39_CLASS(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };

class TPIT39_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT39_Rok)
    using TRok::TRok;
    // Replaces the lower bound inherited from TRok: here a year as low as 0 is within range.
    int32_t Min() const override { return 0; }
};

// A part of revenue, costs or depreciation typed by the user.
class TPIT39_CzescKrajowa : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Typed revenue and typed costs share this check, because one is judged against the other: the
    // return test expects costs of 100 without revenue to leave a message on the revenue field.
    // Typed depreciation derives directly from TKwota2Nieujemna and does not get it.
    void CheckErrors() override;
};
VIMO_PIT39_CLASS(TPIT39_ppPrzychod, TPIT39_CzescKrajowa)
VIMO_PIT39_CLASS(TPIT39_ppKoszty, TPIT39_CzescKrajowa)
VIMO_PIT39_CLASS(TPIT39_ppSumaOdpisowAmortyzacyjnych, TKwota2Nieujemna)

// A foreign part carried from the real-estate section of the enabled PIT/ZG annexes.
class TPIT39_CzescZPITZG : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // One calculation serves the four carried positions; the subclasses only say, through
    // PoleZalacznika, which annex field feeds them.
    void DoCalculate() override;
    // Gives the message for a typed amount that differs from the carried one. Typing with no annex
    // present counts as a difference too: 500 of foreign tax without a PIT/ZG is reported at high
    // weight.
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    // Answers the field of the given annex that this position carries. It is pure virtual, like
    // the message number below, so a new carried position has to define both before it can be
    // created.
    virtual TPFKwotowe* PoleZalacznika(TPITZG& AZG) const = 0;
    virtual int KomunikatZZalacznikiem() const = 0;
};
// The macro only declares the two overrides; each name listed below needs its own definitions of
// them or the program does not link.
#define VIMO_PIT39_Z_PITZG(Name)                                                                   \
    class Name : public TPIT39_CzescZPITZG {                                                       \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPIT39_CzescZPITZG::TPIT39_CzescZPITZG;                                              \
                                                                                                   \
    protected:                                                                                     \
        TPFKwotowe* PoleZalacznika(TPITZG& AZG) const override;                                    \
        int KomunikatZZalacznikiem() const override;                                               \
    };
VIMO_PIT39_Z_PITZG(TPIT39_ppPrzychodZZagranicy)
VIMO_PIT39_Z_PITZG(TPIT39_ppKosztyZZagranicy)
VIMO_PIT39_Z_PITZG(TPIT39_ppSumaOdpisowAmortyzacyjnychZagranica)
VIMO_PIT39_Z_PITZG(TPIT39_pp1PodatekZaplZaGranicaArt30eUst8i9)
#undef VIMO_PIT39_Z_PITZG

// 20, 21 and 22: the sum of the two parts.
class TPIT39_SumaCzesci : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // An empty part does not empty the sum: with no costs typed and 20 000 carried from an annex,
    // the total is 20 000.
    void DoCalculate() override;
};
class TPIT39_Przychod : public TPIT39_SumaCzesci {
    VIMO_CLASS_NAME(TPIT39_Przychod)
    using TPIT39_SumaCzesci::TPIT39_SumaCzesci;
    void InitializeChilds() override;
    TPIT39_ppPrzychod* PIT39_ppPrzychod = nullptr;
    TPIT39_ppPrzychodZZagranicy* PIT39_ppPrzychodZZagranicy = nullptr;
};
class TPIT39_Koszty : public TPIT39_SumaCzesci {
    VIMO_CLASS_NAME(TPIT39_Koszty)
    using TPIT39_SumaCzesci::TPIT39_SumaCzesci;
    void InitializeChilds() override;
    TPIT39_ppKoszty* PIT39_ppKoszty = nullptr;
    TPIT39_ppKosztyZZagranicy* PIT39_ppKosztyZZagranicy = nullptr;
};
class TPIT39_SumaOdpisowAmortyzacyjnych : public TPIT39_SumaCzesci {
    VIMO_CLASS_NAME(TPIT39_SumaOdpisowAmortyzacyjnych)
    using TPIT39_SumaCzesci::TPIT39_SumaCzesci;
    void InitializeChilds() override;
    TPIT39_ppSumaOdpisowAmortyzacyjnych* PIT39_ppSumaOdpisowAmortyzacyjnych = nullptr;
    TPIT39_ppSumaOdpisowAmortyzacyjnychZagranica* PIT39_ppSumaOdpisowAmortyzacyjnychZagranica =
        nullptr;
};

// Like the plain macro, but DoCalculate is declared as well and needs a definition for each name.
// Computed positions with child fields are written out in full, because they also need
// InitializeChilds and the pointers.
#define VIMO_PIT39_COMPUTED(Name, Base)                                                            \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void DoCalculate() override;                                                               \
    };
// Income is revenue less costs plus depreciation; loss is costs less revenue with depreciation
// left out, so both can be filled at once. Revenue 40 000, costs 50 000 and depreciation 20 000
// give income 10 000 and loss 10 000. A negative result leaves its field empty, while revenue
// equal to costs without depreciation gives 0 in both.
VIMO_PIT39_COMPUTED(TPIT39_Dochod, TKwota2Nieujemna)
VIMO_PIT39_COMPUTED(TPIT39_Strata, TKwota2Nieujemna)
VIMO_PIT39_CLASS(TPIT39_ppWlasneCeleMieszkaniowe, TKwota2Nieujemna)
class TPIT39_DochodZwolnionyArt21Ust1Pkt131 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT39_DochodZwolnionyArt21Ust1Pkt131)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    // The exempt share is income times housing expenses over revenue, and it stops at the whole
    // income: 50 000 × 80 000 / 200 000 = 20 000, while expenses of 250 000 exempt all 50 000.
    void DoCalculate() override;
    TPIT39_ppWlasneCeleMieszkaniowe* PIT39_ppWlasneCeleMieszkaniowe = nullptr;
};
// Income less the exempt part: 50 000 − 20 000 leaves 30 000, and the next position takes 19 % of
// it, 5 700.
VIMO_PIT39_COMPUTED(TPIT39_PodstawaObliczeniaPodatku, TKwotaCNieujemna)
VIMO_PIT39_COMPUTED(TPIT39_PodatekOdDochArt30e, TKwota2Nieujemna)
class TPIT39_PodatekZaplZaGranicaArt30eUst8i9 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT39_PodatekZaplZaGranicaArt30eUst8i9)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    // The credit is the smaller of the tax paid abroad and the part of the tax that falls on
    // foreign income. With a tax of 15 200, foreign income of 30 000 in 80 000 and 9 000 paid
    // abroad, the limit of 5 700 is what counts. Tax paid abroad with no foreign amounts gives 0,
    // not an empty field.
    void DoCalculate() override;
    TPIT39_pp1PodatekZaplZaGranicaArt30eUst8i9* PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9 = nullptr;
};
// The tax less the credit above: 15 200 − 5 700 = 9 500.
VIMO_PIT39_COMPUTED(TPIT39_PodatekNalezny, TKwotaCNieujemna)

// ---- the flat-tax block ----
VIMO_PIT39_CLASS(TPIT39_pp1ZryczPodDochArt29_30_30a, TZryczKwotaWGore)
VIMO_PIT39_CLASS(TPIT39_pp2ZryczPodDochArt29_30_30a, TKwotaCNieujemna)
VIMO_PIT39_CLASS(TPIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5, TZryczKwotaWGore)
VIMO_PIT39_CLASS(TPIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5, TKwota2Nieujemna)
VIMO_PIT39_CLASS(TPIT39_pp1PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PIT39_CLASS(TPIT39_pp2PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PIT39_CLASS(TPIT39_pp1PodatekZaplZaGranicaArt30aUst10, TKwota2Nieujemna)
VIMO_PIT39_CLASS(TPIT39_pp2PodatekZaplZaGranicaArt30aUst10, TKwota2Nieujemna)

#define VIMO_PIT39_ROWS(Name, Base, RowA, RowB)                                                    \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void InitializeChilds() override;                                                          \
        RowA* A = nullptr;                                                                         \
        RowB* B = nullptr;                                                                         \
    };
VIMO_PIT39_ROWS(TPIT39_ZryczPodDochArt29_30_30a, TZryczSumaWierszy,
                TPIT39_pp1ZryczPodDochArt29_30_30a, TPIT39_pp2ZryczPodDochArt29_30_30a)
VIMO_PIT39_ROWS(TPIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5, TZryczSumaWierszy,
                TPIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5,
                TPIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5)
VIMO_PIT39_ROWS(TPIT39_PodatekZaplZaGranicaArt30aUst9, TZryczPodatekUst9,
                TPIT39_pp1PodatekZaplZaGranicaArt30aUst9, TPIT39_pp2PodatekZaplZaGranicaArt30aUst9)
VIMO_PIT39_ROWS(TPIT39_PodatekZaplZaGranicaArt30aUst10, TZryczSumaWierszy,
                TPIT39_pp1PodatekZaplZaGranicaArt30aUst10,
                TPIT39_pp2PodatekZaplZaGranicaArt30aUst10)
#undef VIMO_PIT39_ROWS

class TPIT39_RoznicaPomZryczPodAPodZaplZaGranica : public TZryczRoznica {
    VIMO_CLASS_NAME(TPIT39_RoznicaPomZryczPodAPodZaplZaGranica)
    using TZryczRoznica::TZryczRoznica;

protected:
    // The direct sense, flat tax less tax paid abroad: 100,55 against 40 + 10 shows 50,55 here and
    // 0 in the opposite field.
    bool Odwrotna() const override { return false; }
};
class TPIT39_RoznicaPomPodZaplZaGranicaAZryczPod : public TZryczRoznica {
    VIMO_CLASS_NAME(TPIT39_RoznicaPomPodZaplZaGranicaAZryczPod)
    using TZryczRoznica::TZryczRoznica;

protected:
    // The reverse sense, tax paid abroad less flat tax. The algorithm is shared, and this answer
    // is what turns it round: 30,25 of flat tax in row a against 50 paid abroad in row b shows
    // 19,75 here and 0 in the other field.
    bool Odwrotna() const override { return true; }
};
// The signed results behind the two differences: system amounts of the form.
class TSysKwota2 : public TKwota2 {
    // Built on TKwota2 and not on TKwota2Nieujemna because the result carries a sign: 30,25 − 50
    // stays −19,75 where the difference on the form shows 0.
    VIMO_CLASS_NAME(TSysKwota2)
    using TKwota2::TKwota2;
};
class TPIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica : public TSysKwota2 {
    VIMO_CLASS_NAME(TPIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica)
    using TSysKwota2::TSysKwota2;
    // TSysKwota2 does not override this, so both signed results state it themselves; a system
    // amount added later needs its own override to answer the same.
    bool ZmiennaFormularza() const override { return true; }
};
class TPIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod : public TSysKwota2 {
    VIMO_CLASS_NAME(TPIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod)
    using TSysKwota2::TSysKwota2;
    bool ZmiennaFormularza() const override { return true; }
};

// The tax due, the flat tax and the two differences are netted; a positive net is the amount to
// pay, a negative one the overpayment. A flat tax of 200 against a second difference of 500 gives
// 0 to pay and 300 overpaid, so the unused side shows 0 and is not left empty.
VIMO_PIT39_COMPUTED(TPIT39_KwotaDoZaplaty, TKwota2Nieujemna)
VIMO_PIT39_COMPUTED(TPIT39_Nadplata, TKwota2Nieujemna)
#undef VIMO_PIT39_COMPUTED

VIMO_PIT39_CLASS(TPIT39_PodatekMiesieczny, TKwotaCNieujemna)
class TPIT39_ZryczPodDochArt44Ust1b : public TFormNode {
    VIMO_CLASS_NAME(TPIT39_ZryczPodDochArt44Ust1b)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // The field of month AMiesiac, 1 to 12; nullptr outside.
    TPFKwotowe* GetKwotyWMiesiacach(int32_t miesiac) const;
    // The array counts from 0 while months count from 1, so reach a month through
    // GetKwotyWMiesiacach, which also covers numbers out of range. The braces start every slot as
    // null.
    std::array<TPIT39_PodatekMiesieczny*, 12> Miesiace{};
};
VIMO_PIT39_CLASS(TPIT39_DochPrzychWykazNaPodstArt45Ust3c, TKwota2Nieujemna)

class TPIT39_InneInformacje : public TZryczInneInformacje<TPFTekst240> {
    // The field mixes the user's text with a calculated note. The note goes after "tel. 123" with
    // a blank between, is not repeated by further calculations, and leaves with its blank once the
    // difference is whole.
    VIMO_CLASS_NAME(TPIT39_InneInformacje)
    using TZryczInneInformacje::TZryczInneInformacje;
};
class TPIT39_IloscPITZG : public TABSLiczba {
    VIMO_CLASS_NAME(TPIT39_IloscPITZG)
    using TABSLiczba::TABSLiczba;
    // One annex added to the return gives 1. As the number is calculated, a different typed one is
    // answered by the message below.
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};
class TPIT39_PodpisPodatnika : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT39_PodpisPodatnika)
    using TPFTekst240::TPFTekst240;
    // Typed text does not replace a signature on paper: under the full check a filled field draws
    // a reminder of medium weight.
    void CheckErrors() override;
};
VIMO_PIT39_CLASS(TPIT39_ImieINazwiskoPelnomocnika, TPFTekst240)
#undef VIMO_PIT39_CLASS

class TPIT39 : public TFormularzKogoData,
               public TZryczFormularz,
               public pitzg::TPITZGZeznanieGlowne {
    // Only the constructors of TFormularzKogoData are inherited, so the other two bases must be
    // default-constructible. Through those bases the flat-tax fields and the PIT/ZG annexes can
    // work with this return without knowing its class.
    VIMO_CLASS_NAME(TPIT39)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    std::u16string SymbolFormularza() override { return u"PIT-39"; }
    bool IsKorekta() override;
    void RecreateZalaczniki() override;
    // Position 29 is the tax due the 1 % block takes its share of.
    Amount PodatekNaleznyOPP() override;

    // Handed out by reference, so every caller works on the one block of this return, and the
    // reference must not outlive the form.
    TZryczBlok& ZryczBlok() override { return FBlok; }
    const TZryczWariant& ZryczWariant() const override;
    pitzg::TPITZGRodzajZeznania PITZGRodzajZeznania() override {
        return pitzg::TPITZGRodzajZeznania::PIT39;
    }
    // This return offers no such list for either person, so callers have to accept nullptr.
    TVimoB* PITZGListaPITB(TKogoDane) override { return nullptr; }

    // The enabled PIT/ZG annexes in list order.
    std::vector<TPITZG*> WlaczonePITZG() const;

    TPFTekst* NrDokumentu = nullptr;
    TPIT39_Rok* PIT39_Rok = nullptr;
    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TPIT39_Przychod* PIT39_Przychod = nullptr;
    TPIT39_Koszty* PIT39_Koszty = nullptr;
    TPIT39_SumaOdpisowAmortyzacyjnych* PIT39_SumaOdpisowAmortyzacyjnych = nullptr;
    TPIT39_Dochod* PIT39_Dochod = nullptr;
    TPIT39_Strata* PIT39_Strata = nullptr;
    // Holds the PIT/ZG annexes; the carried positions depend on what is added here, as AddPITZG in
    // the return test shows.
    TVimoZG* VimoZG = nullptr;
    TPIT39_DochodZwolnionyArt21Ust1Pkt131* PIT39_DochodZwolnionyArt21Ust1Pkt131 = nullptr;
    TPIT39_PodstawaObliczeniaPodatku* PIT39_PodstawaObliczeniaPodatku = nullptr;
    TPIT39_PodatekOdDochArt30e* PIT39_PodatekOdDochArt30e = nullptr;
    TPIT39_PodatekZaplZaGranicaArt30eUst8i9* PIT39_PodatekZaplZaGranicaArt30eUst8i9 = nullptr;
    TPIT39_PodatekNalezny* PIT39_PodatekNalezny = nullptr;
    TPIT39_ZryczPodDochArt29_30_30a* PIT39_ZryczPodDochArt29_30_30a = nullptr;
    TPIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5* PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5 = nullptr;
    TPIT39_PodatekZaplZaGranicaArt30aUst9* PIT39_PodatekZaplZaGranicaArt30aUst9 = nullptr;
    TPIT39_PodatekZaplZaGranicaArt30aUst10* PIT39_PodatekZaplZaGranicaArt30aUst10 = nullptr;
    TPIT39_RoznicaPomZryczPodAPodZaplZaGranica* PIT39_RoznicaPomZryczPodAPodZaplZaGranica = nullptr;
    TPIT39_RoznicaPomPodZaplZaGranicaAZryczPod* PIT39_RoznicaPomPodZaplZaGranicaAZryczPod = nullptr;
    TPIT39_KwotaDoZaplaty* PIT39_KwotaDoZaplaty = nullptr;
    TPIT39_Nadplata* PIT39_Nadplata = nullptr;
    TPIT39_ZryczPodDochArt44Ust1b* PIT39_ZryczPodDochArt44Ust1b = nullptr;
    TPIT39_DochPrzychWykazNaPodstArt45Ust3c* PIT39_DochPrzychWykazNaPodstArt45Ust3c = nullptr;
    TOPP* OPP = nullptr;
    TPIT39_InneInformacje* PIT39_InneInformacje = nullptr;
    TPIT39_IloscPITZG* PIT39_IloscPITZG = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TUSPW1y* USPW1y = nullptr;
    TUSPW2y* USPW2y = nullptr;
    TUSPW4y* USPW4y = nullptr;
    TPIT39_PodpisPodatnika* PIT39_PodpisPodatnika = nullptr;
    TPIT39_ImieINazwiskoPelnomocnika* PIT39_ImieINazwiskoPelnomocnika = nullptr;
    // The signed results sit beside the two differences as separate fields, because a difference
    // cut at 0 no longer tells by how much the other side was larger.
    TPIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica*
        PIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica = nullptr;
    TPIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod*
        PIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod = nullptr;

private:
    TZryczBlok FBlok;
};

// Saved sets name the return by its class; the engine registers it before its first set.
void RejestrujPIT39();

} // namespace vimo
