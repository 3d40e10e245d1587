/*
 * Checks that metafile bytes turn into a picture made of bounds and drawing commands, and that the
 * picture can be painted with Qt. The bytes come from a stored Windows metafile or from smallEmf,
 * which builds an enhanced one record by record so that single values can be pushed to their
 * limits. ReadMetaFile reports unreadable bytes by throwing PolishError, while PaintMetaFile takes
 * the same bytes and answers with a bool.
 */
#include "QtTestMain.h"
#include "desktop/lib/MetaFile.h"
#include "desktop/lib/widgets/MetaFilePainter.h"
#include "platform/PolishError.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace vimo;
using namespace vimo::widgets;

namespace {

// The braces pick the iterator-range constructor, because the iterators do not convert to uint8_t.
std::vector<uint8_t> fixture(const char* name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the lowest byte first: 0x00FF0000 becomes 00 00 FF 00.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// An enhanced metafile of 100 x 100 units (or the given inclusive bounds): a blue 2-unit pen,
// the records given, a rectangle and an end record.
std::vector<uint8_t> smallEmf(std::array<int32_t, 4> bounds = {0, 0, 99, 99},
                              std::initializer_list<uint32_t> records = {}) {
    std::vector<uint8_t> b;
    put32(b, 1);  // header
    put32(b, 88); // its size
    for (int32_t v : bounds)
        put32(b, static_cast<uint32_t>(v));
    for (uint32_t v : {0u, 0u, 2646u, 2646u})
        put32(b, v); // frame
    put32(b, 0x464D4520u);
    put32(b, 0x10000);
    put32(b, 0); // total size, patched below
    put32(b, 5); // records
    put32(b, 2); // handles (16 bits) and reserved
    while (b.size() < 88)
        b.push_back(0);
    // A record is its type, its size in bytes and its data; here 7 values of 4 bytes make 28. The
    // colour keeps blue in its third byte.
    for (uint32_t v : {38u, 28u, 1u, 0u, 2u, 0u, 0x00FF0000u})
        put32(b, v); // pen 1: solid, width 2, blue
    for (uint32_t v : {37u, 12u, 1u})
        put32(b, v); // select it
    // The extra records stand after the pen and before the rectangle, so they can change how the
    // rectangle is mapped.
    for (uint32_t v : records)
        put32(b, v);
    for (uint32_t v : {43u, 24u, 10u, 10u, 90u, 90u})
        put32(b, v); // rectangle
    for (uint32_t v : {14u, 20u, 0u, 0u, 20u})
        put32(b, v); // end
    // The total is known only now. Its place is byte 48: 8 bytes of type and size, 16 of bounds,
    // 16 of frame, then two values of 4.
    const uint32_t total = static_cast<uint32_t>(b.size());
    std::memcpy(&b[48], &total, 4);
    return b;
}

} // namespace

TEST(MetaFile, WindowsMetafileLineWithItsPen) {
    const auto bytes = fixture("line.wmf");
    const TMetaPicture pic = ReadMetaFile(bytes.data(), bytes.size());
    EXPECT_FALSE(pic.Enhanced);
    EXPECT_EQ(pic.Bounds, (TRect{0, 0, 100, 100}));
    ASSERT_EQ(pic.Commands.size(), 1u);
    const TMetaCommand& c = pic.Commands[0];
    EXPECT_EQ(c.Kind, TMetaDraw::Line);
    EXPECT_EQ(c.Points, (TPoints{{0, 50}, {100, 50}}));
    EXPECT_EQ(c.Pen.Width, 3);
    EXPECT_EQ(c.Pen.Color, 0x0000FFu);
}

TEST(MetaFile, EnhancedMetafileRectangle) {
    const auto bytes = smallEmf();
    const TMetaPicture pic = ReadMetaFile(bytes.data(), bytes.size());
    EXPECT_TRUE(pic.Enhanced);
    ASSERT_EQ(pic.Commands.size(), 1u);
    EXPECT_EQ(pic.Commands[0].Kind, TMetaDraw::Rectangle);
    EXPECT_EQ(pic.Commands[0].Rect, (TRect{10, 10, 90, 90}));
    EXPECT_EQ(pic.Commands[0].Pen.Color, 0xFF0000u);

    testApp();
    QImage img(100, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so without the white fill the check for low red below
    // would prove nothing.
    img.fill(Qt::white);
    QPainter p(&img);
    ASSERT_TRUE(PaintMetaFile(p, bytes, QRectF(0, 0, 100, 100)));
    p.end();
    // Target and bounds are both 100 wide, so one unit is one pixel and x = 10 lies on the
    // rectangle's left edge.
    EXPECT_EQ(qBlue(img.pixel(10, 50)), 255);
    EXPECT_LT(qRed(img.pixel(10, 50)), 100);
}

TEST(MetaFile, UnreadableBytesFailCleanly) {
    auto bytes = fixture("line.wmf");
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 2, 3},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30), // ends inside a record
        std::vector<uint8_t>(64, 0xFF),
    };
    for (const auto& b : bad)
        EXPECT_THROW(ReadMetaFile(b.data(), b.size()), PolishError) << b.size();
    testApp();
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    // This is the file cut off after 30 bytes: the painter turns the reading failure into false
    // and lets no exception out.
    EXPECT_FALSE(PaintMetaFile(p, bad[2], QRectF(0, 0, 10, 10)));
}

TEST(MetaFile, EnhancedBoundsAtTheEndsOfTheRangeAreRefusedOrKept) {
    const struct {
        std::array<int32_t, 4> bounds;
        bool readable;
    } cases[] = {
        {{0, 0, INT_MAX, 99}, false}, // the end, one past the last unit, overflows
        {{0, 0, 99, INT_MAX}, false},
        {{INT_MIN, 0, 0, 99}, false}, // wider than 32 bits
        {{0, INT_MIN, 99, INT_MAX - 1}, false},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, true},
        {{0, 0, INT_MAX - 1, INT_MAX - 1}, true},
        {{-1000000, -5, 1000000, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bounds));
        const auto bytes = smallEmf(c.bounds);
        if (!c.readable) {
            EXPECT_THROW(ReadMetaFile(bytes.data(), bytes.size()), PolishError);
            continue;
        }
        const TMetaPicture pic = ReadMetaFile(bytes.data(), bytes.size());
        // Stored bounds are inclusive while TRect ends one past them: 0 to 99 gives an end of 100,
        // and INT_MIN to INT_MIN still gives a width of 1.
        EXPECT_EQ(pic.Bounds, (TRect{c.bounds[0], c.bounds[1], c.bounds[2] + 1, c.bounds[3] + 1}));
        ASSERT_EQ(pic.Commands.size(), 1u);
        // These files have no window record, so the window takes its extent from the bounds:
        // -1000000 to 1000000 makes 2000001.
        EXPECT_EQ(int64_t{pic.Commands[0].Window.ExtX}, int64_t{c.bounds[2]} + 1 - c.bounds[0]);
    }
}

TEST(MetaFile, PointsFarFromTheWindowOriginPaint) {
    // Window origin at the least coordinate, extent 100: the rectangle lies 2^32 units away.
    const auto bytes =
        smallEmf({0, 0, 99, 99}, {10u, 16u, 0x80000000u, 0x80000000u, 9u, 16u, 100u, 100u});
    // Subtracting the window origin from the rectangle's left edge, 10, gives 2^31 + 10. That does
    // not fit a signed 32-bit number, so the mapping has to work in a wider type.
    const TMetaPicture pic = ReadMetaFile(bytes.data(), bytes.size());
    ASSERT_EQ(pic.Commands.size(), 1u);
    EXPECT_EQ(pic.Commands[0].Window.OrgX, INT_MIN);
    testApp();
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    EXPECT_TRUE(PaintMetaFile(p, bytes, QRectF(0, 0, 100, 100)));
    p.end();
    // The rectangle lands far outside the image, so painting succeeds and the centre keeps its
    // white fill.
    EXPECT_EQ(img.pixel(50, 50), QColor(Qt::white).rgb());
}
