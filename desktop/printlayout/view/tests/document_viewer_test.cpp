// The scrolling view of the documents: which pages it shows, the rows, fitting to the width,
// dragging, keys, the wheel and the delayed layout after a size change.
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/view/DocumentViewer.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/tests/PrintFixture.h"
#include "desktop/widgets/TickTimer.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace vimo::zerf2 {
namespace {

using namespace test;

// Drives a shown 800 by 600 view of two documents, D1 with two pages and D2 with three, through
// the events and calls a host would send. SetUp loads the definitions, adds the documents and
// hands the set to the view; a test then sets scale, columns or page list and calls layout()
// before it reads the panels. Events go straight to their target and are handled before the call
// returns. Time comes from the tick source, so delays pass only when a test advances it. The
// member order matters: the application comes first, and the view, listed last, is destroyed
// before the documents and ticks it uses.
class DocumentViewer : public ::testing::Test {
protected:
    AppFirst app;
    widgets::TTickSource ticks; // before the view: its timers tick from here
    void SetUp() override {
        // Page 1 of A may be shown more than once.
        std::u16string a = PagesDefinition(u"A", 2);
        // The first <R> is the rectangle right after the opening tag of page 1, so the inserted
        // tag belongs to that page, not to a label or to page 2.
        a.replace(a.find(u"<R>"), 3, u"<CLX>-1</CLX><R>");
        // A failure here is fatal, so googletest skips the body of the test.
        ASSERT_TRUE(formuls.LoadFromStrings({Root(a + PagesDefinition(u"B", 3))}));
        AddDocument(formuls, u"D1", u"A");
        AddDocument(formuls, u"D2", u"B");
        viewer.resize(800, 600);
        viewer.SetFormuls(&formuls);
        viewer.show();
    }
    // Panels are settled first and placed second; the positions and scroll ranges are worked out
    // from the panels that exist by then.
    void layout() {
        viewer.UpdatePanels();
        viewer.UpdatePanelsPosition();
    }
    // The point is in the target's own coordinates, the viewport when no target is given. As in
    // Qt's own events, a move names no changed button but reports the left one as held, and a
    // release names the left one but reports none as held.
    void mouse(QEvent::Type type, QPoint p, QWidget* target = nullptr) {
        target = target ? target : viewer.viewport();
        QMouseEvent e(type, p, target->mapToGlobal(p),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    }
    TZerf2VCLFormuls formuls;
    TZerf2VCLDocumentViewer viewer;
};

// Five pages in two columns make the rows 0-1, 2-3 and 4, with a margin of 20 above the first row,
// 30 between rows and 5 beside each page.
TEST_F(DocumentViewer, ShowsEveryDefaultPageInRowsInDocumentOrder) {
    viewer.SetColumnPageCount(2);
    viewer.SetScale(20);
    layout();
    ASSERT_EQ(viewer.PagePanelsCount(), 5);
    const std::vector<std::pair<std::u16string, int32_t>> expected = {
        {u"D1", 1}, {u"D1", 2}, {u"D2", 1}, {u"D2", 2}, {u"D2", 3}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(viewer.PagePanels(i)->FormulDataID(), expected[i].first) << i;
        EXPECT_EQ(viewer.PagePanels(i)->PageDefID(), expected[i].second) << i;
        EXPECT_TRUE(viewer.PagePanels(i)->isVisible());
    }
    auto top = [&](int i) { return viewer.PagePanels(i)->geometry().top(); };
    auto left = [&](int i) { return viewer.PagePanels(i)->geometry().left(); };
    EXPECT_EQ(top(0), 20);
    EXPECT_EQ(top(0), top(1));
    EXPECT_EQ(top(2), top(3));
    // QRect's bottom() is the last row inside the rectangle (top + height - 1), so 1 is added
    // before the gap of 30; right() below works the same way.
    EXPECT_EQ(top(2), viewer.PagePanels(0)->geometry().bottom() + 1 + 30);
    EXPECT_GT(top(4), top(3));
    EXPECT_EQ(left(0), 5);
    EXPECT_EQ(left(1), viewer.PagePanels(0)->geometry().right() + 1 + 5);
    // The odd page out stays in the left column and is not centred.
    EXPECT_EQ(left(4), 5);
}

TEST_F(DocumentViewer, APageListNamesPagesAndNumbersAndRepeatedUpdatesKeepTheClones) {
    viewer.SetScale(10);
    // An entry reads document=page=numbers. The quotes keep the comma inside the D1 entry from
    // ending it: page 1 is shown as 1 and as 5, page 2 as 2. D2 alone means its three pages and
    // the unknown name adds nothing, so 2 + 1 + 3 = 6 panels.
    viewer.SetPagesSpecification(u"\"D1=1=1;5,2=2\",D2,NOSUCH");
    layout();
    ASSERT_EQ(viewer.PagePanelsCount(), 6);
    TZerf2FormulDesign* design = formuls.Formuls().FindDefinition(u"A", u"1")->Graphics();
    EXPECT_EQ(viewer.PagePanels(0)->PageDefID(), 1);
    EXPECT_EQ(viewer.PagePanels(0)->PageNum(), 1);
    // The second showing of page 1 has a page definition of its own, with another ID.
    const int32_t clone = viewer.PagePanels(1)->PageDefID();
    EXPECT_NE(clone, 1);
    EXPECT_EQ(viewer.PagePanels(1)->PageNum(), 5);
    EXPECT_EQ(viewer.PagePanels(2)->PageDefID(), 2);
    EXPECT_EQ(viewer.PagePanels(3)->FormulDataID(), u"D2");
    // Counted after the first layout, so the clone made there does not look like growth.
    const int32_t pagesBefore = design->Pages().Count();
    TZerf2VCLCustomPagePanel* first = viewer.PagePanels(0);
    for (int i = 0; i < 3; ++i)
        layout();
    EXPECT_EQ(design->Pages().Count(), pagesBefore) << "no new clone at each update";
    EXPECT_EQ(design->ClonePageDefCount(1), 1);
    EXPECT_EQ(viewer.PagePanels(1)->PageDefID(), clone);
    EXPECT_EQ(viewer.PagePanels(0), first) << "panels still wanted are reused";

    // Page 3 of D2 under the number 7; panels outside the new list go.
    viewer.SetPagesSpecification(u"D2=3=7");
    layout();
    ASSERT_EQ(viewer.PagePanelsCount(), 1);
    EXPECT_EQ(viewer.PagePanels(0)->PageDefID(), 3);
    EXPECT_EQ(viewer.PagePanels(0)->PageNum(), 7);
}

TEST_F(DocumentViewer, FittingToTheWidthFillsTheClientWidth) {
    // A scale of -1 asks for the fit to the width.
    viewer.SetScale(-1);
    layout();
    ASSERT_TRUE(viewer.verticalScrollBar()->isVisible())
        << "five A4 pages are taller " << viewer.verticalScrollBar()->maximum();
    // The 10 pixels are the two side margins of 5. The viewport is already narrowed by the
    // vertical bar, so a fit that ignored the bar would come out too wide.
    for (int i = 0; i < viewer.PagePanelsCount(); ++i)
        EXPECT_EQ(viewer.PagePanels(i)->width(), viewer.viewport()->width() - 10) << i;

    viewer.SetColumnPageCount(2);
    layout();
    // Panels 1 and 3 end the two full rows; the fifth page has no neighbour on its right.
    for (int i : {1, 3}) {
        const QRect r = viewer.PagePanels(i)->geometry();
        EXPECT_EQ(r.right() + 1, viewer.viewport()->width() - 5) << "flush right, row " << i;
        EXPECT_EQ(viewer.PagePanels(i - 1)->geometry().left(), 5);
    }
}

TEST_F(DocumentViewer, KeysAndTheWheelScrollTheView) {
    viewer.SetScale(100);
    layout();
    // Adds what the window has beyond its viewport, so that the viewport itself becomes 495 high.
    // The ranges are then updated directly, as no tick passes here to run the delayed layout.
    viewer.resize(viewer.width(), 495 + viewer.height() - viewer.viewport()->height());
    viewer.UpdatePanelsPosition();
    ASSERT_EQ(viewer.viewport()->height(), 495);
    auto key = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&viewer, &e);
    };
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer.VertPosition(), 495);
    key(Qt::Key_Down);
    // A line step is a tenth of the viewport in whole pixels: 495 / 10 = 49.
    EXPECT_EQ(viewer.VertPosition(), 495 + 49);
    key(Qt::Key_Up);
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewer.VertPosition(), 0);

    viewer.SetVertPosition(500);
    QWheelEvent wheel(QPointF(50, 50), viewer.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer.viewport(), &wheel);
    // One notch of 120 moves the view up by 120 pixels: 500 - 120.
    EXPECT_EQ(viewer.VertPosition(), 380);
}

TEST_F(DocumentViewer, APressAndReleaseWithinThreePixelsIsAClickAndFartherADrag) {
    viewer.SetScale(100);
    layout();
    int clicks = 0;
    QPoint clicked;
    viewer.OnMouseClick = [&](QPoint p, bool&) {
        ++clicks;
        clicked = p;
    };
    TZerf2VCLCustomPagePanel* panel = viewer.PagePanels(0);
    // On a page: the view takes the press and reports the point in its own coordinates.
    mouse(QEvent::MouseButtonPress, {40, 40}, panel);
    // Off by 3 on both axes, which is more than 4 pixels in a straight line: each axis is compared
    // by itself.
    mouse(QEvent::MouseButtonRelease, {43, 37}, panel);
    EXPECT_EQ(clicks, 1);
    // The point reported is that of the press, not of the release.
    EXPECT_EQ(clicked, panel->mapTo(viewer.viewport(), QPoint(40, 40)));
    // Four pixels on one axis are enough to make it a drag.
    for (QPoint end : {QPoint(44, 40), QPoint(40, 36)}) {
        mouse(QEvent::MouseButtonPress, {40, 40});
        mouse(QEvent::MouseButtonRelease, end);
        EXPECT_EQ(clicks, 1) << end.x() << "," << end.y();
    }
}

TEST_F(DocumentViewer, DraggingScrollsAndScrollsOnWhileThePointerIsOutside) {
    viewer.SetScale(100);
    layout();
    viewer.SetVertPosition(300);
    mouse(QEvent::MouseButtonPress, {100, 200});
    EXPECT_NE(viewer.viewport()->cursor().shape(), Qt::ClosedHandCursor);
    ticks.Advance(500);
    EXPECT_EQ(viewer.viewport()->cursor().shape(), Qt::ClosedHandCursor) << "held long enough";
    mouse(QEvent::MouseMove, {100, 160});
    EXPECT_EQ(viewer.VertPosition(), 340) << "the pages follow the pointer";
    mouse(QEvent::MouseMove, {100, -10});
    // Read after the move, so that only the ticks are measured.
    const int32_t atExit = viewer.VertPosition();
    ticks.Advance(50);
    EXPECT_EQ(viewer.VertPosition(), atExit + 20) << "10 pixels above, twice as fast";
    ticks.Advance(50);
    EXPECT_EQ(viewer.VertPosition(), atExit + 40);
    // The last row is height - 1, so this lies 5 pixels outside, and one step goes back by 10.
    mouse(QEvent::MouseMove, {100, viewer.viewport()->height() + 4});
    ticks.Advance(50);
    EXPECT_EQ(viewer.VertPosition(), atExit + 40 - 10) << "5 pixels below the last row";
    mouse(QEvent::MouseButtonRelease, {100, -10});
    ticks.Advance(100);
    EXPECT_EQ(viewer.VertPosition(), atExit + 30) << "the release stops it";
    EXPECT_NE(viewer.viewport()->cursor().shape(), Qt::ClosedHandCursor);
}

TEST_F(DocumentViewer, ASizeChangeLaysThePagesOutOnceItStopped) {
    viewer.SetScale(-1);
    layout();
    const int before = viewer.PagePanels(0)->width();
    // A visible widget gets its resize event at once, but that only starts the 50 ms wait.
    viewer.resize(500, 600);
    EXPECT_EQ(viewer.PagePanels(0)->width(), before) << "not yet";
    ticks.Advance(49);
    EXPECT_EQ(viewer.PagePanels(0)->width(), before);
    ticks.Advance(1);
    EXPECT_EQ(viewer.PagePanels(0)->width(), viewer.viewport()->width() - 10);
}

TEST_F(DocumentViewer, EmptyLayersReadAsEveryLayerOfTheDefinitions) {
    TZerf2VCLFormuls layered;
    ASSERT_TRUE(layered.LoadFromStrings(
        {Root(u"<FDEF SYMBOL=\"L\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
              u"<LY ID=\"2\"><S>dt</S><CP>\"Dane\"</CP></LY><RC ID=\"10\"><R>0,0,100,100</R></RC>"
              u"<LY ID=\"3\"><S>fr</S><CP>\"Ramki\"</CP></LY><RC ID=\"11\"><R>0,0,100,100</R></RC>"
              u"</PAGEDEF></GRAPHICS></FDEF>")}));
    viewer.SetFormuls(&layered);
    std::vector<std::u16string> layers;
    viewer.GetLayers(layers, false);
    EXPECT_EQ(layers, (std::vector<std::u16string>{u"dt=Dane", u"fr=Ramki"}));
    EXPECT_EQ(viewer.VisibleLayersSymbols(), u"dt,fr");
    EXPECT_TRUE(TZerf2VCLDocumentViewer().VisibleLayersSymbols().empty()) << "no documents";
}

TEST_F(DocumentViewer, APanelPutInFromOutsideIsNotFreedAndAMadeOneIs) {
    viewer.SetScale(20);
    layout();
    // A QPointer turns null when its object is destroyed, which shows who frees the panel.
    QPointer<TZerf2VCLCustomPagePanel> made = viewer.PagePanels(0);
    auto own = std::make_unique<TZerf2VCLPagePanel>();
    own->SetFormulDefVersion(u"1");
    own->SetFormulDefSymbol(u"A");
    own->SetFormulDataID(u"D1");
    own->SetPageDefID(2);
    viewer.SetPagePanels(0, own.get());
    EXPECT_TRUE(made.isNull()) << "the view made it, the view frees it";
    EXPECT_EQ(viewer.PagePanels(0), own.get());
    EXPECT_EQ(own->VCLFormuls(), &formuls);
    EXPECT_EQ(own->parentWidget(), viewer.viewport());
    // Null takes the place out of the list: five panels become four.
    viewer.SetPagePanels(0, nullptr);
    EXPECT_EQ(viewer.PagePanelsCount(), 4);
    own->setParent(nullptr);

    own.reset(new TZerf2VCLPagePanel);
    // This replaces a panel, so the count stays at four until the new one is destroyed.
    viewer.SetPagePanels(1, own.get());
    own.reset(); // freed by its owner: the view forgets it
    EXPECT_EQ(viewer.PagePanelsCount(), 3);
}

TEST_F(DocumentViewer, AnEmptyViewKeepsItsRangesAndLayersReachEveryPanel) {
    TZerf2VCLDocumentViewer empty;
    empty.resize(300, 200);
    empty.show();
    empty.UpdatePanels();
    empty.UpdatePanelsPosition();
    EXPECT_EQ(empty.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(empty.PagePanelsCount(), 0);

    viewer.SetScale(20);
    layout();
    // Set after the layout, so it has to reach panels that already exist.
    viewer.SetVisibleLayersSymbols(u"dt");
    for (int i = 0; i < viewer.PagePanelsCount(); ++i)
        EXPECT_EQ(viewer.PagePanels(i)->VisibleLayersSymbols(), u"dt");
}

} // namespace
} // namespace vimo::zerf2
