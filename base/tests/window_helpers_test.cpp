#include "base/graphics/MonitorFit.h"
#include "base/text/MessageCaptions.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

TEST(MonitorFit, AtLeastHalfStaysOnTheWorkArea) {
    const TRect area{0, 0, 1920, 1040};
    struct {
        TRect window;
        TPoint expected;
    } cases[] = {
        {{100, 100, 500, 400}, {100, 100}},     // inside: unchanged
        {{1800, 100, 2200, 400}, {1720, 100}},  // middle beyond the right edge
        {{100, 1000, 500, 1300}, {100, 890}},   // middle beyond the bottom edge
        {{-300, -50, 100, 250}, {0, 0}},        // beyond the left and top edges
        {{1700, 900, 1900, 1000}, {1700, 900}}, // partly out, but half still inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.Left << "," << c.window.Top);
        EXPECT_EQ(KeepRectOnWorkArea(c.window, area), c.expected);
    }
}

// The first window of a small screen (a 1024 x 600 netbook, its work area without the 32-pixel
// panel at the top) is shown whole; a window that fits keeps its size and its place.
TEST(MonitorFit, TheWholeWindowFitsTheWorkArea) {
    const TRect netbook{0, 32, 1024, 600};
    struct {
        const char* what;
        TRect window;
        TRect area;
        TRect expected;
    } cases[] = {
        {"inside", {100, 100, 500, 400}, netbook, {100, 100, 500, 400}},
        {"the first window of 1000 x 750", {0, 0, 1000, 750}, netbook, {0, 32, 1000, 600}},
        {"wider and higher", {-50, -20, 1300, 900}, netbook, {0, 32, 1024, 600}},
        {"beyond the right and bottom edges",
         {900, 500, 1100, 700},
         netbook,
         {824, 400, 1024, 600}},
        {"above the panel", {200, 10, 400, 110}, netbook, {200, 32, 400, 132}},
        {"on a second monitor",
         {2100, 50, 2600, 1250},
         {1920, 0, 3840, 1080},
         {2100, 0, 2600, 1080}},
        {"no work area", {10, 10, 20, 20}, {0, 0, 0, 0}, {10, 10, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TRect got = FitRectToWorkArea(c.window, c.area);
        EXPECT_EQ(got, c.expected)
            << got.Left << "," << got.Top << "," << got.Right << "," << got.Bottom;
    }
}

TEST(MessageCaptions, CaptionFollowsTheIcon) {
    EXPECT_EQ(MessageBoxCaption(MB_ICONWARNING | 0x4), u16("Uwaga !"));
    EXPECT_EQ(MessageBoxCaption(MB_ICONINFORMATION), u16("Informacja"));
    EXPECT_EQ(MessageBoxCaption(MB_ICONERROR), u16("Błąd !"));
    EXPECT_EQ(MessageBoxCaption(0x1), u"");
}

} // namespace
} // namespace vimo
