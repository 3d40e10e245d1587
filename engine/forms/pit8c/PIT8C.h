/*
 * Declares the field tree of the form: a root node, TPIT8C, with rows of other revenue, a
 * scholarship block, five capital-gains groups and a block on securities under art. 19. Typed
 * amounts sit in leaf fields, and the fields that declare DoCalculate derive their values from
 * siblings or from the groups. The five groups share one base class, so the three totals differ
 * only in which amount of a group they pick, and income and loss follow from those totals. Child
 * pointers start as null and are usable once the tree has been built.
 */
#pragma once

// PIT-8C: the payer's information on revenue from other sources and capital gains.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"
#include "engine/forms/inforeturn/InfoReturnFields.h"

#include <array>

namespace vimo {

namespace pit8c {

// Makes a leaf type that adds nothing to its base except a class name and the inherited
// constructors. It is undefined at the end of the namespace, so any use must come before that
// point.
#define VIMO_PIT8C_FIELD(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };

// The base class decides how a field behaves: text, amount or enum item. The scholarship advance
// is based on TKwotaCNieujemna, while the other amounts in this list use TKwota2Nieujemna.
VIMO_PIT8C_FIELD(TPIT8C_RodzajPrzychod, TPFTekst)
VIMO_PIT8C_FIELD(TPIT8C_KwPrzychodArt20Ust1, TKwota2Nieujemna)
VIMO_PIT8C_FIELD(TPIT8C_WyplaconaKwStypendium, TKwota2Nieujemna)
VIMO_PIT8C_FIELD(TPIT8C_KwWolnaStypendium, TKwota2Nieujemna)
VIMO_PIT8C_FIELD(TPIT8C_StypendiumZalPobranaPrzezPlatnika, TKwotaCNieujemna)
VIMO_PIT8C_FIELD(TPIT8C_PrzychodZbyciePapierWartoscArt19, TKwota2Nieujemna)
VIMO_PIT8C_FIELD(TPIT8C_KosztZbyciePapierWartoscArt19, TKwota2Nieujemna)
VIMO_PIT8C_FIELD(TPodlegaOpodatkCalosc, TEnumItem)
VIMO_PIT8C_FIELD(TPodlegaOpodatkCzesc, TEnumItem)
VIMO_PIT8C_FIELD(TNIEPodlegaOpodatk, TEnumItem)

// One row of revenue under art. 20 ust. 1: its kind and amount.
class TPIT8C_InforPrzychodArt20Ust1 : public TFormNode {
    VIMO_CLASS_NAME(TPIT8C_InforPrzychodArt20Ust1)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPIT8C_RodzajPrzychod* PIT8C_RodzajPrzychod = nullptr;
    TPIT8C_KwPrzychodArt20Ust1* PIT8C_KwPrzychodArt20Ust1 = nullptr;
};

// The total of the three rows. An empty row adds nothing: 25 zł, an empty row and 4 zł give 29 zł.
class TPIT8C_RazemPrzychodArt20Ust1 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT8C_RazemPrzychodArt20Ust1)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// Paid amount less the free part, never below zero: 5000.00 less 3800.00 gives 1200.00, and
// 1000.00 less 1500.00 gives 0. With neither amount given the field stays empty instead of showing
// 0.
class TPIT8C_KwStypendiumPoOdliczKwWolnej : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT8C_KwStypendiumPoOdliczKwWolnej)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT8C_Stypendium : public TFormNode {
    VIMO_CLASS_NAME(TPIT8C_Stypendium)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPIT8C_WyplaconaKwStypendium* PIT8C_WyplaconaKwStypendium = nullptr;
    TPIT8C_KwWolnaStypendium* PIT8C_KwWolnaStypendium = nullptr;
    TPIT8C_KwStypendiumPoOdliczKwWolnej* PIT8C_KwStypendiumPoOdliczKwWolnej = nullptr;
    TPIT8C_StypendiumZalPobranaPrzezPlatnika* PIT8C_StypendiumZalPobranaPrzezPlatnika = nullptr;
};

// A capital-gains group: revenue, the issuer's costs and the taxpayer's other costs.
class TGrupaArt30b : public TFormNode {
    using TFormNode::TFormNode;

public:
    void CheckErrors() override;
    // Held by their common amount type so that the totals can read any group without knowing its
    // concrete field classes.
    TPFKwotowe* Przychod = nullptr;
    TPFKwotowe* Koszt = nullptr;
    TPFKwotowe* InnyKoszt = nullptr;

protected:
    // Takes the group's three field types as parameters, so a derived InitializeChilds can name
    // its own classes while this base keeps plain TPFKwotowe pointers.
    template <class P, class K, class I> void Utworz();
};

// For the suffix ZbycieInstrFin this yields TPIT8C_PrzychodZbycieInstrFin,
// TPIT8C_KosztUzyskPrzychZbycieInstrFin, TPIT8C_InnyKosztUzyskPrzychZbycieInstrFin and the group
// TPIT8C_ZbycieInstrFin. InitializeChilds is only declared here, so each suffix needs its own
// definition in a source file.
#define VIMO_PIT8C_GROUP(Suffix)                                                                   \
    VIMO_PIT8C_FIELD(TPIT8C_Przychod##Suffix, TKwota2Nieujemna)                                    \
    VIMO_PIT8C_FIELD(TPIT8C_KosztUzyskPrzych##Suffix, TKwota2Nieujemna)                            \
    VIMO_PIT8C_FIELD(TPIT8C_InnyKosztUzyskPrzych##Suffix, TKwota2Nieujemna)                        \
    class TPIT8C_##Suffix : public TGrupaArt30b {                                                  \
        VIMO_CLASS_NAME(TPIT8C_##Suffix)                                                           \
        using TGrupaArt30b::TGrupaArt30b;                                                          \
        void InitializeChilds() override;                                                          \
    };

// A sixth group would also need a pointer in TPIT8C and a larger array in GrupyArt30b, whose size
// is fixed at five.
VIMO_PIT8C_GROUP(ZbyciePapierWartosc)
VIMO_PIT8C_GROUP(PrawaPapierWartosc)
VIMO_PIT8C_GROUP(ZbycieInstrFin)
VIMO_PIT8C_GROUP(ZbycieUdzialowSpolka)
VIMO_PIT8C_GROUP(ObjecieUdzialowSpolka)

#undef VIMO_PIT8C_GROUP

// A total over the five groups: the first, second or third amount of each.
class TSumaGrupArt30b : public TKwota2Nieujemna {
    using TKwota2Nieujemna::TKwota2Nieujemna;

public:
    void DoCalculate() override;

protected:
    // Returns the field and not its amount, so that the total can tell an empty field from one
    // holding zero.
    virtual TPFKwotowe* Skladnik(TGrupaArt30b& AGroup) const = 0;
};

class TPIT8C_PrzychodRazemArt30bUst2 : public TSumaGrupArt30b {
    VIMO_CLASS_NAME(TPIT8C_PrzychodRazemArt30bUst2)
    using TSumaGrupArt30b::TSumaGrupArt30b;
    TPFKwotowe* Skladnik(TGrupaArt30b& g) const override { return g.Przychod; }
};

class TPIT8C_KosztUzyskPrzychRazemArt30bUst2 : public TSumaGrupArt30b {
    VIMO_CLASS_NAME(TPIT8C_KosztUzyskPrzychRazemArt30bUst2)
    using TSumaGrupArt30b::TSumaGrupArt30b;
    TPFKwotowe* Skladnik(TGrupaArt30b& g) const override { return g.Koszt; }
};

class TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2 : public TSumaGrupArt30b {
    VIMO_CLASS_NAME(TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2)
    using TSumaGrupArt30b::TSumaGrupArt30b;
    TPFKwotowe* Skladnik(TGrupaArt30b& g) const override { return g.InnyKoszt; }
};

// Revenue total less the issuer's costs; the taxpayer's other costs take no part. 150 and 100 give
// 50, equal totals give 0, and costs above revenue leave the field empty.
class TPIT8C_DochodRazemArt30bUst2 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT8C_DochodRazemArt30bUst2)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// The mirror of the income field: 100 of revenue and 150 of costs give 50. Equal totals put 0 in
// both fields, so a filled loss does not by itself mean that money was lost.
class TPIT8C_StrataRazemArt30bUst2 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT8C_StrataRazemArt30bUst2)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// The three answers on whether the securities revenue is taxable. A positive revenue with no
// answer puts a message on each of the items.
class TPIT8C_InformPrzychodPapierWartoscAOpodatk : public TPFEnum {
    VIMO_CLASS_NAME(TPIT8C_InformPrzychodPapierWartoscAOpodatk)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TPodlegaOpodatkCalosc* PodlegaOpodatkCalosc = nullptr;
    TPodlegaOpodatkCzesc* PodlegaOpodatkCzesc = nullptr;
    TNIEPodlegaOpodatk* NIEPodlegaOpodatk = nullptr;
};

// The taxable part: follows the choice, typed by the user only for "w części".
class TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // With 1000 zł of revenue, "whole" gives 1000 as a result field and "not taxable" empties the
    // field. "In part" leaves the typed amount in place, and the field then stops being a result
    // field.
    void DoCalculate() override;
};

#undef VIMO_PIT8C_FIELD

} // namespace pit8c

class TPIT8C : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT8C)
    using TFormularzKogoData::TFormularzKogoData;
    void InitializeChilds() override;
    void CheckErrors() override;

    // Lets code that treats the groups alike loop over them. The array is a copy of the pointers,
    // so it must be taken after the children exist.
    std::array<pit8c::TGrupaArt30b*, 5> GrupyArt30b() const;

    upit::TRokPodatkowy* Rok = nullptr;
    upit::TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
    upit::TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
    // A fixed set of three rows; the braces make the pointers null until the rows are created.
    std::array<pit8c::TPIT8C_InforPrzychodArt20Ust1*, 3> PIT8C_InforPrzychodArt20Ust1{};
    pit8c::TPIT8C_RazemPrzychodArt20Ust1* PIT8C_RazemPrzychodArt20Ust1 = nullptr;
    pit8c::TPIT8C_Stypendium* PIT8C_Stypendium = nullptr;
    pit8c::TPIT8C_ZbyciePapierWartosc* PIT8C_ZbyciePapierWartosc = nullptr;
    pit8c::TPIT8C_PrawaPapierWartosc* PIT8C_PrawaPapierWartosc = nullptr;
    pit8c::TPIT8C_ZbycieInstrFin* PIT8C_ZbycieInstrFin = nullptr;
    pit8c::TPIT8C_ZbycieUdzialowSpolka* PIT8C_ZbycieUdzialowSpolka = nullptr;
    pit8c::TPIT8C_ObjecieUdzialowSpolka* PIT8C_ObjecieUdzialowSpolka = nullptr;
    pit8c::TPIT8C_PrzychodRazemArt30bUst2* PIT8C_PrzychodRazemArt30bUst2 = nullptr;
    pit8c::TPIT8C_KosztUzyskPrzychRazemArt30bUst2* PIT8C_KosztUzyskPrzychRazemArt30bUst2 = nullptr;
    pit8c::TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2* PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2 =
        nullptr;
    pit8c::TPIT8C_DochodRazemArt30bUst2* PIT8C_DochodRazemArt30bUst2 = nullptr;
    pit8c::TPIT8C_StrataRazemArt30bUst2* PIT8C_StrataRazemArt30bUst2 = nullptr;
    pit8c::TPIT8C_PrzychodZbyciePapierWartoscArt19* PIT8C_PrzychodZbyciePapierWartoscArt19 =
        nullptr;
    pit8c::TPIT8C_InformPrzychodPapierWartoscAOpodatk* PIT8C_InformPrzychodPapierWartoscAOpodatk =
        nullptr;
    pit8c::TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19*
        PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19 = nullptr;
    pit8c::TPIT8C_KosztZbyciePapierWartoscArt19* PIT8C_KosztZbyciePapierWartoscArt19 = nullptr;
};

} // namespace vimo
