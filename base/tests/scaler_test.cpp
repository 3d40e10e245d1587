/*
 * Checks the integer rounding of MulDiv, the scaler's conversions between logical units, pixels
 * and display units, and the point lists that hold each position in both forms. A scaler's factors
 * are fractions per axis, and an optional aspect factor stretches only the Y axis. The lists are
 * given the address of a scaler, which is declared before them and so outlives them.
 */
#include "base/graphics/Scaler.h"
#include "base/graphics/ZerfPoints.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

TEST(Scaler, MulDivRoundsHalvesAwayAndRefusesOverflow) {
    // 5*1/2 is 2.5 and gives 3, and -2.5 gives -3. A zero divisor and a result outside 32 bits
    // (2^30 * 8 = 2^33) both give -1, so a caller can't tell these from a true quotient of -1.
    struct {
        int32_t a, b, c, expected;
    } cases[] = {{254, 96, 254, 96}, {5, 1, 2, 3},        {-5, 1, 2, -3}, {5, -1, 2, -3},
                 {7, 1, 0, -1},      {1 << 30, 8, 1, -1}, {4, 1, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(Scaler, LogicalToPixelsAndBackExactly) {
    TScaler s(96, 254, 96, 254);
    TPoint p{254, 508};
    // The conversion changes p itself as well as returning it, so the next line starts from {96,
    // 192} and not from the logical point.
    EXPECT_EQ(s.LogToPix(p, false), (TPoint{96, 192}));
    EXPECT_EQ(s.PixToLog(p, false), (TPoint{254, 508}));

    s.AspectY = 1.5;
    TPoint q{254, 508};
    // With the aspect on, Y is 508 * 96 / 254 = 192, then 192 * 1.5 = 288. X is left at 96.
    EXPECT_EQ(s.LogToPix(q, true), (TPoint{96, 288}));
    EXPECT_EQ(s.PixToLog(q, true), (TPoint{254, 508}));

    TRect r{0, 254, 508, 762};
    s.LogToPix(r, true);
    EXPECT_EQ(r, (TRect{0, 144, 192, 432}));
    s.PixToLog(r, true);
    EXPECT_EQ(r, (TRect{0, 254, 508, 762}));

    TSize z{254, 254};
    s.LogToPix(z, false);
    EXPECT_EQ(z, (TSize{96, 96}));
    // The first flag chooses the X axis and the second asks for the aspect, which has no effect on
    // X.
    EXPECT_EQ(s.LogToPix(508, true, true), 192);
    EXPECT_EQ(s.LogToPix(508, false, true), 288);
    EXPECT_EQ(s.PixToLog(288, false, true), 508);
    // Without the aspect the same 288 pixels go back to 288 * 254 / 96 = 762 and not 508, so both
    // directions must be called with the same flag.
    EXPECT_EQ(s.PixToLog(288, false, false), 762);
}

TEST(Scaler, AspectCorrectionDirectionsAreInverse) {
    for (double aspect : {1.5, 1.25, 2.0, 0.75}) {
        TScaler s;
        s.AspectY = aspect;
        // The range crosses zero to cover the rounding of negative values. ASSERT stops at the
        // first bad y instead of reporting hundreds.
        for (int32_t y = -300; y <= 1000; ++y) {
            SCOPED_TRACE(testing::Message() << "aspect " << aspect << " y " << y);
            const int32_t pix = s.LogToPix(y, false, true);
            // Scaling down (aspect < 1) merges neighbouring units; only check that a pixel
            // comes back to itself then.
            if (aspect >= 1)
                ASSERT_EQ(s.PixToLog(pix, false, true), y);
            else
                ASSERT_EQ(s.LogToPix(s.PixToLog(pix, false, true), false, true), pix);
        }
    }
}

TEST(Scaler, UnitsFollowTheScaler) {
    TScaler s(96, 254, 96, 254);
    EXPECT_EQ(s.ActiveUnit(), u_Metrics);
    EXPECT_EQ(s.Units().Symbol(), u"mm");
    s.SetActiveUnit(u_Inch);
    // An inch is 2540 logical units here, so 25400 units give 10 inches.
    EXPECT_DOUBLE_EQ(s.LogToUnit(25400, 0).X, 10.0);
    EXPECT_EQ(s.UnitToLog(10.0, 1.0), (TPoint{25400, 2540}));
    EXPECT_EQ(s.Units().Symbol(), u"cal");
    s.SetActiveUnit(u_Pixels);
    EXPECT_DOUBLE_EQ(s.LogToUnit(254, 0).X, 96.0);
    // Pixel units are computed from the scaler's current factors, so doubling the numerator
    // doubles the result.
    s.SetNominatorX(192);
    EXPECT_DOUBLE_EQ(s.LogToUnit(254, 0).X, 192.0);
    EXPECT_EQ(TUnitsManager::GetUnitDec(u_Pixels), 0);
    EXPECT_EQ(TUnitsManager::GetUnitSymbol(u_Pixels), u"pix.");
    EXPECT_EQ(TUnitsManager::Count(), 3);
}

TEST(Scaler, StoreOrgAndAssign) {
    TScaler a(1, 2, 3, 4);
    EXPECT_EQ(a.OrgDenominatorY, 4);
    TScaler b;
    b.Assign(a);
    EXPECT_EQ(b.NominatorY(), 3);
    EXPECT_EQ(b.OrgNominatorY, 1); // Assign copies the factors only
    b.StoreOrg();
    EXPECT_EQ(b.OrgNominatorY, 3);
}

TEST(ZerfPoints, PointsKeepBothFormsAndCountControlPoints) {
    TScaler s(96, 254, 96, 254);
    TZerfPoints list(&s);
    list.Add(TPoint{254, 254}, true);
    // The flag tells which form the point is given in. The other is derived: pixels {96, 192}
    // become logical {254, 508}.
    const int32_t i = list.Add(TPoint{96, 192}, false);
    EXPECT_EQ(list.GetZerfPoint(0).PPix(), (TPoint{96, 96}));
    EXPECT_EQ(list.GetZerfPoint(1).PLog(), (TPoint{254, 508}));
    EXPECT_TRUE(list.GetZerfPoint(i).LineParams.contains(lp_Line));

    TZerfPoint& bezier = list.GetZerfPoint(1);
    bezier.LineParams = {lp_Bezier};
    bezier.SetCP1Log(TPoint{508, 0});
    bezier.SetCP2Pix(TPoint{0, 96});
    // Two points and the two control points of the second make four. Control points come right
    // after their own point in the combined lists.
    EXPECT_EQ(list.CountAll(), 4);
    EXPECT_EQ(list.AllPoints(), (TPoints{{96, 96}, {96, 192}, {192, 0}, {0, 96}}));
    EXPECT_EQ(list.AllPointsLog(), (TPoints{{254, 254}, {254, 508}, {508, 0}, {0, 254}}));
    EXPECT_EQ(list.Points(), (TPoints{{96, 96}, {96, 192}}));

    // An update needs one position for each point and control point, so a single position for four
    // places is refused.
    EXPECT_FALSE(list.UpdateAllPoints({{1, 1}}));
    EXPECT_TRUE(list.UpdateAllPointsLog({{0, 0}, {254, 0}, {0, 254}, {508, 508}}));
    EXPECT_EQ(list.AllPoints(), (TPoints{{0, 0}, {96, 0}, {0, 96}, {192, 192}}));

    TZerfPoints copy(&s);
    copy.Assign(list);
    // Assigning a list to itself must keep its entries; clearing the target before reading the
    // source would lose them.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.GetZerfPoint(1).PLog(), (TPoint{254, 0}));
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
}

TEST(ZerfPoints, ListConversionFollowsAChangedScaler) {
    TScaler s(1, 1, 1, 1);
    TZerfPoints list(&s);
    list.Add(TPoints{{100, 200}, {300, 400}}, true);
    s.SetNominatorX(2);
    s.SetNominatorY(2);
    // The pixel form is worked out again from the logical one with the new factors, 100 * 2 = 200,
    // and the logical form stays as it was.
    s.LogToPix(list, false);
    EXPECT_EQ(list.Points(), (TPoints{{200, 400}, {600, 800}}));
    EXPECT_EQ(list.PointsLog(), (TPoints{{100, 200}, {300, 400}}));
}

} // namespace
} // namespace vimo
