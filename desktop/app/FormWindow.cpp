#include "desktop/app/FormWindow.h"

#include <utility>

namespace vimo::app {

namespace {
TFormWindowClass& formWindowClass() {
    static TFormWindowClass windowClass;
    return windowClass;
}
} // namespace

TFormWindowClass SetFormWindowClass(TFormWindowClass windowClass) {
    return std::exchange(formWindowClass(), std::move(windowClass));
}

bool HasFormWindowClass() {
    return static_cast<bool>(formWindowClass());
}

IFormWindow* CreateFormWindow() {
    return formWindowClass() ? formWindowClass()() : nullptr;
}

} // namespace vimo::app
