#pragma once

// The identification blocks of a person on the forms: the tax identifier with its two
// strike-out boxes (TCustomNumerIdenyfikacyjnyOsobyFizycznej), the names and the birth date
// (TCustomDaneIdentyfikacyjneOsobyFizycznej and its variants, optionally with the address).

#include "engine/core/AddressFields.h"
#include "engine/core/IdentifierRules.h"
#include "engine/core/PersonNodes.h"
#include "engine/core/StrikeOutFlags.h"

namespace vimo {

class TNumerIdentyfikacyjny : public TPFTekst240 {
    VIMO_CLASS_NAME(TNumerIdentyfikacyjny)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TPierwszeImie : public TPFTekst240 {
    VIMO_CLASS_NAME(TPierwszeImie)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TNazwisko : public TPFTekst240 {
    VIMO_CLASS_NAME(TNazwisko)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TDataUrodzenia : public TPFData {
    VIMO_CLASS_NAME(TDataUrodzenia)
    using TPFData::TPFData;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TCustomNumerIdenyfikacyjnyOsobyFizycznej : public TFormNode {
    VIMO_CLASS_NAME(TCustomNumerIdenyfikacyjnyOsobyFizycznej)
    using TFormNode::TFormNode;

    void InitializeChilds() override;
    std::u16string GetCaption() const override;
    // Enabling the block enables the strike-out boxes only when both identifiers are allowed,
    // as the allowed identifiers left them.
    void SetEnabled(bool Value) override;

    virtual void CheckNumerIdentyfikacyjny();
    virtual void SetDefaultSkreslenia();
    virtual bool IsNIP();
    virtual bool IsPESEL();

    // Which identifiers the form allows; reading brings the block up to date.
    bool NIPEnabled();
    bool PESELEnabled();
    void SetNIPEnabled(bool Value);
    void SetPESELEnabled(bool Value);
    // PESEL allowed, or NIP not allowed: the birth date may be taken from the identifier.
    bool PeselAllowed();
    // The identifier is PESEL-shaped and passes the PESEL check.
    bool HoldsValidPesel();

    TNumerIdentyfikacyjny* NumerIdentyfikacyjnyOsobyFizycznej = nullptr;
    TSkreslenieNIP* SkreslenieNIP = nullptr;
    TSkresleniePESEL* SkresleniePESEL = nullptr;

private:
    void SetEnabledFlag(bool& AFlag, bool Value);
    IdentifierFacts Facts();

    bool FNIPEnabled = false;
    bool FPESELEnabled = false;
    // The boxes' own state: set when the allowed identifiers are, kept while the block is off.
    bool FSkresleniaEnabled = true;
};

class TCustomDaneIdentyfikacyjneOsobyFizycznej : public TFormulKogoData {
    VIMO_CLASS_NAME(TCustomDaneIdentyfikacyjneOsobyFizycznej)
    using TFormulKogoData::TFormulKogoData;

    void InitializeChilds() override;

    virtual void CheckNazwisko();
    virtual void CheckPierwszeImie();
    virtual void CheckDataUrodzenia();
    virtual void SetDefaultDataUrodzenia();

    TCustomNumerIdenyfikacyjnyOsobyFizycznej* NrIdent = nullptr;
    TPierwszeImie* PierwszeImie = nullptr;
    TNazwisko* Nazwisko = nullptr;
    TDataUrodzenia* DataUrodzenia = nullptr;

protected:
    // The calculation and check steps of the concrete blocks.
    void CalculateIdentification();
    void CheckIdentification();
};

class TDaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
    VIMO_CLASS_NAME(TDaneIdentyfikacyjneOsobyFizycznej)
    using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania
    : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
    VIMO_CLASS_NAME(TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania)
    using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;

    void InitializeChilds() override;

    TAdresZKrajem* AdresZamieszkania = nullptr;
};

class TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania
    : public TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania {
    VIMO_CLASS_NAME(TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania)
    using TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::
        TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania;
    void DoCalculate() override;
    void CheckErrors() override;
};

} // namespace vimo
