#pragma once

// Losses of past years on a PIT-36: per source a typed loss and the part of it that the
// source's income of the year can take, their sum, and the person's total cut to the income
// left after the exempt income.

#include "engine/forms/pitskala/SectionFields.h"

#include <array>
#include <cstdint>

namespace vimo {

// Sources whose typed loss had to be cut to the source's income (order of the form).
enum class TWystapienieKorekty : uint8_t {
    wkSP,
    wkDG,
    wkDSPR,
    wkDO,
    wkNajem,
    wkPrawa,
    wkInneZrodla
};
using enum TWystapienieKorekty;
inline constexpr int32_t kZrodlaStrat = 7;

class TWystapienieKorektySet {
public:
    bool Contains(TWystapienieKorekty AItem) const noexcept { return (FBits & Bit(AItem)) != 0; }
    void Include(TWystapienieKorekty AItem) noexcept { FBits |= Bit(AItem); }
    void Exclude(TWystapienieKorekty AItem) noexcept { FBits &= ~Bit(AItem); }
    bool IsEmpty() const noexcept { return FBits == 0; }

private:
    static uint8_t Bit(TWystapienieKorekty AItem) noexcept {
        return static_cast<uint8_t>(1u << static_cast<unsigned>(AItem));
    }
    uint8_t FBits = 0;
};

// The loss of a source as typed.
class TStrataZrodlaWpisana : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Form variables of a PIT-36 only.
    bool ZmiennaFormularza() const override;
};

// The typed loss of a source cut to the source's income.
class TStrataZrodla : public TKwota2Nieujemna {
public:
    TStrataZrodla(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                  TWystapienieKorekty AZrodlo)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FZrodlo(AZrodlo) {}
    // The typed entry follows the capped field in the form.
    void SetWpisana(TStrataZrodlaWpisana* AWpisana) noexcept { FWpisana = AWpisana; }
    void DoCalculate() override;
    // Form variables of a PIT-36 only.
    bool ZmiennaFormularza() const override;
    TWystapienieKorekty Zrodlo() const noexcept { return FZrodlo; }

private:
    TWystapienieKorekty FZrodlo;
    TStrataZrodlaWpisana* FWpisana = nullptr;
};

#define VIMO_PITSKALA_LOSS(Capped, Typed)                                                          \
    class Capped : public TStrataZrodla {                                                          \
        VIMO_CLASS_NAME(Capped)                                                                    \
        using TStrataZrodla::TStrataZrodla;                                                        \
    };                                                                                             \
    class Typed : public TStrataZrodlaWpisana {                                                    \
        VIMO_CLASS_NAME(Typed)                                                                     \
        using TStrataZrodlaWpisana::TStrataZrodlaWpisana;                                          \
    };
VIMO_PITSKALA_LOSS(TPIT36_StratyZLatUbieglychSP, TPIT36_ppStratyZLatUbieglychSP)
VIMO_PITSKALA_LOSS(TPIT36_StratyZLatUbieglychDG, TPIT36_ppStratyZLatUbieglychDG)
VIMO_PITSKALA_LOSS(TPIT36_StratyZLatUbieglychDSPR, TPIT36_ppStratyZLatUbieglychDSPR)
VIMO_PITSKALA_LOSS(TPIT36_StratyZLatUbieglychDzialOsob, TPIT36_ppStratyZLatUbieglychDzialOsob)
VIMO_PITSKALA_LOSS(TPIT36_StratyZLatUbieglychNajem, TPIT36_ppStratyZLatUbieglychNajem)
VIMO_PITSKALA_LOSS(TPIT36_StratyZLatUbieglychPrawaAutorskie,
                   TPIT36_ppStratyZLatUbieglychPrawaAutorskie)
VIMO_PITSKALA_LOSS(TPIT36_StratyZLatUbieglychInneZrodla, TPIT36_ppStratyZLatUbieglychInneZrodla)
#undef VIMO_PITSKALA_LOSS

// Sum of the capped losses of the sources.
class TPIT36_StratyZLatUbieglychOgol : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_StratyZLatUbieglychOgol)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    // Form variables of a PIT-36 only.
    bool ZmiennaFormularza() const override;
};

// The person's losses of past years as deducted: the sum, at most the income left for it.
class TPIT36_StratyZLatUbieglych : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_StratyZLatUbieglych)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TWystapienieKorektySet FWystapieniaKorekt;

    TPIT36_StratyZLatUbieglychOgol* PIT36_StratyZLatUbieglychOgol = nullptr;
    TPIT36_StratyZLatUbieglychSP* PIT36_StratyZLatUbieglychSP = nullptr;
    TPIT36_ppStratyZLatUbieglychSP* PIT36_ppStratyZLatUbieglychSP = nullptr;
    TPIT36_StratyZLatUbieglychDG* PIT36_StratyZLatUbieglychDG = nullptr;
    TPIT36_ppStratyZLatUbieglychDG* PIT36_ppStratyZLatUbieglychDG = nullptr;
    TPIT36_StratyZLatUbieglychDSPR* PIT36_StratyZLatUbieglychDSPR = nullptr;
    TPIT36_ppStratyZLatUbieglychDSPR* PIT36_ppStratyZLatUbieglychDSPR = nullptr;
    TPIT36_StratyZLatUbieglychDzialOsob* PIT36_StratyZLatUbieglychDzialOsob = nullptr;
    TPIT36_ppStratyZLatUbieglychDzialOsob* PIT36_ppStratyZLatUbieglychDzialOsob = nullptr;
    TPIT36_StratyZLatUbieglychNajem* PIT36_StratyZLatUbieglychNajem = nullptr;
    TPIT36_ppStratyZLatUbieglychNajem* PIT36_ppStratyZLatUbieglychNajem = nullptr;
    TPIT36_StratyZLatUbieglychPrawaAutorskie* PIT36_StratyZLatUbieglychPrawaAutorskie = nullptr;
    TPIT36_ppStratyZLatUbieglychPrawaAutorskie* PIT36_ppStratyZLatUbieglychPrawaAutorskie = nullptr;
    TPIT36_StratyZLatUbieglychInneZrodla* PIT36_StratyZLatUbieglychInneZrodla = nullptr;
    TPIT36_ppStratyZLatUbieglychInneZrodla* PIT36_ppStratyZLatUbieglychInneZrodla = nullptr;

    // The capped field of each source, in the order of the form.
    std::array<TStrataZrodla*, kZrodlaStrat> Ograniczone() const;

private:
    void CheckDescriptionWithoutLoss();
};

} // namespace vimo
