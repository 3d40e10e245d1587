// The screen page panel (fitting, sizing, coordinates, hit tests, fields and layers) and the
// print preview (sheet setups of the documents, clicks, the paper in the window).
#include "desktop/printers/PDFPrinter.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/PrintDocument.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"
#include "desktop/printlayout/view/tests/PrintFixture.h"
#include "desktop/widgets/TickTimer.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>

namespace vimo::zerf2 {
namespace {

using namespace test;

// One page: a layer "dt", a field of two texts and a field rectangle, and a frame.
const std::u16string kFieldsDefinition =
    u"<FDEF SYMBOL=\"F\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
    u"<LY ID=\"2\"><S>dt</S><CP>\"Dane\"</CP></LY>"
    u"<LL ID=\"10\"><R>1000,1000,3000,1500</R></LL><LL ID=\"12\"><R>4000,1000,6000,1500</R></LL>"
    u"<FRC ID=\"11\"><R>900,900,6100,1600</R><FS>f</FS></FRC>"
    u"<RC ID=\"20\"><R>10000,10000,15000,20000</R></RC></PAGEDEF>"
    u"<FIELDSDEF><SF ID=\"1\" S=\"f\"><GID>10,11,12</GID></SF>"
    u"<SF ID=\"2\" S=\"g\"><GID>20</GID></SF></FIELDSDEF></GRAPHICS></FDEF>";

// Made before any widget of a fixture.
class PagePanel : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so this has to stay above
    // the panel: a Qt widget needs the application object both when it is created and when it
    // goes.
    AppFirst app;
    void SetUp() override {
        widgetApp();
        // A fatal failure here makes gtest skip the test body, so no test runs on an empty set of
        // definitions.
        ASSERT_TRUE(formuls.LoadFromStrings({Root(kFieldsDefinition)}));
        AddDocument(formuls, u"D1", u"F");
        panel.SetVCLFormuls(&formuls);
        panel.SetFormulDefSymbol(u"F");
        panel.SetFormulDefVersion(u"1");
        panel.SetFormulDataID(u"D1");
        panel.SetPageDefID(1);
        ASSERT_NE(panel.PagePainter(), nullptr);
    }
    // Declared above the panel, which is given its address in SetUp, so the panel is destroyed
    // first.
    TZerf2VCLFormuls formuls;
    TZerf2VCLPagePanel panel;
};

TEST_F(PagePanel, FitsThePageHeightAndSizesItselfToThePage) {
    // The page's extent at 100 percent; only the difference of the edges is used, so an offset in
    // the rectangle does not matter.
    const TRect natural = panel.GetRect({100, 100});
    const int32_t h = natural.Bottom - natural.Top;
    ASSERT_GT(h, 0);
    panel.resize(600, 1000);
    panel.SetAdjustVert(true);
    // The height decides the scale: with h at 1250, a panel 1000 high gives 80 percent. The width
    // of 600 plays no part.
    EXPECT_DOUBLE_EQ(panel.ScaleY(), 100.0 * 1000 / h);
    EXPECT_DOUBLE_EQ(panel.ScaleX(), panel.ScaleY()) << "proportional by default";

    TZerf2VCLPagePanel sized;
    sized.SetVCLFormuls(&formuls);
    sized.SetFormulDefSymbol(u"F");
    sized.SetFormulDefVersion(u"1");
    sized.SetPageDefID(1);
    sized.SetAutoSize(true);
    sized.SetMargins(10, 10);
    // A start size unlike the page's, so that the first adjustment has something to change and
    // returns true.
    sized.resize(100, 100);
    const TRect page = sized.GetRect({100, 100});
    EXPECT_TRUE(sized.AdjustPanelSize());
    // The margin of 10 counts on both sides of each axis, hence 20 on top of the page's extent.
    EXPECT_EQ(sized.size(), QSize(page.Right - page.Left + 20, page.Bottom - page.Top + 20));
    EXPECT_EQ(sized.ScaleX(), 100) << "its own resize does not refit the page";
    // The size already fits after the first call, so the second one reports no change.
    EXPECT_FALSE(sized.AdjustPanelSize());
    // The offset moves the page's top left corner onto the margin, whatever corner GetRect
    // reports.
    EXPECT_EQ(sized.DXY(), (TPoint{10 - page.Left, 10 - page.Top}));
}

TEST_F(PagePanel, CoordinatesGoBothWaysAndAClickOnATurnedPageFindsTheElement) {
    panel.SetScaleX(50);
    panel.SetScaleY(50);
    panel.SetMargins(7, 9);
    panel.AdjustPanelSize();
    const TPoint logical{12345, 6789};
    const TPoint back = panel.DPToLP(panel.LPToDP(logical));
    // Going through whole pixels loses up to about a pixel. At 96 dpi and 50 percent a pixel
    // covers 2540 / 96 * 2, or about 53 logical units, so 60 allows just over one.
    EXPECT_NEAR(back.X, logical.X, 60);
    EXPECT_NEAR(back.Y, logical.Y, 60);

    panel.SetRotateAngle(900);
    // The painter is brought up to date before its rotation point is read below and before the
    // panel is sized to the turned page.
    panel.UpdatePagePainter();
    panel.AdjustPanelSize();
    TPoint centre{12500, 15000}; // inside the frame 20
    // The point is given on the unturned page, so it gets the same turn about the painter's own
    // rotation point before LPToDP makes it a panel position. Without this step the click would
    // land where the frame was before the turn.
    zerf2::RotatePoint(centre, panel.PagePainter()->RotatePoint(), 900);
    std::vector<TZerf2BasicGraph*> found;
    panel.GetElementsByPoint(panel.LPToDP(centre), found, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->ID(), 20);
}

TEST_F(PagePanel, AFieldIsEditedInItsRectangleAndTheLayersAreListedOnce) {
    TZerf2FieldDefinition* field = panel.DataFieldsDefinitions()->FieldBySymbol(u"f");
    ASSERT_NE(field, nullptr);
    TRect rect;
    bool exists = false;
    EXPECT_TRUE(panel.FindEditorRect(*field, rect, exists));
    EXPECT_TRUE(exists);
    // This is the field rectangle 11, not the bounds of the two texts, which would run only from
    // 1000 to 6000 across.
    EXPECT_EQ(rect, (TRect{900, 900, 6100, 1600}));

    // A field rectangle for the field that has none, once; never written.
    TZerf2FieldDefinition* other = panel.DataFieldsDefinitions()->FieldBySymbol(u"g");
    ASSERT_NE(other, nullptr);
    TPoints points;
    // The return value and the flag say different things: an area can be found from the field's
    // own elements, here the frame 20, while exists stays false because the page has no field
    // rectangle for it.
    EXPECT_TRUE(panel.FindPointsForDataField(*other, points, true, exists));
    EXPECT_FALSE(exists);
    const int32_t before = panel.PageDefinition()->ElementCount();
    panel.AppendFieldsRectangle();
    // The second call must find the rectangle added by the first, so the count grows by one and
    // not by two.
    panel.AppendFieldsRectangle();
    EXPECT_EQ(panel.PageDefinition()->ElementCount(), before + 1);
    EXPECT_TRUE(panel.FindPointsForDataField(*other, points, true, exists));
    EXPECT_TRUE(exists);
    // The new rectangle takes over the bounds of frame 20, with its corners listed from the top
    // left, along the top edge first.
    EXPECT_EQ(points, (TPoints{{10000, 10000}, {15000, 10000}, {15000, 20000}, {10000, 20000}}));
    TStrings written;
    formuls.Formuls().SaveToStrings(written, true, false);
    std::u16string all;
    for (const auto& l : written)
        all += l;
    EXPECT_EQ(all.find(u"<FS>g</FS>"), std::u16string::npos);

    std::vector<std::u16string> layers;
    panel.GetLayers(layers);
    EXPECT_EQ(layers, std::vector<std::u16string>{u"dt=Dane"});
    // The list is passed in again still filled; it must end with one entry, not two.
    panel.GetLayers(layers);
    EXPECT_EQ(layers.size(), 1u);
}

class Preview : public ::testing::Test {
protected:
    AppFirst app;
    void SetUp() override {
        widgetApp();
        ASSERT_TRUE(
            formuls.LoadFromStrings({Root(PagesDefinition(u"A", 3) + PagesDefinition(u"B", 1))}));
        AddDocument(formuls, u"D1", u"A");
        AddDocument(formuls, u"D2", u"A");
        AddDocument(formuls, u"D3", u"B");
        viewer.SetVCLFormuls(&formuls);
        viewer.SetPrinter(new print::TKUVOLIBPDFPrinter);
    }
    // Shows sheet 1 of the first document.
    void showFirstSheet() {
        setup = viewer.CreateOrgPagesSetup({1});
        // The callback hands out a bare pointer, so the fixture's setup member keeps the sheets
        // alive. Both callbacks are in place before the update that lays the sheet out.
        viewer.OnGetPagesSetup = [&](TPagesSetup*& s) { s = setup.get(); };
        viewer.OnGetPageToPrint = [](int32_t& num, int32_t& index) {
            num = 1;
            index = 0;
        };
        viewer.UpdateAndRepaint(false);
    }
    widgets::TTickSource ticks; // before the preview: its timers tick from here
    TZerf2VCLFormuls formuls;
    TZerf2VCLPrintDocumentViewer viewer;
    std::unique_ptr<TPagesSetup> setup;
};

TEST_F(Preview, DocumentsOfOneDefinitionShareTheirSheets) {
    auto all = viewer.CreateOrgPagesSetup({});
    TPagesSetup& basic = viewer.BasicPagesSetup();
    const int32_t perA = formuls.Formuls().DocumentByID(u"D1")->Definition()->DefaultPageCount();
    // D1 and D2 bring perA sheets each and D3 brings one. With perA at 3 that is 7: indexes 0 to 2
    // are D1, 3 to 5 are D2 and 6 is D3.
    ASSERT_EQ(basic.Count(), 2 * perA + 1);
    EXPECT_EQ(basic.FormulDataID(perA + 1), u"D2");
    basic.SetLargePageAngle(1, 900); // the first document's sheet 2
    // With perA at 3, the angle set at index 1 shows up at index 4, the same sheet of D2, but not
    // at index 6, which belongs to definition B.
    EXPECT_EQ(basic.LargePageAngle(perA + 1), 900);
    EXPECT_EQ(basic.LargePageAngle(2 * perA), 0) << "another definition keeps its own";

    viewer.FormulDataIndex = 1;
    // Sheet numbers count from one within the chosen document, so 1 is now the first sheet of D2,
    // found at index perA of the basic setup.
    auto second = viewer.CreateOrgPagesSetup({1});
    ASSERT_EQ(second->Count(), 1);
    EXPECT_EQ(second->FormulDataID(0), u"D2");
    EXPECT_EQ(second->LargePage(0), basic.LargePage(perA));
    EXPECT_EQ(basic.Count(), 2 * perA + 1) << "built again, nothing added";
}

TEST_F(Preview, APressAndReleaseCloseTogetherIsAClick) {
    int clicks = 0;
    viewer.OnMouseClick = [&](QPoint, bool&) { ++clicks; };
    auto pressAndRelease = [&](QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, viewer.mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, to, viewer.mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the count can be checked right after the pair.
        QCoreApplication::sendEvent(&viewer, &press);
        QCoreApplication::sendEvent(&viewer, &release);
    };
    // Three pixels off on each axis still make a click; the next pair, four pixels off on one
    // axis, does not, so the count stays at 1.
    pressAndRelease({100, 100}, {103, 97});
    EXPECT_EQ(clicks, 1);
    pressAndRelease({100, 100}, {104, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Preview, APortraitPaperIsCentredInAWideWindow) {
    viewer.resize(2000, 800);
    // The window is never shown in this test, and Qt holds back the resize event of a hidden
    // widget, so the new size is applied by hand.
    viewer.UpdateSize();
    const print::TPrinterMargins m = viewer.PrinterMargins();
    // Hundredths of a millimetre to pixels, then the zoom in percent. A sheet 21000 wide at 96 dpi
    // and 50 percent takes about 397 pixels, which puts the origin near 802 in a window of 2000.
    const double paperWidth = m.sheetWidth * viewer.logicalDpiX() / 2540.0 * viewer.ScaleX() / 100;
    EXPECT_NEAR(viewer.PaperOrigin().x() * 2 + paperWidth, 2000, 1.5);
    EXPECT_NEAR(viewer.PaperOrigin().y(), 0, 1);

    // The current sheet's page shows in a panel at the paper's zoom.
    auto setup = viewer.CreateOrgPagesSetup({1, 2});
    // The local setup hides the fixture's member of the same name, so the viewer gets these two
    // sheets.
    viewer.OnGetPagesSetup = [&](TPagesSetup*& s) { s = setup.get(); };
    viewer.OnGetPageToPrint = [](int32_t& num, int32_t& index) {
        num = 1;
        index = 0;
    };
    viewer.UpdateAndRepaint(false);
    // The setup holds two sheets, but only the current one gets a panel.
    ASSERT_EQ(viewer.PagePanelsCount(), 1);
    // A4 is larger than the printable area: fitted, as the print document prints it.
    const auto placed =
        LayoutSheetPages(*setup->LargePage(0), *formuls.Formuls().DocumentByID(u"D1")->Definition(),
                         m, false, false);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_LT(placed[0].Scale.scaleX, 100);
    // The two percentages multiply: a page fitted to 95 on paper zoomed to 40 shows at 38.
    EXPECT_DOUBLE_EQ(viewer.PagePanels(0)->ScaleX(),
                     placed[0].Scale.scaleX * viewer.ScaleX() / 100);
    EXPECT_GE(viewer.PagePanels(0)->x(), viewer.PaperOrigin().x());
}

TEST_F(Preview, ASizeChangeLaysTheSheetOutOnceItStopped) {
    viewer.resize(600, 800);
    viewer.show(); // a hidden window hears of its size only when shown
    showFirstSheet();
    ASSERT_EQ(viewer.PagePanelsCount(), 1);
    // isVisibleTo asks about the panel relative to the viewer, so the result does not hang on the
    // state of the desktop window.
    EXPECT_TRUE(viewer.PagePanels(0)->isVisibleTo(&viewer));
    const double zoom = viewer.ScaleX();
    viewer.resize(900, 1200);
    EXPECT_GT(viewer.ScaleX(), zoom) << "the paper follows at once";
    EXPECT_FALSE(viewer.PagePanels(0)->isVisibleTo(&viewer)) << "the pages wait";
    // The wait is pinned from both sides: still hidden after 49, laid out and shown at 50.
    ticks.Advance(49);
    EXPECT_FALSE(viewer.PagePanels(0)->isVisibleTo(&viewer));
    ticks.Advance(1);
    ASSERT_EQ(viewer.PagePanelsCount(), 1);
    EXPECT_TRUE(viewer.PagePanels(0)->isVisibleTo(&viewer));
    // The page's own fitting is the same on both axes once the paper's zoom is divided out.
    EXPECT_DOUBLE_EQ(viewer.PagePanels(0)->ScaleX() / viewer.ScaleX(),
                     viewer.PagePanels(0)->ScaleY() / viewer.ScaleY());

    viewer.SetPageLabelsVisible(true);
    EXPECT_EQ(viewer.PagePanelsCount(), 1) << "laid out again, labels are not drawn";
}

TEST_F(Preview, DraggingShowsTheDragCursorAndPagePressesCountAsTheirs) {
    viewer.resize(600, 800);
    showFirstSheet();
    ASSERT_EQ(viewer.PagePanelsCount(), 1);
    auto send = [](QWidget* w, QEvent::Type t, QPoint p) {
        QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    send(&viewer, QEvent::MouseButtonPress, {50, 50});
    EXPECT_NE(viewer.cursor().shape(), viewer.MovePageCursor);
    // A press alone leaves the cursor as it is; holding it without a move switches it when the
    // timer runs out.
    ticks.Advance(500);
    EXPECT_EQ(viewer.cursor().shape(), viewer.MovePageCursor) << "held half a second";
    send(&viewer, QEvent::MouseButtonRelease, {50, 50});
    EXPECT_NE(viewer.cursor().shape(), viewer.MovePageCursor);
    send(&viewer, QEvent::MouseButtonPress, {50, 50});
    // Ten pixels is beyond the click distance, so the drag starts without any tick of the timer.
    send(&viewer, QEvent::MouseMove, {60, 50});
    EXPECT_EQ(viewer.cursor().shape(), viewer.MovePageCursor) << "moved: at once";
    send(&viewer, QEvent::MouseButtonRelease, {60, 50});

    QPoint clicked;
    viewer.OnMouseClick = [&](QPoint p, bool&) { clicked = p; };
    TZerf2VCLCustomPagePanel* panel = viewer.PagePanels(0);
    send(panel, QEvent::MouseButtonPress, {10, 10});
    send(panel, QEvent::MouseButtonRelease, {12, 11});
    // The press on the panel is reported in the viewer's coordinates, and the position is that of
    // the press, not of the release at 12, 11.
    EXPECT_EQ(clicked, panel->mapTo(&viewer, QPoint(10, 10)));
}

TEST_F(Preview, TheWheelIsReportedWithItsDistance) {
    int32_t delta = 0;
    Qt::KeyboardModifiers shift;
    viewer.OnMouseScroll = [&](Qt::KeyboardModifiers s, int32_t, int32_t d) {
        shift = s;
        delta = d;
    };
    // The pixel distance is left empty and the angle distance carries -120 on its vertical axis,
    // one notch of a common wheel; the handler must get that value unscaled.
    QWheelEvent wheel(QPointF(10, 10), viewer.mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&viewer, &wheel);
    EXPECT_EQ(delta, -120);
    EXPECT_EQ(shift, Qt::ControlModifier);
}

} // namespace
} // namespace vimo::zerf2
