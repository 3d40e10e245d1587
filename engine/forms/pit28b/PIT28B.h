#pragma once

// The PIT-28/B annex of the lump-sum return: per partnership (two blocks) the partnership's
// revenue per rate and part, the taxpayer's percentage share and the revenue falling to the
// taxpayer; and the totals of both blocks per rate and part, which the PIT-28 return reads.

#include "engine/core/FilingFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pit28a/NamedNodes.h"

#include <array>

namespace vimo {

inline constexpr size_t kPIT28BStawki = 6; // 3,0 % 5,5 % 8,5 % 10 % 17 % 20 %
// Parts of an ordinary row in creation order.
enum TPIT28BCzesc : size_t { pp1Polska, pp1Zagranica, pp2Polska, pp2Zagranica };
// Parts of an art. 17 row.
enum TPIT28BCzescArt17 : size_t { ppPolska, ppZagranica };

using TPIT28B_Kwota = ryczalt::TNazwany<TKwota2Nieujemna>;
using TPIT28B_Wiersz = ryczalt::TNazwany<ryczalt::TKwotaSumaCzesci>;

// A row with its parts.
template <size_t N> struct TPIT28BWiersz {
    TPIT28B_Wiersz* wiersz = nullptr;
    std::array<TKwota2Nieujemna*, N> czesci{};
};

class TPIT28B_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT28B_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

class TPIT28B_LiczbaSklZalacznikowPIT28B : public TABSLiczba {
    VIMO_CLASS_NAME(TPIT28B_LiczbaSklZalacznikowPIT28B)
    using TABSLiczba::TABSLiczba;
    int32_t Max() const override { return 99; }
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

class TPIT28B_NazwaSpolki : public TPFTekst {
    VIMO_CLASS_NAME(TPIT28B_NazwaSpolki)
    using TPFTekst::TPFTekst;
};

class TPIT28B_NIPSP : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT28B_NIPSP)
    using TPFTekst240::TPFTekst240;
};

class TPIT28B_Udzial : public TPFDouble {
    VIMO_CLASS_NAME(TPIT28B_Udzial)
    using TPFDouble::TPFDouble;
    // Kept as typed: the shares of the revenue are computed from the exact percentage.
    double Digit() const override { return 1e-9; }
};

class TPIT28B_PrzychSP : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT28B_PrzychSP)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// The taxpayer's share of one amount of the partnership (a part of a row, or the whole revenue).
class TPIT28B_UdzialPodatnika : public TKwota2Nieujemna {
public:
    TPIT28B_UdzialPodatnika(TFormNode* AParent, std::u16string_view AName, TPFKwotowe* AZrodlo,
                            bool AObcinaj, bool AEnabled, std::u16string ACaption)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FName(AName), FZrodlo(AZrodlo),
          FObcinaj(AObcinaj) {}
    std::u16string_view ClassName() const override { return FName; }
    void DoCalculate() override;

private:
    std::u16string_view FName;
    TPFKwotowe* FZrodlo;
    bool FObcinaj; // cut to 0.0001 toward zero instead of rounding
};

class TPIT28B_PrzychPodatnika : public TPIT28B_UdzialPodatnika {
public:
    using TPIT28B_UdzialPodatnika::TPIT28B_UdzialPodatnika;
};

class TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki : public TFormNode {
    VIMO_CLASS_NAME(TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    // Something of the partnership besides ANot is filled (name, NIP, share, or a row).
    bool CosWypelniono(const TFormNode* ANot);
    bool WierszeWypelnione();

    TPIT28B_NazwaSpolki* PIT28B_NazwaSpolki = nullptr;
    TPIT28B_NIPSP* PIT28B_NIPSP = nullptr;
    TPIT28B_Udzial* PIT28B_Udzial = nullptr;
    TPIT28B_PrzychSP* PIT28B_PrzychSP = nullptr;
    std::array<TPIT28BWiersz<4>, kPIT28BStawki> PIT28B_Przych{};
    std::array<TPIT28BWiersz<2>, kPIT28BStawki> PIT28B_Przychart17{};
    TPIT28B_PrzychPodatnika* PIT28B_PrzychPodatnika = nullptr;
    std::array<TPIT28BWiersz<4>, kPIT28BStawki> PIT28B_PrzychPodatnikaStawki{};
    std::array<TPIT28BWiersz<2>, kPIT28BStawki> PIT28B_PrzychPodatnikaart17{};
};

class TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki : public TFormNode {
    VIMO_CLASS_NAME(TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki)
    using TFormNode::TFormNode;
    void InitializeChilds() override;

    std::array<TPIT28BWiersz<4>, kPIT28BStawki> PIT28B_RazemPrzychPodatnika{};
    std::array<TPIT28BWiersz<2>, kPIT28BStawki> PIT28B_RazemPrzychPodatnikaart17{};
};

class TPIT28B : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPIT28B)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TPIT28B_Rok* Rok = nullptr;
    TPIT28B_LiczbaSklZalacznikowPIT28B* PIT28B_LiczbaSklZalacznikowPIT28B = nullptr;
    TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki*
        PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1 = nullptr;
    TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki*
        PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki2 = nullptr;
    TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki*
        PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki = nullptr;
};

// The PIT-28/B annexes of one PIT-28. Refused to a single parent and to spouses settling
// jointly.
class TVimo28B : public TFormulDataListKogoData {
    VIMO_CLASS_NAME(TVimo28B)
    using TFormulDataList::AddItem;
    using TFormulDataListKogoData::TFormulDataListKogoData;
    TFormNode* AddItem() override { return AddPIT28B(); }
    TPIT28B* AddPIT28B();
    TPIT28B* Item(int32_t Index) const { return dynamic_cast<TPIT28B*>(GetItem(Index)); }
};

} // namespace vimo
