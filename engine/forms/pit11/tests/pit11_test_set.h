#pragma once

// A return set with PIT-11 forms, drained the way the data-transfer layer drains it.

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit11/PIT11.h"

#include <gtest/gtest.h>

namespace vimo::test {

class PIT11Set : public testing::Test {
protected:
    void SetUp() override {
        set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
        pit11 = set->AddForm<TPIT11>(kdPod);
        ASSERT_NE(pit11, nullptr);
        Drain(*set);
    }
    void Calc() { Drain(*set); }
    void CheckAll() {
        set->SetCheckAllErrors(true);
        Drain(*set);
    }

    NodePtr<TZestawFormularzy> set;
    TPIT11* pit11 = nullptr;
};

} // namespace vimo::test
