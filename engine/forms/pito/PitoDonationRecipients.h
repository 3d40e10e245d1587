#pragma once

// Part D of the PIT/O annex: a recipient of donations and the amounts each person gave it,
// by kind of donation.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/PersonNodes.h"
#include "engine/forms/pito/PitoMessages.h"

#include <array>

namespace vimo::pito {

class TPITO_InformacjaOObdarowanymIDarowiznie;

// A recipient field; checks what a filled block lacks.
class TPITO_PoleObdarowanego : public TPFTekst240 {
    VIMO_CLASS_NAME(TPITO_PoleObdarowanego)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
    TPITO_InformacjaOObdarowanymIDarowiznie* Sekcja() const noexcept;
    // The message when the field is Null in a block that is not empty (nullptr: no check).
    virtual const TUserMsg* BrakDanych() const { return nullptr; }
};

#define VIMO_PITO_POLE_OBDAROWANEGO(Name, Text)                                                    \
    class Name : public TPITO_PoleObdarowanego {                                                   \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_PoleObdarowanego::TPITO_PoleObdarowanego;                                      \
        const TUserMsg* BrakDanych() const override { return Text; }                               \
    };
VIMO_PITO_POLE_OBDAROWANEGO(TPITO_NazwaObdarowanego, &Komunikat(komunikat::NiePodanoNazwyPelnej))
VIMO_PITO_POLE_OBDAROWANEGO(TPITO_KrajObdarowanego, &UserMsgCore(komunikat_ogolny::NiePodanoKraju))
VIMO_PITO_POLE_OBDAROWANEGO(TPITO_MiejscObdarowanego,
                            &UserMsgCore(komunikat_ogolny::NiePodanoMiejscowosci))
VIMO_PITO_POLE_OBDAROWANEGO(TPITO_UlicaObdarowanego, nullptr)
VIMO_PITO_POLE_OBDAROWANEGO(TPITO_NrDomuObdarowanego,
                            &UserMsgCore(komunikat_ogolny::NiePodanoNumeruDomu))
VIMO_PITO_POLE_OBDAROWANEGO(TPITO_NrLokObdarowanego, nullptr)
#undef VIMO_PITO_POLE_OBDAROWANEGO

class TPITO_KodPocztObdarowanego : public TPITO_PoleObdarowanego {
    VIMO_CLASS_NAME(TPITO_KodPocztObdarowanego)
    using TPITO_PoleObdarowanego::TPITO_PoleObdarowanego;
    const TUserMsg* BrakDanych() const override {
        return &UserMsgCore(komunikat_ogolny::NiePodanoKoduPocztowego);
    }
    void CheckErrors() override;
};

class TPITO_PocztaObdarowanego : public TPITO_PoleObdarowanego {
    VIMO_CLASS_NAME(TPITO_PocztaObdarowanego)
    using TPITO_PoleObdarowanego::TPITO_PoleObdarowanego;
    void CheckErrors() override;
};

// One of the four kinds of a person's donation to the recipient (typed by the user).
class TPITO_KwotaDarowiznyRodzaj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_KwotaDarowiznyRodzaj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Asks the gate for its messages; column 1's first kind also reports a block without any
    // amount.
    void CheckErrors() override;
};
#define VIMO_PITO_KWOTA_RODZAJ(Name)                                                               \
    class Name : public TPITO_KwotaDarowiznyRodzaj {                                               \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITO_KwotaDarowiznyRodzaj::TPITO_KwotaDarowiznyRodzaj;                              \
    };
VIMO_PITO_KWOTA_RODZAJ(TPITO_ppDarowiznaLimitowanaPozytekPublicznyKw)
VIMO_PITO_KWOTA_RODZAJ(TPITO_ppDarowiznaLimitowanaKultReligijnyKw)
VIMO_PITO_KWOTA_RODZAJ(TPITO_ppDarowiznaLimitowanaKrwiodawstwoKw)
VIMO_PITO_KWOTA_RODZAJ(TPITO_ppDarowiznaOdrebneUstawyKw)
#undef VIMO_PITO_KWOTA_RODZAJ

// The person's total given to the recipient: the sum of the four kinds.
class TPITO_KwotaDarowizny : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_KwotaDarowizny)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    // Kind 0..3 in the order of the deductions (public benefit, religious worship, blood
    // donation, separate acts).
    TPITO_KwotaDarowiznyRodzaj* Rodzaj(int32_t AIndex) const noexcept {
        return Rodzaje[static_cast<size_t>(AIndex)];
    }
    std::array<TPITO_KwotaDarowiznyRodzaj*, 4> Rodzaje{};
};

class TPITO_KwotaDarowiznyOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITO_KwotaDarowiznyOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TPITO_KwotaDarowizny* KwotaDarowizny = nullptr;
};

class TPITO_KwotaDarowiznyMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITO_KwotaDarowiznyMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPITO_KwotaDarowiznyOsoby* GetKwotaDarowizny(TKogoDane AKogo) const;
    TPITO_KwotaDarowiznyOsoby* KwotaDarowiznyOsoby(TKogoDane pKogoDane) const;
    TPITO_KwotaDarowiznyOsoby* Kolumna1 = nullptr;
    TPITO_KwotaDarowiznyOsoby* Kolumna2 = nullptr;
};

class TPITO_InformacjaOObdarowanymIDarowiznie : public TFormNode {
    VIMO_CLASS_NAME(TPITO_InformacjaOObdarowanymIDarowiznie)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // All recipient fields and both columns' amounts are Null.
    bool SekcjaJestPusta();
    // Any of the recipient fields is not Null.
    bool JestObdarowany();

    TPITO_NazwaObdarowanego* NazwaObdarowanego = nullptr;
    TPITO_KrajObdarowanego* KrajObdarowanego = nullptr;
    TPITO_MiejscObdarowanego* MiejscObdarowanego = nullptr;
    TPITO_UlicaObdarowanego* UlicaObdarowanego = nullptr;
    TPITO_NrDomuObdarowanego* NrDomuObdarowanego = nullptr;
    TPITO_NrLokObdarowanego* NrLokObdarowanego = nullptr;
    TPITO_KodPocztObdarowanego* KodPocztObdarowanego = nullptr;
    TPITO_PocztaObdarowanego* PocztaObdarowanego = nullptr;
    TPITO_KwotaDarowiznyMalzonkow* KwotaDarowiznyMalzonkow = nullptr;

    // Set by the conversion of a set: the section held the taxpayer's (the spouse's) donation
    // when the returns were joined. Not a position of the form and never saved.
    bool IstnialPrzedKonwersjaDlaPodatnika = false;
    bool IstnialPrzedKonwersjaDlaMalzonka = false;
};

} // namespace vimo::pito
