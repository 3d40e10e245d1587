// F1 in a field and in a sub-field panel opens, through the tax-return window, the form's own
// page of the program's help at the position being typed; never the "not available" notice.

#include "desktop/app/help/BuiltInHelp.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "platform/TextCodec.h"

#include <QTextBrowser>

using namespace vimo;
using namespace vimo::app;

namespace {

class FieldHelpPages : public vimo::app::test::EngineWindowTest {
protected:
    void beforeWindow() override {
        RegisterBuiltInHelpArchives();
        widgets::InstallFMXEditFrames();
    }
    void TearDown() override {
        for (TForm_HTML* form : std::vector<TForm_HTML*>(TForm_HTML::OpenForms()))
            delete form;
        EngineWindowTest::TearDown();
        calc::SetEditFrameFactory({});
    }
    // F1 where the keyboard is; the help window it opened: its archive, page and text.
    std::string f1() {
        test::TWindowDriver::key(Qt::Key_F1);
        QApplication::processEvents();
        if (TForm_HTML::OpenForms().empty())
            return "-";
        const TFrame_HTML& html = *TForm_HTML::OpenForms().back()->HTML;
        const std::string shown = utf16ToUtf8(html.HTAFileName()) + "|" + utf16ToUtf8(html.URL());
        EXPECT_NE(html.Viewer1->toPlainText().indexOf(QStringLiteral("PIT-37")), -1);
        // The help window goes; the keyboard is the tax-return window's again.
        for (TForm_HTML* form : std::vector<TForm_HTML*>(TForm_HTML::OpenForms()))
            delete form;
        QApplication::setActiveWindow(window);
        return shown;
    }
};

} // namespace

TEST_F(FieldHelpPages, F1InAFieldAndInAPanelOpensTheFormsPageAtThePosition) {
    QApplication::setActiveWindow(window);
    window->LoadFormul(test::SampleSetFile());
    QApplication::processEvents();
    ticks.Advance(10);
    ASSERT_TRUE(driver().click(u"PIT37_23", u"37"));
    EXPECT_EQ(f1(), "Vimo2016NG.hta|pit37.htm#poz37");
    // Position 38 is typed in its panel.
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_NE(dynamic_cast<widgets::TFrame_FormulFieldFormFMX*>(
                  driver().frame().FormulEditManager()->Editor()->Control()),
              nullptr);
    EXPECT_EQ(f1(), "Vimo2016NG.hta|pit37.htm#poz38");
    for (const RecordingUiServices::Entry& e : ui.entries)
        ADD_FAILURE() << utf16ToUtf8(e.caption) << ": " << utf16ToUtf8(e.text);
    ASSERT_TRUE(driver().frame().StopEdit());
    window->FormulWindowFrame->SetNoSave(true);
}
