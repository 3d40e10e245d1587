#pragma once

// Part A of the PIT/O annex: the identification of the return owner (column 1) and of the
// spouse (column 2), the switch "Nie wypełniam danych małżonka na PIT/O" and the year.
//
// STAND-IN: the core's identification block (TCustomDaneIdentyfikacyjneOsobyFizycznej with its
// identifier, strike-out flags, names and date of birth, their checks and defaults) is not in
// the engine yet. The block below holds the same fields under annex-local classes, with what
// the annex adds to them: the gate, and the clearing of the spouse's data behind the switch.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/PersonNodes.h"

namespace vimo::pito {

// Identification fields of a column; each asks the annex gate when it is calculated.
class TPITO_NumerIdentyfikacyjny : public TPFTekst240 {
    VIMO_CLASS_NAME(TPITO_NumerIdentyfikacyjny)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
};
class TPITO_SkreslenieNIP : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_SkreslenieNIP)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
};
class TPITO_SkresleniePESEL : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_SkresleniePESEL)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
};
class TPITO_Nazwisko : public TPFTekst240 {
    VIMO_CLASS_NAME(TPITO_Nazwisko)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
};
class TPITO_PierwszeImie : public TPFTekst240 {
    VIMO_CLASS_NAME(TPITO_PierwszeImie)
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
};
class TPITO_DataUrodzenia : public TPFData {
    VIMO_CLASS_NAME(TPITO_DataUrodzenia)
    using TPFData::TPFData;
    void DoCalculate() override;
};

class TPITO_DaneIdentyfikacyjneOsobyFizycznej : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITO_DaneIdentyfikacyjneOsobyFizycznej)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    void DoCalculate() override;

    TPITO_NumerIdentyfikacyjny* NumerIdentyfikacyjnyOsobyFizycznej = nullptr;
    TPITO_SkreslenieNIP* SkreslenieNIP = nullptr;
    TPITO_SkresleniePESEL* SkresleniePESEL = nullptr;
    TPITO_Nazwisko* Nazwisko = nullptr;
    TPITO_PierwszeImie* PierwszeImie = nullptr;
    TPITO_DataUrodzenia* DataUrodzenia = nullptr;
};

class TPITO_DaneIdentyfikacyjneMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITO_DaneIdentyfikacyjneMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;

    // By column: kdPod column 1, kdMal column 2.
    TPITO_DaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKogo) const;
    // By the person the column holds.
    TPITO_DaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneOsoby(TKogoDane pKogoDane) const;

    TPITO_DaneIdentyfikacyjneOsobyFizycznej* Kolumna1 = nullptr;
    TPITO_DaneIdentyfikacyjneOsobyFizycznej* Kolumna2 = nullptr;
};

class TPITO_NieWypelniamDanychMalzonkaNaPITO : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_NieWypelniamDanychMalzonkaNaPITO)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
    void CheckErrors() override;
    std::u16string SynchroTypes() override;
    std::u16string GetContextData() override;
};

// The tax year of the annex: the core's tax year, calculated and checked only where the annex
// gate lets it (the year is stated on the first annex of a list).
class TPITO_Rok : public TRok {
    VIMO_CLASS_NAME(TPITO_Rok)
    using TRok::TRok;
    void DoCalculate() override;
    void CheckErrors() override;
};

} // namespace vimo::pito
