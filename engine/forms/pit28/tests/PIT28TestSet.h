#pragma once

// A set of forms holding one PIT-28 of the taxpayer, with helpers that type amounts, run the
// passes and look for messages.

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit28/PIT28.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::pit28_test {

using vimo::test::HasMessage;

using vimo::test::Gr;
using vimo::test::Zl;

// Messages on a node whose text starts with APrefix.
using vimo::test::MaKomunikat;

struct Zestaw {
    explicit Zestaw(TEnumRodzajRozliczenia AKind = TEnumRodzajRozliczenia::rroPodatnika)
        : set(NewRoot<TZestawFormularzy>(AKind)) {
        pit = set->AddForm<TPIT28>(kdPod);
    }
    void Run() { set->GlobalSettings()->PerformCalculations(); }
    void All(bool AOn = true) { set->SetCheckAllErrors(AOn); }
    TPIT28A* A() { return pit->PIT28_Vimo28A->AddPIT28A(); }
    TPIT28B* B() { return pit->PIT28_Vimo28B->AddPIT28B(); }

    NodePtr<TZestawFormularzy> set;
    TPIT28* pit = nullptr;
};

// Optional amount of a field as the test reads it.
using vimo::test::V;

} // namespace vimo::pit28_test
