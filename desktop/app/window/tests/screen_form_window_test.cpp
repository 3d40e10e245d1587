#include "desktop/app/FormWindow.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/ScreenFormWindow.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/lib/ResourceMan.h"
#include "desktop/lib/UiServices.h"
#include "platform/TextCodec.h"
#include "resources/formgen/FormResources.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::app;

// The window the program opens on the screen loads a saved set through its frame, one tab per
// document, and its frame's file commands reach the same loading.
TEST(ScreenFormWindow, OpensASavedSetThroughItsFrame) {
    docwindow::test::testApp();
    RecordingUiServices ui;
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    const TFormWindowClass previous = SetFormWindowClass({});
    InstallScreenFormWindow();
    IFormWindow* window = CreateFormWindow();
    ASSERT_NE(window, nullptr);
    auto* form = dynamic_cast<TForm_FormWindow*>(window);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->FormulWindowFrame->FileCommands, nullptr);

    const std::string sample =
        std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG";
    window->LoadFormul(utf8ToUtf16(sample));
    EXPECT_EQ(form->FormulDataList().Count(), 2) << "the PIT-37 and its PIT/O";
    EXPECT_EQ(window->Data().DataFileName(), utf8ToUtf16(sample));
    EXPECT_TRUE(form->FormulWindowFrame->SaveQuery()) << "nothing changed, nothing asked";
    EXPECT_TRUE(ui.entries.empty());

    form->close();
    SetFormWindowClass(previous);
    docwindow::SetProjectResourceModules({});
}
