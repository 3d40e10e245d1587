#pragma once

// Flat taxes of a PIT-36 person not collected by a payer (art. 29, 30 and 30a) and the tax paid
// abroad under art. 30a ust. 9 and 10, with the two differences that the amount to pay adds and
// subtracts. On a PIT-37 nothing here is computed.

#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

// A typed amount of income under art. 30a ust. 1 pkt 1-3: a computed value rounds up.
class TKwota2NieujemnaWGore : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TRoundType RoundType() const override { return rtUp; }
};

class TPIT36_pp1ZryczPodDochArt29_30_30a : public TKwota2NieujemnaWGore {
    VIMO_CLASS_NAME(TPIT36_pp1ZryczPodDochArt29_30_30a)
    using TKwota2NieujemnaWGore::TKwota2NieujemnaWGore;
};
VIMO_PITSKALA_TYPED(TPIT36_pp2ZryczPodDochArt29_30_30a, TKwotaCNieujemna)
class TPIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 : public TKwota2NieujemnaWGore {
    VIMO_CLASS_NAME(TPIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5)
    using TKwota2NieujemnaWGore::TKwota2NieujemnaWGore;
};
VIMO_PITSKALA_TYPED(TPIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp1PodZaplaconyZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp2PodZaplaconyZaGranicaArt30aUst9, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp1PodZaplaconyZaGranicaArt30aUst10, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp2PodZaplaconyZaGranicaArt30aUst10, TKwota2Nieujemna)
// The sum of the two parts of a difference, before the difference keeps only a positive one.
class TWynikRoznicyZryczZagr : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};
class TPIT36_ppWynikRoznicaPomZryczPodAPodZaplZaGranica : public TWynikRoznicyZryczZagr {
    VIMO_CLASS_NAME(TPIT36_ppWynikRoznicaPomZryczPodAPodZaplZaGranica)
    using TWynikRoznicyZryczZagr::TWynikRoznicyZryczZagr;
};
class TPIT36_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod : public TWynikRoznicyZryczZagr {
    VIMO_CLASS_NAME(TPIT36_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod)
    using TWynikRoznicyZryczZagr::TWynikRoznicyZryczZagr;
};

// Sum of the two sub-fields on a PIT-36; empty when both are.
class TZryczSumaPodpol : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    TPFKwotowe* FA = nullptr;
    TPFKwotowe* FB = nullptr;
};

class TPIT36_ZryczPodDochArt29_30_30a : public TZryczSumaPodpol {
    VIMO_CLASS_NAME(TPIT36_ZryczPodDochArt29_30_30a)
    using TZryczSumaPodpol::TZryczSumaPodpol;
    TPIT36_pp1ZryczPodDochArt29_30_30a* PIT36_pp1ZryczPodDochArt29_30_30a = nullptr;
    TPIT36_pp2ZryczPodDochArt29_30_30a* PIT36_pp2ZryczPodDochArt29_30_30a = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 : public TZryczSumaPodpol {
    VIMO_CLASS_NAME(TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5)
    using TZryczSumaPodpol::TZryczSumaPodpol;
    TPIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5*
        PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 = nullptr;
    TPIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5*
        PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 = nullptr;
    void InitializeChilds() override;
};

// Tax paid abroad that may be deducted: each part capped by the flat tax of the same income.
class TPIT36_PodZaplaconyZaGranicaArt30aUst9 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_PodZaplaconyZaGranicaArt30aUst9)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_pp1PodZaplaconyZaGranicaArt30aUst9* PIT36_pp1PodZaplaconyZaGranicaArt30aUst9 = nullptr;
    TPIT36_pp2PodZaplaconyZaGranicaArt30aUst9* PIT36_pp2PodZaplaconyZaGranicaArt30aUst9 = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

class TPIT36_PodZaplaconyZaGranicaArt30aUst10 : public TZryczSumaPodpol {
    VIMO_CLASS_NAME(TPIT36_PodZaplaconyZaGranicaArt30aUst10)
    using TZryczSumaPodpol::TZryczSumaPodpol;
    TPIT36_pp1PodZaplaconyZaGranicaArt30aUst10* PIT36_pp1PodZaplaconyZaGranicaArt30aUst10 = nullptr;
    TPIT36_pp2PodZaplaconyZaGranicaArt30aUst10* PIT36_pp2PodZaplaconyZaGranicaArt30aUst10 = nullptr;
    void InitializeChilds() override;
};

// A difference between the flat tax and the tax paid abroad (or the other way round): grosze on
// the art. 30a ust. 1 pkt 1-3 part, whole złoty on the rest.
class TRoznicaZryczZagr : public TKwota2Nieujemna {
public:
    TRoznicaZryczZagr(TFormNode* AParent, bool AEnabled, std::u16string ACaption, bool AOdwrotna)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FOdwrotna(AOdwrotna) {}
    void DoCalculate() override;
    void CheckErrors() override;
    // The sum of the two parts before it is cut to a non-negative amount.
    TKwota2Nieujemna* Wynik = nullptr;
    bool Odwrotna() const noexcept { return FOdwrotna; }

private:
    bool FOdwrotna;
};

class TPIT36_RoznicaPomZryczPodAPodZaplZaGranica : public TRoznicaZryczZagr {
    VIMO_CLASS_NAME(TPIT36_RoznicaPomZryczPodAPodZaplZaGranica)
    TPIT36_RoznicaPomZryczPodAPodZaplZaGranica(TFormNode* AParent, bool AEnabled = true,
                                               std::u16string ACaption = {})
        : TRoznicaZryczZagr(AParent, AEnabled, std::move(ACaption), false) {}
    TPIT36_ppWynikRoznicaPomZryczPodAPodZaplZaGranica*
        PIT36_ppWynikRoznicaPomZryczPodAPodZaplZaGranica = nullptr;
    void InitializeChilds() override;
};

class TPIT36_RoznicaPomPodZaplZaGranicaAZryczPod : public TRoznicaZryczZagr {
    VIMO_CLASS_NAME(TPIT36_RoznicaPomPodZaplZaGranicaAZryczPod)
    TPIT36_RoznicaPomPodZaplZaGranicaAZryczPod(TFormNode* AParent, bool AEnabled = true,
                                               std::u16string ACaption = {})
        : TRoznicaZryczZagr(AParent, AEnabled, std::move(ACaption), true) {}
    TPIT36_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod*
        PIT36_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod = nullptr;
    void InitializeChilds() override;
};

class TPIT36_KwotaDoZaplatyOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_KwotaDoZaplatyOsoby)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_ZryczPodDochArt29_30_30a* PIT36_ZryczPodDochArt29_30_30a = nullptr;
    TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 =
        nullptr;
    TPIT36_PodZaplaconyZaGranicaArt30aUst9* PIT36_PodZaplaconyZaGranicaArt30aUst9 = nullptr;
    TPIT36_PodZaplaconyZaGranicaArt30aUst10* PIT36_PodZaplaconyZaGranicaArt30aUst10 = nullptr;
    TPIT36_RoznicaPomZryczPodAPodZaplZaGranica* PIT36_RoznicaPomZryczPodAPodZaplZaGranica = nullptr;
    TPIT36_RoznicaPomPodZaplZaGranicaAZryczPod* PIT36_RoznicaPomPodZaplZaGranicaAZryczPod = nullptr;
    void InitializeChilds() override;
};

class TPIT36_KwotaDoZaplatyMalzonkow : public TSekcjaMalzonkow<TPIT36_KwotaDoZaplatyOsoby> {
    VIMO_CLASS_NAME(TPIT36_KwotaDoZaplatyMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPIT36_KwotaDoZaplatyOsoby* GetKwotaDoZaplaty(TKogoDane K) const noexcept { return Kolumna(K); }
    TPIT36_KwotaDoZaplatyOsoby* KwotaDoZaplatyOsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

} // namespace vimo

namespace pitskala {

// One part of a difference: 0 when the flat tax, the tax abroad and the tax under ust. 10 are all
// absent; otherwise flat - (ust10 + min(abroad, flat)) or its opposite, before rounding.
Kwota flatTaxDifferencePart(KwotaOpt flat, KwotaOpt abroad, KwotaOpt ust10, bool opposite);
// The difference of a person: the grosz part rounded to the grosz, the other to whole złoty.
Kwota flatTaxDifference(KwotaOpt z1, KwotaOpt n1, KwotaOpt m1, KwotaOpt z2, KwotaOpt n2,
                        KwotaOpt m2, bool opposite);

} // namespace pitskala
