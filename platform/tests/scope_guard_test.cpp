#include "platform/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace vimo;

namespace {

// The work of a scope with its guard: how it is left, and whether its clean-up throws.
enum class Leave { End, Return, Throw, Dismissed };

std::string runScope(Leave leave, bool cleanUpThrows, int& cleanUps) {
    try {
        [&] {
            auto guard = ScopeGuard([&] {
                ++cleanUps;
                if (cleanUpThrows)
                    throw std::runtime_error("clean-up");
            });
            if (leave == Leave::Return)
                return;
            if (leave == Leave::Throw)
                throw std::runtime_error("work");
            if (leave == Leave::Dismissed)
                guard.Dismiss();
        }();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(ScopeGuard, RunsOnceOnEveryWayOutAndTheFirstErrorWins) {
    struct Case {
        Leave leave;
        bool cleanUpThrows;
        int cleanUps;
        const char* caught;
    };
    const Case cases[] = {
        {Leave::End, false, 1, ""},
        {Leave::Return, false, 1, ""},
        {Leave::Throw, false, 1, "work"},
        {Leave::Dismissed, false, 0, ""},
        // Left normally, the clean-up's error is the scope's, as a call after the block.
        {Leave::End, true, 1, "clean-up"},
        // Left by an error, that error goes on; the clean-up's own is dropped.
        {Leave::Throw, true, 1, "work"},
        {Leave::Dismissed, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.leave) * 10 + c.cleanUpThrows);
        int cleanUps = 0;
        EXPECT_EQ(runScope(c.leave, c.cleanUpThrows, cleanUps), c.caught);
        EXPECT_EQ(cleanUps, c.cleanUps);
    }
}
