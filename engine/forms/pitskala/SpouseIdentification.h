#pragma once

// Identification data of both persons with their home address. The spouse's identification and
// address are required exactly when the spouse columns may be filled; spouse data entered when
// they may not are reported.

#include "engine/core/FormFieldsBasic.h"
#include "engine/forms/pitskala/PersonContainers.h"

namespace vimo {

class TNrIdent : public TFormNode {
    VIMO_CLASS_NAME(TNrIdent)
    using TFormNode::TFormNode;
    TPFTekst* NumerIdentyfikacyjnyOsobyFizycznej = nullptr;
    TPFLogiczne* SkreslenieNIP = nullptr;
    TPFLogiczne* SkresleniePESEL = nullptr;
    bool NIPEnabled = false;
    bool PESELEnabled = false;
    void InitializeChilds() override;
};

class TAdresZamieszkania : public TFormNode {
    VIMO_CLASS_NAME(TAdresZamieszkania)
    using TFormNode::TFormNode;
    TPFTekst* Kraj = nullptr;
    TPFTekst* Wojewodztwo = nullptr;
    TPFTekst* Powiat = nullptr;
    TPFTekst* Gmina = nullptr;
    TPFTekst* Ulica = nullptr;
    TPFTekst* NrDomu = nullptr;
    TPFTekst* NrLokalu = nullptr;
    TPFTekst* Miejscowosc = nullptr;
    TPFTekst* KodPocztowy = nullptr;
    TPFTekst* Poczta = nullptr;
    void InitializeChilds() override;
};

class TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania)
    using TFormulKogoData::TFormulKogoData;
    TNrIdent* NrIdent = nullptr;
    TPFData* DataUrodzenia = nullptr;
    TPFTekst* Nazwisko = nullptr;
    TPFTekst* PierwszeImie = nullptr;
    TAdresZamieszkania* AdresZamieszkania = nullptr;
    void InitializeChilds() override;
};

class TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania
    : public TDwieKolumny<TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania> {
    VIMO_CLASS_NAME(TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania)
    using TDwieKolumny::TDwieKolumny;
    TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania*
    GetDaneIdentyfikacyjne(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania*
    DaneIdentyfikacyjneOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

protected:
    std::u16string FirstCaption() const override { return u"Dane podatnika"; }
    std::u16string SecondCaption() const override { return u"Dane małżonka"; }

private:
    void ApplyRequired();
};

} // namespace vimo
