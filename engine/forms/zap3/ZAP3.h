#pragma once

// The ZAP-3 form: a natural person's update of the data the tax office holds (contact data,
// correspondence address, the account for refunds, the representative). It computes no
// amounts; its rules check the account number, the representative's identifier and the
// signature.

#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"

namespace vimo {

class TZAP3;

class TZAP3_NrDokumentu : public TPFTekst240 {
    VIMO_CLASS_NAME(TZAP3_NrDokumentu)
    using TPFTekst240::TPFTekst240;
};

class TZAP3_Telefon : public TPFTekst240 {
    VIMO_CLASS_NAME(TZAP3_Telefon)
    using TPFTekst240::TPFTekst240;
    int32_t MaxLen() const override { return 16; }
};

class TZAP3_Email : public TPFTekst3500 {
    VIMO_CLASS_NAME(TZAP3_Email)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

// Not synchronised: only the home address follows the person's master data.
class TZAP3_AdresDoKorespondencji : public TAdresZKrajem {
    VIMO_CLASS_NAME(TZAP3_AdresDoKorespondencji)
    using TAdresZKrajem::TAdresZKrajem;
    void CheckErrors() override;
};

class TZAP3_KrajSiedzibyBanku : public TPFTekst3500 {
    VIMO_CLASS_NAME(TZAP3_KrajSiedzibyBanku)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TZAP3_NazwaBanku : public TPFTekst3500 {
    VIMO_CLASS_NAME(TZAP3_NazwaBanku)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TZAP3_PosiadaczRachunku : public TPFTekst3500 {
    VIMO_CLASS_NAME(TZAP3_PosiadaczRachunku)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

// A valid account number is stored without the blanks and dashes it was typed with; any other
// text is stored as written, so that the user sees what the check refers to.
class TZAP3_NumerIBAN : public TPFTekst3500 {
    VIMO_CLASS_NAME(TZAP3_NumerIBAN)
    using TPFTekst3500::TPFTekst3500;
    void SetValue(const std::u16string& Value) override;
    using TPFTekst3500::SetValue;
    void CheckErrors() override;
};

class TZAP3_KodSWIFT : public TPFTekst3500 {
    VIMO_CLASS_NAME(TZAP3_KodSWIFT)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TZAP3_Podpis : public TPFTekst240 {
    VIMO_CLASS_NAME(TZAP3_Podpis)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};

// Yes: the representative signs.
class TZAP3_SkresleniePodpisSkladajacego : public TPFLogiczne {
    VIMO_CLASS_NAME(TZAP3_SkresleniePodpisSkladajacego)
    using TPFLogiczne::TPFLogiczne;
    void CheckErrors() override;
};

// Yes: the filer signs.
class TZAP3_SkresleniePodpisOsReprezentujSklad : public TPFLogiczne {
    VIMO_CLASS_NAME(TZAP3_SkresleniePodpisOsReprezentujSklad)
    using TPFLogiczne::TPFLogiczne;
};

// A detail of the representative: needless when the filer signs, missing when the
// representative signs.
class TZAP3_DanaReprezentanta : public TPFTekst3500 {
public:
    TZAP3_DanaReprezentanta(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int AZbedna,
                            int ABrak)
        : TPFTekst3500(AParent, AEnabled, std::move(ACaption)), FZbedna(AZbedna), FBrak(ABrak) {}
    void CheckErrors() override;

private:
    int FZbedna;
    int FBrak;
};

class TZAP3_ImieOsReprezentujacej : public TZAP3_DanaReprezentanta {
    VIMO_CLASS_NAME(TZAP3_ImieOsReprezentujacej)
    using TZAP3_DanaReprezentanta::TZAP3_DanaReprezentanta;
};

class TZAP3_AdresOsReprezentujacej : public TZAP3_DanaReprezentanta {
    VIMO_CLASS_NAME(TZAP3_AdresOsReprezentujacej)
    using TZAP3_DanaReprezentanta::TZAP3_DanaReprezentanta;
};

class TZAP3_NazwiskoOsReprezentujacej : public TZAP3_DanaReprezentanta {
    VIMO_CLASS_NAME(TZAP3_NazwiskoOsReprezentujacej)
    using TZAP3_DanaReprezentanta::TZAP3_DanaReprezentanta;
};

class TZAP3_DataWypZgloszenia : public TPFData {
    VIMO_CLASS_NAME(TZAP3_DataWypZgloszenia)
    using TPFData::TPFData;
    void CheckErrors() override;
};

class TZAP3_NumerIDOsReprezentujacej : public TPFTekst240 {
    VIMO_CLASS_NAME(TZAP3_NumerIDOsReprezentujacej)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;

private:
    void UsunNieaktualneSkreslenie(TZAP3& AForm);
    void SkreslAutomatycznie(TZAP3& AForm);
    void Sprawdz(TZAP3& AForm);
};

class TZAP3 : public TFormularzKogoData {
    VIMO_CLASS_NAME(TZAP3)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override;
    std::u16string SymbolFormularza() override { return u"ZAP-3"; }
    TFormNode* JedynyAdresSynchronizowany() override;

    // The representative signs / the filer signs.
    bool PodpisujeReprezentant();
    bool PodpisujeSkladajacy();

    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TZAP3_NrDokumentu* NrDokumentu = nullptr;
    TNaczelnikAdresowaniaZgloszenia* NaczelnikAdresowaniaZgloszenia = nullptr;
    TZAP3_Telefon* ZAP3_Telefon = nullptr;
    TPFTekst3500* ZAP3_Fax = nullptr;
    TZAP3_Email* ZAP3_Email = nullptr;
    TPFTekst3500* ZAP3_AdresElektroniczny = nullptr;
    TPFLogiczne* ZAP3_RezygnacjaZAdresElektroniczny = nullptr;
    TZAP3_AdresDoKorespondencji* ZAP3_AdresDoKorespondencji = nullptr;
    TZAP3_KrajSiedzibyBanku* ZAP3_KrajSiedzibyBanku = nullptr;
    TZAP3_NazwaBanku* ZAP3_NazwaBanku = nullptr;
    TZAP3_PosiadaczRachunku* ZAP3_PosiadaczRachunku = nullptr;
    TZAP3_NumerIBAN* ZAP3_NumerIBAN = nullptr;
    TZAP3_KodSWIFT* ZAP3_KodSWIFT = nullptr;
    TPFLogiczne* ZAP3_RezygnacjaZwrotNadplatyPodatku = nullptr;
    TZAP3_Podpis* ZAP3_Podpis = nullptr;
    TZAP3_SkresleniePodpisSkladajacego* ZAP3_SkresleniePodpisSkladajacego = nullptr;
    TZAP3_SkresleniePodpisOsReprezentujSklad* ZAP3_SkresleniePodpisOsReprezentujSklad = nullptr;
    TZAP3_ImieOsReprezentujacej* ZAP3_ImieOsReprezentujacej = nullptr;
    TZAP3_AdresOsReprezentujacej* ZAP3_AdresOsReprezentujacej = nullptr;
    TZAP3_NazwiskoOsReprezentujacej* ZAP3_NazwiskoOsReprezentujacej = nullptr;
    TZAP3_DataWypZgloszenia* ZAP3_DataWypZgloszenia = nullptr;
    TZAP3_NumerIDOsReprezentujacej* ZAP3_NumerIDOsReprezentujacej = nullptr;
    TPFLogiczne* ZAP3_SkreslenieNIPOsReprezentujacej = nullptr;
    TPFLogiczne* ZAP3_SkresleniePESELOsReprezentujacej = nullptr;
};

// Lets a saved set restore its ZAP-3 forms.
void RejestrujZAP3();

} // namespace vimo
