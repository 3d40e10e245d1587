#pragma once

// The 1 % block of the returns with a tax due (TOPP): the KRS number and name of the
// public-benefit organisation, the amount asked for with its optional maximum, the purpose
// and the consent to pass the taxpayer's data.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"

namespace vimo {

class TOPP;

// The default organisation of the settlement, kept by the set of forms.
struct TOppDefaults {
    TPFTekst* KRS = nullptr;
    TPFTekst* Nazwa = nullptr;
};

class TNazwaOPP : public TPFTekst240 {
    VIMO_CLASS_NAME(TNazwaOPP)
    using TPFTekst240::TPFTekst240;
};

class TKRSOPP : public TNrKRS {
    VIMO_CLASS_NAME(TKRSOPP)
    using TNrKRS::TNrKRS;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TNazwaOPP* NazwaOPP = nullptr;

private:
    TOPP* Blok() const;
    void FillFromRegister();
};

// Amounts of the block: whole 10 grosze, cut down.
class TKwotaOPP : public TKwota1Nieujemna {
    VIMO_CLASS_NAME(TKwotaOPP)
    using TKwota1Nieujemna::TKwota1Nieujemna;
    double Digit() const override { return 0.1; }
    TRoundType RoundType() const override { return rtDown; }
    std::u16string OutputFormat() const override { return u"0.00"; }
};

class TppWnioskowanaKwotaOPPmax : public TKwotaOPP {
    VIMO_CLASS_NAME(TppWnioskowanaKwotaOPPmax)
    using TKwotaOPP::TKwotaOPP;
    void CheckErrors() override;
};

class TWnioskowanaKwotaOPP : public TKwotaOPP {
    VIMO_CLASS_NAME(TWnioskowanaKwotaOPP)
    using TKwotaOPP::TKwotaOPP;
    void InitializeChilds() override;
    void DoCalculate() override;

    TppWnioskowanaKwotaOPPmax* ppWnioskowanaKwotaOPPmax = nullptr;
};

class TCelSzczegolowyOPP : public TPFTekst240 {
    VIMO_CLASS_NAME(TCelSzczegolowyOPP)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};

class TPrzekazanieOPPDanych : public TPFLogiczne {
    VIMO_CLASS_NAME(TPrzekazanieOPPDanych)
    using TPFLogiczne::TPFLogiczne;
    void CheckErrors() override;
};

class TOPP : public TFormNode {
    VIMO_CLASS_NAME(TOPP)
    using TFormNode::TFormNode;
    void InitializeChilds() override;

    // The tax due of the return that holds the block; 0 on other forms.
    Amount PodatekNalezny();
    // 1 % of the tax due, cut down to 10 grosze.
    Amount MaxKwotaOPP();
    // The set's default organisation (null fields outside a set that has one).
    TOppDefaults Domyslna();

    TKRSOPP* KRSOPP = nullptr;
    TWnioskowanaKwotaOPP* WnioskowanaKwotaOPP = nullptr;
    TCelSzczegolowyOPP* CelSzczegolowyOPP = nullptr;
    TPrzekazanieOPPDanych* PrzekazanieOPPDanych = nullptr;
};

} // namespace vimo
