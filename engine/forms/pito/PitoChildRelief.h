#pragma once

// The child relief of the PIT/O annex: the number of children, each person's maximum relief
// (41d/42d) from the entitled amounts of part E, the income of the one-child test and the
// test itself, and the half-split switch of spouses filing separately.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/RodzajRozliczenia.h"

namespace vimo::pito {

class TPITO;
class TPITO_DaneIdentyfikacyjneDziecka;

// 41d / 42d: the person's maximum child relief.
class TPITO_ppUlgaNaDzieci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_ppUlgaNaDzieci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    // 1 or 2.
    int32_t NrKolumny() const;
};

// The person's income for the one-child test.
class TPITO_DochodWarunkujacyOdliczUlgiNaDzieci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_DochodWarunkujacyOdliczUlgiNaDzieci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

// 41b / 42b: the common amount is split in halves between spouses filing separately.
class TPITO_pp2UlgaNaDzieci : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_pp2UlgaNaDzieci)
    using TPFLogiczne::TPFLogiczne;
    void CheckErrors() override;
};

// 40: the number of children counted in part E of every annex of the main return.
class TPITO_LiczbaDzieci : public TABSLiczba {
    VIMO_CLASS_NAME(TPITO_LiczbaDzieci)
    using TABSLiczba::TABSLiczba;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    // Sections that count, 0 when none.
    int32_t Obliczona();
};

// ---- what the rules of the relief share ----

// The kind of settlement of the set around the annex (rroPodatnika for an annex outside a set
// that knows no kind).
TEnumRodzajRozliczenia RodzajRozliczeniaPITO(TPITO* AAnnex);
// The relief of both spouses is settled by the set (jointly, or separately with PIT/O on both
// spouses' PIT-36/PIT-37, or a set of undefined kind).
bool UlgaWspolnaZestawu(TPITO* AAnnex);
// Settled by one taxpayer, a single parent or separately, with PIT/O annexes for one person.
bool PITOJednejOsoby(TPITO* AAnnex);
// The annex's relief is computed by the program.
bool Automatyczna(TPITO* AAnnex);
// The number of children counted (0 when none).
int32_t LiczbaDzieciPITO(TPITO* AFirst);
// The one-child income test for the column's person; met when not exactly one child counts.
bool KryteriumDochodoweSpelnione(TPITO* AFirst, int32_t AKolumna);
// Adds the messages of the income test (check pass).
void KomunikatyKryteriumDochodowego(TPITO* AFirst, int32_t AKolumna);
// The same child on the PIT/O annexes of the other spouse's return (separate settlement).
TPITO_DaneIdentyfikacyjneDziecka* TenSamoDzieckoMalzonka(TPITO* AAnnex,
                                                         TPITO_DaneIdentyfikacyjneDziecka* ASekcja);
// The first PIT/O of the other spouse's PIT-36/PIT-37 in the set (nullptr: none).
TPITO* PierwszyPITOMalzonka(TPITO* AAnnex);
// The first PIT/O of the person's PIT-36/PIT-37 in the set (nullptr: none).
TPITO* PierwszyPITOOsoby(TPITO* AAnnex, TKogoDane AKogo);
class TPITO_UlgaNaDzieci;
// Enables the half-split switch (41b/42b) and the income of the one-child test of row 3's
// column when they apply; an unticked switch goes with a disabled one.
void UstawDostepnoscUlgiNaDzieci(TPITO_UlgaNaDzieci* ARow);

} // namespace vimo::pito
