#pragma once

// The PIT-28/A annex of the lump-sum return: the revenue of one business carried on in the
// taxpayer's own name per rate and part, its rental revenue, its sales of processed plant and
// animal products and the revenue the tax authority set under art. 17. The PIT-28 return adds
// the parts of every enabled annex of its list into its own revenue.

#include "engine/core/FilingFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pit28a/NamedNodes.h"

#include <array>

namespace vimo {

using TPIT28A_Kwota = ryczalt::TNazwany<TKwota2Nieujemna>;
using TPIT28A_Wiersz = ryczalt::TNazwany<ryczalt::TKwotaSumaCzesci>;

// A row and its parts. Business rows hold their parts as pp1 Polska, pp1 Zagranica, pp2 Polska,
// pp2 Zagranica (whatever the order of creation); two-part rows as Polska, Zagranica; the art. 17
// row at 8,5 % as business Polska, business Zagranica, rental Polska, rental Zagranica.
struct TPIT28AWiersz {
    TPIT28A_Wiersz* wiersz = nullptr;
    std::array<TKwota2Nieujemna*, 4> czesci{};
};

// A 2,0 % row. The 2015 annex has no parts of it: an amount typed there is kept, reported and
// counts nowhere (the return takes the parts only).
class TPIT28A_Wiersz20 : public TPIT28A_Wiersz {
public:
    using TPIT28A_Wiersz::TPIT28A_Wiersz;
    void DoCalculate() override;
    void CheckErrors() override;
};

inline constexpr size_t kPIT28AStawkiDG = 6;      // 3,0 % to 20 %
inline constexpr size_t kPIT28AStawkiArt17 = 7;   // 2,0 % to 20 %
inline constexpr size_t kPIT28AArt17Stawka85 = 3; // the four-part art. 17 row

class TPIT28A_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT28A_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

class TPIT28A_Rodzaj : public TPFTekst {
    VIMO_CLASS_NAME(TPIT28A_Rodzaj)
    using TPFTekst::TPFTekst;
    void CheckErrors() override;
};

class TPIT28A_MiejsceProwadzenia : public TPFTekst {
    VIMO_CLASS_NAME(TPIT28A_MiejsceProwadzenia)
    using TPFTekst::TPFTekst;
    void CheckErrors() override;
};

class TPIT28A : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPIT28A)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    bool WierszDGWypelniony();

    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TPIT28A_Rok* Rok = nullptr;
    TPIT28A_Rodzaj* PIT28A_Rodzaj = nullptr;
    TPIT28A_MiejsceProwadzenia* PIT28A_MiejsceProwadzenia = nullptr;
    std::array<TPIT28AWiersz, kPIT28AStawkiDG> PIT28A_PrzychDG{};
    TPIT28AWiersz PIT28A_PrzychNajem85;
    TPIT28AWiersz PIT28A_PrzychSprzedProdRosliZwierz20;
    std::array<TPIT28AWiersz, kPIT28AStawkiArt17> PIT28A_Przychart17{};
};

// The PIT-28/A annexes of one PIT-28; any kind of settlement may have them.
class TVimo28A : public TFormulDataListKogoData {
    VIMO_CLASS_NAME(TVimo28A)
    using TFormulDataList::AddItem;
    using TFormulDataListKogoData::TFormulDataListKogoData;
    TFormNode* AddItem() override { return AddPIT28A(); }
    TPIT28A* AddPIT28A();
    TPIT28A* Item(int32_t Index) const { return dynamic_cast<TPIT28A*>(GetItem(Index)); }
};

} // namespace vimo
