#pragma once

// Fields of the filing itself: the tax office (with its code), the tax year, the purpose of
// filing (filing or correction), and a few small field kinds the forms share.

#include "engine/core/FormFieldsBasic.h"

namespace vimo {

class TKodUS : public TPFTekst240 {
    VIMO_CLASS_NAME(TKodUS)
    using TPFTekst240::TPFTekst240;
    std::u16string GetCaption() const override;
};

class TUrzadSkarbowy : public TPFTekst240 {
    VIMO_CLASS_NAME(TUrzadSkarbowy)
    using TPFTekst240::TPFTekst240;

    void InitializeChilds() override;
    std::u16string GetCaption() const override;
    void DoCalculate() override;
    void CheckErrors() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;

    TKodUS* KodUS = nullptr;
};

class TPesel : public TPFTekst240 {
    VIMO_CLASS_NAME(TPesel)
    using TPFTekst240::TPFTekst240;
    std::u16string GetCaption() const override;
};

class TNrKRS : public TPFTekst240 {
    VIMO_CLASS_NAME(TNrKRS)
    using TPFTekst240::TPFTekst240;
    std::u16string GetCaption() const override;
};

class TABSRok : public TPFNumeryczne {
    VIMO_CLASS_NAME(TABSRok)
    using TPFNumeryczne::TPFNumeryczne;
    void CheckErrors() override;
};

// The tax year of the settlement: proposes 2016 and reports any other year.
class TRok : public TABSRok {
    VIMO_CLASS_NAME(TRok)
    using TABSRok::TABSRok;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> CreateRequiredError() override;
};

class TZlozenieZeznania : public TEnumItem {
    VIMO_CLASS_NAME(TZlozenieZeznania)
    using TEnumItem::TEnumItem;
};
class TKorektaZeznania : public TEnumItem {
    VIMO_CLASS_NAME(TKorektaZeznania)
    using TEnumItem::TEnumItem;
};

class TCustomCelZlozeniaFormularza : public TPFEnum {
    VIMO_CLASS_NAME(TCustomCelZlozeniaFormularza)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    std::u16string GetCaption() const override;

    TZlozenieZeznania* ZlozenieZeznania = nullptr;
    TKorektaZeznania* KorektaZeznania = nullptr;

protected:
    // In the check pass: a purpose not given, or an ORD-ZU attached to a first filing.
    void CheckPurposeGiven();
};

class TCelZlozeniaFormularza : public TCustomCelZlozeniaFormularza {
    VIMO_CLASS_NAME(TCelZlozeniaFormularza)
    using TCustomCelZlozeniaFormularza::TCustomCelZlozeniaFormularza;
    void CheckErrors() override;
};

// The purpose of a declaration (PIT-16A, PIT-19A): its captions speak of a declaration; a
// purpose not given, or an ORD-ZU attached to a first filing, is reported in the check pass.
class TCelZlozeniaDeklaracji : public TCustomCelZlozeniaFormularza {
    VIMO_CLASS_NAME(TCelZlozeniaDeklaracji)
    using TCustomCelZlozeniaFormularza::TCustomCelZlozeniaFormularza;
    void InitializeChilds() override;
    void CheckErrors() override;
};

class TUlgaAbolicyjnaObliczonaPrzezProgram : public TEnumItem {
    VIMO_CLASS_NAME(TUlgaAbolicyjnaObliczonaPrzezProgram)
    using TEnumItem::TEnumItem;
};
class TUlgaAbolicyjnaObliczonaSamodzielnie : public TEnumItem {
    VIMO_CLASS_NAME(TUlgaAbolicyjnaObliczonaSamodzielnie)
    using TEnumItem::TEnumItem;
};

class TUlgaAbolicyjnaObliczonaPrzez : public TPFEnum {
    VIMO_CLASS_NAME(TUlgaAbolicyjnaObliczonaPrzez)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    std::u16string GetCaption() const override;

    TUlgaAbolicyjnaObliczonaPrzezProgram* UlgaAbolicyjnaObliczonaPrzezProgram = nullptr;
    TUlgaAbolicyjnaObliczonaSamodzielnie* UlgaAbolicyjnaObliczonaSamodzielnie = nullptr;
};

class TItemTak : public TEnumItem {
    VIMO_CLASS_NAME(TItemTak)
    using TEnumItem::TEnumItem;
};
class TItemNie : public TEnumItem {
    VIMO_CLASS_NAME(TItemNie)
    using TEnumItem::TEnumItem;
};

class TPoleLogiczneTakNie : public TPFEnum {
    VIMO_CLASS_NAME(TPoleLogiczneTakNie)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;

    TItemTak* Tak = nullptr;
    TItemNie* Nie = nullptr;
};

// The form's ORD-ZU list holds an annex.
bool OrdZuAttached(const TFormNode* AForm);

} // namespace vimo
