#include "ViewTestSupport.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include "desktop/widgets/TickTimer.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

namespace {

// Pages of the given heights in layout units, 2100 wide, each with one field.
TStrings pagesLayout(std::initializer_list<int> heights) {
    TStrings out = lines({"[OPIS]", "symbol=T"});
    int page = 1;
    for (int h : heights) {
        const std::string p = std::to_string(page);
        for (const std::string& l :
             {std::string("[Kartka]"), std::string("p1.x=0"), std::string("p1.y=0"),
              std::string("szer=2100"), "wys=" + std::to_string(h), "nrStr=" + p,
              std::string("[Pole]"), "nrp=" + std::to_string(10 + page), std::string("p1.x=100"),
              std::string("p1.y=100"), std::string("szer=400"), std::string("wys=50"),
              "nrStr=" + p})
            out.push_back(u16(l));
        ++page;
    }
    return out;
}

struct ScrollBoxTest : ::testing::Test {
    ScreenOverride screen;
    TFormulData data; // outlives the view bound to it
    TFormulScrollBox view;
    void load(std::initializer_list<int> heights) {
        data.LoadProject(pagesLayout(heights), fft_DIG, 1);
        data.SetActive(true);
        view.SetFormulData(&data);
    }
    QMouseEvent mouse(QEvent::Type type, QPoint global, Qt::MouseButton button = Qt::LeftButton) {
        return QMouseEvent(type, QPointF(global), QPointF(global), button,
                           type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                           Qt::NoModifier);
    }
    // A frameless view of 808 x 600 pixels in the fit mode, shown so that its bars take room.
    void fitView(bool autoScroll) {
        view.setFrameShape(QFrame::NoFrame);
        view.SetAutoScroll(autoScroll);
        view.SetScale(-1);
        view.resize(808, 600);
        view.show();
        QCoreApplication::processEvents();
    }
    double scaleX(int i = 0) { return view.PanelList.GetPanel(i)->ScaleX(); }
};

} // namespace

TEST_F(ScrollBoxTest, NewViewDefaults) {
    EXPECT_EQ(view.ColCount, 1);
    EXPECT_EQ(view.Scale(), 100);
    EXPECT_EQ(view.ScaleHeight(), 100);
    EXPECT_EQ(view.LeftMarg(), 10);
    EXPECT_EQ(view.TopMarg(), 10);
    EXPECT_EQ(view.DistancePanels, 25);
    EXPECT_EQ(view.DistanceXPanels, 5);
    EXPECT_EQ(view.PageNumberTemplate(), u"%s");
    view.SetPageNumberTemplate(u"");
    EXPECT_EQ(view.PageNumberTemplate(), u"%s");
}

TEST_F(ScrollBoxTest, CaptionsFromTheTemplate) {
    TPageNumLabel model;
    view.PageNumberCaption = &model;
    view.SetPageNumberTemplate(u"Strona %s / %s");
    EXPECT_EQ(view.PageCaption(2, 3), u"Strona 2 / 3");
    view.resize(1000, 800);
    load({2500, 3000, 2500});
    ASSERT_EQ(view.PanelList.Count(), 3);
    TFormulPanel* p2 = view.PanelByPage(2);
    ASSERT_NE(p2->PageNumControl(), nullptr);
    EXPECT_EQ(p2->PageNumControl()->text(), QStringLiteral("Strona 2 / 3"));
    const QLabel* c = p2->PageNumControl();
    EXPECT_EQ(c->y() + c->height(), p2->y() - 1);
}

TEST_F(ScrollBoxTest, TwoColumnsPutTheThirdPageBelowTheTallerOfTheRow) {
    view.ColCount = 2;
    view.resize(2000, 800);
    load({2500, 3000, 2500}); // 1000, 1200 and 1000 pixels high
    ASSERT_EQ(view.PanelList.Count(), 3);
    view.UpdatePanelsPosition();
    const TFormulPanel* p1 = view.PanelList.GetPanel(0);
    const TFormulPanel* p2 = view.PanelList.GetPanel(1);
    const TFormulPanel* p3 = view.PanelList.GetPanel(2);
    EXPECT_EQ(p1->height(), 1001);
    EXPECT_EQ(p2->height(), 1201);
    EXPECT_EQ(p2->y(), p1->y());
    EXPECT_EQ(p2->x(), p1->x() + p1->width() + 5);
    EXPECT_EQ(p3->y() - p1->y(), p2->height() + 25);
    EXPECT_EQ(p3->x(), p1->x());
}

TEST_F(ScrollBoxTest, ZoomStepsStopAtTheirLimits) {
    view.SetScale(980);
    view.IncScale(50);
    EXPECT_EQ(view.Scale(), 1000);
    view.SetScale(40);
    view.IncScale(-50);
    EXPECT_EQ(view.Scale(), 10);
    view.IncScale(0);
    EXPECT_EQ(view.Scale(), 10);
}

TEST_F(ScrollBoxTest, FitModeSizesThePagesToTheWidth) {
    view.setFrameShape(QFrame::NoFrame);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(808, 600);
    view.show();
    load({1000});
    view.SetScale(-1);
    ASSERT_EQ(view.PanelList.Count(), 1);
    EXPECT_NEAR(view.PanelList.GetPanel(0)->ScaleX(), (808.0 - 4) / 840 * 100, 1e-9);
    EXPECT_EQ(view.Scale(), -1);
    // A zoom step takes the fitted zoom as its start.
    view.IncScale(10);
    EXPECT_NEAR(view.Scale(), (808.0 - 4) / 840 * 100 + 10, 1e-9);
}

TEST_F(ScrollBoxTest, ReleaseNearThePressIsAClick) {
    struct Case {
        QPoint release;
        bool click;
    } cases[] = {{{103, 103}, true}, {{97, 100}, true}, {{104, 100}, false}, {{100, 96}, false}};
    for (const Case& c : cases) {
        QMouseEvent press = mouse(QEvent::MouseButtonPress, {100, 100});
        view.PanelMouseDown(&press);
        EXPECT_TRUE(view.IsMouseDown);
        QMouseEvent release = mouse(QEvent::MouseButtonRelease, c.release);
        view.PanelMouseUp(&release);
        EXPECT_EQ(view.IsMouseClick, c.click) << c.release.x() << "," << c.release.y();
        EXPECT_FALSE(view.IsMouseDown);
    }
    // A release without a press of its own (the press went to a control over the page) is no
    // click, though the last press was at the same point.
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, {100, 100});
    view.PanelMouseUp(&release);
    EXPECT_FALSE(view.IsMouseClick);
}

TEST_F(ScrollBoxTest, FieldFramesAndHitTest) {
    view.resize(1000, 800);
    load({2500});
    TFormulPanel* panel = view.PanelByPage(1);
    view.FormulPanelToFront(panel);
    TFormulField* f = data.GetField_(u"11", u"");
    ASSERT_NE(f, nullptr);
    const QPoint inField = panel->pos() + QPoint(60, 45);
    EXPECT_EQ(view.FieldByPoint(inField, 0, 0), f);

    int changes = 0;
    view.OnChangeControlFrame = [&](TFormulScrollBox*, TFormulField*, TFormulElement*) {
        ++changes;
    };
    view.AddControlFrame(f, cf_select);
    EXPECT_EQ(view.GetControlFrame(f), cf_select);
    view.AddControlFrame(f, cf_dash); // a solid frame stays listed, the element turns dashed
    EXPECT_EQ(view.GetControlFrame(f), cf_select);
    TFormulElement* e = panel->Elements().ElementByLongSymbol(u"11");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->ControlFrameDashed());
    view.AddControlFrame(f, cf_NoSelect);
    EXPECT_FALSE(view.ControlFrameExists(f));
    EXPECT_EQ(changes, 3);
    view.AddControlFrame(f, cf_select);
    view.DeleteAllControlFrame(0);
    EXPECT_FALSE(view.ControlFrameExists(f));
}

// Two A4 pages are taller than the window: the vertical bar appears, and the pages must fit
// the room it leaves, at once and after the bar has taken it (no horizontal bar, no refit
// back and forth).
TEST_F(ScrollBoxTest, FitModeLeavesRoomForTheVerticalBar) {
    for (const bool autoScroll : {false, true}) {
        SCOPED_TRACE(autoScroll ? "automatic ranges" : "ranges set by the view");
        TFormulData doc;
        TFormulScrollBox v;
        v.setFrameShape(QFrame::NoFrame);
        v.SetAutoScroll(autoScroll);
        v.SetScale(-1);
        v.resize(808, 600);
        v.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(v.viewport()->width(), 808);
        doc.LoadProject(pagesLayout({2970, 2970}), fft_DIG, 1);
        doc.SetActive(true);
        v.SetFormulData(&doc);
        ASSERT_EQ(v.PanelList.Count(), 2);
        const int bar = v.verticalScrollBar()->sizeHint().width();
        const double fitted = (808.0 - bar - 4) / 840 * 100;
        EXPECT_NEAR(v.PanelList.GetPanel(0)->ScaleX(), fitted, 1e-9);
        const TFormulPanel* last = v.PanelList.GetPanel(1);
        const int bottom = last->y() + v.VPosition() + last->height();
        EXPECT_EQ(v.VertRange(), autoScroll ? bottom : bottom - 1);
        EXPECT_EQ(v.HorzRange(), autoScroll ? last->x() + last->width() : 0);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(v.viewport()->width(), 808 - bar);
        EXPECT_NEAR(v.PanelList.GetPanel(0)->ScaleX(), fitted, 1e-9);
        EXPECT_NEAR(v.PanelList.GetPanel(1)->ScaleX(), fitted, 1e-9);
        EXPECT_EQ(v.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(v.verticalScrollBar()->maximum(), v.VertRange() - 600);
        EXPECT_EQ(v.Scale(), -1);
    }
}

TEST_F(ScrollBoxTest, AFixedZoomScrollsAutomaticallyTheFitModeKeepsItsSetting) {
    fitView(false);
    view.SetPanelsCursor(Qt::CrossCursor);
    load({2970});
    EXPECT_EQ(view.PanelList.GetPanel(0)->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(view.AutoScroll());
    view.SetScale(100);
    EXPECT_TRUE(view.AutoScroll());
    // At 100 % the page is 841 pixels wide: the horizontal bar scrolls over the rest.
    const TFormulPanel* p = view.PanelList.GetPanel(0);
    EXPECT_EQ(view.HorzRange(), p->x() + view.HPosition() + p->width());
    view.SetScale(-1);
    EXPECT_FALSE(view.AutoScroll());
    EXPECT_EQ(view.HorzRange(), 0);
}

TEST_F(ScrollBoxTest, AHeldPressShowsTheMoveCursorARightPressOpensTheMenu) {
    widgets::TTickSource ticks;
    QMouseEvent press = mouse(QEvent::MouseButtonPress, {100, 100});
    view.PanelMouseDown(&press);
    ticks.Advance(199);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ticks.Advance(1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    ticks.Advance(1000); // the timer fired once and stopped
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, {100, 100});
    view.PanelMouseUp(&release);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A quick click never changes the cursor; a second press restarts the interval.
    view.PanelMouseDown(&press);
    ticks.Advance(150);
    view.PanelMouseDown(&press);
    ticks.Advance(150);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    view.PanelMouseUp(&release);
    ticks.Advance(400);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QMenu menu;
    menu.addAction(QStringLiteral("Powiększ"));
    QMouseEvent right = mouse(QEvent::MouseButtonPress, {120, 140}, Qt::RightButton);
    view.PanelMouseDown(&right); // no menu: nothing happens
    EXPECT_FALSE(menu.isVisible());
    view.PopupMenu = &menu;
    view.PanelMouseDown(&right);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(view.IsMouseDown);
    menu.close();
}

// Zooming and stretching keep the point at the window's top-left where it was.
TEST_F(ScrollBoxTest, ZoomKeepsThePointAtTheTopLeft) {
    view.setFrameShape(QFrame::NoFrame);
    view.resize(1000, 800);
    view.show();
    QCoreApplication::processEvents();
    load({2970, 2970});
    view.SetVPosition(1500); // into the second page
    auto pointAtTopLeft = [&] {
        const QPoint at(view.LeftMarg(), 0);
        TFormulPanel* p = view.PanelByPoint(at, 0, 0);
        EXPECT_NE(p, nullptr);
        vimo::TPoint logical{at.x() - p->x(), at.y() - p->y()};
        p->Scaler()->PixToLog(logical, true);
        return std::pair{p->ActivePage(), logical};
    };
    const auto [page, before] = pointAtTopLeft();
    EXPECT_EQ(page, 2);
    view.SetScale(200);
    auto [page2, after] = pointAtTopLeft();
    EXPECT_EQ(page2, 2);
    EXPECT_NEAR(after.Y, before.Y, 3);
    EXPECT_NEAR(after.X, before.X, 3);
    view.SetScaleHeight(150);
    std::tie(page2, after) = pointAtTopLeft();
    EXPECT_EQ(page2, 2);
    EXPECT_NEAR(after.Y, before.Y, 3);
    EXPECT_DOUBLE_EQ(view.PanelList.GetPanel(0)->ScaleY(), 300);
}

// With the window's top in the gap between two pages, the reference is the point a third of the
// way down, and zooming keeps that point where it was instead of moving it to the top.
TEST_F(ScrollBoxTest, ZoomFromTheGapBetweenPagesKeepsTheLowerPoint) {
    view.setFrameShape(QFrame::NoFrame);
    view.resize(1000, 800);
    view.show();
    QCoreApplication::processEvents();
    load({2970, 2970});
    view.SetVPosition(view.PanelList.GetPanel(0)->geometry().bottom() + 5);
    ASSERT_EQ(view.PanelByPoint(QPoint(view.LeftMarg(), 0), 0, 0), nullptr);
    const QPoint probe(view.LeftMarg(), view.viewport()->height() / 3);
    auto pointAtProbe = [&] {
        TFormulPanel* p = view.PanelByPoint(probe, 0, 0);
        EXPECT_NE(p, nullptr);
        vimo::TPoint logical{probe.x() - p->x(), probe.y() - p->y()};
        p->Scaler()->PixToLog(logical, true);
        return std::pair{p->ActivePage(), logical};
    };
    const auto [page, before] = pointAtProbe();
    EXPECT_EQ(page, 2);
    view.SetScale(200);
    const auto [page2, after] = pointAtProbe();
    EXPECT_EQ(page2, 2);
    EXPECT_NEAR(after.Y, before.Y, 3);
    EXPECT_NEAR(after.X, before.X, 3);
}

// Left to right, the pages fit the height the horizontal bar leaves when it is about to
// appear, and the view scrolls only across.
TEST_F(ScrollBoxTest, LeftToRightFitLeavesRoomForTheHorizontalBar) {
    view.setFrameShape(QFrame::NoFrame);
    view.PagesArrange = pa_LeftToRight;
    view.SetAutoScroll(false);
    view.SetScale(-1);
    view.resize(800, 600);
    view.show();
    QCoreApplication::processEvents();
    load({2970, 2970, 2970}); // 1188 pixels high each at 100 %
    ASSERT_EQ(view.PanelList.Count(), 3);
    const int bar = view.horizontalScrollBar()->sizeHint().height();
    const double fitted = (600.0 - bar - 25 - 4) / 1188 * 100;
    EXPECT_NEAR(view.PanelList.GetPanel(0)->ScaleY(), fitted, 1e-9);
    const TFormulPanel* last = view.PanelList.GetPanel(2);
    EXPECT_EQ(view.HorzRange(), last->x() + view.HPosition() + last->width() - 1);
    EXPECT_EQ(view.VertRange(), 0);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view.viewport()->height(), 600 - bar);
    EXPECT_NEAR(view.PanelList.GetPanel(2)->ScaleY(), fitted, 1e-9);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

// Zoom updates of a view on the screen run under the busy cursor, nested within any the caller
// holds, and give back the cursor of before.
TEST_F(ScrollBoxTest, ZoomUpdatesShowTheBusyCursor) {
    load({1000, 1200});
    view.resize(600, 400);
    view.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.windowHandle() && view.windowHandle()->isExposed());
    std::vector<int> seen; // the override cursor each time a page takes its new zoom
    for (int32_t i = 0; i < view.PanelList.Count(); ++i)
        view.PanelList.GetPanel(i)->OnAfterScale = [&](TFormulPanel*) {
            const QCursor* c = QApplication::overrideCursor();
            seen.push_back(c ? static_cast<int>(c->shape()) : -1);
        };
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    view.IncScale(50);
    view.SetScale(-1);
    view.resize(600, 400);
    view.SetScale(80);
    ASSERT_FALSE(seen.empty());
    for (int shape : seen)
        EXPECT_EQ(shape, static_cast<int>(Qt::WaitCursor));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QApplication::setOverrideCursor(Qt::CrossCursor);
    view.IncScale(-20);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// While no window of the program is on the screen (the pages made and fitted as the first
// window opens) the updates leave the cursor alone: no one could see a busy cursor, and the
// first one of a process reads the cursor theme's file.
TEST_F(ScrollBoxTest, PagesMadeBeforeAnyWindowShowsLeaveTheCursorAlone) {
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        ASSERT_FALSE(w->isExposed()) << "a window of an earlier test is still on the screen";
    std::vector<bool> busy; // whether a cursor was set each time a page took its zoom
    const auto watch = [&] {
        for (int32_t i = 0; i < view.PanelList.Count(); ++i)
            view.PanelList.GetPanel(i)->OnAfterScale = [&](TFormulPanel*) {
                busy.push_back(QApplication::overrideCursor() != nullptr);
            };
    };
    load({1000, 1200});
    watch();
    view.SetScale(-1);
    view.resize(600, 400);
    view.SetScale(80);
    ASSERT_FALSE(busy.empty());
    EXPECT_EQ(std::count(busy.begin(), busy.end(), true), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Once the view is on the screen the busy cursor shows again.
    view.show();
    QCoreApplication::processEvents();
    busy.clear();
    view.SetScale(60);
    ASSERT_FALSE(busy.empty());
    EXPECT_EQ(std::count(busy.begin(), busy.end(), false), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The hand shows while the mouse rests on a field's frame, not on the field without a frame
// nor beside it, and not while a button drags; leaving gives back the pages' cursor.
TEST_F(ScrollBoxTest, HandCursorOverFieldFrames) {
    view.resize(1000, 800);
    load({2500});
    TFormulPanel* panel = view.PanelByPage(1);
    view.FormulPanelToFront(panel);
    TFormulField* f = data.GetField_(u"11", u"");
    ASSERT_NE(f, nullptr);
    auto moveTo = [&](QPoint local, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(panel->mapToGlobal(local)),
                         Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &move);
    };
    const QPoint inField(60, 45), beside(20, 200);

    moveTo(inField);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(panel->FrameElementByPoint(inField), nullptr);

    view.AddControlFrame(f, cf_dash);
    EXPECT_NE(panel->FrameElementByPoint(inField), nullptr);
    moveTo(inField);
    EXPECT_TRUE(panel->HandCursorShown());
    EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
    moveTo(beside);
    EXPECT_FALSE(panel->HandCursorShown());
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);

    // A button held while moving onto the frame leaves the cursor to the drag.
    moveTo(inField, Qt::LeftButton);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);

    // The pages' cursor changed while the hand showed is the one that comes back.
    view.AddControlFrame(f, cf_select);
    moveTo(inField);
    view.SetPanelsCursor(Qt::IBeamCursor);
    moveTo(inField);
    EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel, &leave);
    EXPECT_EQ(panel->cursor().shape(), Qt::IBeamCursor);

    // Without its frame the field no longer shows the hand.
    view.AddControlFrame(f, cf_NoSelect);
    moveTo(inField);
    EXPECT_FALSE(panel->HandCursorShown());
    EXPECT_EQ(panel->cursor().shape(), Qt::IBeamCursor);
}

// A view that makes its pages when shown leaves them to its showing while it is hidden, and
// then has the pages a view making them at once has: one for every page, in page order, also
// after the document was deactivated and activated again in between.
TEST(ScrollBoxPagesWhenShown, PagesComeWithTheShowingAsTheyWouldAtOnce) {
    ScreenOverride screen;
    const auto pagesOf = [](const TFormulScrollBox& v) {
        std::vector<int32_t> pages;
        for (int32_t i = 0; i < v.PanelList.Count(); ++i)
            pages.push_back(v.PanelList.GetPanel(i)->ActivePage());
        return pages;
    };
    const struct {
        const char* name;
        bool whenShown;
        bool hidden;
        bool reactivated;
        size_t beforeShowing;
    } cases[] = {
        {"made at once", false, true, false, 3},
        {"shown view", true, false, false, 3},
        {"hidden view", true, true, false, 0},
        {"hidden view, document activated again", true, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFormulData doc;
        doc.LoadProject(pagesLayout({2970, 2970, 2970}), fft_DIG, 1);
        TFormulScrollBox v;
        v.PanelsWhenShown = c.whenShown;
        if (c.hidden)
            v.hide();
        else
            v.show();
        v.SetFormulData(&doc);
        doc.SetActive(true);
        if (c.reactivated) {
            doc.SetActive(false);
            EXPECT_EQ(v.PanelList.Count(), 0);
            doc.SetActive(true);
        }
        EXPECT_EQ(pagesOf(v).size(), c.beforeShowing);
        v.show();
        EXPECT_EQ(pagesOf(v), (std::vector<int32_t>{1, 2, 3}));
        // Shown again later: the pages are not made twice.
        TFormulPanel* first = v.PanelList.GetPanel(0);
        v.hide();
        v.show();
        ASSERT_EQ(v.PanelList.Count(), 3);
        EXPECT_EQ(v.PanelList.GetPanel(0), first);
        doc.SetActive(false);
        EXPECT_EQ(v.PanelList.Count(), 0);
    }
}

// The captions and the values of a page ask for one family, the one the layout names (its
// texts say "Arial", its fields take the document's font, "Arial" as well): the screen draws
// them in the same face wherever Arial is or is not installed.
TEST(ScrollBoxFonts, CaptionsAndValuesOfAPageAskForTheLayoutsFamily) {
    ScreenOverride screen;
    TFormulData data;
    TFormulScrollBox view;
    data.LoadProject(fileLines("two_pages.dig"), fft_DIG, 1);
    data.FontNameDoc = u"Arial";
    data.SetActive(true);
    view.SetFormulData(&data);
    view.resize(808, 600);
    view.SetScale(100);
    TFormulPanel* panel = view.PanelByPage(1);
    ASSERT_NE(panel, nullptr);
    panel->CreatePage();
    std::vector<std::string> captions, values;
    for (int32_t i = 0; i < panel->Elements().Count(); ++i) {
        TFormulElement* e = panel->Elements().GetElement(i);
        if (auto* label = dynamic_cast<TFormulLabel*>(e); label && label->Text)
            captions.push_back(label->Text->Font().family().toStdString());
        if (auto* field = dynamic_cast<TFormulFieldLabel*>(e); field && field->Text)
            values.push_back(field->Text->Font().family().toStdString());
    }
    ASSERT_FALSE(captions.empty());
    ASSERT_FALSE(values.empty());
    for (const std::string& f : captions)
        EXPECT_EQ(f, "Arial") << "caption";
    for (const std::string& f : values)
        EXPECT_EQ(f, "Arial") << "value";
}
