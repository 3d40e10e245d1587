// Sets opened in the single tax-return window: a data file, a data text, and the transfer order
// a "PITHTMLProc" link of an HTML page describes.

#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowSets.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

// Checks how the parameters of a page link become a transfer order, first as lines of data text
// and then as a document in the shared single window. The first test calls the text builder and
// the parameter splitter directly; the second registers the link command and clicks it in an HTML
// viewer. The single window and the registered command outlive a test body, so TearDown removes
// both.
class PITWindowSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    }
    void TearDown() override {
        if (QPointer<TForm_PITWindow> single = SinglePITWindow()) {
            single->FormulWindowFrame->SetNoSave(true);
            delete single.data();
        }
        UnregisterHTMLCommand(u"PITHTMLProc", nullptr);
        docwindow::SetProjectResourceModules({});
    }
    static bool hasLine(const formdoc::TStrings& text, std::u16string_view line) {
        return std::find(text.begin(), text.end(), line) != text.end();
    }

    RecordingUiServices ui;
};

} // namespace

TEST_F(PITWindowSetsTest, TheTransferOrderTakesTheLinksParametersWithBlanksForNbsp) {
    const formdoc::TStrings text = TransferOrderText(
        u"cmd=BPW&Nazwa=\"Fundacja&nbsp;Dobra\"&Konto=12 3456&Tytul=\"1%&NBSP;podatku\"");
    ASSERT_FALSE(text.empty());
    // The command BPW selects the form symbol, and each parameter lands under a field number:
    // Nazwa in 1, Konto in 4, Tytul in 11. Text values keep their quotes in these lines.
    EXPECT_TRUE(hasLine(text, u"ProjectSymbol=BPW5_1"));
    EXPECT_TRUE(hasLine(text, u"1=\"Fundacja Dobra\""));
    EXPECT_TRUE(hasLine(text, u"4=\"12 3456\""));
    EXPECT_TRUE(hasLine(text, u"11=\"1% podatku\""));
    // Lines not given are not written.
    for (const std::u16string& line : text) {
        // rfind from position 0 matches only at the start of a line, so "12=" cannot pass for
        // "2=".
        EXPECT_NE(line.rfind(u"2=", 0), 0u);
        EXPECT_NE(line.rfind(u"12=", 0), 0u);
    }
    EXPECT_TRUE(TransferOrderText(u"cmd=INNE&Nazwa=X").empty());

    // An ampersand inside quotes does not split, a doubled quote stands for one, and the empty
    // piece between && is dropped, which leaves a, b and c.
    const auto pairs = SplitHTMLParams(u"a=1&b=\"x&y\"\"z\"&&c");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1].second, u"x&y\"z");
    EXPECT_EQ(pairs[2].first, u"c");
}

TEST_F(PITWindowSetsTest, ALinkInATaxReturnWindowOpensTheOrderInTheSingleWindowOnlyThere) {
    InstallPITHTMLProc();
    // A viewer outside a tax-return window (the help window) builds nothing.
    TFrame_HTML outside;
    // The click counts as handled even though no window results.
    EXPECT_TRUE(outside.HotSpotClick(u"cmd:pithtmlproc?cmd=BPW&Nazwa=X&Konto=1", u""));
    EXPECT_EQ(SinglePITWindow(), nullptr);

    TForm_PITWindow clicked;
    auto* viewer = new TFrame_HTML(&clicked);
    EXPECT_TRUE(viewer->HotSpotClick(
        u"CMD:PITHTMLProc?cmd=BPW&Nazwa=\"Fundacja&nbsp;Dobra\"&Konto=123&Tytul=OPP", u""));
    TForm_PITWindow* single = SinglePITWindow();
    ASSERT_NE(single, nullptr);
    EXPECT_NE(single, &clicked);
    ASSERT_EQ(single->FormulDataList().Count(), 1);
    formdoc::TFormulData* order = single->FormulDataList().FormulData(0);
    EXPECT_EQ(order->ProjectSymbol(), u"BPW5_1");
    EXPECT_EQ(order->GetField_(u"1", u"")->ValueText(), u"Fundacja Dobra");
    EXPECT_FALSE(single->FormulWindowFrame->Modified());
    EXPECT_EQ(clicked.FormulDataList().Count(), 0);
    // This window is destroyed when the body ends, before TearDown, which sets the flag only on
    // the single window.
    clicked.FormulWindowFrame->SetNoSave(true);
}
