#include "ViewTestSupport.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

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
    QMouseEvent mouse(QEvent::Type type, QPoint global) {
        return QMouseEvent(type, QPointF(global), QPointF(global), Qt::LeftButton,
                           type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                           Qt::NoModifier);
    }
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
