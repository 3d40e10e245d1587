// Point helpers, the scaler, the world transform and the spreading of a text over a width.

#include "desktop/printlayout/Zerf2Canvas.h"
#include "desktop/printlayout/tests/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vimo::zerf2 {
namespace {

using test::RecordingCanvas;

TEST(Geometry, LineAngle) {
    struct Case {
        TPoint a, b;
        // Tenths of a degree, counter-clockwise from the direction to the right, with Y growing
        // downwards: from (0,0) to (10,-10) is up and to the right, so 450. Equal points have no
        // direction and give -1, since 0 already means straight right.
        int32_t angle;
    } cases[] = {{{0, 0}, {10, -10}, 450},   {{0, 0}, {0, 10}, 2700},   {{3, 3}, {3, 3}, -1},
                 {{0, 0}, {0, -5}, 900},     {{0, 0}, {5, 0}, 0},       {{0, 0}, {-5, 0}, 1800},
                 {{0, 0}, {-10, -10}, 1350}, {{0, 0}, {-10, 10}, 2250}, {{0, 0}, {10, 10}, 3150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.b.X) + "," + std::to_string(c.b.Y));
        EXPECT_EQ(LineAngle(c.a, c.b), c.angle);
    }
}

TEST(Geometry, RotateAndPolygon) {
    TPoint p{10, 0};
    RotatePoint(p, {0, 0}, 900);
    // The point is changed in place. A quarter turn of 900 takes it from the right to straight
    // above the centre, the same sense as LineAngle.
    EXPECT_EQ(p, (TPoint{0, -10}));
    TPoint same{4, 5};
    RotatePoint(same, {1, 1}, 0);
    EXPECT_EQ(same, (TPoint{4, 5}));

    TPoints square;
    RectToPoints({0, 0, 10, 10}, true, square);
    // With the closing flag set, the outline has a fifth point besides the four corners.
    EXPECT_EQ(square.size(), 5u);
    EXPECT_TRUE(PointInPolygon({5, 5}, square));
    EXPECT_FALSE(PointInPolygon({15, 5}, square));
    EXPECT_FALSE(PointInPolygon({5, 5}, {}));
    // The last argument is the highest index, not the count: 2 takes in all three points, and the
    // right edge 7 comes from the third. The edges are the extreme coordinates themselves, with
    // nothing added.
    EXPECT_EQ(PointsBoundsRect({{3, 9}, {-1, 2}, {7, 4}}, 2), (TRect{-1, 2, 7, 9}));
    // The middle is -2.5 on both axes, and the half is rounded away from zero.
    EXPECT_EQ(PointsCenter({{0, 0}, {-5, -5}}, 1), (TPoint{-3, -3}));
}

TEST(Geometry, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    // A zero divisor gives -1 instead of failing. That is also a possible ordinary result, so
    // callers cannot recognise the error from the value alone.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Scaler, DeviceAndPlainFactors) {
    RecordingCanvas screen(96);
    TZerf2Scaler s(100, 100, &screen);
    // Logical units are hundredths of a millimetre, so 2540 of them make an inch, which is 96
    // pixels on this canvas.
    EXPECT_EQ(s.LogToPix(TPoint{2540, 1270}), (TPoint{96, 48}));
    EXPECT_EQ(s.PixToLog(TPoint{96, 48}), (TPoint{2540, 1270}));
    EXPECT_TRUE(s.Isproportional());

    RecordingCanvas printer(600);
    TZerf2Scaler half(50, 50, &printer);
    // The factor is kept as a fraction: 50 percent times 600 dots gives 30000, over 100 times
    // 2540. A size of 254 then gives 254 * 30000 / 254000 = 30.
    EXPECT_EQ(half.NumeratorX(), 30000);
    EXPECT_EQ(half.DenominatorX(), 254000);
    EXPECT_EQ(half.LogToPix(TSize{254, 254}), (TSize{30, 30}));
    TZerf2Scaler full(100, 100, &printer);
    // The exact result is 2.36, which is rounded to whole pixels.
    EXPECT_EQ(full.LogToPix(TPoint{10, 0}).X, 2);

    TZerf2Scaler plain(1.5, 1.5);
    // Without a device the factor is taken over a fixed 100000, so 1.5 becomes 150000 and 10
    // becomes 15.
    EXPECT_EQ(plain.NumeratorX(), 150000);
    EXPECT_EQ(plain.DenominatorX(), 100000);
    EXPECT_EQ(plain.LogToPix(TPoint{10, 10}), (TPoint{15, 15}));
    EXPECT_EQ(plain.LogToPix(TRect{10, 20, 30, 40}), (TRect{15, 30, 45, 60}));
    TZerf2Scaler uneven(1, 2);
    EXPECT_FALSE(uneven.Isproportional());
}

TEST(Canvas, RotationPartOfTheWorldTransform) {
    RecordingCanvas c;
    const XFORM w = c.BuildTransform({0, 0}, 900, {0, 0});
    const TPoint p = ApplyXForm(w, {100, 0});
    EXPECT_EQ(p, (TPoint{0, -100}));
    const XFORM a = c.BuildTransform({100, 100}, -900, {5, 6});
    const XFORM b = c.BuildTransform({100, 100}, 2700, {5, 6});
    // The angles differ by a full turn, but their sines and cosines may differ in the last bits,
    // hence the tolerance.
    EXPECT_NEAR(a.eM11, b.eM11, 1e-12);
    EXPECT_NEAR(a.eM12, b.eM12, 1e-12);
    EXPECT_NEAR(a.eM21, b.eM21, 1e-12);
    EXPECT_NEAR(a.eM22, b.eM22, 1e-12);
    // The shift is taken over unchanged by the rotation, so it can be compared exactly.
    EXPECT_EQ(a.eDx, 5);
    EXPECT_EQ(a.eDy, 6);
}

TEST(Canvas, TransformStoresNest) {
    RecordingCanvas c;
    c.SetTransform({100, 100}, 0, {1, 2});
    c.TransformStore();
    c.SetTransform({200, 200}, 900, {3, 4});
    c.TransformStore();
    // This transform is never stored, so the first restore discards it and brings back the one
    // with the 900 rotation.
    c.SetTransform({50, 50}, 0, {0, 0});
    c.TransformRestore();
    EXPECT_EQ(c.LastRotateTransform(), 900);
    c.TransformRestore();
    EXPECT_EQ(c.LastDXYTransform(), (TPoint{1, 2}));
    // After the second restore the first transform is in force: one inch is 96 pixels, plus the
    // shift of 1 across and 2 down.
    EXPECT_EQ(c.LPToDP(TPoint{2540, 0}), (TPoint{97, 2}));
}

std::vector<int32_t> spread(const std::u16string& text, int32_t width, bool breaks) {
    RecordingCanvas c;
    // There is one element more than there are characters; it stays 0 in every expected result
    // below.
    std::vector<int32_t> pitch(text.size() + 1, 0);
    EXPECT_TRUE(c.CalcAddPitch(text, width, pitch, breaks));
    return pitch;
}

TEST(CalcAddPitch, EvenAndBreakSpreading) {
    // Each character is 10 wide, so the text takes 50, and the 3 left over go one each to the
    // first characters.
    EXPECT_EQ(spread(u"ABCDE", 53, false), (std::vector<int32_t>{11, 11, 11, 10, 10, 0}));
    // Ten extra units over four gaps are 2.5 each, dealt out as 3, 2, 3, 2. The last character has
    // no gap after it and keeps its 10.
    EXPECT_EQ(spread(u"ABCDE", 60, false), (std::vector<int32_t>{13, 12, 13, 12, 10, 0}));
    // A width that is too small is shared out the same way, with the missing 5 taken from the
    // first four characters.
    EXPECT_EQ(spread(u"ABCDE", 45, false), (std::vector<int32_t>{9, 8, 9, 9, 10, 0}));
    EXPECT_EQ(spread(u"ABCDE", 50, false), (std::vector<int32_t>{10, 10, 10, 10, 10, 0}));
    // In this mode only the blanks grow: the 6 extra units are split between the two of them.
    EXPECT_EQ(spread(u"A B C", 56, true), (std::vector<int32_t>{10, 13, 10, 13, 10, 0}));
    EXPECT_EQ(spread(u"A B C", 51, true), (std::vector<int32_t>{10, 11, 10, 10, 10, 0}));
    // Without a blank there is nowhere to put the extra width, so the text stays 50 wide although
    // 60 was asked for.
    EXPECT_EQ(spread(u"ABCDE", 60, true), (std::vector<int32_t>{10, 10, 10, 10, 10, 0}));
}

TEST(CalcAddPitch, ShortArrays) {
    RecordingCanvas c;
    // The 7 is there to show that an array too short for the text is still cleared, although the
    // call returns false.
    std::vector<int32_t> one{7};
    EXPECT_FALSE(c.CalcAddPitch(u"AB", 10, 30, one, false));
    EXPECT_EQ(one[0], 0);
    std::vector<int32_t> none;
    EXPECT_FALSE(c.CalcAddPitch(u"AB", 10, 30, none, false));
    // An empty text needs no elements, so even an empty array is enough.
    EXPECT_TRUE(c.CalcAddPitch(u"", 10, 30, none, false));
}

TEST(WidthCache, OneRangeCallPerTextAndSingleCharactersAboveTheRange) {
    RecordingCanvas c;
    EXPECT_EQ(c.GetFontWidth(u'a', u"abc"), 10);
    EXPECT_EQ(c.GetFontWidth(u'c', u"abc"), 10);
    // The first question measured the range for the whole text, so the second was answered without
    // asking the canvas again.
    EXPECT_EQ(c.RangeCalls, 1);
    EXPECT_EQ(c.GetFontWidth(u'ł', u"łę"), 10);
    ASSERT_NE(c.FontsWidths(), nullptr);
    EXPECT_EQ(c.FontsWidths()->FirstChar(), 0);
    EXPECT_EQ(c.FontsWidths()->LastChar(), 0);
    // The letter asked for lies above the range and is stored singly; the other letter of the text
    // is not measured until it is needed.
    EXPECT_EQ(c.FontsWidths()->ListCount(), 1u);
    c.UseLogFont({});
    // Choosing a font drops the stored widths, which belonged to the previous one.
    EXPECT_EQ(c.FontsWidths()->ListCount(), 0u);
}

} // namespace
} // namespace vimo::zerf2
