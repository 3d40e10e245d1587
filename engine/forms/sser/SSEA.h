/*
 * Declares the node classes of both attachments and the two lists that hold them. Positions
 * without behaviour of their own are derived by a macro from the shared field types, which already
 * carry the checks; sections and annexes are written out because they have named children. An
 * annex gets its number from its place in the list and reads the SSE-R above it in its checks, so
 * it is meant to live inside that tree. The lists offer a typed add method, and the generic one
 * leads to it.
 */
#pragma once

// The attachments of an SSE-R: SSE/A (the partnerships of the zone activity) and SSE-R/A (the
// aid granted and the discounted eligible costs), each in a list of at most 99.

#include "engine/core/YearBases.h"
#include "engine/forms/sser/SSEParts.h"

namespace vimo {

// Base: the kind of the position; Short: its name as seen from inside the class.
#define VIMO_SSE_POLE(Name, Base, Short)                                                           \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Short::Short;                                                                        \
    };

// ---- SSE/A ----
VIMO_SSE_POLE(TSSEA_DaneSkladajacego, sser::TDaneSkladajacego, TDaneSkladajacego)
VIMO_SSE_POLE(TSSEA_NrZalacznika, sser::TNrZalacznika, TNrZalacznika)
VIMO_SSE_POLE(TSSEA_NIPSpolki, sser::TNIPSpolki, TNIPSpolki)
VIMO_SSE_POLE(TSSEA_Udzial, sser::TUdzial, TUdzial)
VIMO_SSE_POLE(TSSEA_NazwaPelnaSpolki, sser::TWymaganeWSekcji<TPFTekst>, TWymaganeWSekcji)
VIMO_SSE_POLE(TSSEA_KodStrefyDGSpolki, sser::TKodStrefy, TKodStrefy)
VIMO_SSE_POLE(TSSEA_AdresSiedzibySpolki, sser::TWymaganeWSekcji<TPFTekst>, TWymaganeWSekcji)

class TSSEA_DaneSpolkiIAdresSiedziby : public TFormNode {
    VIMO_CLASS_NAME(TSSEA_DaneSpolkiIAdresSiedziby)
    using TFormNode::TFormNode;
    // Sets the five pointers below, which are nullptr until it has run.
    void InitializeChilds() override;

    // The pointers give named access to nodes created with this section as parent; the
    // required-field rule works across exactly these siblings.
    TSSEA_NIPSpolki* SSEA_NIPSpolki = nullptr;
    TSSEA_Udzial* SSEA_Udzial = nullptr;
    TSSEA_NazwaPelnaSpolki* SSEA_NazwaPelnaSpolki = nullptr;
    TSSEA_KodStrefyDGSpolki* SSEA_KodStrefyDGSpolki = nullptr;
    TSSEA_AdresSiedzibySpolki* SSEA_AdresSiedzibySpolki = nullptr;
};

// Used both as the array size and as the bound of the loop that fills it, so the two cannot drift
// apart.
inline constexpr int kSSEASpolki = 7;

// One SSE/A, an item of a TSSEAy list. Its sections repeat the partnership fields that the SSE-R
// itself has room for only twice.
class TSSEA : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TSSEA)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    TSSEA_DaneSkladajacego* SSEA_DaneSkladajacego = nullptr;
    TPFTekst* NrDokumentu = nullptr;
    // Calculated as "NN/MM" from the place in the list. TSSER::CheckErrors compares it with the
    // expected number, since a text of the right shape can still be wrong.
    TSSEA_NrZalacznika* SSEA_NrZalacznika = nullptr;
    // SSEA_DaneSpolkiIAdresSiedziby1 .. 7
    TSSEA_DaneSpolkiIAdresSiedziby* SSEA_DaneSpolkiIAdresSiedziby[kSSEASpolki] = {};
};

// ---- SSE-R/A ----
VIMO_SSE_POLE(TSSERA_DaneSkladajacego, sser::TDaneSkladajacego, TDaneSkladajacego)
VIMO_SSE_POLE(TSSERA_NrZalacznika, sser::TNrZalacznika, TNrZalacznika)
VIMO_SSE_POLE(TSSERA_PodstawaPrawnaUdzieleniaPomocy, sser::TWymaganeWSekcji<TPFTekst>,
              TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_DzienUdzieleniaPomocy, sser::TWymaganeWSekcji<TPFData>, TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_WartoscUdzielonejPomocy, sser::TWymaganeWSekcji<TKwota2Nieujemna>,
              TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_ZdyskontowanaWartoscPomocy, sser::TWymaganeWSekcji<TKwota2Nieujemna>,
              TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_RodzajPodatku, sser::TWymaganeWSekcji<TPFTekst>, TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_OkresObjeciaPomocaRok, sser::TWymaganeWSekcji<TABSRok>, TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_WartoscKosztu, sser::TWymaganeWSekcji<TKwota2Nieujemna>, TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_ZdyskontowanaWartoscKosztu, sser::TWymaganeWSekcji<TKwota2Nieujemna>,
              TWymaganeWSekcji)
VIMO_SSE_POLE(TSSERA_RodzajKosztu, sser::TWymaganeWSekcji<TPFTekst>, TWymaganeWSekcji)

// A month of 1 to 12.
class TSSERA_OkresObjeciaPomocaMiesiac : public sser::TWymaganeWSekcji<TPFNumeryczne> {
    VIMO_CLASS_NAME(TSSERA_OkresObjeciaPomocaMiesiac)
    using TWymaganeWSekcji::TWymaganeWSekcji;
    // Adds the range test to the section rule instead of replacing it, so the override has to call
    // its base.
    void CheckErrors() override;
};

// One aid entry. All five fields are of required-in-section types, so filling one of them makes
// the others due.
class TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej : public TFormNode {
    VIMO_CLASS_NAME(TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej)
    using TFormNode::TFormNode;
    void InitializeChilds() override;

    TSSERA_PodstawaPrawnaUdzieleniaPomocy* SSERA_PodstawaPrawnaUdzieleniaPomocy = nullptr;
    TSSERA_DzienUdzieleniaPomocy* SSERA_DzienUdzieleniaPomocy = nullptr;
    TSSERA_WartoscUdzielonejPomocy* SSERA_WartoscUdzielonejPomocy = nullptr;
    TSSERA_ZdyskontowanaWartoscPomocy* SSERA_ZdyskontowanaWartoscPomocy = nullptr;
    TSSERA_RodzajPodatku* SSERA_RodzajPodatku = nullptr;
};

// One cost entry, with the cost and its discounted value as two separate amounts. Neither is
// calculated from the other here, so both are due once the entry is begun.
class TSSERA_RozliczenieZdyskontowanejWartosciKosztow : public TFormNode {
    VIMO_CLASS_NAME(TSSERA_RozliczenieZdyskontowanejWartosciKosztow)
    using TFormNode::TFormNode;
    void InitializeChilds() override;

    TSSERA_OkresObjeciaPomocaMiesiac* SSERA_OkresObjeciaPomocaMiesiac = nullptr;
    TSSERA_OkresObjeciaPomocaRok* SSERA_OkresObjeciaPomocaRok = nullptr;
    TSSERA_WartoscKosztu* SSERA_WartoscKosztu = nullptr;
    TSSERA_ZdyskontowanaWartoscKosztu* SSERA_ZdyskontowanaWartoscKosztu = nullptr;
    TSSERA_RodzajKosztu* SSERA_RodzajKosztu = nullptr;
};

// Numbers of aid and cost sections; each constant sizes its array in TSSERA and bounds the
// matching loop in InitializeChilds.
inline constexpr int kSSERAPomoc = 6;
inline constexpr int kSSERAKoszty = 26;

class TSSERA : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TSSERA)
    using TZalacznikKogoData::TZalacznikKogoData;
    // Beyond the base checks, reports the annex when the SSE-R above names a small or medium
    // enterprise.
    void CheckErrors() override;
    void InitializeChilds() override;
    void AppUpdatedObject(TFormNode* AObject) override {
        TZalacznikKogoData::AppUpdatedObject(AObject);
    }

    TSSERA_DaneSkladajacego* SSERA_DaneSkladajacego = nullptr;
    TPFTekst* NrDokumentu = nullptr;
    TSSERA_NrZalacznika* SSERA_NrZalacznika = nullptr;
    // The empty initialiser sets each slot to nullptr until InitializeChilds fills the arrays.
    TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej*
        SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[kSSERAPomoc] = {};
    TSSERA_RozliczenieZdyskontowanejWartosciKosztow*
        SSERA_RozliczenieZdyskontowanejWartosciKosztow[kSSERAKoszty] = {};
};

#undef VIMO_SSE_POLE

// ---- lists: at most 99 attachments of a kind under one SSE-R ----
inline constexpr int32_t kMaksZalacznikowSSE = 99;

// The override of AddItem would hide the other base overloads of that name; the using-declaration
// for it keeps them callable.
class TSSEAy : public TFormulDataListKogoData {
    VIMO_CLASS_NAME(TSSEAy)
    using TFormulDataList::AddItem;
    using TFormulDataListKogoData::TFormulDataListKogoData;
    // Sends the generic add through the typed one, so the limit of 99 holds either way. It can
    // therefore return nullptr.
    TFormNode* AddItem() override { return AddSSEA(); }
    virtual TSSEA* AddSSEA();
    // The cast is unchecked and relies on the list holding nothing but TSSEA items, the type that
    // AddSSEA creates.
    TSSEA* Item(int32_t Index) const noexcept { return static_cast<TSSEA*>(GetItem(Index)); }
};

class TSSERAy : public TFormulDataListKogoData {
    VIMO_CLASS_NAME(TSSERAy)
    using TFormulDataList::AddItem;
    using TFormulDataListKogoData::TFormulDataListKogoData;
    TFormNode* AddItem() override { return AddSSERA(); }
    virtual TSSERA* AddSSERA();
    // Unchecked like its counterpart in TSSEAy: an item of another type put into this list would
    // break it.
    TSSERA* Item(int32_t Index) const noexcept { return static_cast<TSSERA*>(GetItem(Index)); }
};

} // namespace vimo
