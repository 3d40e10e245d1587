/*
 * Checks a line's geometry twice: first the end points and dot centres computed for a given size,
 * then the pixels that the same settings leave on a white image. The computed points are compared
 * exactly, the pixels only by darkness at a few chosen spots.
 */
#include "QtTestMain.h"
#include "desktop/widgets/AdvLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vimo::widgets;

namespace {

QImage paint(const TAdvLine& line, int w, int h) {
    testApp();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    line.Paint(p, QRect(0, 0, w, h));
    return img;
}

// Splits at mid-grey, so a pixel need not be pure black to count as drawn.
bool dark(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

} // namespace

// A pen 4 wide in a 100 by 4 box runs along y = 4 / 2 = 2 and ends at x = 100 - 4 = 96. A pen 1
// wide in a 50 by 50 box ends at 50 - 1 = 49, and mirroring swaps the x of the two ends.
TEST(AdvLine, EndPointsOfHorizontalVerticalAndDiagonalLines) {
    struct Case {
        int w, h, pen;
        bool mirror;
        QPoint a, b;
    } cases[] = {
        {100, 4, 4, false, {0, 2}, {96, 2}},
        {4, 100, 4, false, {2, 0}, {2, 96}},
        {50, 50, 1, false, {0, 0}, {49, 49}},
        {50, 50, 1, true, {49, 0}, {0, 49}},
    };
    for (const Case& c : cases) {
        TAdvLine line;
        line.SetPenWidth(c.pen);
        line.SetOdbicie(c.mirror);
        const auto [a, b] = line.LinePoints(c.w, c.h);
        EXPECT_EQ(a, c.a) << c.w << "x" << c.h;
        EXPECT_EQ(b, c.b) << c.w << "x" << c.h;
    }
}

TEST(AdvLine, DrawnPixelsFollowTheEndPoints) {
    TAdvLine thick;
    thick.SetPenWidth(4);
    QImage img = paint(thick, 100, 4);
    EXPECT_TRUE(dark(img, 0, 2));
    EXPECT_TRUE(dark(img, 50, 2));
    EXPECT_TRUE(dark(img, 96, 2));

    TAdvLine diag;
    img = paint(diag, 50, 50);
    EXPECT_TRUE(dark(img, 0, 0));
    EXPECT_TRUE(dark(img, 25, 25));
    EXPECT_TRUE(dark(img, 48, 48));
    // The corner off the diagonal must stay white, or a filled square would pass too.
    EXPECT_FALSE(dark(img, 48, 1));

    diag.SetOdbicie(true);
    img = paint(diag, 50, 50);
    EXPECT_TRUE(dark(img, 49, 0));
    EXPECT_TRUE(dark(img, 1, 48));
    EXPECT_FALSE(dark(img, 1, 1));
}

TEST(AdvLine, ThickDashedLineIsARowOfDots) {
    TAdvLine line;
    line.SetPenWidth(6);
    line.SetPenStyle(Qt::DashLine);
    const auto dots = line.DotCenters(200, 6);
    ASSERT_EQ(dots.size(), 7u); // points 0..193 of the walk, every 30th
    // The dots stand at 0, 30, ... 180, as 210 would lie past 193; y is half the height of 6.
    for (size_t i = 0; i < dots.size(); ++i)
        EXPECT_EQ(dots[i], QPoint(static_cast<int>(30 * i), 3));
    const QImage img = paint(line, 200, 6);
    EXPECT_TRUE(dark(img, 30, 3));
    EXPECT_TRUE(dark(img, 32, 3));  // diameter 6 around the centre
    EXPECT_FALSE(dark(img, 45, 3)); // between two dots
}

TEST(AdvLine, ScalingFollowsThePen) {
    TAdvLine line;
    line.SetPenWidth(3);
    line.ChangeScale(3, 2);
    EXPECT_EQ(line.PenWidth(), 5); // 4.5 rounded away from zero
}
