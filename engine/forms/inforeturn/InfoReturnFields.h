#pragma once

// Field classes shared by the information returns (PIT-11, PIT-R, PIT-8C, PIT-40A/11A): the
// tax year, the payer's description, the identification block of the natural person and the
// choice fields of costs, kinds of activity, rows and ranges.

#include "engine/core/FormFieldsBasic.h"
#include "engine/forms/inforeturn/IdentifierKind.h"
#include "engine/forms/inforeturn/InfoReturnMessages.h"

namespace vimo::upit {

// The person's synchronisation context of a node: the nearest person-bound ancestor as its
// fixed GUID text, '' when there is none.
std::u16string KontekstOsoby(const TFormNode* ANode);

// Year field of the information returns. Not the core's year field of the same name: this one
// only checks that four digits were typed.
class TRok : public TPFNumeryczne {
    VIMO_CLASS_NAME(TRok)
    using TPFNumeryczne::TPFNumeryczne;
    void CheckErrors() override;
};

class TRokPodatkowy : public TRok {
    VIMO_CLASS_NAME(TRokPodatkowy)
    using TRok::TRok;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TNazwaOpisPlatnika : public TPFTekst {
    VIMO_CLASS_NAME(TNazwaOpisPlatnika)
    using TPFTekst::TPFTekst;
};

class TSkreslenieNIP : public TPFLogiczne {
    VIMO_CLASS_NAME(TSkreslenieNIP)
    using TPFLogiczne::TPFLogiczne;
};

class TSkresleniePESEL : public TPFLogiczne {
    VIMO_CLASS_NAME(TSkresleniePESEL)
    using TPFLogiczne::TPFLogiczne;
};

// A text field kept equal on every form of the same person.
class TPoleOsobySynchronizowane : public TPFTekst {
    using TPFTekst::TPFTekst;

public:
    std::u16string GetContextData() override { return KontekstOsoby(this); }
};

class TIdPESELLubNIP : public TPoleOsobySynchronizowane {
    VIMO_CLASS_NAME(TIdPESELLubNIP)
    using TPoleOsobySynchronizowane::TPoleOsobySynchronizowane;
    void AfterConstruction() override;
    void DoCalculate() override;
    std::u16string SynchroTypes() override { return u"{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}"; }

    // The kind recognised in the text, brought up to date first.
    TRodzajIdentyfikatora Rodzaj();
    TRodzajIdentyfikatora RodzajIdentyfikatora = TRodzajIdentyfikatora::riUndefined;
};

class TNazwisko : public TPoleOsobySynchronizowane {
    VIMO_CLASS_NAME(TNazwisko)
    using TPoleOsobySynchronizowane::TPoleOsobySynchronizowane;
    std::u16string SynchroTypes() override { return u"{7BB816B3-1D2C-4AD2-9CE2-15B79C4213ED}"; }
};

class TImie : public TPoleOsobySynchronizowane {
    VIMO_CLASS_NAME(TImie)
    using TPoleOsobySynchronizowane::TPoleOsobySynchronizowane;
    std::u16string SynchroTypes() override { return u"{3A7141AC-7675-434A-B02A-EC5D7AEBC60C}"; }
};

class TDataUrodzenia : public TPFData {
    VIMO_CLASS_NAME(TDataUrodzenia)
    using TPFData::TPFData;
    std::u16string SynchroTypes() override { return u"{5B53E886-61D7-4BAA-886A-196FE08CF2B0}"; }
    std::u16string GetContextData() override { return KontekstOsoby(this); }
};

class TDaneIdentOsFiz : public TFormNode {
    VIMO_CLASS_NAME(TDaneIdentOsFiz)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TSkreslenieNIP* SkreslenieNIP = nullptr;
    TSkresleniePESEL* SkresleniePESEL = nullptr;
    TIdPESELLubNIP* IdPESELLubNIP = nullptr;
    TNazwisko* Nazwisko = nullptr;
    TImie* Imie = nullptr;
    TDataUrodzenia* DataUrodzenia = nullptr;
};

// ---- choice items ----

#define VIMO_UPIT_ITEM(Name)                                                                       \
    class Name : public TEnumItem {                                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TEnumItem::TEnumItem;                                                                \
    };

VIMO_UPIT_ITEM(TFaktyczne)
VIMO_UPIT_ITEM(TProcentowe)
VIMO_UPIT_ITEM(TJeden)
VIMO_UPIT_ITEM(TWiecejNizJeden)
VIMO_UPIT_ITEM(TJedenZDojazdem)
VIMO_UPIT_ITEM(TWiecejNizJedenZDojazdem)
VIMO_UPIT_ITEM(TZDodatkiem)
VIMO_UPIT_ITEM(TBezDodatku)
VIMO_UPIT_ITEM(TArt13Pkt2)
VIMO_UPIT_ITEM(TArt13Pkt4)
VIMO_UPIT_ITEM(TArt13Pkt5)
VIMO_UPIT_ITEM(TArt13Pkt6)
VIMO_UPIT_ITEM(TArt13Pkt7)
VIMO_UPIT_ITEM(TArt13Pkt8)
VIMO_UPIT_ITEM(TArt13Pkt9)
VIMO_UPIT_ITEM(TIloscStosPrawnychJeden)
VIMO_UPIT_ITEM(TIloscStosPrawnychKilka)
VIMO_UPIT_ITEM(TDolnePoz)
VIMO_UPIT_ITEM(TGornePoz)
VIMO_UPIT_ITEM(TUproszczony)
VIMO_UPIT_ITEM(TRozszerzony)
VIMO_UPIT_ITEM(TTak)
VIMO_UPIT_ITEM(TNie)

#undef VIMO_UPIT_ITEM

// ---- choices ----

class TRodzajKosztowFakt50Procent : public TPFEnum {
    VIMO_CLASS_NAME(TRodzajKosztowFakt50Procent)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TFaktyczne* Faktyczne = nullptr;
    TProcentowe* Procentowe = nullptr;
};

class TRodzajKosztSP : public TPFEnum {
    VIMO_CLASS_NAME(TRodzajKosztSP)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TJeden* Jeden = nullptr;
    TWiecejNizJeden* WiecejNizJeden = nullptr;
    TJedenZDojazdem* JedenZDojazdem = nullptr;
    TWiecejNizJedenZDojazdem* WiecejNizJedenZDojazdem = nullptr;
};

class TKosztyADodatekRozlaka : public TPFEnum {
    VIMO_CLASS_NAME(TKosztyADodatekRozlaka)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TZDodatkiem* ZDodatkiem = nullptr;
    TBezDodatku* BezDodatku = nullptr;
};

class TRodzajDzialWykOs : public TPFEnum {
    VIMO_CLASS_NAME(TRodzajDzialWykOs)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TArt13Pkt2* Art13Pkt2 = nullptr;
    TArt13Pkt4* Art13Pkt4 = nullptr;
    TArt13Pkt6* Art13Pkt6 = nullptr;
    TArt13Pkt7* Art13Pkt7 = nullptr;
    TArt13Pkt8* Art13Pkt8 = nullptr;
    TArt13Pkt9* Art13Pkt9 = nullptr;
};

class TIloscStosPrawnych : public TPFEnum {
    VIMO_CLASS_NAME(TIloscStosPrawnych)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TIloscStosPrawnychJeden* Jeden = nullptr;
    TIloscStosPrawnychKilka* Kilka = nullptr;
};

class TRodzajKosztFakt20Procent : public TPFEnum {
    VIMO_CLASS_NAME(TRodzajKosztFakt20Procent)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TFaktyczne* Faktyczne = nullptr;
    TProcentowe* Procentowe = nullptr;
};

class TRodzajCzynnSpol : public TPFEnum {
    VIMO_CLASS_NAME(TRodzajCzynnSpol)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TArt13Pkt5* Art13Pkt5 = nullptr;
    TArt13Pkt6* Art13Pkt6 = nullptr;
};

class TWierszNaFormKosztFakt : public TPFEnum {
    VIMO_CLASS_NAME(TWierszNaFormKosztFakt)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TDolnePoz* DolnePoz = nullptr;
    TGornePoz* GornePoz = nullptr;
};

class TZakresPIT : public TPFEnum {
    VIMO_CLASS_NAME(TZakresPIT)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    // Emptying a whole form keeps the range the form was made for.
    void SetDeepEmpty(bool) override {}
    TUproszczony* Uproszczony = nullptr;
    TRozszerzony* Rozszerzony = nullptr;
};

class TInformODolaczForm : public TPFEnum {
    VIMO_CLASS_NAME(TInformODolaczForm)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    TTak* Tak = nullptr;
    TNie* Nie = nullptr;
};

// A choice kept equal on every form of the person. The user ticks an item, not the choice, so
// the choice itself hands the new value to its partners.
template <class Base> class TWyborSynchronizowany : public Base {
public:
    using Base::Base;
    std::u16string GetContextData() override { return KontekstOsoby(this); }
    void EnumItemChanged(TFormNode* Sender) override {
        TGlobalSettings* ctx = this->GlobalSettings();
        // Only the user's own tick is handed on; the writes it causes in partners are not.
        const bool typed = !this->CalculationRunning() && this->Synchronization() &&
                           ctx->SynchroShortLockField() == Sender;
        Base::EnumItemChanged(Sender);
        if (!typed)
            return;
        TFormNode* previous = ctx->SynchroShortLockField();
        ctx->SetSynchroShortLockField(this);
        ctx->PerformChange(this);
        ctx->SetSynchroShortLockField(previous);
    }
};

// The input forms whose first appearance for a person switches on the person's automatic split
// of input-form amounts: PIT-11 (of the simplified range) and PIT-40A/11A.
class TFormularzWejsciowy {
public:
    virtual bool LiczySieDoPodzialuAutomatycznego() = 0;

protected:
    ~TFormularzWejsciowy() = default;
};

// The person has no such form in the set (AParent) yet; false outside a set or while saved data
// are being loaded, so that a loaded form keeps the person's saved answers.
bool PierwszyFormularzWejsciowyOsoby(TFormNode* AParent, TKogoDane AKogoDane);
// The first input form of a person turns the person's automatic splits of input-form amounts
// on (the person of AKogoDane in the set AParent); answers whether it was the first.
bool WlaczPodzialDlaPierwszegoFormularzaWejsciowego(TFormNode* AParent, TKogoDane AKogoDane);

// The item chosen in a choice, or nullptr (brings the choice up to date).
TEnumItem* Wybrany(TPFEnum& AChoice);

} // namespace vimo::upit
