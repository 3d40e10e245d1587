#pragma once

// Deductions between a person's total income and the tax base: exempt income, losses of past
// years, social-insurance contributions and the income left after them (per person); the
// deductions of the PIT/O and PIT/BR annexes, the additional reduction and the income exempt in
// special economic zones (per person); the housing items of PIT/D (for the whole return). Every
// amount is capped so that the deductions never exceed the income left, and every cap is
// reported.

#include "engine/forms/pitskala/HousingCarryOver.h"
#include "engine/forms/pitskala/HousingDeductions.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/ResearchRelief.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

class TPIT36_StratyZLatUbieglych;

// ---- per person: exempt income, losses, contributions ----
VIMO_PITSKALA_TYPED(TPIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, TKwota2Nieujemna)

class TPIT36PIT37_ppSkladkaZUS : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ppSkladkaZUS)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};

// The contributions as deducted: at most the income left for them.
class TPIT36PIT37_SkladkaZUS : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_SkladkaZUS)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36PIT37_ppSkladkaZUS* PIT36PIT37_ppSkladkaZUS = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

class TPIT36PIT37_ZagranicznaSkladkaZUS : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ZagranicznaSkladkaZUS)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPIT36PIT37_DochodPoOdliczeniach : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_DochodPoOdliczeniach)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TOdliczeniaOdDochoduStratOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdDochoduStratOsoby)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a* PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a =
        nullptr;
    TPIT36_StratyZLatUbieglych* PIT36_StratyZLatUbieglych = nullptr;
    TPIT36PIT37_SkladkaZUS* PIT36PIT37_SkladkaZUS = nullptr;
    TPIT36PIT37_ZagranicznaSkladkaZUS* PIT36PIT37_ZagranicznaSkladkaZUS = nullptr;
    TPIT36PIT37_DochodPoOdliczeniach* PIT36PIT37_DochodPoOdliczeniach = nullptr;
    void InitializeChilds() override;
};

class TOdliczeniaOdDochoduStratMalzonkow : public TSekcjaMalzonkow<TOdliczeniaOdDochoduStratOsoby> {
    VIMO_CLASS_NAME(TOdliczeniaOdDochoduStratMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

// ---- the whole return: housing items of PIT/D and the PIT-37 income after deductions ----
// The credit interest and the housing deductions before these come from PIT/D
// (HousingCarryOver.h).

class TPIT37_DochodPoOdliczeniach : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT37_DochodPoOdliczeniach)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TOdliczeniaOdDochodu : public TFormNode {
    VIMO_CLASS_NAME(TOdliczeniaOdDochodu)
    using TFormNode::TFormNode;
    TPIT36PIT37_OdsetkiOdKredytu* PIT36PIT37_OdsetkiOdKredytu = nullptr;
    TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu* PIT36PIT37_OdliczeniaMieszkanioweOdDochodu =
        nullptr;
    TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu* PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu = nullptr;
    TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych*
        PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych = nullptr;
    TPIT37_DochodPoOdliczeniach* PIT37_DochodPoOdliczeniach = nullptr;
    void InitializeChilds() override;
};

// ---- per person: annex deductions, reduction, special-zone exemption, housing shares ----
// The person's deductions from income of PIT/O no. 1, cut to the income after deductions.
class TPIT36PIT37_OdliczeniaOdDochodu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_OdliczeniaOdDochodu)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// The room left for the additional reduction.
class TPIT36_ppDodatkowaObnizkaDochod : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_ppDodatkowaObnizkaDochod)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36_DodatkowaObnizkaDochod : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DodatkowaObnizkaDochod)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_ppDodatkowaObnizkaDochod* PIT36_ppDodatkowaObnizkaDochod = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// The room left for the income exempt in special economic zones.
class TPIT36_ppDochodZwolnionyOdPodatku : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_ppDochodZwolnionyOdPodatku)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }
};

class TPIT36_DochodZwolnionyOdPodatku : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodZwolnionyOdPodatku)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_ppDochodZwolnionyOdPodatku* PIT36_ppDochodZwolnionyOdPodatku = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

class TOdliczeniaOdDochoduOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TOdliczeniaOdDochoduOsoby)
    using TFormulKogoData::TFormulKogoData;
    TPIT36PIT37_OdliczeniaOdDochodu* PIT36PIT37_OdliczeniaOdDochodu = nullptr;
    TPIT36_KwKosztKwalifikWykazNaPITBR* PIT36_KwKosztKwalifikWykazNaPITBR = nullptr;
    TPIT36_OdliczZTytKosztKwalifikWRokuPodatk* PIT36_OdliczZTytKosztKwalifikWRokuPodatk = nullptr;
    TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8*
        PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 = nullptr;
    TPIT36_DodatkowaObnizkaDochod* PIT36_DodatkowaObnizkaDochod = nullptr;
    TPIT36_DochodZwolnionyOdPodatku* PIT36_DochodZwolnionyOdPodatku = nullptr;
    TPIT36_ppOdsetkiOdKredytu* PIT36_ppOdsetkiOdKredytu = nullptr;
    TPIT36_ppWydatkiMieszkDoOdliczOdDochodu* PIT36_ppWydatkiMieszkDoOdliczOdDochodu = nullptr;
    void InitializeChilds() override;
    // Names the position of the PIT/BR annex the qualified costs come from.
    void DoCalculate() override;
};

class TOdliczeniaOdDochoduMalzonkow : public TSekcjaMalzonkow<TOdliczeniaOdDochoduOsoby> {
    VIMO_CLASS_NAME(TOdliczeniaOdDochoduMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

namespace pitskala_nodes {
// Sections of the person's deductions, found by person (nullptr outside a return).
TOdliczeniaOdDochoduStratOsoby* StratyOsoby(const TFormNode* ANode, TKogoDane AKogo);
TOdliczeniaOdDochoduOsoby* OdliczeniaOsoby(const TFormNode* ANode, TKogoDane AKogo);
TOdliczeniaOdDochodu* OdliczeniaZwrotu(const TFormNode* ANode);
// The person's total income (RAZEM) and the income of the person's minor children.
TPFKwotowe* RazemDochodOsoby(const TFormNode* ANode, TKogoDane AKogo);
TPFKwotowe* DochodMaloletnichOsoby(const TFormNode* ANode, TKogoDane AKogo);
// ", joint suffix" of the reduction messages: the person's share while taxed jointly.
std::u16string JointSuffix(const TFormNode* ANode);
} // namespace pitskala_nodes

} // namespace vimo
