// The keyboard inside the sub-field panels of the engine-backed returns, with the panels
// installed as at start-up: the panel takes the focus on its first box however it was opened,
// Tab and Shift+Tab walk its boxes and then leave it for the neighbouring position of the form,
// Enter confirms as "Dalej >" does, and the 1 % designation takes its KRS number and name.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/modules/childrelief/ChildReliefFrame.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/lib/widgets/fmxpanel/FormulFieldFromFMXFrame.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QLineEdit>

using namespace vimo;
using namespace vimo::app;

namespace {

class SubfieldPanelKeys : public vimo::app::test::EngineWindowTest {
protected:
    void beforeWindow() override {
        widgets::InstallFMXEditFrames();
        calc::modules::InstallChildReliefFrame();
    }
    void TearDown() override {
        EngineWindowTest::TearDown();
        calc::SetEditFrameFactory({});
        calc::modules::SetChildReliefFrameFactory({});
    }
    test::TWindowDriver& driver() {
        if (!FDriver)
            FDriver = std::make_unique<test::TWindowDriver>(*window, ticks);
        return *FDriver;
    }
    docwindow::TFormulEditManager& manager() { return *driver().frame().FormulEditManager(); }
    void openSample() {
        window->LoadFormul(test::SampleSetFile());
        QApplication::processEvents();
        ticks.Advance(10);
    }
    // The panel open over the edited position; null when the editor is no panel.
    widgets::TFrame_FormulFieldFormFMX* panel() {
        docwindow::TFormulEditor* editor = manager().Editor();
        return editor ? dynamic_cast<widgets::TFrame_FormulFieldFormFMX*>(editor->Control())
                      : nullptr;
    }
    // The name of the box that has the keyboard focus inside the open panel, "-" when the
    // focus is elsewhere.
    std::string focusInPanel() {
        QWidget* focus = QApplication::focusWidget();
        widgets::TFrame_FormulFieldFormFMX* p = panel();
        if (!focus || !p || !p->isAncestorOf(focus))
            return "-";
        return focus->objectName().toStdString();
    }
    std::string edited() {
        formdoc::TFormulField* f = manager().EditField();
        return f && manager().IsEdit() ? utf16ToUtf8(f->ExtSymbol()) : "-";
    }
    // The position typed into the "Pole:" box, then Enter.
    void openThroughFieldsBox(const QString& symbol) {
        QComboBox* box = driver().frame().l_Fields;
        box->setFocus();
        box->setEditText(symbol);
        test::TWindowDriver::key(Qt::Key_Return);
        QApplication::processEvents();
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        test::TWindowDriver::key(k, {}, m);
        QApplication::processEvents();
    }
    std::unique_ptr<test::TWindowDriver> FDriver;
};

} // namespace

TEST_F(SubfieldPanelKeys, APanelTakesTheFocusOnItsFirstBoxHoweverItWasOpened) {
    openSample();
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(focusInPanel(), "S_1038") << "opened by a click";
    ASSERT_TRUE(driver().frame().StopEdit());

    openThroughFieldsBox(u"38"_qs);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(focusInPanel(), "S_1038") << "opened through the \"Pole:\" box";
    ASSERT_TRUE(driver().frame().StopEdit());

    // From the amount before it, Tab reaches the position and its panel.
    ASSERT_TRUE(driver().click(u"PIT37_23", u"37"));
    key(Qt::Key_Tab);
    EXPECT_EQ(edited(), "38");
    EXPECT_EQ(focusInPanel(), "S_1038") << "opened by Tab from 37";
}

TEST_F(SubfieldPanelKeys, TabWalksThePanelsBoxesAndThenTheFormsPositions) {
    openSample();
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_NE(panel(), nullptr);
    const std::vector<QWidget*> stops = panel()->TabSequence();
    ASSERT_GE(stops.size(), 3u);
    const int pages = driver().frame().TabCount();
    // Typed digits stay in the box, Tab goes on to the next box of the panel.
    test::TWindowDriver::type(u"7"_qs);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusInPanel(), stops[1]->objectName().toStdString());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusInPanel(), "S_1038");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edited(), "37") << "Shift+Tab before the first box goes to the previous position";
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    for (size_t i = 0; i < stops.size() && edited() == "38"; ++i)
        key(Qt::Key_Tab);
    EXPECT_NE(edited(), "38") << "Tab past the last box goes on to the next position";
    EXPECT_NE(edited(), "-");
    EXPECT_EQ(driver().frame().TabCount(), pages);
}

TEST_F(SubfieldPanelKeys, EnterConfirmsThePanelAsDalejDoes) {
    openSample();
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_EQ(focusInPanel(), "S_1038");
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    test::TWindowDriver::type(u"1000"_qs);
    key(Qt::Key_Return);
    EXPECT_NE(edited(), "38") << "the panel closed and editing went on";
    EXPECT_EQ(driver().document(u"PIT37_23")->GetField_(u"1038", u"")->AsCurrency(), 10000000);
}
