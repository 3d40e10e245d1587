#pragma once

#include <functional>

namespace vimo {

// Nested busy brackets: the first start shows the busy cursor, the stop that closes the last
// bracket restores the cursor saved then. The drawing layer supplies the two actions.
void SetWaitCursorActions(std::function<void()> showBusy, std::function<void()> restore);
void StartWaitCursor();
void StopWaitCursor();
int WaitCursorDepth();

inline void BeginWaitCursor() {
    StartWaitCursor();
}
inline void EndWaitCursor() {
    StopWaitCursor();
}

// Holds a busy bracket for a scope.
class WaitCursorScope {
public:
    WaitCursorScope() { StartWaitCursor(); }
    ~WaitCursorScope() { StopWaitCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

} // namespace vimo
