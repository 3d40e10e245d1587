// Recording drawing commands and replaying them with the layer filter and the repaint region.

#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/tests/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

using test::RecordingCanvas;

// Three corners are enough: the tests using it only count drawings.
const TPoints kSquare{{0, 0}, {100, 0}, {100, 100}};

TEST(Recording, UnchangedAttributesAreNotRecorded) {
    TZerf2MetaGraphic meta;
    // Equal to the brush a new recording starts with, so nothing is stored.
    meta.UseBrush({BS_SOLID, 0, 0});
    EXPECT_EQ(meta.RecordCount(), 0);
    meta.UseBrush({BS_SOLID, 0x808080, 0});
    // The comparison is with the brush last used, not with the starting one, so going back to it
    // is a change and is recorded.
    meta.UseBrush({BS_SOLID, 0, 0});
    EXPECT_EQ(meta.RecordCount(), 2);

    TLogPen pen{PS_DASH, {20, 20}, 0};
    meta.UsePen(pen);
    meta.UsePen(pen);
    EXPECT_EQ(meta.RecordCount(), 3);
    meta.UseExtPen({PS_GEOMETRIC, 20, 0, 0, 0, {}});
    // The extended pen replaced the plain one, so the same plain pen has to be recorded again: 3 +
    // 2 = 5.
    meta.UsePen(pen);
    EXPECT_EQ(meta.RecordCount(), 5);

    // This call leaves no record, while the same text with an empty pitch list does.
    meta.TextOut(0, 0, {10, 0, 10}, u"abc");
    EXPECT_EQ(meta.RecordCount(), 5);
    meta.TextOut(0, 0, {}, u"abc");
    EXPECT_EQ(meta.RecordCount(), 6);
    // The empty name is already the current layer.
    meta.UseLayer(u"");
    EXPECT_EQ(meta.RecordCount(), 6);
}

TEST(Recording, OffsetIsAddedToRecordedPoints) {
    TZerf2MetaGraphic meta;
    // The offset goes into the points while recording, so (1,1) is stored as 6,8. DecXY affects
    // only what is recorded after it.
    meta.IncXY({5, 7});
    meta.PolyLine({{0, 0}, {1, 1}});
    meta.DecXY({5, 7});
    meta.PolyLine({{0, 0}, {1, 1}});
    RecordingCanvas c;
    meta.SetCanvas(&c);
    meta.Play(nullptr);
    EXPECT_EQ(c.Drawings(), (std::vector<std::string>{"polyline 5,7 6,8", "polyline 0,0 1,1"}));
}

// dt visible: a drawing, then a layer for another symbol, then dt again.
TZerf2MetaGraphic& layered(TZerf2MetaGraphic& meta) {
    meta.AddActiveLayer(u"dt");
    meta.Polygon({{1, 1}, {2, 2}, {3, 1}});
    meta.UseLayer(u"bg");
    meta.Polygon({{4, 4}, {5, 5}, {6, 4}});
    meta.UseBrush({BS_SOLID, 0x00FF00, 0});
    // Layer names match in any case: DT is the visible dt.
    meta.UseLayer(u"DT");
    meta.Polygon({{7, 7}, {8, 8}, {9, 7}});
    return meta;
}

TEST(Replay, HiddenLayersDrawNothingButKeepTheirAttributes) {
    TZerf2MetaGraphic meta;
    RecordingCanvas c;
    meta.SetCanvas(&c);
    layered(meta).Play(nullptr);
    EXPECT_EQ(c.Drawings(),
              (std::vector<std::string>{"polygon 1,1 2,2 3,1", "polygon 7,7 8,8 9,7"}));
    // The brush chosen under the hidden layer was set, and set again when dt came back.
    int brushes = 0;
    // 0x00FF00 is 65280 in decimal.
    for (const auto& l : c.Log)
        brushes += l == "brush 0 65280";
    EXPECT_EQ(brushes, 2);
}

TEST(Replay, EveryLayerHiddenWithoutVisibleLayers) {
    TZerf2MetaGraphic meta;
    RecordingCanvas c;
    meta.SetCanvas(&c);
    meta.Polygon(kSquare);
    meta.UseLayer(u"dt");
    meta.Polygon(kSquare);
    meta.Play(nullptr);
    // The first square precedes any UseLayer and is drawn; the one on dt is not, since no layer
    // was made active.
    EXPECT_EQ(c.Drawings().size(), 1u);
}

TEST(Replay, SecondReplayWithoutRewindDrawsNothing) {
    TZerf2MetaGraphic meta;
    RecordingCanvas c;
    meta.SetCanvas(&c);
    meta.Polygon(kSquare);
    meta.Play(nullptr);
    // Playing leaves the position at the end, so a repeat finds nothing until SetPosition(0).
    meta.Play(nullptr);
    EXPECT_EQ(c.Drawings().size(), 1u);
    meta.SetPosition(0);
    meta.Play(nullptr);
    EXPECT_EQ(c.Drawings().size(), 2u);
}

TEST(Replay, RewoundReplayAfterAHiddenEndDrawsItsUnlayeredStart) {
    TZerf2MetaGraphic meta;
    RecordingCanvas c;
    meta.SetCanvas(&c);
    meta.AddActiveLayer(u"dt");
    meta.Polygon(kSquare);
    meta.UseLayer(u"bg");
    meta.Polygon(kSquare);
    meta.Play(nullptr);
    ASSERT_EQ(c.Drawings().size(), 1u);
    // The first replay stopped under a hidden layer. That state must not outlast the rewind, or
    // the square before the first UseLayer would be lost.
    meta.SetPosition(0);
    meta.Play(nullptr);
    EXPECT_EQ(c.Drawings().size(), 2u);
}

TEST(Replay, PicturesIgnoreLayersAndRegion) {
    TZerf2MetaGraphic meta;
    RecordingCanvas c;
    meta.SetCanvas(&c);
    meta.AddActiveLayer(u"dt");
    meta.UseLayer(u"bg");
    meta.StrechDraw({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, "BM");
    // Neither the hidden layer bg nor a region thousands of pixels away keeps the picture from
    // being drawn.
    TZerf2Region far{{{5000, 5000, 5100, 5100}}};
    meta.Play(&far);
    EXPECT_EQ(c.Drawings(), std::vector<std::string>{"picture 0,0 100,50"});
}

TEST(Replay, RepaintRegionKeepsDrawingsWithinTenPixels) {
    TZerf2MetaGraphic meta;
    RecordingCanvas c;
    c.SetTransform({100, 100}, 0, {0, 0}); // 96 dpi: 2540 units an inch
    meta.SetCanvas(&c);
    meta.Polygon({{0, 0}, {254, 0}, {254, 254}}); // device 0..10
    TZerf2Region near{{{15, 0, 30, 10}}};         // 5 pixels to the right
    meta.Play(&near);
    EXPECT_EQ(c.Drawings().size(), 1u);
    TZerf2Region far{{{25, 0, 40, 10}}}; // 15 pixels away
    meta.SetPosition(0);
    meta.Play(&far);
    // Still 1 from the first replay: the gap of 25 - 10 = 15 pixels exceeds the margin, where 15 -
    // 10 = 5 did not.
    EXPECT_EQ(c.Drawings().size(), 1u);
}

} // namespace
} // namespace vimo::zerf2
