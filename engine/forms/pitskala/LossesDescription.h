#pragma once

// The text naming the sources of the past-year losses a PIT-36 deducts: typed per person, and
// joined for the printed form.

#include "engine/core/FormFieldsBasic.h"
#include "engine/forms/pitskala/PersonContainers.h"

namespace vimo {

class TPIT36_ppStratyZLatUbieglychOpis : public TPFTekst {
    VIMO_CLASS_NAME(TPIT36_ppStratyZLatUbieglychOpis)
    using TPFTekst::TPFTekst;
    void CheckErrors() override;
};

class TPIT36_StratyZLatUbieglychOpisOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_StratyZLatUbieglychOpisOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TPIT36_ppStratyZLatUbieglychOpis* PIT36_ppStratyZLatUbieglychOpis = nullptr;
};

// Each text reports itself when the spouse's columns may not be filled, so the container adds
// no column check of its own.
class TPIT36_StratyZLatUbieglychOpisMalzonkow
    : public TDwieKolumny<TPIT36_StratyZLatUbieglychOpisOsoby> {
    VIMO_CLASS_NAME(TPIT36_StratyZLatUbieglychOpisMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    TPIT36_StratyZLatUbieglychOpisOsoby* GetStratyOpis(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPIT36_StratyZLatUbieglychOpisOsoby* StratyOpisOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

// On a PIT-36 the two persons' texts, trimmed and joined by ", ".
class TPIT36_StratyZLatUbieglychOpis : public TPFTekst {
    VIMO_CLASS_NAME(TPIT36_StratyZLatUbieglychOpis)
    using TPFTekst::TPFTekst;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPIT36_StratyZLatUbieglychOpisMalzonkow* PIT36_StratyZLatUbieglychOpisMalzonkow = nullptr;
};

namespace pitskala_nodes {
// The description of the return above a node (nullptr outside a return).
TPIT36_StratyZLatUbieglychOpis* OpisStrat(const TFormNode* ANode);
} // namespace pitskala_nodes

} // namespace vimo
