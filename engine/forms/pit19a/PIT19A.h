#pragma once

// The PIT-19A form: the health contribution of a clergyman paying the lump-sum tax on revenue
// from pastoral functions, paid and deducted quarter by quarter with the yearly totals, the
// part of the deducted contributions paid abroad, and the address at which the pastoral
// function is performed. The PIT-36/PIT-37 of the same person carries the contributions paid
// and not deducted into its extra child-relief refund.

#include "engine/core/AddressFields.h"
#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"

#include <array>

namespace vimo {

class TPIT19A_Rok : public TRok {
    VIMO_CLASS_NAME(TPIT19A_Rok)
    using TRok::TRok;
};

// A plain text: the tax office of this declaration is not the person's synchronised one.
class TPIT19A_US : public TPFTekst3500 {
    VIMO_CLASS_NAME(TPIT19A_US)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TPIT19A_CelZlozeniaFormularza : public TCelZlozeniaDeklaracji {
    VIMO_CLASS_NAME(TPIT19A_CelZlozeniaFormularza)
    using TCelZlozeniaDeklaracji::TCelZlozeniaDeklaracji;
};

// Its own address, never the person's: the address node checks its children itself.
class TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim : public TFormNode {
    VIMO_CLASS_NAME(TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void CheckErrors() override;

    TKraj* Kraj = nullptr;
    TWojewodztwo* Wojewodztwo = nullptr;
    TPowiat* Powiat = nullptr;
    TGmina* Gmina = nullptr;
    TUlica* Ulica = nullptr;
    TNrDomu* NrDomu = nullptr;
    TNrLokalu* NrLokalu = nullptr;
    TMiejscowosc* Miejscowosc = nullptr;
    TKodPocztowy* KodPocztowy = nullptr;
    TPoczta* Poczta = nullptr;
};

#define VIMO_PIT19A_KWOTA(Name)                                                                    \
    class Name : public TKwota2Nieujemna {                                                         \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKwota2Nieujemna::TKwota2Nieujemna;                                                  \
    };
VIMO_PIT19A_KWOTA(TPIT19A_ZaplaconaKwotaSkladkiIKw)
VIMO_PIT19A_KWOTA(TPIT19A_ZaplaconaKwotaSkladkiIIKw)
VIMO_PIT19A_KWOTA(TPIT19A_ZaplaconaKwotaSkladkiIIIKw)
VIMO_PIT19A_KWOTA(TPIT19A_ZaplaconaKwotaSkladkiIVKw)
VIMO_PIT19A_KWOTA(TPIT19A_OdliczonaKwotaSkladkiIKw)
VIMO_PIT19A_KWOTA(TPIT19A_OdliczonaKwotaSkladkiIIKw)
VIMO_PIT19A_KWOTA(TPIT19A_OdliczonaKwotaSkladkiIIIKw)
VIMO_PIT19A_KWOTA(TPIT19A_OdliczonaKwotaSkladkiIVKw)
#undef VIMO_PIT19A_KWOTA

// The sum of the four quarters of its row: empty while all four are empty.
class TPIT19A_SumaKwartalow : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    virtual std::array<TPFKwotowe*, 4> Kwartaly() const = 0;
};

class TPIT19A_ZaplaconaKwotaSkladkiRazem : public TPIT19A_SumaKwartalow {
    VIMO_CLASS_NAME(TPIT19A_ZaplaconaKwotaSkladkiRazem)
    using TPIT19A_SumaKwartalow::TPIT19A_SumaKwartalow;

protected:
    std::array<TPFKwotowe*, 4> Kwartaly() const override;
};

class TPIT19A_OdliczonaKwotaSkladkiRazem : public TPIT19A_SumaKwartalow {
    VIMO_CLASS_NAME(TPIT19A_OdliczonaKwotaSkladkiRazem)
    using TPIT19A_SumaKwartalow::TPIT19A_SumaKwartalow;

protected:
    std::array<TPFKwotowe*, 4> Kwartaly() const override;
};

// The part of the deducted contributions paid abroad: at most the deducted total.
class TPIT19A_SkladkaArt27bUst1Pkt2 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT19A_SkladkaArt27bUst1Pkt2)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TPIT19A_PodpisPodatnika : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT19A_PodpisPodatnika)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};

class TPIT19A_ImieNazwiskoPelnomocnika : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT19A_ImieNazwiskoPelnomocnika)
    using TPFTekst240::TPFTekst240;
};

class TPIT19A : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT19A)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    bool IsKorekta() override;
    void RecreateZalaczniki() override;

    TPFTekst* NrDokumentu = nullptr;
    TPIT19A_Rok* Rok = nullptr;
    TPIT19A_US* UrzadSkarbowy = nullptr;
    TPIT19A_CelZlozeniaFormularza* CelZlozenia = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim*
        PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim = nullptr;
    TPIT19A_ZaplaconaKwotaSkladkiIKw* PIT19A_ZaplaconaKwotaSkladkiIKw = nullptr;
    TPIT19A_ZaplaconaKwotaSkladkiIIKw* PIT19A_ZaplaconaKwotaSkladkiIIKw = nullptr;
    TPIT19A_ZaplaconaKwotaSkladkiIIIKw* PIT19A_ZaplaconaKwotaSkladkiIIIKw = nullptr;
    TPIT19A_ZaplaconaKwotaSkladkiIVKw* PIT19A_ZaplaconaKwotaSkladkiIVKw = nullptr;
    TPIT19A_ZaplaconaKwotaSkladkiRazem* PIT19A_ZaplaconaKwotaSkladkiRazem = nullptr;
    TPIT19A_OdliczonaKwotaSkladkiIKw* PIT19A_OdliczonaKwotaSkladkiIKw = nullptr;
    TPIT19A_OdliczonaKwotaSkladkiIIKw* PIT19A_OdliczonaKwotaSkladkiIIKw = nullptr;
    TPIT19A_OdliczonaKwotaSkladkiIIIKw* PIT19A_OdliczonaKwotaSkladkiIIIKw = nullptr;
    TPIT19A_OdliczonaKwotaSkladkiIVKw* PIT19A_OdliczonaKwotaSkladkiIVKw = nullptr;
    TPIT19A_OdliczonaKwotaSkladkiRazem* PIT19A_OdliczonaKwotaSkladkiRazem = nullptr;
    TPIT19A_SkladkaArt27bUst1Pkt2* PIT19A_SkladkaArt27bUst1Pkt2 = nullptr;
    TPIT19A_PodpisPodatnika* PodpisPodatnika = nullptr;
    TPIT19A_ImieNazwiskoPelnomocnika* ImieNazwiskoPelnomocnika = nullptr;
    TORDZUy* ORDZUy = nullptr;

    // The paid and the deducted amounts of the four quarters, I to IV.
    std::array<TPFKwotowe*, 4> ZaplaconeKwartaly() const;
    std::array<TPFKwotowe*, 4> OdliczoneKwartaly() const;
};

} // namespace vimo
