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

TEST(MessageCaptions, CaptionFollowsTheIcon) {
    EXPECT_EQ(MessageBoxCaption(MB_ICONWARNING | 0x4), u16("Uwaga !"));
    EXPECT_EQ(MessageBoxCaption(MB_ICONINFORMATION), u16("Informacja"));
    EXPECT_EQ(MessageBoxCaption(MB_ICONERROR), u16("Błąd !"));
    EXPECT_EQ(MessageBoxCaption(0x1), u"");
}

} // namespace
} // namespace vimo
