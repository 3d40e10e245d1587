#pragma once

// Row 6 of part B of the PIT/O annex: rehabilitation expenses by kind (medicines by month,
// three kinds capped yearly, the rest in full) and what of each may be deducted.

#include "engine/forms/pito/PitoInputAmount.h"

#include <array>

namespace vimo::pito {

// Medicines of one month (1..12); the class name carries the month.
class TPITO_ppLeki : public TPITO_KwotaWejsciowa {
public:
    TPITO_ppLeki(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int32_t AMiesiac)
        : TPITO_KwotaWejsciowa(AParent, AEnabled, std::move(ACaption)), FMiesiac(AMiesiac) {}
    std::u16string_view ClassName() const override;
    int32_t Miesiac() const noexcept { return FMiesiac; }

private:
    int32_t FMiesiac;
};

#define VIMO_PITO_REHAB_WEJSCIE(Name)                                                              \
    class Name : public TPITO_KwotaWejsciowa {                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_KwotaWejsciowa::TPITO_KwotaWejsciowa;                                          \
    };
VIMO_PITO_REHAB_WEJSCIE(TPITO_PiesAsystujacy)
VIMO_PITO_REHAB_WEJSCIE(TPITO_SamochodOsobowy)
VIMO_PITO_REHAB_WEJSCIE(TPITO_Przewodnik)
VIMO_PITO_REHAB_WEJSCIE(TPITO_OdliczeniaRehabilitacyjneBezLimitu)
#undef VIMO_PITO_REHAB_WEJSCIE

// Medicines of a month to deduct: the part above the monthly threshold.
class TPITO_ppLekiDoOdliczenia : public TKwota2Nieujemna {
public:
    TPITO_ppLekiDoOdliczenia(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                             TPITO_ppLeki* ALeki)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FLeki(ALeki) {}
    std::u16string_view ClassName() const override;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;

private:
    TPITO_ppLeki* FLeki;
};

// An expense capped by a yearly limit (limit kind of the tax-limits table).
class TPITO_DoOdliczeniaZLimitem : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_DoOdliczeniaZLimitem)
    TPITO_DoOdliczeniaZLimitem(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                               TPITO_KwotaWejsciowa* AWydatek, int32_t ARodzajLimitu)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FWydatek(AWydatek),
          FRodzajLimitu(ARodzajLimitu) {}
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;

private:
    TPITO_KwotaWejsciowa* FWydatek;
    int32_t FRodzajLimitu;
};

#define VIMO_PITO_REHAB_LIMIT(Name)                                                                \
    class Name : public TPITO_DoOdliczeniaZLimitem {                                               \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_DoOdliczeniaZLimitem::TPITO_DoOdliczeniaZLimitem;                              \
    };
VIMO_PITO_REHAB_LIMIT(TPITO_PiesAsystujacyDoOdliczenia)
VIMO_PITO_REHAB_LIMIT(TPITO_SamochodOsobowyDoOdliczenia)
VIMO_PITO_REHAB_LIMIT(TPITO_PrzewodnikDoOdliczenia)
#undef VIMO_PITO_REHAB_LIMIT

// The sum of what may be deducted of every kind: the amount of the rehabilitation deduction.
class TPITO_pp1Rehabilitacyjne : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_pp1Rehabilitacyjne)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    std::array<TPITO_ppLeki*, 12> Leki{};
    TPITO_PiesAsystujacy* PiesAsystujacy = nullptr;
    TPITO_SamochodOsobowy* SamochodOsobowy = nullptr;
    TPITO_Przewodnik* Przewodnik = nullptr;
    TPITO_OdliczeniaRehabilitacyjneBezLimitu* OdliczeniaRehabilitacyjneBezLimitu = nullptr;
    std::array<TPITO_ppLekiDoOdliczenia*, 12> LekiDoOdliczenia{};
    TPITO_PiesAsystujacyDoOdliczenia* PiesAsystujacyDoOdliczenia = nullptr;
    TPITO_SamochodOsobowyDoOdliczenia* SamochodOsobowyDoOdliczenia = nullptr;
    TPITO_PrzewodnikDoOdliczenia* PrzewodnikDoOdliczenia = nullptr;
};

} // namespace vimo::pito
