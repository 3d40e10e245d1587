#pragma once

// The ORD-ZU annex (justification of a correction) and its list. Every person-bound return
// that can be corrected holds one list of at most one ORD-ZU; the annex names the subjects of
// the return in two columns that follow the persons and keeps them in step with the set.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

namespace vimo {

class TORDZU_Podmiot;

// The subject column above a field of the column.
class TORDZU_PoleKolumny {
protected:
    static TORDZU_Podmiot* Kolumna(const TFormNode* APole);
    // Inactive column: a filled field is reported and its rules stay off.
    static bool ObslugaNieaktywnej(TFormNode* APole);
};

class TORDZU_NumerID : public TPFTekst240, TORDZU_PoleKolumny {
    VIMO_CLASS_NAME(TORDZU_NumerID)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TORDZU_SkreslenieNIP : public TPFLogiczne, TORDZU_PoleKolumny {
    VIMO_CLASS_NAME(TORDZU_SkreslenieNIP)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
};

class TORDZU_SkresleniePESEL : public TPFLogiczne, TORDZU_PoleKolumny {
    VIMO_CLASS_NAME(TORDZU_SkresleniePESEL)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
};

class TORDZU_NazwaPelnaNazwisko : public TPFTekst3500, TORDZU_PoleKolumny {
    VIMO_CLASS_NAME(TORDZU_NazwaPelnaNazwisko)
    using TPFTekst3500::TPFTekst3500;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TORDZU_NazwaSkrocPierwszeImie : public TPFTekst3500, TORDZU_PoleKolumny {
    VIMO_CLASS_NAME(TORDZU_NazwaSkrocPierwszeImie)
    using TPFTekst3500::TPFTekst3500;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TORDZU_DataUrodzenia : public TPFData, TORDZU_PoleKolumny {
    VIMO_CLASS_NAME(TORDZU_DataUrodzenia)
    using TPFData::TPFData;
    void DoCalculate() override;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
};

class TORDZU_REGON : public TPFTekst3500, TORDZU_PoleKolumny {
    VIMO_CLASS_NAME(TORDZU_REGON)
    using TPFTekst3500::TPFTekst3500;
    void DoCalculate() override;
};

// One subject: the taxpayer's column is the person of the form, the other one the spouse's.
class TORDZU_Podmiot : public TFormulKogoData {
    VIMO_CLASS_NAME(TORDZU_Podmiot)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;

    // The first column always; the second only on a joint PIT-36/PIT-37.
    bool Aktywna() const;

    TORDZU_NumerID* ORDZU_NumerID = nullptr;
    TORDZU_SkreslenieNIP* ORDZU_SkreslenieNIP = nullptr;
    TORDZU_SkresleniePESEL* ORDZU_SkresleniePESEL = nullptr;
    TORDZU_NazwaPelnaNazwisko* ORDZU_NazwaPelnaNazwisko = nullptr;
    TORDZU_NazwaSkrocPierwszeImie* ORDZU_NazwaSkrocPierwszeImie = nullptr;
    TORDZU_DataUrodzenia* ORDZU_DataUrodzenia = nullptr;
    TORDZU_REGON* ORDZU_REGON = nullptr;
};

class TORDZU_Podmioty : public TFormulKogoData {
    VIMO_CLASS_NAME(TORDZU_Podmioty)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;

    // The column of a person, wherever it stands; nullptr for kdUndef.
    TORDZU_Podmiot* PodmiotByKogoData(TKogoDane pKogoDane) const;

private:
    // kdPod: the first column, kdMal: the second.
    TORDZU_Podmiot* GetPodmiotByIndex(TKogoDane AKolumna) const;
    TORDZU_Podmiot* FPodmioty[2] = {nullptr, nullptr};
};

class TORDZU_UzasadnPrzyczynZlozeniaKorekty : public TPFTekst3500 {
    VIMO_CLASS_NAME(TORDZU_UzasadnPrzyczynZlozeniaKorekty)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TORDZU : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TORDZU)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    TPFTekst* NrDokumentu = nullptr;
    TORDZU_Podmioty* ORDZU_Podmioty = nullptr;
    TORDZU_UzasadnPrzyczynZlozeniaKorekty* ORDZU_UzasadnPrzyczynZlozeniaKorekty = nullptr;
};

// At most one ORD-ZU: a second add gives nullptr and leaves the list as it is.
class TORDZUy : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TORDZUy)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    TFormNode* AddItem() override { return AddORDZU(); }
    virtual TORDZU* AddORDZU();
    bool JestListaORDZU() const override { return true; }
    TORDZU* Item(int32_t Index) const noexcept { return static_cast<TORDZU*>(GetItem(Index)); }
};

} // namespace vimo
