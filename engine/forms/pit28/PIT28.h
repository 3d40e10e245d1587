#pragma once

// The PIT-28 return of the lump-sum tax on recorded revenue: its tree of positions (the order
// of creation is the saved-data format), its annex lists and the rebuild of saved annexes. The
// rules of the positions live beside it: revenue and shares (PIT28Revenue), deductions, tax and
// advances (PIT28Tax), tax paid abroad (PIT28ForeignTax), the exemption (PIT28Exemption), the
// annex counts, PIT/D details and signature (PIT28Closing).

#include "engine/core/FilingFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pit28b/PIT28B.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/sprmt/SPRMT.h"
#include "engine/forms/uspw/USPWLists.h"

#include <array>

namespace vimo {

// Rates of the lump-sum in the order of the form: 2,0 % 3,0 % 5,5 % 8,5 % 10 % 17 % 20 %.
inline constexpr size_t kPIT28Stawki = 7;
enum TPIT28Stawka : size_t { st20, st30, st55, st85, st100, st170, st200 };

// A row of the return and its sub-positions. Rows of own business and partnership hold
// pp1 Polska, pp1 Zagranica, pp2 Polska, pp2 Zagranica and the add-back; rental and processed
// products pp1 Polska, pp1 Zagranica and the add-back; the totals per rate the same four parts
// (two at 2,0 %); the art. 17 rows Polska, Zagranica and the add-back, or at 8,5 % business
// Polska, business Zagranica, rental Polska, rental Zagranica and the two add-backs.
struct TPIT28Wiersz {
    TKwota2Nieujemna* wiersz = nullptr;
    std::array<TKwota2Nieujemna*, 6> czesci{};
};
enum TPIT28Czesc : size_t { czPp1Polska, czPp1Zagranica, czPp2Polska, czPp2Zagranica };

class TPIT28_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania
    : public TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania {
    VIMO_CLASS_NAME(TPIT28_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania)
    using TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::
        TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania;
};

class TPIT28_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT28_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

// The 3,0 % total, kept through the form's property.
using TPIT28_PrzychRazem30 = TKwota2Nieujemna;

class TTakKorzystZwolnienieOdCalosciPrzychPrzyRyczal : public TEnumItem {
    VIMO_CLASS_NAME(TTakKorzystZwolnienieOdCalosciPrzychPrzyRyczal)
    using TEnumItem::TEnumItem;
};
class TTakKorzystZwolnienieOdCzesciPrzychPrzyRyczal : public TEnumItem {
    VIMO_CLASS_NAME(TTakKorzystZwolnienieOdCzesciPrzychPrzyRyczal)
    using TEnumItem::TEnumItem;
};
class TNieKorzystZwolnieniePrzychPrzyRyczal : public TEnumItem {
    VIMO_CLASS_NAME(TNieKorzystZwolnieniePrzychPrzyRyczal)
    using TEnumItem::TEnumItem;
};
class TPIT28_CzyZwolnienie : public TPFEnum {
    VIMO_CLASS_NAME(TPIT28_CzyZwolnienie)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TTakKorzystZwolnienieOdCalosciPrzychPrzyRyczal* TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal =
        nullptr;
    TTakKorzystZwolnienieOdCzesciPrzychPrzyRyczal* TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal =
        nullptr;
    TNieKorzystZwolnieniePrzychPrzyRyczal* NieKorzystZwolnieniePrzychPrzyRyczal = nullptr;
};

// The items answer the class names "TPodatnik" and "TMalzonek" of the saved data; the C++ names
// differ from the person classes of the core.
class TPIT28_Podatnik : public TEnumItem {
public:
    using TEnumItem::TEnumItem;
    std::u16string_view ClassName() const override { return u"TPodatnik"; }
};
class TPIT28_Malzonek : public TEnumItem {
public:
    using TEnumItem::TEnumItem;
    std::u16string_view ClassName() const override { return u"TMalzonek"; }
};
class TPIT28_ZalacznikPITDDolacza : public TPFEnum {
    VIMO_CLASS_NAME(TPIT28_ZalacznikPITDDolacza)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPIT28_Podatnik* Podatnik = nullptr;
    TPIT28_Malzonek* Malzonek = nullptr;
};

class TPIT28EnumItem : public TEnumItem {
    VIMO_CLASS_NAME(TPIT28EnumItem)
    using TEnumItem::TEnumItem;
};
class TPIT36EnumItem : public TEnumItem {
    VIMO_CLASS_NAME(TPIT36EnumItem)
    using TEnumItem::TEnumItem;
};
class TPIT37EnumItem : public TEnumItem {
    VIMO_CLASS_NAME(TPIT37EnumItem)
    using TEnumItem::TEnumItem;
};
class TPIT28_KodFormularzaDlaPITD : public TPFEnum {
    VIMO_CLASS_NAME(TPIT28_KodFormularzaDlaPITD)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPIT28EnumItem* PIT28 = nullptr;
    TPIT36EnumItem* PIT36 = nullptr;
    TPIT37EnumItem* PIT37 = nullptr;
};

class TPIT28_SumaZaliczekWplaconych_DodatkDzialan : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPIT28_SumaZaliczekWplaconych_DodatkDzialan)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};

// The PIT/D list of a PIT-28: one PIT/D in the whole set, and none removed under a PIT-2K.
class TPIT28_VimoD : public TVimoD {
    VIMO_CLASS_NAME(TPIT28_VimoD)
    using TVimoD::TVimoD;
    TPITD* AddPITD() override;
    bool RemoveItem(int32_t Index) override;
};

// The PIT-2K list of a PIT-28: one PIT-2K in the set, on the return that holds the PIT/D.
class TPIT28_Vimo2K : public TVimo2K {
    VIMO_CLASS_NAME(TPIT28_Vimo2K)
    using TVimo2K::TVimo2K;
    TPIT2K* AddPIT2K() override;
};

class TPIT28 : public TFormularzKogoData, public pito::TPITOZeznanieGlowne {
    VIMO_CLASS_NAME(TPIT28)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    bool IsKorekta() override;
    std::u16string SymbolFormularza() override { return u"PIT-28"; }
    void RecreateZalaczniki() override;

    TFormulDataList* ListaPITD() override { return PIT28_VimoD; }
    TFormulDataList* ListaPIT2K() override { return PIT28_Vimo2K; }
    TFormulDataList* ListaPITO() override { return PIT28_VimoO; }
    // Position 114 is the tax due the 1 % block takes its share of.
    Amount PodatekNaleznyOPP() override;
    // The contributions shown less those deducted (positions of section E).
    std::optional<Amount> SkladkiNieodliczone(TRodzajSkladek ARodzaj) override;

    // What the PIT/O annex reads of the return.
    pito::TPITORodzajZeznania PITORodzajZeznania() override {
        return pito::TPITORodzajZeznania::PIT28;
    }
    bool PITOOpodatkowanieWspolne() override { return false; }
    std::u16string PITONumerSposobuOpodatkowania() override { return {}; }
    pito::TVimoO* PITOLista() override { return PIT28_VimoO; }
    TPFKwotowe* PITOPozycja(pito::TPITOPozycjaZeznania APozycja, TKogoDane AKogo) override;

    // The PIT/O the return reads: the first enabled annex numbered 1; nullptr when none.
    pito::TPITO* WybranyPITO();
    // The exempt sub-positions (c and d) of the totals 39 to 44.
    std::array<TKwota2Nieujemna*, 12> PrzychodyZwolnione() const;
    bool PrzychodyZwolnioneWypelnione();

    TPIT28_PrzychRazem30* PIT28_PrzychRazem30() const { return FPIT28_PrzychRazem30; }
    void SetHej(TPIT28_PrzychRazem30* pValue) { FPIT28_PrzychRazem30 = pValue; }

    // ---- identification and filing ----
    TPIT28_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TPFTekst* NrDokumentu = nullptr;
    TPIT28_Rok* PIT28_Rok = nullptr;
    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;

    // ---- revenue per source (20 to 37) ----
    std::array<TPIT28Wiersz, kPIT28Stawki> PIT28_PrzychDG{}; // 3,0 % to 20 % (no 2,0 %)
    TKwota2Nieujemna* PIT28_OgolemPrzychodDG = nullptr;
    std::array<TPIT28Wiersz, kPIT28Stawki> PIT28_PrzychSP{}; // 3,0 % to 20 %
    TKwota2Nieujemna* PIT28_OgolemPrzychodSP = nullptr;
    TPIT28Wiersz PIT28_PrzychNajem85;
    TKwota2Nieujemna* PIT28_OgolemPrzychodNajem = nullptr;
    TPIT28Wiersz PIT28_PrzychSprzedProdRosliZwierz20;
    TKwota2Nieujemna* PIT28_OgolemPrzychodSprzedProdRosliZwierz = nullptr;

    // ---- totals per rate, art. 17 and shares (38 to 67) ----
    std::array<TPIT28Wiersz, kPIT28Stawki> PIT28_PrzychRazem{};
    TKwota2Nieujemna* PIT28_RazemOgolemPrzychody = nullptr;
    std::array<TPIT28Wiersz, kPIT28Stawki> PIT28_Przychart17{};
    TKwota2Nieujemna* PIT28_Art17PrzychodyOgolem = nullptr;
    std::array<TPFProcent*, kPIT28Stawki> PIT28_UdzialProcentowyPrzychRazem{};
    std::array<TPFProcent*, kPIT28Stawki> PIT28_UdzialProcentowyPrzychart17{};

    // ---- deductions (68 to 95) ----
    TKwota2Nieujemna* PIT28_StratyZLatUbieglych = nullptr;
    TKwota2Nieujemna* PIT28_pp1StratyZLatUbieglychSPPRiZ = nullptr;
    TKwota2Nieujemna* PIT28_pp2StratyZLatUbieglychSPPRiZ = nullptr;
    TKwota2Nieujemna* PIT28_pp1StratyZLatUbieglychDG = nullptr;
    TKwota2Nieujemna* PIT28_pp2StratyZLatUbieglychDG = nullptr;
    TKwota2Nieujemna* PIT28_pp1StratyZLatUbieglychNajem = nullptr;
    TKwota2Nieujemna* PIT28_pp2StratyZLatUbieglychNajem = nullptr;
    TKwota2Nieujemna* PIT28_SkladkiZUS = nullptr;
    TKwota2Nieujemna* PIT28_ppSkladkiZUS = nullptr;
    TKwota2Nieujemna* PIT28_WtymSkladki = nullptr;
    TKwota2Nieujemna* PIT28_OdliczeniaPITOprzychodu = nullptr;
    TKwota2Nieujemna* PIT28_PrzychodPoOdliczeniach = nullptr;
    TKwota2* PIT28_PrzychodPoOdliczeniachPrzedLimitem = nullptr;
    TKwota2Nieujemna* PIT28_UlgaOdsetkowa = nullptr;
    TKwota2Nieujemna* PIT28_PrzychodPoOdliczeniuOdsetekMiesz = nullptr;
    TKwota2Nieujemna* PIT28_OdliczeniaMieszkanioweOdPrzychodu = nullptr;
    TKwota2Nieujemna* PIT28_WydatkiMieszkDoOdliczeniaOdDochodu = nullptr;
    TKwota2Nieujemna* PIT28_WydatkiMieszkDoOdliczOdDochWLatachNast = nullptr;
    TKwota2Nieujemna* PIT28_OdliczeniaOgolem = nullptr;
    std::array<TKwota2Nieujemna*, kPIT28Stawki> PIT28_OdliczenieOd{};
    std::array<TKwota2Nieujemna*, kPIT28Stawki> PIT28_OdliczenieOdBezLimitu{};
    TKwota2Nieujemna* PIT28_OdliczenieOdArt17 = nullptr;
    std::array<TKwota2Nieujemna*, kPIT28Stawki> PIT28_OdliczenieOdArt17BezLimitu{};
    std::array<TKwotaCNieujemna*, kPIT28Stawki> PIT28_PodstawaOpodatkowania{};
    TKwotaCNieujemna* PIT28_PodstawaOpodatkowaniaArt17 = nullptr;
    std::array<TKwotaCNieujemna*, kPIT28Stawki> PIT28_PodstawaOpodatkowaniaArt17Czesci{};
    TKwotaCNieujemna* PIT28_PrzychodPoOdliczeniachLacznie = nullptr;

    // ---- lump-sum, reductions and advances (96 to 133) ----
    std::array<TKwota2Nieujemna*, kPIT28Stawki> PIT28_RyczaltStawki{}; // 96 to 102
    TKwota2Nieujemna* PIT28_RyczaltArt17 = nullptr;
    std::array<TKwota2Nieujemna*, kPIT28Stawki> PIT28_WydatkiPodlOdliczeniuArt17Ryczalt{};
    std::array<TKwotaCNieujemna*, kPIT28Stawki> PIT28_PrzychodPoOdliczeniachArt17Ryczalt{};
    std::array<TKwota2Nieujemna*, kPIT28Stawki> PIT28_RyczaltArt17Stawki{};
    TKwota2Nieujemna* PIT28_Ryczalt = nullptr;
    TKwota2Nieujemna* PIT28_DoliczeniaDoRyczaltu = nullptr;
    TKwota2Nieujemna* PIT28_PodatekZaplaconyZaGranica = nullptr;
    std::array<TKwota2Nieujemna*, 2 * kPIT28Stawki> PIT28_ppPodatekZaplaconyZaGranicaPrzych{};
    TKwota2Nieujemna* PIT28_ppPodatekZaplaconyZaGranica = nullptr;
    TKwota2Nieujemna* PIT28_RyczaltOdPrzychodowEwidencjonowanych = nullptr;
    TKwota2Nieujemna* PIT28_SkladkaZdrowotna = nullptr;
    TKwota2Nieujemna* PIT28_ppSkladkaZdrowotna = nullptr;
    TKwota2Nieujemna* PIT28_WtymSkladkaZdrowotnaZagraniczna = nullptr;
    TKwota2Nieujemna* PIT28_OdliczeniaRyczaltuPITO = nullptr;
    TKwota2Nieujemna* PIT28_OdliczeniaMieszkanioweOdRyczaltu = nullptr;
    TKwota2Nieujemna* PIT28_UlgiMieszkDoOdliczeniaOdPodatku = nullptr;
    TKwota2Nieujemna* PIT28_UlgiMieszkDoOdliczOdPodWLatachNast = nullptr;
    TKwotaCNieujemna* PIT28_KwotaNaleznegoRyczaltu = nullptr;
    TKwotaCNieujemna* PIT28_ppKwotaNaleznegoRyczaltu = nullptr;
    TPFNumeryczne* PIT28_RokZaciagnieciaKredytuPodatkowego = nullptr;
    TKwotaCNieujemna* PIT28_KwotaSplatyKredytuPodatkowego = nullptr;
    TPIT28_CzyZwolnienie* PIT28_CzyZwolnienie = nullptr;
    TKwotaCNieujemna* PIT28_SumaZaliczekWplaconych = nullptr;
    TPIT28_SumaZaliczekWplaconych_DodatkDzialan* PIT28_SumaZaliczekWplaconych_DodatkDzialan =
        nullptr;
    TKwotaCNieujemna* PIT28_KwotaDoZaplaty = nullptr;
    TKwotaCNieujemna* PIT28_Nadplata = nullptr;
    std::array<TKwotaCNieujemna*, 11> PIT28_Zaliczka{}; // 01 to 11
    TKwotaCNieujemna* PIT28_SumaZaliczek = nullptr;
    TKwotaCNieujemna* PIT28_Zaliczka12 = nullptr;

    // ---- closing positions (134 to 149) ----
    TOPP* OPP = nullptr;
    TPFTekst* PIT28_TelFaxEmail = nullptr;
    TABSLiczba* PIT28_IloscPITO = nullptr;
    TABSLiczba* PIT28_IloscPITD = nullptr;
    TABSLiczba* PIT28_IloscPIT2K = nullptr;
    TABSLiczba* PIT28_IloscPIT28A = nullptr;
    TABSLiczba* PIT28_IloscPIT28B = nullptr;
    TPIT28_ZalacznikPITDDolacza* PIT28_ZalacznikPITDDolacza = nullptr;
    TPIT28_KodFormularzaDlaPITD* PIT28_KodFormularzaDlaPITD = nullptr;
    TPFTekst* PIT28_InforOZalacznikachDaneMalzonka = nullptr;
    TPFTekst* PIT28_ppNumerIDMalzonka = nullptr;
    TPFTekst* PIT28_ppImieNazwiskoMalzonka = nullptr;
    TPFTekst* PIT28_ppUSMalzonka = nullptr;
    TABSLiczba* PIT28_IloscSprOUstalaniuCeny = nullptr;
    TPFTekst* PIT28_PodpisPodatnika = nullptr;
    TPFTekst* PIT28_ImieNazwiskoPelnomocnika = nullptr;

    // ---- annex lists ----
    TVimo28A* PIT28_Vimo28A = nullptr;
    TVimo28B* PIT28_Vimo28B = nullptr;
    TPIT28_VimoD* PIT28_VimoD = nullptr;
    TPIT28_Vimo2K* PIT28_Vimo2K = nullptr;
    pito::TVimoO* PIT28_VimoO = nullptr;
    TSPRMTy* PIT28_SPRMTy = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TUSPW1y* USPW1y = nullptr;
    TUSPW2y* USPW2y = nullptr;
    TUSPW4y* USPW4y = nullptr;

private:
    TPIT28_PrzychRazem30* FPIT28_PrzychRazem30 = nullptr;
};

// Saved sets name the return by its class; the engine registers it before its first set.
void RejestrujPIT28();

} // namespace vimo
