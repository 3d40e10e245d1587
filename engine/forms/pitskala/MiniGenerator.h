#pragma once

// The set-level generator: rules that span the returns of one set. For the first PIT-36/PIT-37
// of each person it counts the PIT/D and PIT-2K annexes and carries the housing deductions of
// the PIT/D that stands behind the return into it.

#include "engine/core/FormNode.h"
#include "engine/core/KogoDane.h"

namespace vimo {

class TPITSkala;

class TMiniGenerator : public TFormNode {
    VIMO_CLASS_NAME(TMiniGenerator)
    using TFormNode::TFormNode;
    void DoCalculate() override;

private:
    void PrzetworzPITSkala(TKogoDane AKogo);
    void UstawIloscPITD(TPITSkala* R);
    void UstawIloscPIT2K(TPITSkala* R);
    void PrzeniesOdliczeniaMieszkaniowe(TPITSkala* R);
};

// Adds the generator to every new set (once per process; later calls change nothing).
void RejestrujGeneratorZestawu();
// Marks the generator of the set around ANode to run again (an annex list changed).
void PrzeliczGeneratorZestawu(TFormNode* ANode);

} // namespace vimo
