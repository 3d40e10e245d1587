#include "ViewTestSupport.h"
#include "desktop/formdoc/model/PictureStore.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/TextFitting.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/PolishError.h"

#include <QApplication>
#include <QMouseEvent>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

namespace {

bool inked(QRgb c) {
    return qGray(c) < 200;
}

// The box of the inked pixels within the rows and columns given.
QRect inkBox(const QImage& img, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(img.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

struct PagePanelTest : ::testing::Test {
    PagePanelTest() {
        data.LoadProject(fileLines("two_pages.dig"), fft_DIG, 1);
        data.SetActive(true);
    }
    ScreenOverride screen;
    TFormulData data;
    std::unique_ptr<TScaler> scaler = CreateDeviceScaler(kScreen, true, 100); // 4 px/mm
};

} // namespace

TEST_F(PagePanelTest, RendersTheFixturePage) {
    data.GetField_(u"10", u"")->SetValueText(u"ABC");
    data.GetField_(u"11", u"")->SetValueText(u"12");
    const TPicture* picture = PictureByName(u"LINIA");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Data.size(), 88u);
    const QImage img = RenderPageToImage(data, 1, *scaler);
    ASSERT_EQ(img.width(), 840);
    ASSERT_EQ(img.height(), 1188);

    // Field 10: layout box (160, 502)-(739, 559) is (64, 200)-(296, 224) in pixels.
    const QRect text = inkBox(img, QRect(0, 190, 840, 45));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 64);
    EXPECT_LE(text.right(), 296);
    EXPECT_GE(text.top(), 200);
    EXPECT_LE(text.bottom(), 224);

    // Comb field 11 of five cells, right-aligned: "12" in cells 4 and 5 of (60..260).
    const QRect comb = inkBox(img, QRect(0, 281, 840, 31));
    ASSERT_FALSE(comb.isEmpty());
    EXPECT_GE(comb.left(), 180);
    EXPECT_LE(comb.right(), 260);

    // The picture's red line across the middle of its box (60..220, 560..720).
    const QRgb mid = img.pixel(140, 640);
    EXPECT_GT(qRed(mid), 180);
    EXPECT_LT(qGreen(mid), 100);
    EXPECT_EQ(img.pixel(140, 600), qRgb(255, 255, 255));
}

TEST_F(PagePanelTest, MissingPageFailsCleanly) {
    EXPECT_THROW(RenderPageToImage(data, 3, *scaler), PolishError);
    EXPECT_THROW(RenderPageToImage(data, 0, *scaler), PolishError);
    EXPECT_NO_THROW(RenderPageToImage(data, 2, *scaler));
}

TEST_F(PagePanelTest, PageIsBuiltOnBindingAndInTwoPhases) {
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.SetActivePage(2); // no document yet: nothing is built
    EXPECT_EQ(panel.CreateCount, 0);
    panel.SetFormulData(&data);
    EXPECT_EQ(panel.CreateCount, 1); // the sheet: size and colour at once
    EXPECT_EQ(panel.Elements().Count(), 0);
    EXPECT_EQ(panel.width(), 841);
    panel.CreatePage();
    EXPECT_EQ(panel.CreateCount, 2);
    EXPECT_EQ(panel.Elements().Count(), 1);
    panel.SetActivePage(2);
    EXPECT_EQ(panel.Elements().Count(), 1);
}

TEST_F(PagePanelTest, FieldByPointAndCorrections) {
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    EXPECT_EQ(panel.FieldByPoint(QPoint(100, 210), 0, 0), data.GetField_(u"10", u""));
    EXPECT_EQ(panel.FieldByPoint(QPoint(20, 20), 0, 0), nullptr);
    EXPECT_EQ(panel.FieldByPoint(QPoint(62, 210), 0, 0), nullptr);
    EXPECT_EQ(panel.FieldByPoint(QPoint(62, 210), 3, 0), data.GetField_(u"10", u""));

    const TStrings corrections = lines({"10=100~2800~2900~100", "99=0~0~5000~5000"});
    panel.SetCorrectElementList(&corrections);
    EXPECT_EQ(panel.Width0, 1200); // the correction reaches past the sheet
    QRect r;
    ASSERT_TRUE(panel.GetElementRect(data.ElementList().ElementBySymbol(u"10"), r));
    EXPECT_EQ(r.topLeft(), QPoint(40, 1120));
    panel.SetCorrectElementList(nullptr);
    EXPECT_EQ(panel.Width0, 840);

    // The check box's cross follows its box: moved by (250, 100), the same size.
    const TStrings moveBox = lines({"12/1=400~1000~49~49"});
    panel.SetCorrectElementList(&moveBox);
    int marks = 0;
    for (int32_t i = 0; i < panel.Elements().Count(); ++i) {
        const TFormulElement* e = panel.Elements().GetElement(i);
        const TSourceElement& s = *e->Source;
        if (!s.FieldConditionPosition)
            continue;
        ++marks;
        EXPECT_EQ(e->CorrectRect(),
                  (TRect{s.Fp1.X + 250, s.Fp1.Y + 100, s.Fp2.X + 250, s.Fp2.Y + 100}));
    }
    EXPECT_EQ(marks, 2);
    panel.SetCorrectElementList(nullptr);
    EXPECT_EQ(panel.Elements().GetElement(0)->CorrectRect(), TRect{});
}

TEST(PageElements, ElementByPointWithSymbolSkipsTextOverAField) {
    testApp();
    const auto scaler = CreateDeviceScaler(kScreen, true, 100);
    TSourceElement field(TSourceKind::Field);
    field.SetSymbol(u"7");
    field.Fp1 = {100, 100};
    field.Fp2 = {500, 150};
    TSourceElement text(TSourceKind::Text);
    text.Fp1 = {100, 100};
    text.Fp2 = {500, 150};
    text.Caption = u"nad polem";
    TFormulData data;
    TFormulElementList list;
    list.Add(CreateFormulElement(&data, &field, nullptr, scaler.get()));
    list.Add(CreateFormulElement(&data, &text, nullptr, scaler.get()));
    list.UpdateGraphic();
    const QPoint pt(100, 50);
    EXPECT_EQ(list.ElementByPoint(pt, 0, 0, false)->Source, &text);
    EXPECT_EQ(list.ElementByPoint(pt, 0, 0, true)->Source, &field);
    EXPECT_EQ(list.ElementByLongSymbol(u"7")->Source, &field);
    list.GetElement(0)->SetVisible(false);
    EXPECT_EQ(list.ElementByPoint(pt, 0, 0, true), nullptr);
}

TEST(PageElements, CheckBoxFrameForNoSelectButNotLabel) {
    testApp();
    const auto scaler = CreateDeviceScaler(kScreen, true, 100);
    TFormulData data;
    data.LoadProject(lines({"[OPIS]", "symbol=T", "[Pole]", "nrp=1", "p1.x=0", "p1.y=0", "szer=100",
                            "wys=50", "nrStr=1", "[Przelacznik]", "typ=0", "nrp=2", "nrPrzel=1",
                            "p1.x=200", "p1.y=0", "szer=50", "wys=50", "nrStr=1"}),
                     fft_DIG, 1);
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    panel.CreatePage();
    TFormulElement* label = panel.Elements().ElementByLongSymbol(u"1");
    TFormulElement* box = panel.Elements().ElementByLongSymbol(u"2/1");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);
    label->SetControlFrame(cf_NoSelect);
    box->SetControlFrame(cf_NoSelect);
    EXPECT_FALSE(label->HasControlFrameControl());
    EXPECT_TRUE(box->HasControlFrameControl());
    EXPECT_EQ(box->ControlFrameBounds(), box->BoundRect().adjusted(-2, -2, 2, 2));
    label->SetControlFrame(cf_dash);
    EXPECT_TRUE(label->ControlFrameDashed());
    EXPECT_FALSE(box->Visible()); // only its frame is ever seen
}

// The screen page has a raised edge of one pixel; a selected page an inverted green outline;
// the highlighted rectangle a yellow frame of three pixels.
TEST_F(PagePanelTest, EdgeSelectionAndHighlightedRectangle) {
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    ASSERT_EQ(panel.size(), QSize(841, 1189));
    const QColor light = panel.palette().color(QPalette::Light);
    const QColor shadow = panel.palette().color(QPalette::Dark);
    auto render = [&] {
        QImage img(panel.size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        panel.PaintPage(p);
        return img;
    };
    QImage img = render();
    EXPECT_EQ(img.pixel(0, 0), light.rgb());
    EXPECT_EQ(img.pixel(0, 500), light.rgb());
    EXPECT_EQ(img.pixel(420, 0), light.rgb());
    EXPECT_EQ(img.pixel(840, 0), shadow.rgb());
    EXPECT_EQ(img.pixel(840, 500), shadow.rgb());
    EXPECT_EQ(img.pixel(0, 1188), shadow.rgb());
    EXPECT_EQ(img.pixel(420, 1188), shadow.rgb());
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255)); // the sheet within

    panel.BevelOuter = bvLowered;
    panel.BorderWidth = 2;
    panel.BevelInner = bvRaised;
    img = render();
    EXPECT_EQ(img.pixel(0, 0), shadow.rgb());
    EXPECT_EQ(img.pixel(840, 1188), light.rgb());
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255)); // the border in the sheet's colour
    EXPECT_EQ(img.pixel(3, 300), light.rgb());       // the inner bevel
    EXPECT_EQ(img.pixel(837, 300), shadow.rgb());
    panel.BevelOuter = panel.BevelInner = bvNone;
    panel.BorderWidth = 0;

    panel.SetSelected(true);
    img = render();
    // White inverted by green, 5 pixels wide along the edge.
    for (int y : {0, 2, 4})
        EXPECT_EQ(img.pixel(420, y), qRgb(255, 127, 255)) << y;
    EXPECT_EQ(img.pixel(420, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 600), qRgb(255, 127, 255));
    panel.SetSelected(false);

    EXPECT_EQ(panel.SelBox(), nullptr);
    panel.SetSelectedRect(TRect{100, 200, 600, 450}); // (40, 80)-(240, 180) in pixels
    ASSERT_NE(panel.SelBox(), nullptr);
    EXPECT_EQ(panel.SelBox()->BoundsRect(), QRect(40, 80, 200, 100));
    img = render();
    const QRgb yellow = qRgb(255, 255, 0);
    for (const QPoint pt :
         {QPoint(40, 80), QPoint(42, 130), QPoint(237, 130), QPoint(239, 179), QPoint(140, 177)})
        EXPECT_EQ(img.pixel(pt), yellow) << pt.x() << "," << pt.y();
    for (const QPoint pt : {QPoint(43, 130), QPoint(236, 130), QPoint(140, 176), QPoint(39, 80)})
        EXPECT_NE(img.pixel(pt), yellow) << pt.x() << "," << pt.y();
    panel.SetSelectedRect(TRect{});
    EXPECT_EQ(panel.SelBox(), nullptr);
}

TEST(FrameBox, BarsOfTheBox) {
    TFrameBox box;
    box.SetBoundsRect(QRect(QPoint(10, 20), QPoint(109, 69))); // (10, 20)-(110, 70)
    box.SetWaight(3);
    const auto bars = box.Bars();
    EXPECT_EQ(bars[0], QRect(10, 23, 3, 44));
    EXPECT_EQ(bars[1], QRect(10, 20, 100, 3));
    EXPECT_EQ(bars[2], QRect(107, 23, 3, 44));
    EXPECT_EQ(bars[3], QRect(10, 67, 100, 3));
    EXPECT_TRUE(box.HitTest({108, 40}));
    EXPECT_FALSE(box.HitTest({60, 40}));
    box.SetVisible(false);
    EXPECT_FALSE(box.HitTest({108, 40}));
}

namespace {

// Ink of a drawn text in the halves of an area: first or second half along x or y.
int inkIn(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += inked(img.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace

// A turned text stands on its box's top-left corner (the layout's box is given unturned) and
// reads along the turn: upwards at 90 degrees, downwards at 270, right to left at 180.
TEST(PageElements, TurnedLabelsReadAlongTheirTurn) {
    testApp();
    const auto scaler = CreateDeviceScaler(kScreen, true, 100); // 0.4 pixels per unit
    struct Case {
        int angle;
        QRect bounds;
        bool vertical, heavyFirst; // the wide letters lie in the first (top or left) half
    } cases[] = {{90, QRect(40, 136, 25, 201), true, false},
                 {270, QRect(40, 136, 25, 201), true, true},
                 {180, QRect(40, 360, 201, 25), false, false},
                 {0, QRect(40, 360, 201, 25), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        TSourceElement text(TSourceKind::Text);
        text.Fp1 = {100, 900};
        text.Fp2 = {600, 960};
        text.Caption = u"MMMMMM.......";
        text.angle = c.angle;
        TFormulData data;
        auto e = CreateFormulElement(&data, &text, nullptr, scaler.get());
        e->UpdateControl();
        ASSERT_EQ(e->BoundRect(), c.bounds);
        QImage img(400, 500, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            e->Paint(p, 0);
        }
        const QRect ink = inkBox(img, img.rect());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(c.bounds.adjusted(-1, -1, 1, 1).contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        EXPECT_EQ(ink.height() > ink.width(), c.vertical);
        const QRect b = c.bounds;
        const QRect first = c.vertical ? QRect(b.left(), b.top(), b.width(), b.height() / 2)
                                       : QRect(b.left(), b.top(), b.width() / 2, b.height());
        const QRect second =
            c.vertical ? first.translated(0, b.height() / 2) : first.translated(b.width() / 2, 0);
        EXPECT_EQ(inkIn(img, first) > inkIn(img, second), c.heavyFirst);
    }
}

// A page outside a document view: a press selects it, a held press shows the move cursor, a
// drag moves it and keeps it selected, a second click without moving unselects it.
TEST_F(PagePanelTest, PressSelectsDragMovesSecondClickUnselects) {
    widgets::TTickSource ticks;
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.MovedPanel = true;
    panel.SetFormulData(&data);
    panel.move(100, 100);
    int moves = 0;
    panel.OnMove = [&](TFormulPanel*) { ++moves; };
    auto send = [&](QEvent::Type type, QPoint global) {
        QMouseEvent e(type, QPointF(global - panel.pos()), QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&panel, &e);
    };
    panel.setCursor(Qt::PointingHandCursor);
    send(QEvent::MouseButtonPress, {150, 150});
    EXPECT_TRUE(panel.Selected());
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    ticks.Advance(200);
    EXPECT_EQ(panel.cursor().shape(), Qt::SizeAllCursor);
    send(QEvent::MouseMove, {170, 140});
    EXPECT_EQ(panel.pos(), QPoint(120, 90));
    EXPECT_EQ(moves, 1);
    send(QEvent::MouseButtonRelease, {170, 140});
    EXPECT_TRUE(panel.Selected()); // dragged: stays selected
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);

    send(QEvent::MouseButtonPress, {170, 140});
    send(QEvent::MouseButtonRelease, {170, 140});
    EXPECT_FALSE(panel.Selected()); // a second click without moving
    send(QEvent::MouseButtonPress, {170, 140});
    send(QEvent::MouseButtonRelease, {170, 140});
    EXPECT_TRUE(panel.Selected());
}

// A quarter-turned value measures its box's width with the vertical factor and its height
// with the horizontal one (here the vertical factor is twice the horizontal).
TEST(PageElements, QuarterTurnedValueSwapsTheFactorsOfItsBox) {
    testApp();
    const auto scaler = CreateDeviceScaler(kScreen, true, 200); // 0.4 across, 0.8 down
    TFormulData data;
    data.LoadProject(lines({"[OPIS]", "symbol=T", "[Pole]", "nrp=5", "nrStr=1"}), fft_DIG, 1);
    for (const int angle : {0, 90, 180, 270}) {
        TSourceElement field(TSourceKind::Field);
        field.SetSymbol(u"5");
        field.Fp1 = {100, 100};
        field.Fp2 = {600, 160};
        field.angle = angle;
        auto e = CreateFormulElement(&data, &field, nullptr, scaler.get());
        e->UpdateControl();
        const bool quarter = angle == 90 || angle == 270;
        EXPECT_EQ(e->BoundRect(), quarter ? QRect(40, 80, 400, 24) : QRect(40, 80, 200, 48))
            << angle;
    }
}

// A page outside a document view shows the hand over a check box's frame, which reaches two
// pixels beyond the box, and gives back its own cursor when the mouse moves off or leaves.
TEST_F(PagePanelTest, HandCursorOverACheckBoxFrame) {
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    panel.setCursor(Qt::CrossCursor);
    TFormulElement* box = nullptr;
    for (int32_t i = 0; i < panel.Elements().Count() && !box; ++i) {
        TFormulElement* e = panel.Elements().GetElement(i);
        if (e->Source->Kind() == TSourceKind::CheckBox)
            box = e;
    }
    ASSERT_NE(box, nullptr);
    auto moveTo = [&](QPoint local) {
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(panel.mapToGlobal(local)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &move);
    };
    const QPoint edge = box->BoundRect().topLeft() - QPoint(2, 2);
    moveTo(edge);
    EXPECT_EQ(panel.cursor().shape(), Qt::CrossCursor);

    box->SetControlFrame(cf_NoSelect);
    moveTo(edge);
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    moveTo(edge - QPoint(1, 1));
    EXPECT_EQ(panel.cursor().shape(), Qt::CrossCursor);
    moveTo(box->BoundRect().center());
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&panel, &leave);
    EXPECT_EQ(panel.cursor().shape(), Qt::CrossCursor);
}

// A screen paint of part of the page leaves out only what lies outside that part: within it
// every pixel is the one the whole page's drawing gives, and the texts wholly outside it are
// not drawn.
TEST_F(PagePanelTest, PartOfThePageDrawsAsTheWholePageWithinIt) {
    data.GetField_(u"10", u"")->SetValueText(u"ABC");
    data.GetField_(u"11", u"")->SetValueText(u"12");
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    auto render = [&](const QRect* exposed) {
        QImage img(panel.size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        const QRegion region = exposed ? QRegion(*exposed) : QRegion();
        if (exposed)
            p.setClipRect(*exposed);
        panel.PaintPage(p, exposed ? &region : nullptr);
        return img;
    };
    const QImage whole = render(nullptr);
    // Bands through field 10 (rows 200..224), through the comb field 11 and the picture, and
    // one cutting field 10 in half.
    for (const QRect band : {QRect(0, 190, 841, 45), QRect(0, 270, 841, 460), QRect(0, 212, 841, 6),
                             QRect(150, 0, 100, 1189)}) {
        const QImage part = render(&band);
        int differing = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                differing += part.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << band.x() << "," << band.y() << " " << band.width() << "x"
                                << band.height();
    }
    // Field 10's text is inked in the whole page and left out of a paint far below it.
    ASSERT_FALSE(inkBox(whole, QRect(64, 200, 232, 25)).isEmpty());
    const QRegion below(0, 1000, 841, 100);
    QImage img(panel.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        panel.PaintPage(p, &below);
    }
    EXPECT_TRUE(inkBox(img, QRect(64, 200, 232, 25)).isEmpty());
}

// Fitting a text is kept by everything that decides it and not per element: a page drawn
// after its zoom or a value changed, with the fittings of the earlier paints kept, is to the
// pixel the page drawn with nothing kept.
TEST_F(PagePanelTest, KeptTextFittingsDrawAsFreshOnes) {
    const auto fresh = [&](double zoom) {
        ClearTextFitCache();
        return RenderPageToImage(data, 1, *scaler, zoom);
    };
    TFormulField* field = data.GetField_(u"10", u"");
    field->SetValueText(u"Kowalski Jan");
    const QImage first = fresh(100);
    EXPECT_TRUE(RenderPageToImage(data, 1, *scaler) == first);
    for (const double zoom : {150.0, 75.0, 100.0}) {
        const QImage kept = RenderPageToImage(data, 1, *scaler, zoom);
        EXPECT_TRUE(kept == fresh(zoom)) << zoom;
        RenderPageToImage(data, 1, *scaler, 150);
    }
    for (const char16_t* value : {u"Nazwisko bardzo długie, które musi się zmieścić w polu", u"Ala",
                                  u"Kowalski Jan", u""}) {
        RenderPageToImage(data, 1, *scaler);
        RenderPageToImage(data, 1, *scaler, 150);
        field->SetValueText(value);
        const QImage kept = RenderPageToImage(data, 1, *scaler);
        EXPECT_TRUE(kept == fresh(100)) << QString::fromUtf16(value).toStdString();
    }
    // Smoothed texts are fitted at a multiple of their size.
    const auto smoothed = [&](bool keep) {
        if (!keep)
            ClearTextFitCache();
        TFormulPanel panel;
        panel.SetScaler(scaler.get());
        panel.CreateFull = true;
        panel.SetAliasLevel(2);
        panel.SetFormulData(&data);
        QImage img(panel.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        panel.PaintPage(p, nullptr);
        return img;
    };
    smoothed(true);
    field->SetValueText(u"Nowak Anna");
    const QImage kept = smoothed(true);
    EXPECT_TRUE(kept == smoothed(false));
    EXPECT_FALSE(kept == fresh(100));
}

// A plain box drawn as filled rows and columns is, pixel for pixel, the box stroked and filled
// as a shape: sizes down to three pixels, with and without pen or brush, translucent colours
// (nothing drawn twice) and a painter moved by whole pixels.
TEST(PageElements, PlainBoxesAsPixelRunsDrawAsStrokedShapes) {
    testApp();
    const QColor ink(20, 40, 200), fill(250, 230, 10), glassInk(200, 0, 0, 120),
        glassFill(0, 160, 0, 90);
    const TShapeStyle styles[] = {
        {false, fill, ink, Qt::SolidLine, 1},
        {true, fill, ink, Qt::SolidLine, 1},
        {true, fill, ink, Qt::SolidLine, 0},
        {true, fill, ink, Qt::NoPen, 1},
        {true, glassFill, glassInk, Qt::SolidLine, 1},
        {false, fill, glassInk, Qt::SolidLine, 1},
        {true, glassFill, ink, Qt::NoPen, 1},
        {true, fill, ink, Qt::SolidLine, 2},
        {true, fill, ink, Qt::DotLine, 1},
    };
    const QRect boxes[] = {QRect(5, 6, 3, 3),   QRect(5, 6, 4, 4),   QRect(2, 3, 5, 9),
                           QRect(10, 1, 12, 3), QRect(4, 4, 40, 25), QRect(0, 0, 2, 7)};
    const QPoint moves[] = {QPoint(0, 0), QPoint(7, 3)};
    for (const TShapeStyle& style : styles)
        for (const QRect& box : boxes)
            for (const QPoint& move : moves) {
                auto draw = [&](bool pixelRuns) {
                    QImage img(64, 40, QImage::Format_RGB32);
                    img.fill(QColor(90, 90, 90));
                    QPainter p(&img);
                    p.translate(move);
                    PaintShape(p, box, style, false, pixelRuns);
                    return img;
                };
                EXPECT_TRUE(draw(true) == draw(false))
                    << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                    << " pen " << style.PenStyle << "/" << style.PenWidth << " brush "
                    << style.BrushSolid << " alpha " << style.PenColor.alpha() << " moved "
                    << move.x();
            }
}

// Every plain box drawn by the page, whatever way it takes to the pixels, is the box stroked
// and filled as a shape: pen widths 0 to 3 and every pen style, opaque, translucent and
// missing pen and brush, on opaque and transparent images, clipped, scaled, at half opacity
// and in a composition mode where drawing a pixel twice shows.
TEST(PageElements, PlainBoxesDrawAsStrokedShapesInEveryPainterState) {
    testApp();
    const QColor ink(20, 40, 200), fill(250, 230, 10), glassInk(200, 0, 0, 120),
        glassFill(0, 160, 0, 90);
    struct Look {
        bool brush;
        QColor brushColor, penColor;
    };
    const Look looks[] = {
        {false, fill, ink},     {true, fill, ink},           {true, glassFill, ink},
        {true, fill, glassInk}, {true, glassFill, glassInk}, {false, fill, glassInk},
        {true, ink, ink}};
    const Qt::PenStyle penStyles[] = {Qt::SolidLine, Qt::NoPen, Qt::DotLine, Qt::DashLine};
    const QRect boxes[] = {QRect(5, 6, 3, 3), QRect(2, 3, 5, 9), QRect(4, 4, 40, 25),
                           QRect(0, 0, 2, 7)};
    struct State {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> set;
    };
    const State states[] = {
        {"plain", QImage::Format_RGB32, [](QPainter&) {}},
        {"transparent image", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}},
        {"moved", QImage::Format_RGB32, [](QPainter& p) { p.translate(7, 3); }},
        {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(6, 5, 20, 11)); }},
        {"clipped to a region", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) { p.setClipRegion(QRegion(3, 3, 9, 30) + QRegion(20, 10, 30, 6)); }},
        {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(1.5, 1.5); }},
        {"half opacity", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }},
        {"multiplied", QImage::Format_RGB32,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
        {"antialiased", QImage::Format_RGB32,
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
    };
    for (const State& state : states)
        for (const Look& look : looks)
            for (const Qt::PenStyle penStyle : penStyles)
                for (int width = 0; width <= 3; ++width)
                    for (const QRect& box : boxes) {
                        const TShapeStyle style{look.brush, look.brushColor, look.penColor,
                                                penStyle, width};
                        auto draw = [&](bool pixelRuns) {
                            QImage img(72, 48, state.format);
                            img.fill(state.format == QImage::Format_RGB32
                                         ? QColor(90, 160, 90)
                                         : QColor(Qt::transparent));
                            QPainter p(&img);
                            state.set(p);
                            const QPen pen = p.pen();
                            const QBrush brush = p.brush();
                            PaintShape(p, box, style, false, pixelRuns);
                            // The painter is left as it was given.
                            EXPECT_EQ(p.pen(), pen);
                            EXPECT_EQ(p.brush(), brush);
                            return img;
                        };
                        EXPECT_TRUE(draw(true) == draw(false))
                            << state.name << " " << box.x() << "," << box.y() << " " << box.width()
                            << "x" << box.height() << " pen " << penStyle << "/" << width
                            << " alpha " << look.penColor.alpha() << " brush " << look.brush
                            << " alpha " << look.brushColor.alpha();
                    }
}
