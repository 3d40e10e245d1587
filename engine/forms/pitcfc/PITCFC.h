/*
 * Declares the node tree of a PIT/CFC return: field classes, the company's own node, the node for
 * the deducted company tax, and the form that holds them. Typed revenue gives a percentage for
 * information, while typed income times the reduced share gives the taxpayer's income, then the
 * base after deductions, the 19 % tax, the capped deduction and the tax due. A later position
 * reads earlier ones through the form, so a change to one amount travels down that chain.
 * Computing sits in DoCalculate and reporting in CheckErrors, and the members are plain pointers
 * that must be filled before either runs.
 */
#pragma once

// The PIT/CFC return: one per controlled foreign company of the taxpayer. The taxpayer's share
// of the company's income, the deductions from it, the 19 % tax less the tax the company paid
// (limited), the 1 % designation, and the ORD-ZU and payment-form lists.

#include "engine/core/AddressFields.h"
#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/uspw/USPWLists.h"

namespace vimo {

// Makes a position whose own code is only a check. No calculation is declared, so a position that
// must compute its value belongs to the other macro.
#define VIMO_PITCFC_POLE(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void CheckErrors() override;                                                               \
    };
// The same with DoCalculate added, for positions derived from others. Both bodies have to be
// defined for each name, because the macro only declares them.
#define VIMO_PITCFC_WYNIK(Name, Base)                                                              \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        void DoCalculate() override;                                                               \
        void CheckErrors() override;                                                               \
    };

// The names up to the representative's name are checked only, and the six made by the WYNIK macro
// are calculated. Moving a name between the two groups adds or removes the need for a DoCalculate
// body.
VIMO_PITCFC_POLE(TPITCFC_DataOd, TPFData)
VIMO_PITCFC_POLE(TPITCFC_DataDo, TPFData)
VIMO_PITCFC_POLE(TPITCFC_NazwaZagrSpKontrolow, TPFTekst3500)
VIMO_PITCFC_POLE(TPITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow, TPFTekst3500)
VIMO_PITCFC_POLE(TPITCFC_NrIdentZagrSpKontrolow, TPFTekst3500)
VIMO_PITCFC_POLE(TPITCFC_LacznePrzychZagrSpKontrolow, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_DochodZagrSpKontrolowArt30fUst7, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_DywidOtrzymOdZagrSpKontrolow, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_KwNieodliczWLatachPoprzedArt30fUst6, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy, TKwota2Nieujemna)
VIMO_PITCFC_POLE(TPITCFC_InneInformacje, TPFTekst3500)
VIMO_PITCFC_POLE(TPITCFC_PodpisPodatnika, TPFTekst240)
VIMO_PITCFC_POLE(TPITCFC_ImieINazwiskoPelnomocnika, TPFTekst3500)
VIMO_PITCFC_WYNIK(TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow, TPFProcent)
VIMO_PITCFC_WYNIK(TPITCFC_DochodPrzypadajNaPodatnika, TKwota2Nieujemna)
VIMO_PITCFC_WYNIK(TPITCFC_RazemOdliczenia, TKwota2Nieujemna)
VIMO_PITCFC_WYNIK(TPITCFC_PodstawaOpodatkowania, TKwotaCNieujemna)
VIMO_PITCFC_WYNIK(TPITCFC_ObliczonyPodatekArt30fUst1St19Proc, TKwota2Nieujemna)
VIMO_PITCFC_WYNIK(TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk, TKwotaCNieujemna)
#undef VIMO_PITCFC_WYNIK
#undef VIMO_PITCFC_POLE

// The limit of the deduction of 43 before 43 is capped by 42: a variable of the form.
class TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit : public TKwota2Nieujemna {
    // Keeps the deduction before the cap in a node of its own, so the capped position can compare
    // it with the tax. Tax of 20 000 at 43a, 50 000 at 43b and company income of 100 000 give 20
    // 000 * 50 000 / 100 000 = 10 000 here.
    VIMO_CLASS_NAME(TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    // Company income of 0 would be the divisor, so the result is then left empty and not set to 0.
    void DoCalculate() override;
};

// Adds a class name and no behaviour: what the tax office position does comes from its base.
class TPITCFC_US : public TUrzadSkarbowy {
    VIMO_CLASS_NAME(TPITCFC_US)
    using TUrzadSkarbowy::TUrzadSkarbowy;
};

// Likewise only a name of its own over the shared purpose-of-filing position.
class TPITCFC_CelZlozeniaFormularza : public TCelZlozeniaFormularza {
    VIMO_CLASS_NAME(TPITCFC_CelZlozeniaFormularza)
    using TCelZlozeniaFormularza::TCelZlozeniaFormularza;
};

// A share in per cent kept with every decimal typed, so the amounts are computed from it.
class TPITCFC_Udzial : public TPFProcent {
public:
    using TPFProcent::TPFProcent;
    // A step far finer than a hundredth keeps 12.345 % as typed, and 100 000 then gives 12 345.
    // Rounded to 12.35 %, the same income would give 12 350.
    double Digit() const override { return 1e-9; }
    // Shared by both shares. Decimals beyond the second draw a notice that e-filing rounds them:
    // 12.345 is reported, 30 is not.
    void CheckErrors() override;
};

// The share before reduction. It does not multiply the income: with 30 here and 12.345 in the
// reduced share, the taxpayer's income follows 12.345.
class TPITCFC_UdzialPodatnikWZagrSpKontrolow : public TPITCFC_Udzial {
    VIMO_CLASS_NAME(TPITCFC_UdzialPodatnikWZagrSpKontrolow)
    using TPITCFC_Udzial::TPITCFC_Udzial;
};

// The share after reduction, the factor that turns the company's income into the taxpayer's. An
// error here runs through the base, the tax and the tax due.
class TPITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow : public TPITCFC_Udzial {
    VIMO_CLASS_NAME(TPITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow)
    using TPITCFC_Udzial::TPITCFC_Udzial;
};

// Groups the company's name, identifier, address and the two shares in one node. The amounts stay
// on the form itself.
class TPITCFC_ZagrSpolkaKontrolowana : public TFormNode {
    VIMO_CLASS_NAME(TPITCFC_ZagrSpolkaKontrolowana)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void CheckErrors() override;

    TPITCFC_NazwaZagrSpKontrolow* PITCFC_NazwaZagrSpKontrolow = nullptr;
    TPITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow* PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow =
        nullptr;
    TPITCFC_NrIdentZagrSpKontrolow* PITCFC_NrIdentZagrSpKontrolow = nullptr;
    // The address uses the general address types but belongs to the company. It must not be filled
    // from the taxpayer's address, which the form ensures by limiting synchronization.
    TKraj* Kraj = nullptr;
    TMiejscowosc* Miejscowosc = nullptr;
    TKodPocztowy* KodPocztowy = nullptr;
    TUlica* Ulica = nullptr;
    TNrDomu* NrDomu = nullptr;
    TNrLokalu* NrLokalu = nullptr;
    TPITCFC_UdzialPodatnikWZagrSpKontrolow* PITCFC_UdzialPodatnikWZagrSpKontrolow = nullptr;
    TPITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow*
        PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow = nullptr;
};

// Position 43 is an amount and also the parent of its inputs, 43a and 43b, and of the uncapped
// result.
class TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    // Takes the uncapped result and lowers it to the 19 % tax when it is larger: 10 000 against a
    // tax of 4845 becomes 4845. An empty uncapped result leaves this empty too.
    void DoCalculate() override;
    void CheckErrors() override;

    // 43a, the whole tax the company paid. The notice that 43 was lowered is attached to this
    // node, not to 43.
    TPITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow*
        PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow = nullptr;
    // 43b, the income that scales 43a against the company's income.
    TPITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy*
        PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy = nullptr;
    TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit*
        PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit = nullptr;
};

class TPITCFC : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPITCFC)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    bool IsKorekta() override;
    void RecreateZalaczniki() override;
    // Restricts synchronization to the identification address. Without it the company's street
    // could be overwritten by the taxpayer's, as both use the same field types.
    bool TylkoAdresIdentyfikacjiSynchronizowany() const override { return true; }
    // Hands the tax after the deduction to the 1 % block, not the 19 % tax before it. The child is
    // read without a null check, so the tree must be built before this is called.
    Amount PodatekNaleznyOPP() override {
        return PITCFC_PodatekNaleznyPoOdliczZaRokPodatk->Value();
    }

    // The pointers start null and this class declares no destructor to free them. Code that runs
    // before the children exist must not follow them.
    TPFTekst* NrDokumentu = nullptr;
    TPITCFC_DataOd* PITCFC_DataOd = nullptr;
    TPITCFC_DataDo* PITCFC_DataDo = nullptr;
    TPITCFC_US* UrzadSkarbowy = nullptr;
    TPITCFC_CelZlozeniaFormularza* CelZlozenia = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjne = nullptr;
    TPITCFC_ZagrSpolkaKontrolowana* PITCFC_ZagrSpolkaKontrolowana = nullptr;
    TPITCFC_LacznePrzychZagrSpKontrolow* PITCFC_LacznePrzychZagrSpKontrolow = nullptr;
    TPITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb*
        PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb = nullptr;
    // 400 000 of 1 000 000 gives 40, on a scale of 0 to 100. Empty when total revenue is 0, and
    // not needed for the tax.
    TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow*
        PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow = nullptr;
    TPITCFC_DochodZagrSpKontrolowArt30fUst7* PITCFC_DochodZagrSpKontrolowArt30fUst7 = nullptr;
    // The company's income times the reduced share: 25.5 % of 100 000 is 25 500.
    TPITCFC_DochodPrzypadajNaPodatnika* PITCFC_DochodPrzypadajNaPodatnika = nullptr;
    TPITCFC_DywidOtrzymOdZagrSpKontrolow* PITCFC_DywidOtrzymOdZagrSpKontrolow = nullptr;
    TPITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow* PITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow =
        nullptr;
    TPITCFC_KwNieodliczWLatachPoprzedArt30fUst6* PITCFC_KwNieodliczWLatachPoprzedArt30fUst6 =
        nullptr;
    // Sum of the three deductions above. It stays empty when none is typed, and the base then
    // equals the taxpayer's income.
    TPITCFC_RazemOdliczenia* PITCFC_RazemOdliczenia = nullptr;
    TPITCFC_PodstawaOpodatkowania* PITCFC_PodstawaOpodatkowania = nullptr;
    TPITCFC_ObliczonyPodatekArt30fUst1St19Proc* PITCFC_ObliczonyPodatekArt30fUst1St19Proc = nullptr;
    TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow*
        PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow = nullptr;
    // The 19 % tax less position 43. The cap on 43 keeps this from falling below 0.
    TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk* PITCFC_PodatekNaleznyPoOdliczZaRokPodatk = nullptr;
    TOPP* PITCFC_OPP = nullptr;
    TPITCFC_InneInformacje* PITCFC_InneInformacje = nullptr;
    TPITCFC_PodpisPodatnika* PITCFC_PodpisPodatnika = nullptr;
    TPITCFC_ImieINazwiskoPelnomocnika* PITCFC_ImieINazwiskoPelnomocnika = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TUSPW1y* USPW1y = nullptr;
    TUSPW2y* USPW2y = nullptr;
    TUSPW4y* USPW4y = nullptr;
};

} // namespace vimo
