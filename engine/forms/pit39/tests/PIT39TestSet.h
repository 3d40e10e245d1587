#pragma once

// A set of forms holding one PIT-39 of the taxpayer, with helpers that type amounts and run the
// passes.

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit39/PIT39.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::pit39_test {

using vimo::test::HasMessage;

using vimo::test::Gr;
using vimo::test::V;
using vimo::test::Zl;
// Whether the node holds a message of the weight whose text starts with APrefix.
using vimo::test::MaKomunikat;

struct Zestaw39 {
    Zestaw39() : set(NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika)) {
        pit = set->AddForm<TPIT39>(kdPod);
    }
    void Run() { set->GlobalSettings()->PerformCalculations(); }
    void All(bool AOn = true) { set->SetCheckAllErrors(AOn); }

    NodePtr<TZestawFormularzy> set;
    TPIT39* pit = nullptr;
};

} // namespace vimo::pit39_test
