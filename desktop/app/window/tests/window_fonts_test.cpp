// The fonts of the tax-return window with a set open, as "Właściwości programu" changes them.

#include "desktop/app/settings/FormFontManager.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "platform/TextCodec.h"

#include "base/settings/ApliParams.h"

#include <QComboBox>

#include <string>
#include <vector>

using namespace vimo;

namespace {

class WindowFonts : public vimo::app::test::EngineWindowTest {
protected:
    void SetUp() override {
        EngineWindowTest::SetUp();
        window->LoadFormul(
            utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG"));
        settle();
        frame = window->FormulWindowFrame;
    }
    void TearDown() override {
        for (const char16_t* key : {u"FontName", u"FontSize", u"FontName2"})
            GetApliParams().SetParam(key, u"");
        EngineWindowTest::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // "Zastosuj" of the dialog opened from the window.
    void apply() {
        frame->ApliParamsUseAll();
        GetFormFontManager().Update();
        settle();
    }
    std::vector<QRect> boxes() const {
        return {frame->l_Pages->geometry(), frame->l_Fields->geometry(),
                frame->l_Scale->geometry()};
    }
    std::string face(const QWidget* w) const {
        return w->font().family().toStdString() + " " + std::to_string(w->font().pointSize());
    }
    docwindow::TFrame_FormulWindow* frame = nullptr;
};

// Settings applied without a new font of the document windows (another row of fonts, another
// page) leave the window's face and its bars where they stand; a new font of the document
// windows reaches the start panel beside the frame as well.
TEST_F(WindowFonts, OnlyANewDocumentWindowFontChangesTheWindow) {
    ASSERT_GT(window->FormulDataList().Count(), 0);
    const std::vector<QRect> before = boxes();
    const std::string shown = face(frame->l_Pages);
    GetApliParams().SetParam(u"FontName2", u"DejaVu Serif");
    apply();
    EXPECT_EQ(face(frame->l_Pages), shown);
    EXPECT_EQ(boxes(), before);

    GetApliParams().SetParam(u"FontName", u"DejaVu Sans Mono");
    GetApliParams().SetParam(u"FontSize", u"9");
    apply();
    const QWidget* startPanel = window->MadeStartPanel();
    ASSERT_NE(startPanel, nullptr);
    for (const QWidget* part : {static_cast<const QWidget*>(frame->l_Pages),
                                static_cast<const QWidget*>(frame->MainMenu1), startPanel})
        EXPECT_EQ(face(part), "DejaVu Sans Mono 9") << part->objectName().toStdString();
}

} // namespace
