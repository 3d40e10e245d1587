/*
 * Declares the annex as a tree of typed fields in which each rule belongs to the class of the
 * field it reports on. TPIT2K keeps a named pointer to every field, null until InitializeChilds
 * creates it, and rules that compare fields go up to TPIT2K and down again. The identification and
 * signature sections share the TPIT2K_Para template, which keeps a column's position apart from
 * the person whose data it holds. TVimo2K is the list through which annexes are added to a return.
 */
#pragma once

// The PIT-2K annex: the housing investment for which a housing loan was taken (kind, expenses,
// years of building and of the loan) with both spouses' identification and signatures. It holds
// data and checks it; the PIT/D of the same return compares its year of completion with it.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

namespace vimo {

// Both overrides skip a blank section that is not the filer's, so a spouse who is not described
// causes no missing-data messages.
class TPIT2K_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
    VIMO_CLASS_NAME(TPIT2K_DaneIdentyfikacyjneOsobyFizycznej)
    using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;
    void DoCalculate() override;
    void CheckErrors() override;
};

// Its check asks the parent section whose signature this is, so it depends on where the field is
// placed.
class TPIT2K_Podpis : public TPFTekst {
    VIMO_CLASS_NAME(TPIT2K_Podpis)
    using TPFTekst::TPFTekst;
    void CheckErrors() override;
};

// Carries the person that the signature field reads through Parent(), so the field must stay its
// direct child.
class TPIT2K_PodpisOsobyFizycznej : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT2K_PodpisOsobyFizycznej)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TPIT2K_Podpis* PIT2K_Podpis = nullptr;
};

// Two person sections: the filer ("Dane podatnika") and the other spouse ("Dane małżonka").
template <class TOsoba> class TPIT2K_Para : public TFormulKogoData {
public:
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override {
        TFormulKogoData::InitializeChilds();
        // Any person other than kdMal counts as kdPod, so the two columns hold different persons.
        // An annex of kdPod gets kdPod and kdMal, an annex of kdMal gets kdMal and kdPod.
        const TKogoDane own = KogoDane() == kdMal ? kdMal : kdPod;
        const TKogoDane other = own == kdPod ? kdMal : kdPod;
        // The captions stay with the columns while the persons follow the annex's owner, so the
        // first caption can stand over the data of kdMal.
        FKolumny[0] = CreateChild<TOsoba>(true, u"Dane podatnika", true, own);
        FKolumny[1] = CreateChild<TOsoba>(true, u"Dane małżonka", false, other);
    }
    // Looks up by position, whoever's data is there: kdMal means the second column, any other
    // value the first. In an annex of kdMal, Kolumna(kdMal) gives the second column but
    // Osoby(kdMal) the first.
    TOsoba* Kolumna(TKogoDane AKolumna) const {
        return AKolumna == kdMal ? FKolumny[1] : FKolumny[0];
    }
    // Looks up by person. It dereferences the first column, so InitializeChilds must have run; a
    // person that does not match the first column gives the second.
    TOsoba* Osoby(TKogoDane pKogoDane) const {
        return FKolumny[0]->KogoDane() == pKogoDane ? FKolumny[0] : FKolumny[1];
    }

protected:
    // Index 0 is the annex owner's column, index 1 the other person's.
    std::array<TOsoba*, 2> FKolumny{};
};

class TPIT2K_DaneIdentyfikacyjneMalzonkow
    : public TPIT2K_Para<TPIT2K_DaneIdentyfikacyjneOsobyFizycznej> {
    VIMO_CLASS_NAME(TPIT2K_DaneIdentyfikacyjneMalzonkow)
    using TPIT2K_Para::TPIT2K_Para;
    // Adds to the template's version the acceptance of both NIP and PESEL in each column.
    void InitializeChilds() override;
    TPIT2K_DaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) const {
        return Kolumna(AKolumna);
    }
    TPIT2K_DaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneOsoby(TKogoDane pKogoDane) const {
        return Osoby(pKogoDane);
    }
};

class TPIT2K_PodpisyMalzonkow : public TPIT2K_Para<TPIT2K_PodpisOsobyFizycznej> {
    VIMO_CLASS_NAME(TPIT2K_PodpisyMalzonkow)
    using TPIT2K_Para::TPIT2K_Para;
    TPIT2K_PodpisOsobyFizycznej* GetPodpis(TKogoDane AKolumna) const { return Kolumna(AKolumna); }
    TPIT2K_PodpisOsobyFizycznej* PodpisOsoby(TKogoDane pKogoDane) const { return Osoby(pKogoDane); }
};

// Gives each kind of investment a type of its own, which AddEnum takes as its template argument
// and which carries its own class name.
#define VIMO_PIT2K_ITEM(Name)                                                                      \
    class Name : public TEnumItem {                                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TEnumItem::TEnumItem;                                                                \
    };
VIMO_PIT2K_ITEM(TBudowaBudynkuMieszkaln)
VIMO_PIT2K_ITEM(TWniesienieWkladuBudowlanegoLubMieszkaniow)
VIMO_PIT2K_ITEM(TZakupNowoWybudowBudynMieszkLubLokMieszk)
VIMO_PIT2K_ITEM(TNadbudLubRozbudBudynNaCeleMieszkLubPrzebud)
#undef VIMO_PIT2K_ITEM

class TPIT2K_RodzajInwestycji : public TPFEnum {
    VIMO_CLASS_NAME(TPIT2K_RodzajInwestycji)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    // Building or extension: both building years are asked for.
    bool Budowa();

    // Budowa reads this item and the extension item; the other two only have to be selectable.
    TBudowaBudynkuMieszkaln* BudowaBudynkuMieszkaln = nullptr;
    TWniesienieWkladuBudowlanegoLubMieszkaniow* WniesienieWkladuBudowlanegoLubMieszkaniow = nullptr;
    TZakupNowoWybudowBudynMieszkLubLokMieszk* ZakupNowoWybudowBudynMieszkLubLokMieszk = nullptr;
    TNadbudLubRozbudBudynNaCeleMieszkLubPrzebud* NadbudLubRozbudBudynNaCeleMieszkLubPrzebud =
        nullptr;
};

// The ceiling for the VAT-documented expenses. Its own check covers only a missing amount.
class TPIT2K_PoniesioneWydatki : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT2K_PoniesioneWydatki)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

// An excess over the total is reported here and not on the total.
class TPIT2K_PoniesioneWydatkiVAT : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT2K_PoniesioneWydatkiVAT)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

// May stay blank unless Budowa() is true.
class TPIT2K_RokRozpoczeciaBudowy : public TABSRok {
    VIMO_CLASS_NAME(TPIT2K_RokRozpoczeciaBudowy)
    using TABSRok::TABSRok;
    void CheckErrors() override;
};

// Holds the rule on the order of the two years, since a wrong order is reported on the completion
// year.
class TPIT2K_RokZakonczeniaBudowy : public TABSRok {
    VIMO_CLASS_NAME(TPIT2K_RokZakonczeniaBudowy)
    using TABSRok::TABSRok;
    void CheckErrors() override;
};

// Required whatever the kind of investment, unlike the building years.
class TPIT2K_RokKredytu : public TABSRok {
    VIMO_CLASS_NAME(TPIT2K_RokKredytu)
    using TABSRok::TABSRok;
    void CheckErrors() override;
};

class TPIT2K_KwotaKredytu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT2K_KwotaKredytu)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

// Adds no check of its own, so a blank representative brings no message from this class.
class TPIT2K_ImieNazwiskoPelnomocnika : public TPFTekst {
    VIMO_CLASS_NAME(TPIT2K_ImieNazwiskoPelnomocnika)
    using TPFTekst::TPFTekst;
};

// Fields find this class with FindParent, so rules that compare siblings work only for fields
// placed somewhere below it.
class TPIT2K : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPIT2K)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    TPIT2K_DaneIdentyfikacyjneMalzonkow* DaneIdentyfikacyjne = nullptr;
    TPIT2K_RodzajInwestycji* PIT2K_RodzajInwestycji = nullptr;
    TPIT2K_PoniesioneWydatki* PIT2K_PoniesioneWydatki = nullptr;
    TPIT2K_PoniesioneWydatkiVAT* PIT2K_PoniesioneWydatkiVAT = nullptr;
    TPIT2K_RokRozpoczeciaBudowy* PIT2K_RokRozpoczeciaBudowy = nullptr;
    TPIT2K_RokZakonczeniaBudowy* PIT2K_RokZakonczeniaBudowy = nullptr;
    TPIT2K_RokKredytu* PIT2K_RokKredytu = nullptr;
    TPIT2K_KwotaKredytu* PIT2K_KwotaKredytu = nullptr;
    TPIT2K_PodpisyMalzonkow* PIT2K_PodpisyMalzonkow = nullptr;
    TPIT2K_ImieNazwiskoPelnomocnika* PIT2K_ImieNazwiskoPelnomocnika = nullptr;
};

// The PIT-2K annexes of a return; the returns' own lists add their rules to AddPIT2K.
class TVimo2K : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimo2K)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    // Virtual so that a return's list can put its own conditions in front. AddItem goes through it
    // too, so both ways of adding obey them; the result may be null.
    virtual TPIT2K* AddPIT2K();
    TFormNode* AddItem() override { return AddPIT2K(); }
    // The cast is not checked at run time, so the list must hold nothing but TPIT2K items.
    TPIT2K* Item(int32_t Index) const noexcept { return static_cast<TPIT2K*>(GetItem(Index)); }
};

} // namespace vimo
