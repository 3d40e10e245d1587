#pragma once

// The PIT-16A form: the health contribution of a taxpayer taxed by the tax card, paid and
// deducted month by month, and the part of the deducted contributions paid abroad. It computes
// nothing; it holds the amounts and checks them. The PIT-36/PIT-37 of the same person carries
// the contributions paid and not deducted into its extra child-relief refund.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"

#include <array>

namespace vimo {

class TPIT16A_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT16A_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

// Never synchronised with the person's other forms, and asking for the office of a declaration
// rather than of a return.
class TPIT16A_US : public TUrzadSkarbowy {
    VIMO_CLASS_NAME(TPIT16A_US)
    using TUrzadSkarbowy::TUrzadSkarbowy;
    void CheckErrors() override;
};

class TPIT16A_CelZlozeniaFormularza : public TCelZlozeniaDeklaracji {
    VIMO_CLASS_NAME(TPIT16A_CelZlozeniaFormularza)
    using TCelZlozeniaDeklaracji::TCelZlozeniaDeklaracji;
};

// A contribution of the form: it may be typed negative, and is then reported.
class TPIT16A_Skladka : public TKwota2 {
public:
    using TKwota2::TKwota2;
    void CheckErrors() override;
};

class TPIT16A_ZaplaconaKwotaSkladki : public TPIT16A_Skladka {
    VIMO_CLASS_NAME(TPIT16A_ZaplaconaKwotaSkladki)
    using TPIT16A_Skladka::TPIT16A_Skladka;
};

class TPIT16A_OdliczonaKwotaSkladki : public TPIT16A_Skladka {
    VIMO_CLASS_NAME(TPIT16A_OdliczonaKwotaSkladki)
    using TPIT16A_Skladka::TPIT16A_Skladka;
};

// The part of the deducted contributions paid abroad: at most the deducted contributions of
// the whole year.
class TPIT16A_SkladkaArt27bUst1Pkt2 : public TPIT16A_Skladka {
    VIMO_CLASS_NAME(TPIT16A_SkladkaArt27bUst1Pkt2)
    using TPIT16A_Skladka::TPIT16A_Skladka;
    void CheckErrors() override;
};

class TPIT16A_PodpisPodatnika : public TPFTekst {
    VIMO_CLASS_NAME(TPIT16A_PodpisPodatnika)
    using TPFTekst::TPFTekst;
    void CheckErrors() override;
};

class TPIT16A_ImieNazwiskoPelnomocnika : public TPFTekst {
    VIMO_CLASS_NAME(TPIT16A_ImieNazwiskoPelnomocnika)
    using TPFTekst::TPFTekst;
};

// Twelve positions of one kind, indexed by the month, 1 to 12.
template <class TPole> class TMiesiacePIT16A {
public:
    static constexpr int kLiczba = 12;
    TPole*& operator[](int AMiesiac) { return FPola.at(static_cast<size_t>(AMiesiac - 1)); }
    TPole* operator[](int AMiesiac) const { return FPola.at(static_cast<size_t>(AMiesiac - 1)); }
    auto begin() const { return FPola.begin(); }
    auto end() const { return FPola.end(); }

private:
    std::array<TPole*, kLiczba> FPola{};
};

class TPIT16A : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT16A)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    bool IsKorekta() override;
    void RecreateZalaczniki() override;

    TPFTekst* NrDokumentu = nullptr;
    TPIT16A_Rok* Rok = nullptr;
    TPIT16A_US* UrzadSkarbowy = nullptr;
    TPIT16A_CelZlozeniaFormularza* CelZlozenia = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneIAdres = nullptr;
    TMiesiacePIT16A<TPIT16A_ZaplaconaKwotaSkladki> PIT16A_ZaplaconaKwotaSkladki;
    TPIT16A_SkladkaArt27bUst1Pkt2* PIT16A_SkladkaArt27bUst1Pkt2 = nullptr;
    TMiesiacePIT16A<TPIT16A_OdliczonaKwotaSkladki> PIT16A_OdliczonaKwotaSkladki;
    TPIT16A_PodpisPodatnika* PodpisPodatnika = nullptr;
    TPIT16A_ImieNazwiskoPelnomocnika* ImieNazwiskoPelnomocnika = nullptr;
    TORDZUy* ORDZUy = nullptr;
};

} // namespace vimo
