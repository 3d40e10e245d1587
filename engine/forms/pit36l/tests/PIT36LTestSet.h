#pragma once

// A set of forms with a PIT-36L of the taxpayer, with helpers that fill the annexes it reads and
// run the passes.

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::pit36l_test {

using vimo::test::HasMessage;

using vimo::test::Gr;
using vimo::test::MaKomunikat;
using vimo::test::V;
using vimo::test::Zl;

struct Zestaw36L {
    explicit Zestaw36L(TEnumRodzajRozliczenia AKind = TEnumRodzajRozliczenia::rroPodatnika)
        : set(NewRoot<TZestawFormularzy>(AKind)) {
        pit = set->AddForm<TPIT36L>(kdPod);
    }
    void Run() { set->GlobalSettings()->PerformCalculations(); }
    void All(bool AOn = true) { set->SetCheckAllErrors(AOn); }

    // A PIT/B with the domestic and foreign amounts of its first business row.
    static TPITB* PITB(TPIT36L* APit, std::optional<Amount> APrzychKraj,
                       std::optional<Amount> AKosztyKraj, std::optional<Amount> APrzychZagr = {},
                       std::optional<Amount> AKosztyZagr = {}) {
        TPITB* b = APit->PIT36L_VimoB->AddPITB();
        auto* row = b->PITB_DaneDotyczaceDzialalnosciGospodarczej1;
        row->PrzychodKraj()->SetNullableValue(APrzychKraj);
        row->KosztyKraj()->SetNullableValue(AKosztyKraj);
        if (APrzychZagr || AKosztyZagr)
            row->Kraj()->SetValue(u"NIEMCY");
        row->PrzychodZagr()->SetNullableValue(APrzychZagr);
        row->KosztyZagr()->SetNullableValue(AKosztyZagr);
        return b;
    }
    TPITB* PITB(std::optional<Amount> APrzychKraj, std::optional<Amount> AKosztyKraj,
                std::optional<Amount> APrzychZagr = {}, std::optional<Amount> AKosztyZagr = {}) {
        return PITB(pit, APrzychKraj, AKosztyKraj, APrzychZagr, AKosztyZagr);
    }
    // A PIT/ZG with the business amounts of the PIT-36L part.
    TPITZG* PITZG(std::u16string AKraj, std::optional<Amount> APrzych,
                  std::optional<Amount> AKoszty, std::optional<Amount> APodatek) {
        TPITZG* zg = pit->VimoZG->AddPITZG();
        zg->Panstwo->SetValue(AKraj);
        zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBPrzychDGLin->SetNullableValue(APrzych);
        zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBKosztyDGLin->SetNullableValue(AKoszty);
        zg->PIT36L->PITZG_PodatekDGLin->SetNullableValue(APodatek);
        return zg;
    }

    NodePtr<TZestawFormularzy> set;
    TPIT36L* pit = nullptr;
};

} // namespace vimo::pit36l_test
