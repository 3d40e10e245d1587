/*
 * Checks the integer ratios that turn layout units into pixels, first on device scalers alone and
 * then through a panel that zooms them. A scaler holds one nominator and denominator per axis,
 * plus base factors that later updates leave alone. The percent passed at creation changes the
 * vertical denominator, while a panel's zoom changes the nominators.
 */
#include "ViewTestSupport.h"
#include "desktop/formdoc/view/FormulPanel.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

TEST(DeviceScaler, FactorsOfScreenAndPrinter) {
    struct Case {
        TDeviceCaps caps;
        double percent;
        int32_t nomX, denX, nomY, denY;
    } cases[] = {
        {kScreen, 100, 1600, 4000, 1200, 3000},
        {kScreen, 0, 1600, 4000, 1200, 3000},   // 0 counts as 100
        {kScreen, 200, 1600, 4000, 1200, 1500}, // pages twice as tall
        // A printer keeps its reported sizes.
        {{400, 290, 1600, 1200, 600, 600, false}, 100, 1600, 4000, 1200, 2900},
    };
    for (const Case& c : cases) {
        const auto s = CreateDeviceScaler(c.caps, true, c.percent);
        EXPECT_EQ(s->NominatorX(), c.nomX) << c.percent;
        EXPECT_EQ(s->DenominatorX(), c.denX) << c.percent;
        EXPECT_EQ(s->NominatorY(), c.nomY) << c.percent;
        EXPECT_EQ(s->DenominatorY(), c.denY) << c.percent;
        EXPECT_EQ(s->OrgNominatorX, c.nomX);
    }
    const auto s = CreateDeviceScaler(kScreen, true, 100);
    EXPECT_EQ(s->LogToPix(100, true, true), 40);
    EXPECT_EQ(s->LogToPix(100, false, true), 40);
    // 250 survives the round trip because 250 * 1200 / 3000 is exactly 100 pixels, so no rounding
    // is lost.
    EXPECT_EQ(s->PixToLog(s->LogToPix(250, false, true), false, true), 250);
}

TEST(DeviceScaler, CreationTruncatesAndUpdateRoundsTheDenominators) {
    const auto s = CreateDeviceScaler(kScreen, true, 70); // 3000 * 100 / 70 = 4285.7
    EXPECT_EQ(s->DenominatorY(), 4285);
    UpdateDeviceScaler(s.get(), kScreen, true, 70);
    EXPECT_EQ(s->DenominatorY(), 4286);
    UpdateDeviceScaler(s.get(), kScreen, true, 100);
    EXPECT_EQ(s->OrgDenominatorY, 4285); // the base factors stay
    // A null scaler must be accepted without a crash.
    UpdateDeviceScaler(nullptr, kScreen, true, 100);
}

TEST(PagePanelScale, ZoomPerAxisOnTheScreenScaler) {
    testApp();
    const auto screen = CreateDeviceScaler(kScreen, true, 100);
    TFormulPanel panel;
    panel.SetScaler(screen.get());
    int scaled = 0;
    panel.OnAfterScale = [&](TFormulPanel*) { ++scaled; };

    panel.SetScaleX(150);
    EXPECT_EQ(panel.Scaler()->NominatorX(), 2400);
    EXPECT_EQ(panel.Scaler()->LogToPix(100, true, true), 60);
    panel.SetScaleX(33);
    EXPECT_EQ(panel.Scaler()->NominatorX(), 528);
    // 100 * 528 / 4000 is 13.2, which comes out as 13.
    EXPECT_EQ(panel.Scaler()->LogToPix(100, true, true), 13);

    panel.SetScale(100);
    // The reset to 100 may itself notify, so the count restarts after it.
    scaled = 0;
    panel.SetScale(100.0000005); // below the step of the combined zoom
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(panel.ScaleX(), 100);
    panel.SetScaleX(100.0000005); // a single axis takes any change
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(panel.ScaleX(), 100.0000005);

    panel.SetAngle(90);
    panel.SetScaleXY(50, 100);
    EXPECT_EQ(panel.Scaler()->NominatorX(), 1600);
    // At 90 degrees the horizontal 50 % acts on the vertical nominator: 1200 * 50 / 100 = 600.
    EXPECT_EQ(panel.Scaler()->NominatorY(), 600); // the turned page halves the vertical factor
}
