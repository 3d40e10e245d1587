// The pages text: what the user types becomes sheets of placed pages, and the sheets write the
// text back in its short form.

#include "desktop/formdoc/print/LogPages.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::formdoc {
namespace {

// The sheets as "{nums}" groups, "W" marking a waiting sheet, "@angle" after a turned page.
std::string Shape(const TLogPagesList& list) {
    std::string out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TLogPagesRec* sheet = list.GetLogPagesRec(i);
        out += sheet->Wait ? "W{" : "{";
        for (size_t k = 0; k < sheet->IdPages.size(); ++k) {
            // A sheet holds page ids only; the number and the angle come from the page list.
            const TPagesRec* page = list.PagesList().GetItemsById(sheet->IdPages[k]);
            out += (k ? "," : "") + std::to_string(page->Num);
            // The angle is cut to a whole number, and an unturned page gets no mark.
            if (page->Angle() != 0)
                out += "@" + std::to_string(int(page->Angle()));
        }
        out += "}";
    }
    return out;
}

TEST(PagesText, ReadsWhatTheUserTypesAndWritesItBackShort) {
    // Brackets of any of the three kinds put pages on one sheet, and a capital S marks only the
    // sheet after it as waiting. The text written back leaves angles out: "[A=90 1,2]" becomes
    // {1@90,2} but returns as "[1,2]". A dash is no range, so "1-3" gives the sheets 1 and 3.
    struct Case {
        const char16_t* typed;
        const char* sheets;
        const char16_t* back;
    } cases[] = {
        {u"1,2,3", "{1}{2}{3}", u"1,2,3"},
        {u"[1,2],[3,4]", "{1,2}{3,4}", u"[1,2],[3,4]"},
        {u"[1 2][3 4]", "{1,2}{3,4}", u"[1,2],[3,4]"},
        {u"[1, 2],[3 ,4]", "{1,2}{3,4}", u"[1,2],[3,4]"},
        {u"(1 2),{3 4}", "{1,2}{3,4}", u"[1,2],[3,4]"},
        {u"S [1,2],3", "W{1,2}{3}", u"S [1,2],3"},
        {u"S 1,2", "W{1}{2}", u"S 1,2"},
        {u"[,2]", "{0,2}", u"[0,2]"},
        {u"[A=90 1,2]", "{1@90,2}", u"[1,2]"},
        {u"A=90,1", "{}{1@90}", u",1"},
        {u"1-3", "{1}{3}", u"1,3"},
        {u"1,,2", "{1}{}{2}", u"1,2"},
        {u"s 1,2", "{}{1}{2}", u",1,2"},
        {u"[A=90.5 1]", "{}{5@90,1}", u",[5,1]"},
        {u"[A=450 7]", "{7@90}", u"7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.typed));
        TLogPagesList list;
        list.SetText(c.typed);
        EXPECT_EQ(Shape(list), c.sheets);
        EXPECT_EQ(list.Text(), c.back);
        // Sheet numbers start at 1 and count empty sheets too: "1,,2" makes sheets 1, 2 and 3.
        for (int32_t i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.GetLogPagesRec(i)->LogNum, i + 1);
    }
}

TEST(PagesText, AnEmptyTextKeepsTheSheetsAndAPageCountMakesOnePagePerSheet) {
    TLogPagesList list;
    list.SetText(u"[1,2],3");
    list.SetText(u"");
    EXPECT_EQ(Shape(list), "{1,2}{3}");
    list.SetPageCount(3);
    EXPECT_EQ(Shape(list), "{1}{2}{3}");
    // Sheets are looked up by their number from 1, not by index. A number past the last sheet
    // gives null, as 4 does here.
    EXPECT_EQ(list.FindLogPageRec(2)->IdPages, TIntegers{2});
    EXPECT_EQ(list.FindLogPageRec(4), nullptr);
    // The text typed before the rebuild is read again, not taken as already shown.
    list.SetText(u"[1,2],3");
    EXPECT_EQ(Shape(list), "{1,2}{3}");
}

TEST(SheetActions, AnActionRemovesTheOnesItExcludes) {
    // The latest action wins, but only over those it conflicts with: a new fitting replaces the
    // old fitting and leaves the margin action alone.
    TLogPagesRec sheet(1, {});
    sheet.AddAction(lpa_AdjWidth);
    sheet.AddAction(lpa_ToTopMarg);
    sheet.AddAction(lpa_AdjWH);
    EXPECT_TRUE(sheet.Actions.contains(lpa_AdjWH));
    EXPECT_TRUE(sheet.Actions.contains(lpa_ToTopMarg));
    EXPECT_FALSE(sheet.Actions.contains(lpa_AdjWidth));
    sheet.AddAction(lpa_ToBottomMarg);
    EXPECT_FALSE(sheet.Actions.contains(lpa_ToTopMarg));
    // The two directions do not exclude each other, so both remain.
    sheet.AddAction(lpa_LeftToRight);
    sheet.AddAction(lpa_UpToDown);
    EXPECT_TRUE(sheet.Actions.contains(lpa_LeftToRight) && sheet.Actions.contains(lpa_UpToDown));
    sheet.AddAction(lpa_AdjWOrH);
    EXPECT_FALSE(sheet.Actions.contains(lpa_AdjWH));
    sheet.DelAction(lpa_AdjWOrH);
    EXPECT_FALSE(sheet.Actions.contains(lpa_AdjWOrH));
}

// Keeps the last values the page sent to its panel. The angle and position start at -1, which
// differs from the expected values, so a call that was never made shows up.
class RecordingPanel final : public TPagePanelLink {
public:
    void SetAngle(double a) override { angle = a; }
    void MoveTo(const TPointLog& p) override { at = p; }
    bool Selected() const override { return selected; }
    void SetSelected(bool v) override { selected = v; }
    double angle = -1;
    TPointLog at{-1, -1};
    bool selected = false;
};

TEST(PlacedPage, AnglesStayInOneTurnAndAPanelFollowsThePage) {
    TPagesRec page(1, 1);
    // Whole turns are added or taken away: 450 - 360 = 90, and -90 + 360 = 270.
    page.SetAngle(450);
    EXPECT_EQ(page.Angle(), 90);
    page.SetAngle(-90);
    EXPECT_EQ(page.Angle(), 270);
    // Without a panel the page keeps the selection itself.
    page.SetSelected(true);
    EXPECT_TRUE(page.Selected());

    RecordingPanel panel;
    page.Position = {12, 34};
    // Attaching a panel hands over the angle and position set earlier, with no further call on the
    // page.
    page.SetPanel(&panel);
    EXPECT_EQ(panel.angle, 270);
    EXPECT_EQ(panel.at, (TPointLog{12, 34}));
    // With a panel the selection is the panel's.
    panel.selected = false;
    // The page was selected before it had a panel, yet the panel's false is what counts now.
    EXPECT_FALSE(page.Selected());
    page.SetSelected(true);
    EXPECT_TRUE(panel.selected);
}

} // namespace
} // namespace vimo::formdoc
