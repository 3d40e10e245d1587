#pragma once

// Part B of the PIT/O annex: the deductions from income (from revenue on a PIT-28) of each
// person. The ten deductions share the person's income base one after another in the order of
// the form; donations are further capped at 6 % of income, internet and IKZE by yearly limits.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/PersonNodes.h"
#include "engine/forms/pito/PitoInputAmount.h"
#include "engine/forms/pito/PitoRehabilitation.h"

#include <array>
#include <optional>

namespace vimo::pito {

class TPITO;
class TOdliczeniaOdDochodu;

// Internal position of the form (no printed number).
class TPITO_Limit6ProcDarowizn : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_Limit6ProcDarowizn)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

class TPITO_MaxKwOdliczeniaOdDochodu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_MaxKwOdliczeniaOdDochodu)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

// What a deduction comes to, with the note its input position gets.
struct TWynikOdliczenia {
    enum class TNota : uint8_t { Brak, Zrodlo, Limit6Proc, LimitRoczny };
    std::optional<Amount> Wartosc;
    TNota Nota = TNota::Brak;
    // The note's variant for amounts reduced by the deductions of the rows above.
    bool Pomniejszone = false;
    // Internet: refused because item 2 of the period is ticked.
    bool Odmowa = false;
};

// One of the ten deductions of the section (rows 2 to 7 and 9 to 12).
class TPITO_OdliczenieOdDochodu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_OdliczenieOdDochodu)
    TPITO_OdliczenieOdDochodu(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                              int32_t AIndeks);

    void DoCalculate() override;
    void CheckErrors() override;
    // The amount the deduction is taken from (its input or computed child).
    virtual TPFKwotowe* KwotaX() const = 0;
    // The rule's result from the current values; the sharing rule unless a row adds its own.
    virtual TWynikOdliczenia Wynik();
    // Adds the note of the result to X's position (check pass).
    void DodajNote(TPFKwotowe* AX);
    // The note of the row's own yearly cap.
    virtual void DodajNoteLimitu(TPFKwotowe* AX) {}

    TOdliczeniaOdDochodu* Sekcja() const noexcept;
    // Place among the ten deductions, 0 = row 2.
    int32_t Indeks() const noexcept { return FIndeks; }

protected:
    // The sharing rule with an optional yearly cap (nullopt: none).
    TWynikOdliczenia RegulaPodzialu(std::optional<Amount> ALimitRoczny);
    int32_t FIndeks;
};

// The amount given of a kind of donation: summed from part D of every annex of the list.
class TPITO_pp1Darowizna : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_pp1Darowizna)
    TPITO_pp1Darowizna(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int32_t ARodzaj);
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    int32_t FRodzaj; // 0 public benefit, 1 religious worship, 2 blood donation, 3 separate acts
};

#define VIMO_PITO_DAROWIZNA_PP1(Name, Rodzaj)                                                      \
    class Name : public TPITO_pp1Darowizna {                                                       \
        VIMO_CLASS_NAME(Name)                                                                      \
        Name(TFormNode* AParent, bool AEnabled, std::u16string ACaption)                           \
            : TPITO_pp1Darowizna(AParent, AEnabled, std::move(ACaption), Rodzaj) {}                \
    };
VIMO_PITO_DAROWIZNA_PP1(TPITO_pp1DarowiznaLimitowanaPozytekPubliczny, 0)
VIMO_PITO_DAROWIZNA_PP1(TPITO_pp1DarowiznaLimitowanaKultReligijny, 1)
VIMO_PITO_DAROWIZNA_PP1(TPITO_pp1DarowiznaLimitowanaKrwiodawstwo, 2)
VIMO_PITO_DAROWIZNA_PP1(TPITO_pp1DarowiznaOdrebneUstawy, 3)
#undef VIMO_PITO_DAROWIZNA_PP1

// A deduction with one child amount of class X, created under it.
template <class X> class TPITO_OdliczenieZKwota : public TPITO_OdliczenieOdDochodu {
public:
    using TPITO_OdliczenieOdDochodu::TPITO_OdliczenieOdDochodu;
    TPFKwotowe* KwotaX() const override { return FX; }
    X* Kwota() const noexcept { return FX; }
    // Set by the section right after creation (captions name the person).
    void UtworzKwote(std::u16string ACaption) {
        FX = this->template CreateChild<X>(true, std::move(ACaption));
    }

protected:
    X* FX = nullptr;
};

#define VIMO_PITO_ODLICZENIE(Name, X)                                                              \
    class Name : public TPITO_OdliczenieZKwota<X> {                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_OdliczenieZKwota<X>::TPITO_OdliczenieZKwota;                                   \
    };
VIMO_PITO_ODLICZENIE(TPITO_DarowiznaLimitowanaPozytekPubliczny,
                     TPITO_pp1DarowiznaLimitowanaPozytekPubliczny)
VIMO_PITO_ODLICZENIE(TPITO_DarowiznaLimitowanaKultReligijny,
                     TPITO_pp1DarowiznaLimitowanaKultReligijny)
VIMO_PITO_ODLICZENIE(TPITO_DarowiznaLimitowanaKrwiodawstwo,
                     TPITO_pp1DarowiznaLimitowanaKrwiodawstwo)
VIMO_PITO_ODLICZENIE(TPITO_DarowiznaOdrebneUstawy, TPITO_pp1DarowiznaOdrebneUstawy)

// Input amounts of rows 7 and 9 to 12.
#define VIMO_PITO_WEJSCIE(Name)                                                                    \
    class Name : public TPITO_KwotaWejsciowa {                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_KwotaWejsciowa::TPITO_KwotaWejsciowa;                                          \
        TPITO_OdliczenieOdDochodu* OdliczenieZNota() const override;                               \
    };
VIMO_PITO_WEJSCIE(TPITO_pp1ZwrotSwiadczen)
VIMO_PITO_WEJSCIE(TPITO_pp1UlgaInternetowa)
VIMO_PITO_WEJSCIE(TPITO_ppWplatyNaIKZE)
#undef VIMO_PITO_WEJSCIE

class TPITO_pp1Technologie : public TPITO_KwotaWejsciowa {
    VIMO_CLASS_NAME(TPITO_pp1Technologie)
    using TPITO_KwotaWejsciowa::TPITO_KwotaWejsciowa;
    TPITO_OdliczenieOdDochodu* OdliczenieZNota() const override;
    void CheckErrors() override;
};

class TPITO_pp1InneUlgiOdDochodu : public TPITO_KwotaWejsciowa {
    VIMO_CLASS_NAME(TPITO_pp1InneUlgiOdDochodu)
    using TPITO_KwotaWejsciowa::TPITO_KwotaWejsciowa;
    TPITO_OdliczenieOdDochodu* OdliczenieZNota() const override;
    void CheckErrors() override;
};

VIMO_PITO_ODLICZENIE(TPITO_Rehabilitacyjne, TPITO_pp1Rehabilitacyjne)
VIMO_PITO_ODLICZENIE(TPITO_ZwrotSwiadczen, TPITO_pp1ZwrotSwiadczen)
VIMO_PITO_ODLICZENIE(TPITO_InneUlgiOdDochodu, TPITO_pp1InneUlgiOdDochodu)
#undef VIMO_PITO_ODLICZENIE

class TPITO_UlgaInternetowa : public TPITO_OdliczenieZKwota<TPITO_pp1UlgaInternetowa> {
    VIMO_CLASS_NAME(TPITO_UlgaInternetowa)
    using TPITO_OdliczenieZKwota::TPITO_OdliczenieZKwota;
    TWynikOdliczenia Wynik() override;
    void CheckErrors() override;
    void DodajNoteLimitu(TPFKwotowe* AX) override;
};

class TPITO_Technologie : public TPITO_OdliczenieZKwota<TPITO_pp1Technologie> {
    VIMO_CLASS_NAME(TPITO_Technologie)
    using TPITO_OdliczenieZKwota::TPITO_OdliczenieZKwota;
    void CheckErrors() override;
};

class TPITO_WplatyNaIKZE : public TPITO_OdliczenieZKwota<TPITO_ppWplatyNaIKZE> {
    VIMO_CLASS_NAME(TPITO_WplatyNaIKZE)
    using TPITO_OdliczenieZKwota::TPITO_OdliczenieZKwota;
    TWynikOdliczenia Wynik() override;
    void DodajNoteLimitu(TPFKwotowe* AX) override;
};

class TOkresKorzystZUlgiInternetZaRokUbiegly : public TEnumItem {
    VIMO_CLASS_NAME(TOkresKorzystZUlgiInternetZaRokUbiegly)
    using TEnumItem::TEnumItem;
    void CheckErrors() override;
};
class TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly : public TEnumItem {
    VIMO_CLASS_NAME(TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly)
    using TEnumItem::TEnumItem;
    void CheckErrors() override;
};

// Years in which the person already used the internet relief (boxes ticked independently).
class TPITO_OkresKorzystZUlgiInternet : public TPFEnum {
    VIMO_CLASS_NAME(TPITO_OkresKorzystZUlgiInternet)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TOkresKorzystZUlgiInternetZaRokUbiegly* ZaRokUbiegly = nullptr;
    TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly* ZaLataPoprzRokUbiegly = nullptr;
};

class TPITO_RazemOdliczeniaOdDochodu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_RazemOdliczeniaOdDochodu)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
};

// The deductions from income of one person (one column of the annex).
class TOdliczeniaOdDochodu : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdDochodu)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;

    TPITO* PITO() const noexcept;
    // "podatnika" in column 1, "małżonka" in column 2.
    std::u16string Osoba() const;
    // Sum of the deductions before place AIndeks (empty ones count 0) and whether any of them
    // is filled.
    Amount SumaPoprzednich(int32_t AIndeks) const;
    bool JestPoprzednie(int32_t AIndeks) const;

    TPITO_Limit6ProcDarowizn* Limit6ProcDarowizn = nullptr;
    TPITO_DarowiznaLimitowanaPozytekPubliczny* DarowiznaLimitowanaPozytekPubliczny = nullptr;
    TPITO_DarowiznaLimitowanaKultReligijny* DarowiznaLimitowanaKultReligijny = nullptr;
    TPITO_DarowiznaLimitowanaKrwiodawstwo* DarowiznaLimitowanaKrwiodawstwo = nullptr;
    TPITO_DarowiznaOdrebneUstawy* DarowiznaOdrebneUstawy = nullptr;
    TPITO_Rehabilitacyjne* Rehabilitacyjne = nullptr;
    TPITO_ZwrotSwiadczen* ZwrotSwiadczen = nullptr;
    TPITO_OkresKorzystZUlgiInternet* OkresKorzystZUlgiInternet = nullptr;
    TPITO_UlgaInternetowa* UlgaInternetowa = nullptr;
    TPITO_Technologie* Technologie = nullptr;
    TPITO_WplatyNaIKZE* WplatyNaIKZE = nullptr;
    TPITO_InneUlgiOdDochodu* InneUlgiOdDochodu = nullptr;
    TPITO_RazemOdliczeniaOdDochodu* RazemOdliczeniaOdDochodu = nullptr;
    TPITO_MaxKwOdliczeniaOdDochodu* MaxKwOdliczeniaOdDochodu = nullptr;
    // The ten deductions in the order they share the base.
    std::array<TPITO_OdliczenieOdDochodu*, 10> Odliczenia{};
};

class TOdliczeniaOdDochoduMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdDochoduMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TOdliczeniaOdDochodu* GetOdliczeniaOdDochodu(TKogoDane AKogo) const;
    TOdliczeniaOdDochodu* OdliczeniaOdDochoduOsoby(TKogoDane pKogoDane) const;
    TOdliczeniaOdDochodu* Kolumna1 = nullptr;
    TOdliczeniaOdDochodu* Kolumna2 = nullptr;
};

class TPITO_InneUlgiOdDochodu_opis : public TPFTekst240 {
    VIMO_CLASS_NAME(TPITO_InneUlgiOdDochodu_opis)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};

} // namespace vimo::pito
