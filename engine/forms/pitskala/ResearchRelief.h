#pragma once

// The research-and-development relief of a person on a PIT-36: the qualified costs shown on the
// person's first PIT/BR (X), the part deducted within the year (Y, at most the income left after
// the other deductions) and the part carried to the following years (Z). Two questions let the
// program compute Y and Z; their captions quote the current position numbers.

#include "engine/core/FilingFields.h"
#include "engine/forms/pitskala/SectionFields.h"

#include <memory>

namespace vimo {

class TPITBR;

class TPIT36_KwKosztKwalifikWykazNaPITBR : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_KwKosztKwalifikWykazNaPITBR)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    void CheckErrors() override;
};

// "Should the program compute the amount?": yes lets the amount above follow its limit.
class TPytanieUlgiBR : public TPoleLogiczneTakNie {
public:
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
    bool TakWybrane();

protected:
    // Whether the question must be answered now.
    virtual bool Wymagane() const = 0;
};

class TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan : public TPytanieUlgiBR {
    VIMO_CLASS_NAME(TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan)
    using TPytanieUlgiBR::TPytanieUlgiBR;

protected:
    bool Wymagane() const override;
};

class TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan : public TPytanieUlgiBR {
    VIMO_CLASS_NAME(TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan)
    using TPytanieUlgiBR::TPytanieUlgiBR;

protected:
    bool Wymagane() const override;
};

class TPIT36_OdliczZTytKosztKwalifikWRokuPodatk : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_OdliczZTytKosztKwalifikWRokuPodatk)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan*
        PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan = nullptr;
};

class TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan*
        PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan = nullptr;
};

namespace pitskala_nodes {
// The first PIT/BR of the person of a node's column (nullptr when there is none).
TPITBR* PierwszyPITBR(const TFormNode* ANode);
} // namespace pitskala_nodes

} // namespace vimo
