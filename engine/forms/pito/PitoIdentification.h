#pragma once

// Part A of the PIT/O annex: the identification of the return owner (column 1) and of the
// spouse (column 2) on the shared identification block, the switch "Nie wypełniam danych
// małżonka na PIT/O" and the year.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/PersonNodes.h"

#include <array>

namespace vimo::pito {

// A column: the shared block; the annex proposes its defaults where the gate lets it, empties
// the spouse's data behind the switch and checks a column only where it holds data.
class TPITO_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
    VIMO_CLASS_NAME(TPITO_DaneIdentyfikacyjneOsobyFizycznej)
    using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

private:
    // The fields of the column in gate order: identifier, both strike-outs, surname, first name,
    // date of birth.
    std::array<TPoleFormularza*, 6> Pola() const;
    // What the gate answered for each field in the last calculation pass (asking it again in
    // the check pass would repeat its messages).
    std::array<bool, 6> FBrama{};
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

// STAND-IN for the core's tax-year field: proposes the year of the engine.
class TPITO_Rok : public TPFNumeryczne {
    VIMO_CLASS_NAME(TPITO_Rok)
    using TPFNumeryczne::TPFNumeryczne;
    int32_t Min() const override { return 0; }
    void DoCalculate() override;
    void CheckErrors() override;
};

} // namespace vimo::pito
