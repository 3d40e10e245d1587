#pragma once

// Part C of the PIT/O annex: the deductions from tax. Each person's column states five entitled
// amounts; the rows receive what still fits into one room shared by both columns (the tax left
// after the health contribution), consumed in a fixed order with the child relief last.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/PersonNodes.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"

#include <array>
#include <optional>

namespace vimo::pito {

class TPITO;
class TOdliczeniaOdPodatku;
class TPITO_ppUlgaNaDzieci;
class TPITO_DochodWarunkujacyOdliczUlgiNaDzieci;
class TPITO_pp2UlgaNaDzieci;
class TPITO_pp1UlgaNaDzieci;
class TPITO_pp3UlgaNaDzieci;
class TPITO_LiczbaDzieci;

// What a row of part C comes to, with the cut message its entitled amount gets.
struct TWynikOdliczeniaOdPodatku {
    enum class TNota : uint8_t { Brak, Krotka, Dluga };
    // False: the row keeps its value (annex no. 2 and later for rows 3 and 4).
    bool Zapis = false;
    std::optional<Amount> Wartosc;
    TNota Nota = TNota::Brak;
    Amount Uprawniona; // the entitled amount E named by the message
};

// A row of part C in one column: rows 1 to 5 (row 3 is the child relief).
class TPITO_OdliczenieOdPodatku : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_OdliczenieOdPodatku)
    TPITO_OdliczenieOdPodatku(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                              int32_t AWiersz);

    void DoCalculate() override;
    // The entitled amount E (the row's input child; 41d/42d for the child relief).
    virtual TPFKwotowe* Uprawniona() const = 0;
    // The row's value from the current values.
    TWynikOdliczeniaOdPodatku Wynik();
    // Adds the row's cut message to its entitled amount (check pass).
    void DodajNote();

    int32_t Wiersz() const noexcept { return FWiersz; }
    // 1 the return owner's column, 2 the other person's.
    int32_t NrKolumny() const;
    // Place in the order in which the rows consume the room (0 .. 9).
    int32_t Kolejnosc() const;
    TOdliczeniaOdPodatku* Kolumna() const noexcept;

private:
    int32_t FWiersz;
};

// The input (entitled amount) of rows 1, 2, 4 and 5.
class TPITO_UprawnionaKwotaOdliczenia : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_UprawnionaKwotaOdliczenia)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

#define VIMO_PITO_WEJSCIE_C(Name)                                                                  \
    class Name : public TPITO_UprawnionaKwotaOdliczenia {                                          \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_UprawnionaKwotaOdliczenia::TPITO_UprawnionaKwotaOdliczenia;                    \
    };
VIMO_PITO_WEJSCIE_C(TPITO_pp1UlgaZaWyszkolenieUczniow)
VIMO_PITO_WEJSCIE_C(TPITO_pp1SkladkiZUSAktywiz)
VIMO_PITO_WEJSCIE_C(TPITO_pp1UlgaArt27g)
#undef VIMO_PITO_WEJSCIE_C

class TPITO_pp1InneUlgiOdPodatku : public TPITO_UprawnionaKwotaOdliczenia {
    VIMO_CLASS_NAME(TPITO_pp1InneUlgiOdPodatku)
    using TPITO_UprawnionaKwotaOdliczenia::TPITO_UprawnionaKwotaOdliczenia;
    void CheckErrors() override;
};

// A row with its input child of class X.
template <class X> class TPITO_OdliczenieOdPodatkuZKwota : public TPITO_OdliczenieOdPodatku {
public:
    using TPITO_OdliczenieOdPodatku::TPITO_OdliczenieOdPodatku;
    TPFKwotowe* Uprawniona() const override { return FX; }
    X* Kwota() const noexcept { return FX; }
    void UtworzKwote(std::u16string ACaption) {
        FX = this->template CreateChild<X>(true, std::move(ACaption));
    }

protected:
    X* FX = nullptr;
};

#define VIMO_PITO_WIERSZ_C(Name, X)                                                                \
    class Name : public TPITO_OdliczenieOdPodatkuZKwota<X> {                                       \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_OdliczenieOdPodatkuZKwota<X>::TPITO_OdliczenieOdPodatkuZKwota;                 \
    };
VIMO_PITO_WIERSZ_C(TPITO_UlgaZaWyszkolenieUczniow, TPITO_pp1UlgaZaWyszkolenieUczniow)
VIMO_PITO_WIERSZ_C(TPITO_SkladkiZUSAktywiz, TPITO_pp1SkladkiZUSAktywiz)
VIMO_PITO_WIERSZ_C(TPITO_UlgaArt27g, TPITO_pp1UlgaArt27g)
VIMO_PITO_WIERSZ_C(TPITO_InneUlgiOdPodatku, TPITO_pp1InneUlgiOdPodatku)
#undef VIMO_PITO_WIERSZ_C

// Row 3: the child relief the tax still allows; its children hold the person's relief.
class TPITO_UlgaNaDzieci : public TPITO_OdliczenieOdPodatku {
    VIMO_CLASS_NAME(TPITO_UlgaNaDzieci)
    using TPITO_OdliczenieOdPodatku::TPITO_OdliczenieOdPodatku;
    void InitializeChilds() override;
    // Also enables the half-split switch and the income of the one-child test of its column.
    void DoCalculate() override;
    TPFKwotowe* Uprawniona() const override;

    TPITO_ppUlgaNaDzieci* ppUlgaNaDzieci = nullptr;
    TPITO_DochodWarunkujacyOdliczUlgiNaDzieci* DochodWarunkujacy = nullptr;
    TPITO_pp2UlgaNaDzieci* pp2UlgaNaDzieci = nullptr;
};

class TPITO_RazemOdliczeniaOdPodatku : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_RazemOdliczeniaOdPodatku)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// The deductions from tax of one person (one column of the annex).
class TOdliczeniaOdPodatku : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdPodatku)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;

    // "podatnika" in column 1, "małżonka" in column 2.
    std::u16string Osoba() const;
    // Rows 1 to 5 (index 0 = row 1).
    TPITO_OdliczenieOdPodatku* Wiersz(int32_t AWiersz) const;

    TPITO_UlgaZaWyszkolenieUczniow* UlgaZaWyszkolenieUczniow = nullptr;
    TPITO_SkladkiZUSAktywiz* SkladkiZUSAktywiz = nullptr;
    TPITO_UlgaNaDzieci* UlgaNaDzieci = nullptr;
    TPITO_UlgaArt27g* UlgaArt27g = nullptr;
    TPITO_InneUlgiOdPodatku* InneUlgiOdPodatku = nullptr;
    TPITO_RazemOdliczeniaOdPodatku* RazemOdliczeniaOdPodatku = nullptr;
};

class TOdliczeniaOdPodatkuMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdPodatkuMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TOdliczeniaOdPodatku* GetOdliczeniaOdPodatku(TKogoDane AKogo) const;
    TOdliczeniaOdPodatku* OdliczeniaOdPodatkuOsoby(TKogoDane pKogoDane) const;
    // The ten rows of both columns in the order they consume the room.
    std::array<TPITO_OdliczenieOdPodatku*, 10> Kolejnosc() const;
    TOdliczeniaOdPodatku* Kolumna1 = nullptr;
    TOdliczeniaOdPodatku* Kolumna2 = nullptr;
};

// The room of part C: the tax (lump-sum tax) left after the health contribution.
class TPITO_MaxKwOdliczeniaOdPodatku : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_MaxKwOdliczeniaOdPodatku)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

class TPITO_InneUlgiOdPodatku_opis : public TPFTekst240 {
    VIMO_CLASS_NAME(TPITO_InneUlgiOdPodatku_opis)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};

// The shared positions of part C.
class TPITO_OdliczeniaOdPodatku : public TFormNode {
    VIMO_CLASS_NAME(TPITO_OdliczeniaOdPodatku)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // Keeps the choices of the child relief in step (they cannot write themselves).
    void DoCalculate() override;

    TPITO_MaxKwOdliczeniaOdPodatku* MaxKwOdliczeniaOdPodatku = nullptr;
    TPITO_pp1UlgaNaDzieci* pp1UlgaNaDzieci = nullptr;
    TPITO_pp3UlgaNaDzieci* pp3UlgaNaDzieci = nullptr;
    TPITO_InneUlgiOdPodatku_opis* InneUlgiOdPodatku_opis = nullptr;
    TPITO_LiczbaDzieci* LiczbaDzieci = nullptr;
};

class TUlgaArt27gObliczanaPrzezProgram : public TEnumItem {
    VIMO_CLASS_NAME(TUlgaArt27gObliczanaPrzezProgram)
    using TEnumItem::TEnumItem;
};
class TUlgaArt27gObliczanaSamodzielnie : public TEnumItem {
    VIMO_CLASS_NAME(TUlgaArt27gObliczanaSamodzielnie)
    using TEnumItem::TEnumItem;
};

// A choice of the method of the art. 27g relief: by the program from PIT/ZG, or by the user.
class TPITO_WyborMetodyUlgiArt27g : public TPFEnum {
    VIMO_CLASS_NAME(TPITO_WyborMetodyUlgiArt27g)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void SetCalcLock(bool Value) override;
    TUlgaArt27gObliczanaPrzezProgram* PrzezProgram = nullptr;
    TUlgaArt27gObliczanaSamodzielnie* Samodzielnie = nullptr;
};

// 43a (column 1) and 44a (column 2).
class TPITO_ppSposobObliczeniaUlgaArt27g_pod : public TPITO_WyborMetodyUlgiArt27g,
                                               public TPITO_KopiaKolumny {
    VIMO_CLASS_NAME(TPITO_ppSposobObliczeniaUlgaArt27g_pod)
    using TPITO_WyborMetodyUlgiArt27g::TPITO_WyborMetodyUlgiArt27g;
    int32_t KolumnaKopii() const override { return 1; }
};
class TPITO_ppSposobObliczeniaUlgaArt27g_mal : public TPITO_ppSposobObliczeniaUlgaArt27g_pod {
    VIMO_CLASS_NAME(TPITO_ppSposobObliczeniaUlgaArt27g_mal)
    using TPITO_ppSposobObliczeniaUlgaArt27g_pod::TPITO_ppSposobObliczeniaUlgaArt27g_pod;
    int32_t KolumnaKopii() const override { return 2; }
};

// The shared method, kept equal with its two copies.
class TPITO_ppSposobObliczeniaUlgaArt27g : public TPITO_WyborMetodyUlgiArt27g {
    VIMO_CLASS_NAME(TPITO_ppSposobObliczeniaUlgaArt27g)
    using TPITO_WyborMetodyUlgiArt27g::TPITO_WyborMetodyUlgiArt27g;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPITO_ppSposobObliczeniaUlgaArt27g_pod* Pod = nullptr;
    TPITO_ppSposobObliczeniaUlgaArt27g_mal* Mal = nullptr;
};

// The list of field numbers of a message: "36, 37 i 38".
std::u16string ListaNumerow(const std::vector<std::u16string>& ANumery);

} // namespace vimo::pito
