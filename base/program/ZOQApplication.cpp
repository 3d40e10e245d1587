/*
 * Keeps one application object behind a static pointer, which the first request fills and the
 * object's destructor clears.
 */
#include "base/program/ZOQApplication.h"

#include "base/containers/FreeList.h"

#include <memory>

namespace vimo {
namespace {

TZOQApplication*& application() {
    static TZOQApplication* app = nullptr;
    return app;
}

struct OwnedApplication : TZOQApplication {
    // Without this reset ExistingZOQApplication would return a dangling pointer once the object is
    // freed.
    ~OwnedApplication() { application() = nullptr; }
};

} // namespace

TZOQApplication& GetZOQApplication() {
    auto& app = application();
    if (!app)
        app = AddToFreeList(std::make_unique<OwnedApplication>());
    return *app;
}

TZOQApplication* ExistingZOQApplication() {
    return application();
}

} // namespace vimo
