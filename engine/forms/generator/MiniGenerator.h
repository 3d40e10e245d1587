#pragma once

// The set-level generators: rules that span the returns of one set. TMiniGenerator counts the
// annexes of the first PIT-28 and PIT-36/PIT-37 of each person, links them to the PIT/D
// attached elsewhere, carries the housing deductions of that PIT/D into them and checks the
// cost limits of PIT-36. TMiniGenerator2 computes the abolition relief, fills the payment forms
// from their returns and checks forms that only the whole set can compare.

#include "engine/core/FormNode.h"
#include "engine/core/KogoDane.h"
#include "engine/core/SetGenerators.h"

#include <string>

namespace vimo {

class TPITSkala;
class TPIT28;
class TZestawFormularzy;
class TFormularzKogoData;
class TUSPW;
namespace pito {
class TPITO;
}

namespace generator {
struct Zeznanie;
}

class TMiniGenerator : public TFormNode {
    VIMO_CLASS_NAME(TMiniGenerator)
    using TFormNode::TFormNode;
    void DoCalculate() override;

private:
    void PrzetworzPIT28(TKogoDane AKogo);
    void PrzetworzPITSkala(TKogoDane AKogo);
    void PrzetworzZeznanie(generator::Zeznanie& R);
    void UstawIloscPITD(generator::Zeznanie& R);
    void UstawIloscPIT2K(generator::Zeznanie& R);
    void UstawZalacznikPITDDolacza(generator::Zeznanie& R);
    void UstawKodFormularzaDlaPITD(generator::Zeznanie& R);
    void UstawDaneMalzonka(generator::Zeznanie& R);
    void PrzeniesOdliczeniaMieszkaniowe(generator::Zeznanie& R);

    void SprawdzLimityKosztowDzialOsob();
    void SprawdzLimitKosztowAutorskich();
    void SprawdzLimitKosztowSP();
    // The check gate of the cost checks: the check pass with every message asked for.
    bool SprawdzanieWszystkiego() const;

    TZestawFormularzy* Zestaw() const;
};

class TMiniGenerator2 : public TFormNode {
    VIMO_CLASS_NAME(TMiniGenerator2)
    using TFormNode::TFormNode;
    void DoCalculate() override;

private:
    void ObliczUlgeAbolicyjna();
    void ObliczUlgeAbolicyjnaPITO(pito::TPITO* O);
    void WyczyscUlgeAbolicyjna(pito::TPITO* O);

    void WypelnijPoleceniaZaplaty();

    void SprawdzFormularzeZmarlegoMalzonka();
    void SprawdzPIT28AWRozliczeniuWspolnym();
    void SprawdzSSERZPITBR();

    TZestawFormularzy* Zestaw() const;
};

// Adds the generators to every new set (once per process; later calls change nothing).
void RejestrujGeneratorZestawu();

} // namespace vimo
