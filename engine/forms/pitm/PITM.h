#pragma once

// The PIT/M annex: the minor children's income that the parent adds to his own, per source
// (pensions, rent or lease, property rights, other sources); the income of sources to which both
// parents are entitled counts by half. PIT-36 takes the parent's income (52) and advance (53).

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

#include <array>
#include <optional>

namespace vimo {

class TPITM_Rok : public TRok {
    VIMO_CLASS_NAME(TPITM_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

// An input of a source row: revenue, costs or advance; it checks what its row is missing.
class TPITM_Wejscie : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPITM_Zaliczka : public TKwotaCNieujemna {
public:
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void CheckErrors() override;
};

// A computed position: income or loss of a row, a total, a half or the parent's amount.
class TPITM_Wynik : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPITM_WynikC : public TKwotaCNieujemna {
public:
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
};

#define VIMO_PITM_POLE(Name, Base)                                                                 \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
#define VIMO_PITM_WIERSZ(Zrodlo)                                                                   \
    VIMO_PITM_POLE(TPITM_Przych##Zrodlo, TPITM_Wejscie)                                            \
    VIMO_PITM_POLE(TPITM_Koszty##Zrodlo, TPITM_Wejscie)                                            \
    VIMO_PITM_POLE(TPITM_Dochod##Zrodlo, TPITM_Wynik)                                              \
    VIMO_PITM_POLE(TPITM_Strata##Zrodlo, TPITM_Wynik)                                              \
    VIMO_PITM_POLE(TPITM_Zal##Zrodlo, TPITM_Zaliczka)
VIMO_PITM_POLE(TPITM_PrzychRenty, TPITM_Wejscie)
VIMO_PITM_POLE(TPITM_DochodRenty, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_ZalRenty, TPITM_Zaliczka)
VIMO_PITM_WIERSZ(Najem)
VIMO_PITM_WIERSZ(Prawa)
VIMO_PITM_WIERSZ(InneZrodla)
VIMO_PITM_POLE(TPITM_RazemKwotaPrzych, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemKwotaKoszty, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemKwotaDochod, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemKwotaZal, TPITM_WynikC)
VIMO_PITM_POLE(TPITM_PrzychRentyPrawObojRodz, TPITM_Wejscie)
VIMO_PITM_POLE(TPITM_DochodRentyPrawObojRodz, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_ZalRentyPrawObojRodz, TPITM_Zaliczka)
VIMO_PITM_WIERSZ(NajemPrawObojRodz)
VIMO_PITM_WIERSZ(PrawaPrawObojRodz)
VIMO_PITM_WIERSZ(InneZrodlaPrawObojRodz)
VIMO_PITM_POLE(TPITM_RazemKwotaPrzychPrawObojRodz, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemKwotaKosztyPrawObojRodz, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemKwotaDochodCalyPrawObojRodz, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemKwotaDochodPolPrawObojRodz, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemKwotaZalCalyPrawObojRodz, TPITM_WynikC)
VIMO_PITM_POLE(TPITM_RazemKwotaZalPolPrawObojRodz, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemDochod, TPITM_Wynik)
VIMO_PITM_POLE(TPITM_RazemZal, TPITM_Wynik)
#undef VIMO_PITM_WIERSZ
#undef VIMO_PITM_POLE

// One source row; pensions have no costs and no loss.
struct TPITMWiersz {
    TPFKwotowe* przych = nullptr;
    TPFKwotowe* koszty = nullptr;
    TPFKwotowe* dochod = nullptr;
    TPFKwotowe* strata = nullptr;
    TPFKwotowe* zal = nullptr;
};

class TPITM : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITM)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    // The row holding the field, if any.
    const TPITMWiersz* WierszPola(const TFormNode* APole) const;
    // The value of a computed position of the annex (not of a row).
    std::optional<Amount> Wynik(const TFormNode* APole) const;
    // The advance is called "collected by the payer" on a PIT-37.
    bool ZaliczkaPobranaPrzezPlatnika();

    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TPITM_Rok* Rok = nullptr;
    // Rows of the first part (wholly the parent's) and of the second (both parents').
    std::array<TPITMWiersz, 4> Wiersze{};
    std::array<TPITMWiersz, 4> WierszeObojRodz{};
    TPITM_RazemKwotaPrzych* PITM_RazemKwotaPrzych = nullptr;
    TPITM_RazemKwotaKoszty* PITM_RazemKwotaKoszty = nullptr;
    TPITM_RazemKwotaDochod* PITM_RazemKwotaDochod = nullptr;
    TPITM_RazemKwotaZal* PITM_RazemKwotaZal = nullptr;
    TPITM_RazemKwotaPrzychPrawObojRodz* PITM_RazemKwotaPrzychPrawObojRodz = nullptr;
    TPITM_RazemKwotaKosztyPrawObojRodz* PITM_RazemKwotaKosztyPrawObojRodz = nullptr;
    TPITM_RazemKwotaDochodCalyPrawObojRodz* PITM_RazemKwotaDochodCalyPrawObojRodz = nullptr;
    TPITM_RazemKwotaDochodPolPrawObojRodz* PITM_RazemKwotaDochodPolPrawObojRodz = nullptr;
    TPITM_RazemKwotaZalCalyPrawObojRodz* PITM_RazemKwotaZalCalyPrawObojRodz = nullptr;
    TPITM_RazemKwotaZalPolPrawObojRodz* PITM_RazemKwotaZalPolPrawObojRodz = nullptr;
    TPITM_RazemDochod* PITM_RazemDochod = nullptr;
    TPITM_RazemZal* PITM_RazemZal = nullptr;
};

// The PIT/M annexes of one person; the return's own list adds its rules to AddPITM.
class TVimoM : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoM)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    virtual TPITM* AddPITM();
    TFormNode* AddItem() override { return AddPITM(); }
    TPITM* Item(int32_t Index) const noexcept { return static_cast<TPITM*>(GetItem(Index)); }
};

} // namespace vimo
