/*
 * Counts nested busy brackets in one shared state and runs an action only when the depth leaves
 * zero or returns to it. Start, start, stop, stop gives depths 1, 2, 1, 0 with one showBusy and
 * one restore.
 */
#include "base/program/WaitCursor.h"

namespace vimo {
namespace {

struct WaitCursorState {
    int depth = 0;
    std::function<void()> showBusy;
    std::function<void()> restore;
};

WaitCursorState& state() {
    static WaitCursorState s;
    return s;
}

} // namespace

void SetWaitCursorActions(std::function<void()> showBusy, std::function<void()> restore) {
    state().showBusy = std::move(showBusy);
    state().restore = std::move(restore);
}

void StartWaitCursor() {
    auto& s = state();
    if (s.depth++ == 0 && s.showBusy)
        s.showBusy();
}

void StopWaitCursor() {
    auto& s = state();
    // A stop without a matching start is ignored, so the depth stays at zero or above.
    if (s.depth < 1)
        return;
    if (--s.depth == 0 && s.restore)
        s.restore();
}

int WaitCursorDepth() {
    return state().depth;
}

} // namespace vimo
