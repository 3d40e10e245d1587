// The print window of a 1.1 main object asks the host's events before it closes and tells them
// when its window has gone; a 1.0 main object's window asks nothing.
#include "desktop/printlayout/dialog/window/PrintForm.h"
#include "desktop/printlayout/module/FormZOQMainInterface.h"
#include "desktop/printlayout/module/FormZOQModule.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace vimo::formzoq {
namespace {

QApplication& app() {
    // QApplication keeps references to argc and argv, so they are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "printlayout_module_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: the toolkit's own exit handlers outlive any static. The
    // module may have made the application object already (before its first window).
    static QApplication* a = QCoreApplication::instance()
                                 ? static_cast<QApplication*>(QCoreApplication::instance())
                                 : new QApplication(argc, argv);
    return *a;
}

// Stands in for the host: it counts what the window asks and replies with a value the test can
// change between two attempts to close. It sits on the stack, so _Release just counts down.
class Events final : public IMainEvents_v1_1 {
public:
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs; }
    int32_t _Release() override { return --refs; }
    int16_t LoadData(const TOleVariant*, int32_t, TOleVariant*) override { return 0; }
    int16_t SaveData(const TOleVariant*, int32_t, const TOleVariant*) override { return 0; }
    HRESULT DeleteData(const TOleVariant*, int32_t) override { return S_OK; }
    HRESULT RegisterFormDefinition(IMain_ver1_1*, const TOleVariant*) override { return S_OK; }
    HRESULT OnPrintWindowCloseQuery(IPrintWindow_ver1_0* w, int16_t* canClose) override {
        ++closeQueries;
        // Kept without a reference of its own, so it is good for a null check and not for calls
        // later on.
        asking = w;
        *canClose = answer;
        return S_OK;
    }
    HRESULT OnPrintWindowDestroy(IPrintWindow_ver1_0*) override {
        ++destroyed;
        return S_OK;
    }
    int32_t refs = 0, closeQueries = 0, destroyed = 0;
    int16_t answer = VARIANT_TRUE;
    IPrintWindow_ver1_0* asking = nullptr;
};

// Hidden windows are skipped, so a form that was closed but not yet deleted counts as gone.
zerf2::TPrintForm* shownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<zerf2::TPrintForm*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

TEST(PrintWindowEvents, TheHostDecidesWhetherTheWindowClosesAndHearsItGo) {
    // Widgets need the application object, so it comes before anything that may make a window.
    app();
    Events events;
    {
        ComPtr<IMain_ver1_1> main;
        ASSERT_EQ(MainInterface_ver1_1(&events, main.put()), S_OK);
        auto set = ComPtr<ISetForms_ver1_1>::attach(main->NewSetForms());
        ASSERT_TRUE(set);
        auto window = ComPtr<IPrintWindow_ver1_1>::attach(set->NewPrintWindow());
        ASSERT_TRUE(window);
        // The handle is there before Show has been called.
        EXPECT_NE(window->WindowHandle(), 0u);
        ASSERT_EQ(window->Set_ShowMode(0), S_OK);
        ASSERT_EQ(window->Show(), S_OK); // without waiting
        zerf2::TPrintForm* shown = shownWindow();
        ASSERT_NE(shown, nullptr);
        window = nullptr; // the shown window keeps its object
        events.answer = VARIANT_FALSE;
        // With VARIANT_FALSE as the answer the form is asked to close, puts the question once and
        // stays visible.
        shown->reject();
        EXPECT_EQ(events.closeQueries, 1);
        EXPECT_NE(events.asking, nullptr);
        EXPECT_TRUE(shown->isVisible());
        events.answer = VARIANT_TRUE;
        shown->reject();
        EXPECT_FALSE(shown->isVisible());
        // After the second reject the window is hidden but not yet destroyed. The destroy event
        // arrives while processEvents runs, so a test that skips that call would still count 0.
        EXPECT_EQ(events.destroyed, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(events.destroyed, 1);
        EXPECT_EQ(shownWindow(), nullptr);
    }
    // Checked after the block, when main, set and window have dropped their references. The closed
    // form must have let go of its own by then too.
    EXPECT_EQ(events.refs, 0);
}

TEST(PrintWindowEvents, TheCloseBoxAsksTheHostOnce) {
    app();
    Events events;
    {
        ComPtr<IMain_ver1_1> main;
        ASSERT_EQ(MainInterface_ver1_1(&events, main.put()), S_OK);
        auto set = ComPtr<ISetForms_ver1_1>::attach(main->NewSetForms());
        auto window = ComPtr<IPrintWindow_ver1_1>::attach(set->NewPrintWindow());
        ASSERT_EQ(window->Show(), S_OK);
        zerf2::TPrintForm* shown = shownWindow();
        ASSERT_NE(shown, nullptr);
        // This takes the route of the window's close box instead of calling reject. If closing and
        // rejecting each put the question, the count would be 2.
        shown->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(events.closeQueries, 1);
        EXPECT_EQ(events.destroyed, 1);
        EXPECT_EQ(shownWindow(), nullptr);
    }
    EXPECT_EQ(events.refs, 0);
}

TEST(PrintWindowEvents, AWindowOfTheFirstVersionAsksNothing) {
    app();
    Events events;
    {
        ComPtr<IMain_ver1_0> main;
        ASSERT_EQ(MainInterface_ver1_0(&events, main.put()), S_OK);
        auto set = ComPtr<ISetForms_ver1_0>::attach(main->NewSetForms());
        auto window = ComPtr<IPrintWindow_ver1_0>::attach(set->NewPrintWindow());
        // Show comes back with the window still open, so the test can find the form and close it
        // itself.
        ASSERT_EQ(window->Show(VARIANT_FALSE), S_OK);
        zerf2::TPrintForm* shown = shownWindow();
        ASSERT_NE(shown, nullptr);
        shown->reject();
        QCoreApplication::processEvents();
        // The callback is the same kind as in the tests above and does have both events, yet
        // neither is called: the version of the main object decides, not what the host offers.
        EXPECT_EQ(events.closeQueries, 0);
        EXPECT_EQ(events.destroyed, 0);
        // The older window object does not answer for the newer interface, so a host cannot reach
        // the 1.1 calls through it.
        EXPECT_FALSE(window.query<IPrintWindow_ver1_1>(IID_IPrintWindow_ver1_1));
    }
    EXPECT_EQ(events.refs, 0);
}

} // namespace
} // namespace vimo::formzoq
