// Where the pages of a sheet stand: the grid, fitting to the printable area, moving, turning,
// and the pauses between printed sheets.

#include "desktop/formdoc/print/SheetLayout.h"

#include "base/program/UiServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vimo::formdoc {
namespace {

// Pages of 1050 x 1485 (0.1 mm); printable area from (50, 60) to (2049, 2909).
class SheetLayoutTest : public ::testing::Test {
protected:
    SheetLayoutTest() : layout(pages, [](int32_t) { return TPointLog{1050, 1485}; }) {
        layout.SheetMargRectLog = {50, 60, 2049, 2909};
    }
    TPagesRec& page(int32_t id) { return *pages.PagesList().GetItemsById(id); }

    TLogPagesList pages;
    TSheetLayout layout;
};

TEST_F(SheetLayoutTest, TwoUnplacedPagesSideBySideStartAtTheMargins) {
    pages.SetText(u"[1,2]");
    layout.Cols = 2;
    layout.CalcPagesPosition(false, 0);
    EXPECT_EQ(page(1).PositionLog, (TPointLog{50, 60}));
    EXPECT_EQ(page(2).PositionLog.x - page(1).PositionLog.x, layout.DistancePageX + 1050);
    EXPECT_EQ(page(2).PositionLog.y, 60);
    // One column: every page starts a row of its own.
    TLogPagesList column;
    column.SetText(u"[1,2,3]");
    TSheetLayout rows(column, [](int32_t) { return TPointLog{1050, 1485}; });
    rows.SheetMargRectLog = layout.SheetMargRectLog;
    rows.CalcPagesPosition(false, 0);
    const auto y = [&](int32_t id) { return column.PagesList().GetItemsById(id)->PositionLog.y; };
    EXPECT_EQ(y(2) - y(1), rows.DistancePageY + 1485);
    EXPECT_EQ(y(3) - y(2), rows.DistancePageY + 1485);
}

TEST_F(SheetLayoutTest, FittingScalesToThePrintableArea) {
    // Two pages 1000 wide with a gap of 100: 2100 together on a printable width of 1999.
    TLogPagesList two;
    two.SetText(u"[1,2],3");
    TSheetLayout fit(two, [](int32_t) { return TPointLog{1000, 1000}; });
    fit.SheetMargRectLog = {0, 0, 1999, 5000};
    fit.Cols = 2;
    fit.CalcPagesPosition(false, 1);
    fit.CalcPagesPosition(false, 2);
    const TPointLog third = two.PagesList().GetItemsById(3)->PositionLog;
    two.GetLogPagesRec(0)->AddAction(lpa_AdjWidth);
    fit.AdjustWidth(1);
    const TLogPagesRec& sheet = *two.GetLogPagesRec(0);
    EXPECT_NEAR(double(sheet.Scale), 1999.0 / 2101 * 100, 0.01); // about 95 %
    EXPECT_EQ(double(sheet.ScaleHeight), 100);
    EXPECT_FALSE(sheet.Actions.contains(lpa_AdjWidth));
    const TRectLog g = fit.GroupRect(1);
    EXPECT_EQ(g.left, 0);
    EXPECT_LE(g.right, 1999);
    // The other sheet stays where it was.
    EXPECT_EQ(two.PagesList().GetItemsById(3)->PositionLog, third);

    // Width or height: the smaller factor, so the group fits both ways.
    fit.SheetMargRectLog = {0, 0, 3000, 500};
    fit.AdjustWidthOrHeight(1);
    const TRectLog h = fit.GroupRect(1);
    EXPECT_LE(h.width(), 3000);
    EXPECT_LE(h.height(), 500);
    EXPECT_NEAR(double(sheet.Scale), 500.0 / 1001 * 100, 0.01);
}

TEST_F(SheetLayoutTest, PagesMoveAndTurnAsTyped) {
    pages.SetText(u"[1,2],3");
    layout.CalcPagesPosition(false, 1);
    layout.MovePanelTo(page(2), {250, 400}); // typed as 25.0 mm and 40.0 mm
    EXPECT_EQ(page(2).PositionLog, (TPointLog{250, 400}));
    EXPECT_EQ(page(2).OrgPositionLog, (TPointLog{250, 400}));

    page(1).SetAngle(270);
    page(1).SetSelected(true);
    layout.RotatePage(90, false, 0);
    layout.RotatePage(90, false, 0);
    EXPECT_EQ(page(1).Angle(), 90);
    EXPECT_EQ(page(2).Angle(), 0);
    // A turned page lies on its side.
    EXPECT_EQ(layout.PageSize(*pages.GetLogPagesRec(0), page(1)), (TPointLog{1485, 1050}));
    layout.RotatePage(90, true, 0);
    EXPECT_EQ(page(3).Angle(), 90);
}

class RecordingTarget final : public TSheetPrintTarget {
public:
    void BeginDoc() override { log += "B"; }
    void EndDoc() override { log += "E"; }
    void NewPage() override { log += "N"; }
    void DrawPage(const TLogPagesRec& s, const TPagesRec& p) override {
        log += std::to_string(s.LogNum) + ":" + std::to_string(p.Num) + " ";
    }
    std::string log;
};

TEST_F(SheetLayoutTest, ASheetMarkedToWaitIsPrintedOnlyAfterTheQuestion) {
    pages.SetText(u"1,S [2,3],4");
    {
        RecordingUiServices ui;
        ui.answers = {true, true};
        RecordingTarget target;
        EXPECT_TRUE(layout.PrintSheets(target, {1, 2, 3}));
        EXPECT_EQ(target.log, "1:1 EB2:2 2:3 EB3:4 ");
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
        EXPECT_EQ(ui.entries[0].text,
                  u"Oczekiwanie przed drukowaniem stron(y) 2,3  (lp.2) - naciśnij OK");
    }
    RecordingUiServices ui; // no answers: Cancel
    RecordingTarget target;
    EXPECT_FALSE(layout.PrintSheets(target, {1, 2, 3}));
    EXPECT_EQ(target.log, "1:1 EB2:2 2:3 ");
}

} // namespace
} // namespace vimo::formdoc
