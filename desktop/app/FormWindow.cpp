/*
 * Holds the one window factory of the process and opens a named file by the loader that its
 * content calls for.
 */
#include "desktop/app/FormWindow.h"

#include "desktop/app/DataTextFile.h"
#include "platform/TextCodec.h"

#include <utility>

namespace vimo::app {

namespace {
// Built on first use, so a unit may set the class even during static initialisation, whatever the
// order of the units.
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

void IFormWindow::LoadFormul(std::u16string_view fileName) {
    const std::u16string name(fileName);
    if (IsDataTextFile(utf16ToUtf8(name)))
        LoadCheckedDataText(*this, name, true, false);
    else
        Data().LoadData(name, false, nullptr, true, true, false, false);
}

IFormWindow* CreateFormWindow() {
    return formWindowClass() ? formWindowClass()() : nullptr;
}

} // namespace vimo::app
