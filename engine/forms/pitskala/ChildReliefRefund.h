#pragma once

// The extra refund of the child relief: the relief a person could not deduct from the tax,
// paid back up to the social and health contributions of the spouses, and the closing amounts
// that add it to the refund or take it off the amount to pay.

#include "engine/forms/pitskala/CarriedContributions.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

class TKwDodatkZwrotUlgaNaDzieciObliczPrzezProgram : public TEnumItem {
    VIMO_CLASS_NAME(TKwDodatkZwrotUlgaNaDzieciObliczPrzezProgram)
    using TEnumItem::TEnumItem;
};
class TKwDodatkZwrotUlgaNaDzieciObliczSamodzielnie : public TEnumItem {
    VIMO_CLASS_NAME(TKwDodatkZwrotUlgaNaDzieciObliczSamodzielnie)
    using TEnumItem::TEnumItem;
};

// Whether the program computes the extra refund; the first column's choice governs the section.
class TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci)
    using TPFEnum::TPFEnum;
    TKwDodatkZwrotUlgaNaDzieciObliczPrzezProgram* KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram =
        nullptr;
    TKwDodatkZwrotUlgaNaDzieciObliczSamodzielnie* KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie =
        nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    // The program computes: its item chosen or nothing chosen.
    bool PrzezProgram();
};

// The child relief left to the person after the deduction in the return.
class TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci =
        nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby)
    using TFormulKogoData::TFormulKogoData;
    TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* PIT36PIT37_SkladNaUbezpSpoleczIZdrow = nullptr;
    TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod*
        PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod = nullptr;
    void InitializeChilds() override;
};

class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
    : public TDwieKolumny<TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby> {
    VIMO_CLASS_NAME(TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby*
    GetDodatkowyZwrotZTytuluUlgiNaDzieci(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby*
    DodatkowyZwrotZTytuluUlgiNaDzieciOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
    void InitializeChilds() override;
    void DoCalculate() override;
    // The first column's choice.
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* Wybor() const;
};

// The entitled difference the spouse claimed on a separate return.
class TPIT36PIT37_ppPrzyslugKwRoznicy : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ppPrzyslugKwRoznicy)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
};

// The entitled difference of the return: the remaining relief, no more than the contributions.
class TPIT36PIT37_PrzyslugKwRoznicy : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_PrzyslugKwRoznicy)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36PIT37_ppPrzyslugKwRoznicy* PIT36PIT37_ppPrzyslugKwRoznicy = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

// PIT-37: the overpayment plus the entitled difference.
class TPIT37_LacznaKwZwrotu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT37_LacznaKwZwrotu)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci : public TFormNode {
    VIMO_CLASS_NAME(TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci)
    using TFormNode::TFormNode;
    TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow*
        PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow = nullptr;
    TPIT36PIT37_PrzyslugKwRoznicy* PIT36PIT37_PrzyslugKwRoznicy = nullptr;
    TPIT37_LacznaKwZwrotu* PIT37_LacznaKwZwrotu = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

class TPITSkala;
// The first PIT/O of the return says the program knows every return of the family.
bool UlgaNaDzieciWszystkiePITZnane(TPITSkala* AForm);

// The refund notice of both returns when a part of the refund is the child-relief difference.
void DodajUwageOZwrocie(TPoleFormularza* AField, Amount ADifference);

} // namespace vimo

namespace pitskala {

struct EntitledDifference {
    KwotaOpt value;
    bool capped = false;
};

// The entitled difference d = D1 + D2 capped at c = C1 + C2 (less the spouse's share when the
// spouses settle separately); empty when there is nothing to refund.
EntitledDifference entitledDifference(KwotaOpt d1, KwotaOpt d2, Kwota contributions);

} // namespace pitskala
