#pragma once

// The two choices that steer the child relief of the PIT/O annex: the method by which the
// entitled amounts of part E are obtained (41a/42a) and the income criterion for one child
// (41c/42c). Each exists as a shared choice the calculations read and two column copies the
// form shows; the shared choice keeps the three equal.

#include "engine/core/FormFieldsBasic.h"

#include <optional>

namespace vimo::pito {

class TPITO;

enum class TMetodaUlgiNaDzieci : uint8_t { Brak, Samodzielnie, PrzezProgram, WszystkiePITZnane };

// A column copy of a shared choice: the gate treats it as a position of its column.
class TPITO_KopiaKolumny {
public:
    virtual int32_t KolumnaKopii() const = 0;

protected:
    ~TPITO_KopiaKolumny() = default;
};

// Items of the choices: the user's values, never computed results.
#define VIMO_PITO_POZYCJA_WYBORU(Name)                                                             \
    class Name : public TEnumItem {                                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TEnumItem::TEnumItem;                                                                \
        bool GetIsResultField() const override { return false; }                                   \
    };
VIMO_PITO_POZYCJA_WYBORU(TUlgaNaDzieciObliczanaSamodzielnie)
VIMO_PITO_POZYCJA_WYBORU(TUlgaNaDzieciObliczanaPrzezProgram)
VIMO_PITO_POZYCJA_WYBORU(TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane)
VIMO_PITO_POZYCJA_WYBORU(TDochodMalzonkowWZwiazkuPrzezCalyRok)
VIMO_PITO_POZYCJA_WYBORU(TDochodOsSamotnieWychowujacejDziecko)
VIMO_PITO_POZYCJA_WYBORU(TDochodOsNiePozostajacejWZwiazku)
#undef VIMO_PITO_POZYCJA_WYBORU

// A choice of the method (shared or a copy): its three items.
class TPITO_WyborMetodyUlgiNaDzieci : public TPFEnum {
    VIMO_CLASS_NAME(TPITO_WyborMetodyUlgiNaDzieci)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void SetCalcLock(bool Value) override;
    TMetodaUlgiNaDzieci Metoda();
    void UstawMetode(TMetodaUlgiNaDzieci AMetoda);
    TUlgaNaDzieciObliczanaSamodzielnie* Samodzielnie = nullptr;
    TUlgaNaDzieciObliczanaPrzezProgram* PrzezProgram = nullptr;
    TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane* WszystkiePITZnane = nullptr;
};

class TPITO_pp1UlgaNaDzieci_pod : public TPITO_WyborMetodyUlgiNaDzieci, public TPITO_KopiaKolumny {
    VIMO_CLASS_NAME(TPITO_pp1UlgaNaDzieci_pod)
    using TPITO_WyborMetodyUlgiNaDzieci::TPITO_WyborMetodyUlgiNaDzieci;
    void CheckErrors() override;
    int32_t KolumnaKopii() const override { return 1; }

private:
    // Children given in part E but no method chosen (checked on 41a).
    void BrakMetodyMimoDanychDzieci(TPITO* AAnnex);
};

class TPITO_pp1UlgaNaDzieci_mal : public TPITO_pp1UlgaNaDzieci_pod {
    VIMO_CLASS_NAME(TPITO_pp1UlgaNaDzieci_mal)
    using TPITO_pp1UlgaNaDzieci_pod::TPITO_pp1UlgaNaDzieci_pod;
    int32_t KolumnaKopii() const override { return 2; }
};

// The shared method: read by the calculations, kept equal with 41a and 42a.
class TPITO_pp1UlgaNaDzieci : public TPITO_WyborMetodyUlgiNaDzieci {
    VIMO_CLASS_NAME(TPITO_pp1UlgaNaDzieci)
    using TPITO_WyborMetodyUlgiNaDzieci::TPITO_WyborMetodyUlgiNaDzieci;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPITO_pp1UlgaNaDzieci_pod* Pod = nullptr;
    TPITO_pp1UlgaNaDzieci_mal* Mal = nullptr;
};

// A choice of the income criterion (shared or a copy): item 0 married all year, 1 single
// parent, 2 not married.
class TPITO_WyborKryteriumDochodowego : public TPFEnum {
    VIMO_CLASS_NAME(TPITO_WyborKryteriumDochodowego)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void SetCalcLock(bool Value) override;
    // The chosen item (0..2), nothing when empty.
    std::optional<int32_t> Kryterium();
    void UstawKryterium(std::optional<int32_t> AKryterium);
    TDochodMalzonkowWZwiazkuPrzezCalyRok* DochodMalzonkowWZwiazkuPrzezCalyRok = nullptr;
    TDochodOsSamotnieWychowujacejDziecko* DochodOsSamotnieWychowujacejDziecko = nullptr;
    TDochodOsNiePozostajacejWZwiazku* DochodOsNiePozostajacejWZwiazku = nullptr;
};

class TPITO_pp3UlgaNaDzieci_pod : public TPITO_WyborKryteriumDochodowego,
                                  public TPITO_KopiaKolumny {
    VIMO_CLASS_NAME(TPITO_pp3UlgaNaDzieci_pod)
    using TPITO_WyborKryteriumDochodowego::TPITO_WyborKryteriumDochodowego;
    int32_t KolumnaKopii() const override { return 1; }
};

class TPITO_pp3UlgaNaDzieci_mal : public TPITO_pp3UlgaNaDzieci_pod {
    VIMO_CLASS_NAME(TPITO_pp3UlgaNaDzieci_mal)
    using TPITO_pp3UlgaNaDzieci_pod::TPITO_pp3UlgaNaDzieci_pod;
    int32_t KolumnaKopii() const override { return 2; }
};

// The shared income criterion, kept equal with 41c and 42c.
class TPITO_pp3UlgaNaDzieci : public TPITO_WyborKryteriumDochodowego {
    VIMO_CLASS_NAME(TPITO_pp3UlgaNaDzieci)
    using TPITO_WyborKryteriumDochodowego::TPITO_WyborKryteriumDochodowego;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPITO_pp3UlgaNaDzieci_pod* Pod = nullptr;
    TPITO_pp3UlgaNaDzieci_mal* Mal = nullptr;
};

// Keeps each shared choice and its copies equal, proposes the income criterion and keeps the
// method of spouses filing separately in step. A choice is never written from its own rule
// (its items would mark it stale), so the section holding the choices runs this.
void SynchronizujWyboryUlgiNaDzieci(TPITO* AAnnex);

// The shared method of the annex.
TMetodaUlgiNaDzieci MetodaUlgiNaDzieci(TPITO* AAnnex);

} // namespace vimo::pito
