/*
 * Gives the form's positions node classes of their own, so that a position can carry its own
 * calculation, check or output format, and gathers them in TSSER through typed pointers. The work
 * is split over virtual methods: InitializeChilds for nodes with children, DoCalculate for derived
 * values, CheckErrors for rules on what was entered. Computed positions draw on entered ones, and
 * the attachment counts on the lists the form holds. Those pointers start as null, so nothing may
 * follow them before they have been set. TSSERy holds the forms themselves and creates them
 * through AddSSER. Macros produce the classes that follow a common pattern; a class that needs a
 * further override is written out.
 */
#pragma once

// The SSE-R form (public aid in a special economic zone under a permit issued before 2001), an
// annex of a PIT-36 of one person, and its list. It computes the aid totals and intensity, the
// aid still available, the exempt income, a tax base and tax, and the part of the tax due to
// the zone fund; it numbers and counts its SSE/A and SSE-R/A attachments.

#include "engine/forms/annexbase/PITSkalaAnnexList.h"
#include "engine/forms/sser/SSEA.h"

namespace vimo {

namespace sser {

// Makes one option of a choice field a type of its own with its own class name. The inherited
// constructors keep the access they have in TEnumItem, whatever section the using line stands in.
// The macro is undefined after the list so that the name does not leak into files that include
// this header.
#define VIMO_SSER_POZYCJA(Name)                                                                    \
    class Name : public TEnumItem {                                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TEnumItem::TEnumItem;                                                                \
    };
// One class per option. The three ways of taxation occur twice, the second time with the suffix 1,
// so that the same choice can stand in two positions and still be told apart by type. Within both
// groups the order is scale, linear, legal person, the order that Skala and Liniowy rely on.
VIMO_SSER_POZYCJA(TFizycznych)
VIMO_SSER_POZYCJA(TPrawnych)
VIMO_SSER_POZYCJA(TMalym)
VIMO_SSER_POZYCJA(TSrednim)
VIMO_SSER_POZYCJA(TDuzym)
VIMO_SSER_POZYCJA(TFormaOpodatPodatekWgSkaliPodatkowej)
VIMO_SSER_POZYCJA(TFormaOpodatPodatekLiniowy)
VIMO_SSER_POZYCJA(TFormaOpodatPodatekOsPrawnych)
VIMO_SSER_POZYCJA(TFormaOpodatPodatekWgSkaliPodatkowej1)
VIMO_SSER_POZYCJA(TFormaOpodatPodatekLiniowy1)
VIMO_SSER_POZYCJA(TFormaOpodatPodatekOsPrawnych1)
#undef VIMO_SSER_POZYCJA

// A field the form must hold (checked with CheckAllErrors).
template <class Base> class TWymagane : public Base {
public:
    // The only constructor besides copying, so a position built on this template cannot be created
    // without an ABrak. The caption is taken by value and moved on, which spares a second copy.
    TWymagane(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int ABrak)
        : Base(AParent, AEnabled, std::move(ACaption)), FBrak(ABrak) {}
    // As a member of a template, its body must be visible or explicitly instantiated for each Base
    // in use. In this header Base is TPFTekst, TPFData or TPoleLogiczneTakNie; another Base needs
    // the same treatment or the program will not link.
    void CheckErrors() override;

private:
    // Private, so a derived position cannot change it; it comes from ABrak at construction.
    int FBrak;
};

// The way of taxation of positions 38a and 58a; the scale is proposed on PIT-36.
class TSposobOpodatkowania : public TPFEnum {
public:
    using TPFEnum::TPFEnum;
    // Shared by both taxation positions: neither of the derived classes overrides it, so a change
    // here affects both of them.
    void DoCalculate() override;
    // Items in order: the scale, 19 %, legal person.
    bool Skala() { return !Empty() && Value() == 0; }
    // Emptiness is tested first, so an unanswered field is neither scale nor linear. With value 0
    // only Skala is true, with 1 only Liniowy, and with 2, the legal person, both are false. Code
    // must therefore not take "not Skala" to mean linear. The tests go by index, so reordering the
    // items would change the meaning of both.
    bool Liniowy() { return !Empty() && Value() == 1; }

protected:
    // Protected so that the derived classes, which have their own InitializeChilds, can reach it.
    // It is null until it is assigned.
    TEnumItem* FSkala = nullptr;
};

} // namespace sser

class TSSER;

// Kinds of positions: entered amounts, computed amounts (DoCalculate), and the rest by hand.
#define VIMO_SSER_KWOTA(Name)                                                                      \
    class Name : public TKwota2Nieujemna {                                                         \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKwota2Nieujemna::TKwota2Nieujemna;                                                  \
    };
// Differs from the entered kind only by declaring DoCalculate. Each use therefore obliges the
// program to define Name::DoCalculate; without it the class does not link. Turning an entered
// position into a computed one means changing the macro here and adding that body.
#define VIMO_SSER_OBLICZANA(Name)                                                                  \
    class Name : public TKwota2Nieujemna {                                                         \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKwota2Nieujemna::TKwota2Nieujemna;                                                  \
        void DoCalculate() override;                                                               \
    };
// TWymagane can be named without its namespace or template argument in the using line, because a
// class inherits the injected name of its base. Base is a single macro argument, so a type with a
// comma in it would have to be given an alias first.
#define VIMO_SSER_WYMAGANE(Name, Base)                                                             \
    class Name : public sser::TWymagane<Base> {                                                    \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TWymagane::TWymagane;                                                                \
    };

// Adds only its own class and name; the behaviour is that of the shared sser class, so a change
// made there reaches this form too.
class TSSER_DaneSkladajacego : public sser::TDaneSkladajacego {
    VIMO_CLASS_NAME(TSSER_DaneSkladajacego)
    using TDaneSkladajacego::TDaneSkladajacego;
};

class TSSER_ZaRokPodatkowyOd : public TPFData {
    VIMO_CLASS_NAME(TSSER_ZaRokPodatkowyOd)
    using TPFData::TPFData;
    // The first and last day of the tax year are separate classes because each has a check of its
    // own. A change to the rule for one day leaves the other untouched.
    void CheckErrors() override;
};
class TSSER_ZaRokPodatkowyDo : public TPFData {
    VIMO_CLASS_NAME(TSSER_ZaRokPodatkowyDo)
    using TPFData::TPFData;
    void CheckErrors() override;
};

// A choice between a natural and a legal person. It overrides DoCalculate as well as CheckErrors,
// so its value may be set by calculation and not just by hand.
class TSSER_InformacjaOSkaladajacym : public TPFEnum {
    VIMO_CLASS_NAME(TSSER_InformacjaOSkaladajacym)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    // The size of the enterprise, the next choice below, has no such override: this class leaves
    // it to what the user enters.
    void DoCalculate() override;
    void CheckErrors() override;
    TEnumItem* Fizycznych = nullptr;
    TEnumItem* Prawnych = nullptr;
};

// Small, medium or large enterprise. The two later positions for income outside the settlement
// follow this split: one is for a large enterprise, the other for a small or medium one.
class TSSER_InformacjaOPrzedsiebiorcy : public TPFEnum {
    VIMO_CLASS_NAME(TSSER_InformacjaOPrzedsiebiorcy)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    // Typed access to the options, so that code can refer to an option without knowing its index.
    // They are null until set.
    TEnumItem* Malym = nullptr;
    TEnumItem* Srednim = nullptr;
    TEnumItem* Duzym = nullptr;
};

class TSSER_KodStrefyEkonomicznejDG : public sser::TWymagane<TPFTekst> {
    VIMO_CLASS_NAME(TSSER_KodStrefyEkonomicznejDG)
    using TWymagane::TWymagane;
    // The zone code is limited to a length of two. This override is the reason why the class is
    // written out and not made by the macro for required fields.
    int32_t MaxLen() const override { return 2; }
};
VIMO_SSER_WYMAGANE(TSSER_NumerZezwolenia, TPFTekst)
VIMO_SSER_WYMAGANE(TSSER_DataWydaniaZezwolenia, TPFData)
VIMO_SSER_WYMAGANE(TSSER_DataRozpoczeciaDzialalnosci, TPFData)
class TSSER_DataZmianyZezwolenia : public TPFData {
    // Derives from TPFData directly, unlike the two permit and activity dates above. It takes no
    // ABrak, and the class itself reports nothing when the date is empty.
    VIMO_CLASS_NAME(TSSER_DataZmianyZezwolenia)
    using TPFData::TPFData;
};
// A yes or no answer wrapped as a required field, so that leaving it unanswered can be told from
// answering no.
VIMO_SSER_WYMAGANE(TSSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5, TPoleLogiczneTakNie)

VIMO_SSER_KWOTA(TSSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo)
VIMO_SSER_KWOTA(TSSER_ZwolnienieWPodatkuDochodowymRokPodatkowy)
VIMO_SSER_KWOTA(TSSER_UlgaPodatekOdNieruchomosciWOkresieOdDo)
VIMO_SSER_KWOTA(TSSER_UlgaPodatekOdNieruchomosciRokPodatkowy)
VIMO_SSER_KWOTA(TSSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji)
VIMO_SSER_KWOTA(TSSER_InnaPomocWOkresieOdDo)
VIMO_SSER_KWOTA(TSSER_InnaPomocRokPodatkowy)
class TSSER_InnaPomocRokZlozeniaInformacji : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TSSER_InnaPomocRokZlozeniaInformacji)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Among the entered aid amounts this is the one with its own check, which is why it does not
    // come from the macro.
    void CheckErrors() override;
};
class TSSER_InnaPomoc : public TPFTekst {
    VIMO_CLASS_NAME(TSSER_InnaPomoc)
    using TPFTekst::TPFTekst;
    // The text that goes with the other aid amounts has its own check too, instead of the
    // unconditional requirement that TWymagane gives.
    void CheckErrors() override;
};
// One total for each of three periods: the range of dates, the tax year and the year of filing.
// The income tax exemption has fields for the first two periods only, so the third total has just
// the property tax relief and the other aid to draw on.
VIMO_SSER_OBLICZANA(TSSER_LacznaWartoscPomocyWOkresieOdDo)
VIMO_SSER_OBLICZANA(TSSER_LacznaWartoscPomocyRokPodatkowy)
VIMO_SSER_OBLICZANA(TSSER_LacznaWartoscPomocyRokZlozeniaInformacji)
VIMO_SSER_KWOTA(TSSER_KosztZakupSrodkowTrwalych)
VIMO_SSER_KWOTA(TSSER_KosztRozbudowaSrodkowTrwalych)
VIMO_SSER_KWOTA(TSSER_KosztWytworzenieWartNiematerialnych)
VIMO_SSER_KWOTA(TSSER_KosztWniesionyWklad)
VIMO_SSER_OBLICZANA(TSSER_LacznaWartoscKosztow)

class TSSER_IntensywnoscPomocy : public TPFDouble {
    VIMO_CLASS_NAME(TSSER_IntensywnoscPomocy)
    using TPFDouble::TPFDouble;
    // The pattern keeps two decimals, so by the usual reading of such patterns 50 is written as
    // 50.00.
    std::u16string OutputFormat() override { return u"0.00"; }
    void DoCalculate() override;
};
class TSSER_MaxIntensywnoscPomocy : public TPFDouble {
    VIMO_CLASS_NAME(TSSER_MaxIntensywnoscPomocy)
    using TPFDouble::TPFDouble;
    // Here the decimals are optional: 50 stays 50 and 62.5 stays 62.5. The class adds no
    // DoCalculate, so this limit is an input, unlike the intensity above.
    std::u16string OutputFormat() override { return u"0.##"; }
};
VIMO_SSER_OBLICZANA(TSSER_MaxWartoscPomocy)
class TSSER_WartoscPomocyDoWykorzystania : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TSSER_WartoscPomocyDoWykorzystania)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The class adds a check but no calculation. The pp position that follows is the calculated
    // one, so the two must not be swapped when formulas refer to them.
    void CheckErrors() override;
};
// From here on computed and entered positions alternate. For the losses the main position is
// computed and its pp position is entered, the reverse of the available aid just above.
VIMO_SSER_OBLICZANA(TSSER_ppWartoscPomocyDoWykorzystania)
VIMO_SSER_KWOTA(TSSER_DochodSSENaPodstZezwolenia)
VIMO_SSER_OBLICZANA(TSSER_PoniesioneStratyNieodliczoneWSSER)
VIMO_SSER_KWOTA(TSSER_ppPoniesioneStratyNieodliczoneWSSER)
VIMO_SSER_OBLICZANA(TSSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty)
VIMO_SSER_OBLICZANA(TSSER_PodatekOdDochodu)
class TSSER_pp1PodatekOdDochodu : public sser::TSposobOpodatkowania {
    VIMO_CLASS_NAME(TSSER_pp1PodatekOdDochodu)
    using TSposobOpodatkowania::TSposobOpodatkowania;
    // Only the items and the check belong to this position; the proposed value comes from
    // DoCalculate in TSposobOpodatkowania. The scale item made here is the one that the base class
    // knows as FSkala.
    void InitializeChilds() override;
    void CheckErrors() override;
};
// The computed positions up to the large enterprise's share have no checks of their own here. The
// matching share of a small or medium enterprise is an entered amount, so DoCalculate must not be
// expected to fill it.
VIMO_SSER_OBLICZANA(TSSER_DopuszczalnaPomoc)
VIMO_SSER_OBLICZANA(TSSER_PodatekPrzekrIntensywnoscPomocy)
VIMO_SSER_OBLICZANA(TSSER_PodatekOdDochoduZwolnionego)
VIMO_SSER_OBLICZANA(TSSER_DochodZwolniony)
VIMO_SSER_OBLICZANA(TSSER_DochodNieobjetyRozliczeniem)
VIMO_SSER_OBLICZANA(TSSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds)
VIMO_SSER_KWOTA(TSSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds)
VIMO_SSER_KWOTA(TSSER_StrataRokPodatkowy)
class TSSER_WielkoscZwolnieniaProcentowo : public TPFProcent {
    VIMO_CLASS_NAME(TSSER_WielkoscZwolnieniaProcentowo)
    using TPFProcent::TPFProcent;
    // The percentage is shown with two decimals, like the aid intensity. The same exemption can
    // also be stated as an amount, in the class below.
    std::u16string OutputFormat() override { return u"0.00"; }
};
class TSSER_WielkoscZwolnieniaKwotowo : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TSSER_WielkoscZwolnieniaKwotowo)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The amount form of the exemption size carries the check; the percentage class has none of
    // its own.
    void CheckErrors() override;
};
// These three are computed, while the income and loss of the other activity below them are
// entered.
VIMO_SSER_OBLICZANA(TSSER_DochodJakiBylbyMozliwyDoZwolnienia)
VIMO_SSER_OBLICZANA(TSSER_DochodJakiNiePodlegalbyZwolnieniu)
VIMO_SSER_OBLICZANA(TSSER_StrataNiePrzypisanaDoDochodu)
VIMO_SSER_KWOTA(TSSER_DochodInnaDzialalnosc)
VIMO_SSER_KWOTA(TSSER_StrataInnaDzialalnosc)
VIMO_SSER_OBLICZANA(TSSER_Dochod)
VIMO_SSER_OBLICZANA(TSSER_StrataPrzedZmniejszeniamiZwiekszeniami)
VIMO_SSER_OBLICZANA(TSSER_UlgaOdDochodu)
VIMO_SSER_KWOTA(TSSER_ppUlgaOdDochodu)
VIMO_SSER_KWOTA(TSSER_KwotaZwiekszajacaPodstOpodatkowania)
class TSSER_PodstawaOpodatkowania : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TSSER_PodstawaOpodatkowania)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    // Written by hand because the tax base derives from TKwotaCNieujemna, whereas the computed
    // amounts made by the macro derive from TKwota2Nieujemna. Moving it to the macro would change
    // its base type, not just shorten the code.
    void DoCalculate() override;
};
// Loss and tax base are separate positions of non-negative types, so a negative result cannot be
// carried in the tax base itself.
VIMO_SSER_OBLICZANA(TSSER_Strata)
VIMO_SSER_OBLICZANA(TSSER_Podatek)
class TSSER_pp1Podatek : public sser::TSposobOpodatkowania {
    VIMO_CLASS_NAME(TSSER_pp1Podatek)
    using TSposobOpodatkowania::TSposobOpodatkowania;
    // Has its own items, separate from those of pp1PodatekOdDochodu, so the two ways of taxation
    // can be chosen independently of each other.
    void InitializeChilds() override;
    void CheckErrors() override;
};
// Among the closing figures the deductions, the tax with exemptions and the zone fund's part are
// computed. NaleznyPodatek between them is an entered amount, so the figures after it can depend
// on something the user has typed.
VIMO_SSER_OBLICZANA(TSSER_OdliczeniaOdPodatku)
VIMO_SSER_KWOTA(TSSER_ppOdliczeniaOdPodatku)
VIMO_SSER_KWOTA(TSSER_NaleznyPodatek)
VIMO_SSER_OBLICZANA(TSSER_PodatekPrzyUwzglZwolnien)
VIMO_SSER_OBLICZANA(TSSER_PodatekNaRachFunduszuStrefowego)

class TSSER_NIPSpolki : public sser::TNIPSpolki {
    VIMO_CLASS_NAME(TSSER_NIPSpolki)
    using TNIPSpolki::TNIPSpolki;
};
class TSSER_Udzial : public sser::TUdzial {
    VIMO_CLASS_NAME(TSSER_Udzial)
    using TUdzial::TUdzial;
};
// Uses TWymaganeWSekcji and not the TWymagane template of this header, as does the address below.
// The constructors and conditions are those of that template.
class TSSER_NazwaPelnaSpolki : public sser::TWymaganeWSekcji<TPFTekst> {
    VIMO_CLASS_NAME(TSSER_NazwaPelnaSpolki)
    using TWymaganeWSekcji::TWymaganeWSekcji;
};
class TSSER_KodStrefyDGSpolki : public sser::TKodStrefy {
    VIMO_CLASS_NAME(TSSER_KodStrefyDGSpolki)
    using TKodStrefy::TKodStrefy;
};
class TSSER_AdresSiedzibySpolki : public sser::TWymaganeWSekcji<TPFTekst> {
    VIMO_CLASS_NAME(TSSER_AdresSiedzibySpolki)
    using TWymaganeWSekcji::TWymaganeWSekcji;
};

// One block of company data. The form holds two of them, and both use the same field classes, so
// the class of a field does not tell which company it belongs to; only its parent block does.
class TSSER_DaneSpolkiIAdresSiedziby : public TFormNode {
    VIMO_CLASS_NAME(TSSER_DaneSpolkiIAdresSiedziby)
    using TFormNode::TFormNode;
    void InitializeChilds() override;

    TSSER_NIPSpolki* SSER_NIPSpolki = nullptr;
    TSSER_Udzial* SSER_Udzial = nullptr;
    TSSER_NazwaPelnaSpolki* SSER_NazwaPelnaSpolki = nullptr;
    TSSER_KodStrefyDGSpolki* SSER_KodStrefyDGSpolki = nullptr;
    TSSER_AdresSiedzibySpolki* SSER_AdresSiedzibySpolki = nullptr;
};

// The number of attachments of a kind: computed, a different typed count is reported.
class TSSER_IloscZalacznikow : public TABSLiczba {
public:
    // ASSERA chooses the kind of attachment to count. Both derived classes inherit this
    // constructor unchanged, so their type does not fix the flag: whoever creates them must pass
    // false for SSEA and true for SSERA, or the count will be taken from the other list.
    TSSER_IloscZalacznikow(TFormNode* AParent, bool AEnabled, std::u16string ACaption, bool ASSERA)
        : TABSLiczba(AParent, AEnabled, std::move(ACaption)), FSSERA(ASSERA) {}
    void DoCalculate() override;
    // The error is returned as a unique_ptr, so the caller owns it.
    std::unique_ptr<TError> ValueNotEqualMessage() override;

private:
    // Turns FSSERA into the list to count. It is private, so the choice between the two lists
    // stays in this one place.
    TFormulDataList* Lista() const;
    bool FSSERA;
};
class TSSER_IloscSSEA : public TSSER_IloscZalacznikow {
    VIMO_CLASS_NAME(TSSER_IloscSSEA)
    using TSSER_IloscZalacznikow::TSSER_IloscZalacznikow;
};
class TSSER_IloscSSERA : public TSSER_IloscZalacznikow {
    VIMO_CLASS_NAME(TSSER_IloscSSERA)
    using TSSER_IloscZalacznikow::TSSER_IloscZalacznikow;
};

#undef VIMO_SSER_KWOTA
#undef VIMO_SSER_OBLICZANA
#undef VIMO_SSER_WYMAGANE

// The form node itself, tying together the positions above. It is declared after them because it
// refers to them by type, and before its list, which needs the complete class.
class TSSER : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TSSER)
    using TZalacznikKogoData::TZalacznikKogoData;
    void CheckErrors() override;
    void InitializeChilds() override;
    // Passes the notice on to the base class and does nothing more. If a reaction is added here,
    // the base call must stay, since an override replaces the base method.
    void AppUpdatedObject(TFormNode* AObject) override {
        TZalacznikKogoData::AppUpdatedObject(AObject);
    }
    // A pugi xml_node is only a handle into a document, so that document must stay alive for as
    // long as the node is used.
    void RecreateZalaczniki(const pugi::xml_node& ANode) override;

    // Typed access to the child nodes. The class declares no destructor and deletes none of them,
    // so the pointers are for access only and must not be deleted through here.
    TSSER_DaneSkladajacego* SSER_DaneSkladajacego = nullptr;
    // A plain TPFTekst, as this field needs no calculation or check specific to the form.
    TPFTekst* NrDokumentu = nullptr;
    TSSER_ZaRokPodatkowyOd* SSER_ZaRokPodatkowyOd = nullptr;
    TSSER_ZaRokPodatkowyDo* SSER_ZaRokPodatkowyDo = nullptr;
    TSSER_InformacjaOSkaladajacym* SSER_InformacjaOSkaladajacym = nullptr;
    TSSER_InformacjaOPrzedsiebiorcy* SSER_InformacjaOPrzedsiebiorcy = nullptr;
    TSSER_KodStrefyEkonomicznejDG* SSER_KodStrefyEkonomicznejDG = nullptr;
    TSSER_NumerZezwolenia* SSER_NumerZezwolenia = nullptr;
    TSSER_DataWydaniaZezwolenia* SSER_DataWydaniaZezwolenia = nullptr;
    TSSER_DataRozpoczeciaDzialalnosci* SSER_DataRozpoczeciaDzialalnosci = nullptr;
    TSSER_DataZmianyZezwolenia* SSER_DataZmianyZezwolenia = nullptr;
    TSSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5* SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5 =
        nullptr;
    TSSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo* SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo =
        nullptr;
    TSSER_ZwolnienieWPodatkuDochodowymRokPodatkowy* SSER_ZwolnienieWPodatkuDochodowymRokPodatkowy =
        nullptr;
    TSSER_UlgaPodatekOdNieruchomosciWOkresieOdDo* SSER_UlgaPodatekOdNieruchomosciWOkresieOdDo =
        nullptr;
    TSSER_UlgaPodatekOdNieruchomosciRokPodatkowy* SSER_UlgaPodatekOdNieruchomosciRokPodatkowy =
        nullptr;
    TSSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji*
        SSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji = nullptr;
    TSSER_InnaPomocWOkresieOdDo* SSER_InnaPomocWOkresieOdDo = nullptr;
    TSSER_InnaPomocRokPodatkowy* SSER_InnaPomocRokPodatkowy = nullptr;
    TSSER_InnaPomocRokZlozeniaInformacji* SSER_InnaPomocRokZlozeniaInformacji = nullptr;
    TSSER_InnaPomoc* SSER_InnaPomoc = nullptr;
    TSSER_LacznaWartoscPomocyWOkresieOdDo* SSER_LacznaWartoscPomocyWOkresieOdDo = nullptr;
    TSSER_LacznaWartoscPomocyRokPodatkowy* SSER_LacznaWartoscPomocyRokPodatkowy = nullptr;
    TSSER_LacznaWartoscPomocyRokZlozeniaInformacji* SSER_LacznaWartoscPomocyRokZlozeniaInformacji =
        nullptr;
    TSSER_KosztZakupSrodkowTrwalych* SSER_KosztZakupSrodkowTrwalych = nullptr;
    TSSER_KosztRozbudowaSrodkowTrwalych* SSER_KosztRozbudowaSrodkowTrwalych = nullptr;
    TSSER_KosztWytworzenieWartNiematerialnych* SSER_KosztWytworzenieWartNiematerialnych = nullptr;
    TSSER_KosztWniesionyWklad* SSER_KosztWniesionyWklad = nullptr;
    TSSER_LacznaWartoscKosztow* SSER_LacznaWartoscKosztow = nullptr;
    TSSER_IntensywnoscPomocy* SSER_IntensywnoscPomocy = nullptr;
    TSSER_MaxIntensywnoscPomocy* SSER_MaxIntensywnoscPomocy = nullptr;
    TSSER_MaxWartoscPomocy* SSER_MaxWartoscPomocy = nullptr;
    TSSER_WartoscPomocyDoWykorzystania* SSER_WartoscPomocyDoWykorzystania = nullptr;
    TSSER_ppWartoscPomocyDoWykorzystania* SSER_ppWartoscPomocyDoWykorzystania = nullptr;
    TSSER_DochodSSENaPodstZezwolenia* SSER_DochodSSENaPodstZezwolenia = nullptr;
    TSSER_PoniesioneStratyNieodliczoneWSSER* SSER_PoniesioneStratyNieodliczoneWSSER = nullptr;
    TSSER_ppPoniesioneStratyNieodliczoneWSSER* SSER_ppPoniesioneStratyNieodliczoneWSSER = nullptr;
    TSSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty*
        SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty = nullptr;
    TSSER_PodatekOdDochodu* SSER_PodatekOdDochodu = nullptr;
    TSSER_pp1PodatekOdDochodu* SSER_pp1PodatekOdDochodu = nullptr;
    TSSER_DopuszczalnaPomoc* SSER_DopuszczalnaPomoc = nullptr;
    TSSER_PodatekPrzekrIntensywnoscPomocy* SSER_PodatekPrzekrIntensywnoscPomocy = nullptr;
    TSSER_PodatekOdDochoduZwolnionego* SSER_PodatekOdDochoduZwolnionego = nullptr;
    TSSER_DochodZwolniony* SSER_DochodZwolniony = nullptr;
    TSSER_DochodNieobjetyRozliczeniem* SSER_DochodNieobjetyRozliczeniem = nullptr;
    TSSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds* SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds =
        nullptr;
    TSSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds*
        SSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds = nullptr;
    TSSER_StrataRokPodatkowy* SSER_StrataRokPodatkowy = nullptr;
    TSSER_WielkoscZwolnieniaProcentowo* SSER_WielkoscZwolnieniaProcentowo = nullptr;
    TSSER_WielkoscZwolnieniaKwotowo* SSER_WielkoscZwolnieniaKwotowo = nullptr;
    TSSER_DochodJakiBylbyMozliwyDoZwolnienia* SSER_DochodJakiBylbyMozliwyDoZwolnienia = nullptr;
    TSSER_DochodJakiNiePodlegalbyZwolnieniu* SSER_DochodJakiNiePodlegalbyZwolnieniu = nullptr;
    TSSER_StrataNiePrzypisanaDoDochodu* SSER_StrataNiePrzypisanaDoDochodu = nullptr;
    TSSER_DochodInnaDzialalnosc* SSER_DochodInnaDzialalnosc = nullptr;
    TSSER_StrataInnaDzialalnosc* SSER_StrataInnaDzialalnosc = nullptr;
    TSSER_Dochod* SSER_Dochod = nullptr;
    TSSER_StrataPrzedZmniejszeniamiZwiekszeniami* SSER_StrataPrzedZmniejszeniamiZwiekszeniami =
        nullptr;
    TSSER_UlgaOdDochodu* SSER_UlgaOdDochodu = nullptr;
    TSSER_ppUlgaOdDochodu* SSER_ppUlgaOdDochodu = nullptr;
    TSSER_KwotaZwiekszajacaPodstOpodatkowania* SSER_KwotaZwiekszajacaPodstOpodatkowania = nullptr;
    TSSER_PodstawaOpodatkowania* SSER_PodstawaOpodatkowania = nullptr;
    TSSER_Strata* SSER_Strata = nullptr;
    TSSER_Podatek* SSER_Podatek = nullptr;
    TSSER_pp1Podatek* SSER_pp1Podatek = nullptr;
    TSSER_OdliczeniaOdPodatku* SSER_OdliczeniaOdPodatku = nullptr;
    TSSER_ppOdliczeniaOdPodatku* SSER_ppOdliczeniaOdPodatku = nullptr;
    TSSER_NaleznyPodatek* SSER_NaleznyPodatek = nullptr;
    TSSER_PodatekPrzyUwzglZwolnien* SSER_PodatekPrzyUwzglZwolnien = nullptr;
    TSSER_PodatekNaRachFunduszuStrefowego* SSER_PodatekNaRachFunduszuStrefowego = nullptr;
    // Two independent blocks of the same class for the companies. A change to the class therefore
    // applies to both.
    TSSER_DaneSpolkiIAdresSiedziby* SSER_DaneSpolkiIAdresSiedziby1 = nullptr;
    TSSER_DaneSpolkiIAdresSiedziby* SSER_DaneSpolkiIAdresSiedziby2 = nullptr;
    TSSER_IloscSSEA* SSER_IloscSSEA = nullptr;
    TSSER_IloscSSERA* SSER_IloscSSERA = nullptr;
    // The attachment lists, which the two count positions above have to agree with.
    TSSEAy* SSEAy = nullptr;
    TSSERAy* SSERAy = nullptr;
};

// The SSE-R annexes of one person; only a PIT-36 takes them.
class TSSERy : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TSSERy)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    // Goes through the virtual AddSSER, so a derived list that creates another kind of form has to
    // override only that method and both ways of adding stay in step.
    TFormNode* AddItem() override { return AddSSER(); }
    // Item casts to TSSER without a check at run time, so whatever is added to this list must be a
    // TSSER or derived from it.
    virtual TSSER* AddSSER();
    TSSER* Item(int32_t Index) const noexcept { return static_cast<TSSER*>(GetItem(Index)); }
};

} // namespace vimo
