#pragma once

// The PIT/D annex: the housing reliefs granted under acquired rights (interest on a housing
// credit, housing expenses, housing-savings contributions), each split into the share for PIT-28
// and the share for PIT-36/PIT-37, and the spouses' request that divides every share between the
// two spouses. The set generator carries the shares and the per-person amounts into the returns.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

#include <array>

namespace vimo {

class TPITD;

// ---- identification ----

class TPITD_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
    VIMO_CLASS_NAME(TPITD_DaneIdentyfikacyjneOsobyFizycznej)
    using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;
    void DoCalculate() override;
    void CheckErrors() override;

    // The identifier number, the surname, the first name or the date of birth is filled.
    bool PodanoDane();
};

class TPITD_DaneIdentyfikacyjneMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITD_DaneIdentyfikacyjneMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;

    // kdPod: the filer's column, kdMal: the other spouse's.
    TPITD_DaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) const {
        return AKolumna == kdMal ? Malzonek : Podatnik;
    }
    // The column holding the person, whichever it is.
    TPITD_DaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneOsoby(TKogoDane pKogoDane) const;

    TPITD_DaneIdentyfikacyjneOsobyFizycznej* Podatnik = nullptr;
    TPITD_DaneIdentyfikacyjneOsobyFizycznej* Malzonek = nullptr;
};

class TPITD_OrzeczenieSeparacji : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITD_OrzeczenieSeparacji)
    using TPFLogiczne::TPFLogiczne;
    void CheckErrors() override;
};

// ---- interest on a housing credit (10 to 12) ----

class TPITD_ppRokZakonczeniaInwestycji : public TPFNumeryczne {
    VIMO_CLASS_NAME(TPITD_ppRokZakonczeniaInwestycji)
    using TPFNumeryczne::TPFNumeryczne;
    int32_t Min() const override { return 0; }
    void CheckErrors() override;
};

#define VIMO_PITD_POLE(Name, Base)                                                                 \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
VIMO_PITD_POLE(TPITD_ppKwotaKredytu, TKwota2Nieujemna)
VIMO_PITD_POLE(TPITD_ppKwotaZaplaconychOdsetek, TKwota2Nieujemna)
VIMO_PITD_POLE(TPITD_ppKwotaUlgiObliczonaSamodzielnie, TKwota2Nieujemna)
VIMO_PITD_POLE(TPITD_WydatkiMieszkaniowe_opis, TPFTekst)
VIMO_PITD_POLE(TPITD_ppPrzyslugujacyLimitOdliczen, TKwota2Nieujemna)
VIMO_PITD_POLE(TPITD_OdliczBezPokryciaWDochodzie, TKwota2Nieujemna)
VIMO_PITD_POLE(TPITD_ppKwotaDalszychWydatkow_KasaMieszk, TKwota2Nieujemna)
VIMO_PITD_POLE(TPITD_KwotaOdliczBezPokryciaWLatachUbieglych, TKwota2Nieujemna)
#undef VIMO_PITD_POLE

class TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPITD_ppLacznaKwotaPoniesionychWydatkow : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_ppLacznaKwotaPoniesionychWydatkow)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPITD_OdliczOdDoch_Odsetki : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_OdliczOdDoch_Odsetki)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;

    TPITD_ppRokZakonczeniaInwestycji* PITD_ppRokZakonczeniaInwestycji = nullptr;
    TPITD_ppKwotaKredytu* PITD_ppKwotaKredytu = nullptr;
    TPITD_ppKwotaZaplaconychOdsetek* PITD_ppKwotaZaplaconychOdsetek = nullptr;
    TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz* PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz = nullptr;
    TPITD_ppLacznaKwotaPoniesionychWydatkow* PITD_ppLacznaKwotaPoniesionychWydatkow = nullptr;
    TPITD_ppKwotaUlgiObliczonaSamodzielnie* PITD_ppKwotaUlgiObliczonaSamodzielnie = nullptr;
};

// The part of a total that PIT-28 takes (11, 21, 30): splits its pair of the spouses' request
// where its rule says so and reports a part above the total.
class TPITD_CzescPIT28 : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
};

// The part of a total left for PIT-36/PIT-37 (12, 22, 31).
class TPITD_CzescPIT36PIT37 : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

#define VIMO_PITD_CZESC(Name, Base)                                                                \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
VIMO_PITD_CZESC(TPITD_OdliczOdDoch_Odsetki_PIT28, TPITD_CzescPIT28)
VIMO_PITD_CZESC(TPITD_OdliczOdDoch_Odsetki_PIT36PIT37, TPITD_CzescPIT36PIT37)
VIMO_PITD_CZESC(TPITD_OdliczOdDoch_PrawaNabyte_PIT28, TPITD_CzescPIT28)
VIMO_PITD_CZESC(TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37, TPITD_CzescPIT36PIT37)
VIMO_PITD_CZESC(TPITD_OdliczOdPod_PIT28, TPITD_CzescPIT28)
VIMO_PITD_CZESC(TPITD_OdliczOdPod_PIT36PIT37, TPITD_CzescPIT36PIT37)
#undef VIMO_PITD_CZESC

// ---- housing expenses under acquired rights (17 to 22) ----

class TPITD_ppWykorzystanyLimitOdliczen : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_ppWykorzystanyLimitOdliczen)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPITD_ppPoniesioneWydatkiMieszkaniowe : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_ppPoniesioneWydatkiMieszkaniowe)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPITD_WydatkiMieszkaniowe : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_WydatkiMieszkaniowe)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    // The remaining limit 18a − 18b; empty when both are empty or 18b is above 18a.
    std::optional<Amount> PozostalyLimit();

    TPITD_ppPrzyslugujacyLimitOdliczen* PITD_ppPrzyslugujacyLimitOdliczen = nullptr;
    TPITD_ppWykorzystanyLimitOdliczen* PITD_ppWykorzystanyLimitOdliczen = nullptr;
    TPITD_ppPoniesioneWydatkiMieszkaniowe* PITD_ppPoniesioneWydatkiMieszkaniowe = nullptr;
};

// A total of two positions (20 = 18 + 19, 29 = 27 + 28).
class TPITD_Ogolem : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPITD_OgolemDoOdliczeniaOdDochodu : public TPITD_Ogolem {
    VIMO_CLASS_NAME(TPITD_OgolemDoOdliczeniaOdDochodu)
    using TPITD_Ogolem::TPITD_Ogolem;
};

class TPITD_OgolemDoOdliczeniaOdPodatku : public TPITD_Ogolem {
    VIMO_CLASS_NAME(TPITD_OgolemDoOdliczeniaOdPodatku)
    using TPITD_Ogolem::TPITD_Ogolem;
};

// ---- housing savings account (27 to 31) ----

class TPITD_ppWykorzystanyLimit_KasaMieszk : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_ppWykorzystanyLimit_KasaMieszk)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};

class TPITD_ppKwotaSplaconychOdsetek_KasaMieszk : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_ppKwotaSplaconychOdsetek_KasaMieszk)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TPITD_ppWykorzystanyLimit_KasaMieszk* PITD_ppWykorzystanyLimit_KasaMieszk = nullptr;
    TPITD_ppKwotaDalszychWydatkow_KasaMieszk* PITD_ppKwotaDalszychWydatkow_KasaMieszk = nullptr;
    TPITD_ppKwotaSplaconychOdsetek_KasaMieszk* PITD_ppKwotaSplaconychOdsetek_KasaMieszk = nullptr;
};

// ---- spouses' request ----

// One amount of a column of the spouses' request; its pair and column are found from its place.
class TPITD_KwotaWniosku : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

#define VIMO_PITD_KWOTA(Name)                                                                      \
    class Name : public TPITD_KwotaWniosku {                                                       \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITD_KwotaWniosku::TPITD_KwotaWniosku;                                              \
    };
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_Odsetki_PIT28)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdPod_PIT28)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdPod_PIT36PIT37)
#undef VIMO_PITD_KWOTA

inline constexpr size_t kPITDPary = 6;

// One person's share of the deductions (a column of the spouses' request).
class TPITD_DaneOsobyFizycznej : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITD_DaneOsobyFizycznej)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    void DoCalculate() override;

    // The amounts in creation order (pairs 13/14, 15/16, 23/24, 25/26, 32/33, 34/35).
    std::array<TPITD_KwotaWniosku*, kPITDPary> Kwoty() const;

    TPITD_KwotaOdliczOdDoch_Odsetki_PIT28* PITD_KwotaOdliczOdDoch_Odsetki_PIT28 = nullptr;
    TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37* PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37 = nullptr;
    TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28* PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28 = nullptr;
    TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37* PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37 =
        nullptr;
    TPITD_KwotaOdliczOdPod_PIT28* PITD_KwotaOdliczOdPod_PIT28 = nullptr;
    TPITD_KwotaOdliczOdPod_PIT36PIT37* PITD_KwotaOdliczOdPod_PIT36PIT37 = nullptr;
};

class TPITD_DaneMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITD_DaneMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;

    // kdPod: the annex's taxpayer (column A), kdMal: the spouse (column B).
    TPITD_DaneOsobyFizycznej* GetDaneOsobyFizycznej(TKogoDane AKolumna) const noexcept {
        return AKolumna == kdMal ? FKolumny[1] : FKolumny[0];
    }
    // The column holding the person, whichever it is.
    TPITD_DaneOsobyFizycznej* DaneOsobyFizycznejOsoby(TKogoDane pKogoDane) const noexcept {
        return FKolumny[0] && FKolumny[0]->KogoDane() == pKogoDane ? FKolumny[0] : FKolumny[1];
    }
    // Any of the twelve amounts is filled.
    bool WypelnionoKwoty() const;

private:
    std::array<TPITD_DaneOsobyFizycznej*, 2> FKolumny{};
};

// ---- the annex ----

class TPITD : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITD)
    using TZalacznikKogoData::TZalacznikKogoData;

    void InitializeChilds() override;
    TCustomDaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) override {
        return PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(AKolumna);
    }
    bool DaneMalzonkaPominiete() override { return Separacja(); }
    // The 2015 annex has no separation ruling.
    bool Separacja() { return PITD_OrzeczenieSeparacji && PITD_OrzeczenieSeparacji->Value(); }
    // Column B of the identification holds an identifier, a surname, a first name or a date of
    // birth.
    bool PodanoDaneMalzonka();

    // The total and the two amounts of a pair of the spouses' request (0..5 in creation order).
    TPFKwotowe* SumaPary(size_t APara) const;
    TPITD_KwotaWniosku* KwotaPary(size_t APara, TKogoDane AKolumna) const;
    // The spouses' request split of a pair (the rule of the request, run by the pair's node).
    void PodzielPare(size_t APara, bool ANiewyliczone);

    TPITD_DaneIdentyfikacyjneMalzonkow* PITD_DaneIdentyfikacyjne = nullptr;
    TRok* PITD_Rok = nullptr;
    TPITD_OrzeczenieSeparacji* PITD_OrzeczenieSeparacji = nullptr;
    TPITD_OdliczOdDoch_Odsetki* PITD_OdliczOdDoch_Odsetki = nullptr;
    TPITD_OdliczOdDoch_Odsetki_PIT28* PITD_OdliczOdDoch_Odsetki_PIT28 = nullptr;
    TPITD_OdliczOdDoch_Odsetki_PIT36PIT37* PITD_OdliczOdDoch_Odsetki_PIT36PIT37 = nullptr;
    TPITD_WydatkiMieszkaniowe_opis* PITD_WydatkiMieszkaniowe_opis = nullptr;
    TPITD_WydatkiMieszkaniowe* PITD_WydatkiMieszkaniowe = nullptr;
    TPITD_OdliczBezPokryciaWDochodzie* PITD_OdliczBezPokryciaWDochodzie = nullptr;
    TPITD_OgolemDoOdliczeniaOdDochodu* PITD_OgolemDoOdliczeniaOdDochodu = nullptr;
    TPITD_OdliczOdDoch_PrawaNabyte_PIT28* PITD_OdliczOdDoch_PrawaNabyte_PIT28 = nullptr;
    TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37* PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37 = nullptr;
    TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa* PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa =
        nullptr;
    TPITD_KwotaOdliczBezPokryciaWLatachUbieglych* PITD_KwotaOdliczBezPokryciaWLatachUbieglych =
        nullptr;
    TPITD_OgolemDoOdliczeniaOdPodatku* PITD_OgolemDoOdliczeniaOdPodatku = nullptr;
    TPITD_OdliczOdPod_PIT28* PITD_OdliczOdPod_PIT28 = nullptr;
    TPITD_OdliczOdPod_PIT36PIT37* PITD_OdliczOdPod_PIT36PIT37 = nullptr;
    TPITD_DaneMalzonkow* PITD_DaneMalzonkow = nullptr;
};

class TVimoD : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoD)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    TFormNode* AddItem() override { return AddPITD(); }
    virtual TPITD* AddPITD();
    TPITD* Item(int32_t Index) const { return dynamic_cast<TPITD*>(GetItem(Index)); }
};

// The PIT/D a node of the annex belongs to.
inline TPITD* PITDOf(const TFormNode* ANode) {
    return ANode->FindParent<TPITD>();
}

} // namespace vimo
