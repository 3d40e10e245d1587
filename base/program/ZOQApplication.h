#pragma once

#include <functional>

namespace vimo {

// The process-wide application object: forms report their creation through it, so that the
// program's font manager can dress every new form.
class TZOQApplication {
public:
    using TNotifyEvent = std::function<void(void* sender)>;

    void DoCreateForm(void* sender) const {
        if (OnFormCreate)
            OnFormCreate(sender);
    }

    TNotifyEvent OnFormCreate;
};

// Creates the object on first call (it is then freed at program end).
TZOQApplication& GetZOQApplication();
// The object when it exists already; forms created before it raise no event.
TZOQApplication* ExistingZOQApplication();

} // namespace vimo
