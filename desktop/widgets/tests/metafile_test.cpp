#include "QtTestMain.h"
#include "base/graphics/MetaFile.h"
#include "desktop/widgets/MetaFilePainter.h"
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

std::vector<uint8_t> fixture(const char* name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    for (uint32_t v : {38u, 28u, 1u, 0u, 2u, 0u, 0x00FF0000u})
        put32(b, v); // pen 1: solid, width 2, blue
    for (uint32_t v : {37u, 12u, 1u})
        put32(b, v); // select it
    for (uint32_t v : records)
        put32(b, v);
    for (uint32_t v : {43u, 24u, 10u, 10u, 90u, 90u})
        put32(b, v); // rectangle
    for (uint32_t v : {14u, 20u, 0u, 0u, 20u})
        put32(b, v); // end
    const uint32_t total = static_cast<uint32_t>(b.size());
    std::memcpy(&b[48], &total, 4);
    return b;
}

void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A Windows metafile of the given records (16-bit words each: the function, then its
// parameters; the record's size is put before them) and an end record.
std::vector<uint8_t> smallWmf(std::initializer_list<std::vector<uint16_t>> records) {
    std::vector<uint8_t> b;
    for (uint16_t v : {1, 9, 0x0300, 0, 0, 0, 0, 0, 0})
        put16(b, v);
    for (const auto& r : records) {
        put32(b, static_cast<uint32_t>(r.size() + 2));
        for (uint16_t v : r)
            put16(b, v);
    }
    put32(b, 3);
    put16(b, 0);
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
    img.fill(Qt::white);
    QPainter p(&img);
    ASSERT_TRUE(PaintMetaFile(p, bytes, QRectF(0, 0, 100, 100)));
    p.end();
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
        EXPECT_EQ(pic.Bounds, (TRect{c.bounds[0], c.bounds[1], c.bounds[2] + 1, c.bounds[3] + 1}));
        ASSERT_EQ(pic.Commands.size(), 1u);
        EXPECT_EQ(int64_t{pic.Commands[0].Window.ExtX}, int64_t{c.bounds[2]} + 1 - c.bounds[0]);
    }
}

TEST(MetaFile, PointsFarFromTheWindowOriginPaint) {
    // Window origin at the least coordinate, extent 100: the rectangle lies 2^32 units away.
    const auto bytes =
        smallEmf({0, 0, 99, 99}, {10u, 16u, 0x80000000u, 0x80000000u, 9u, 16u, 100u, 100u});
    const TMetaPicture pic = ReadMetaFile(bytes.data(), bytes.size());
    ASSERT_EQ(pic.Commands.size(), 1u);
    EXPECT_EQ(pic.Commands[0].Window.OrgX, INT_MIN);
    testApp();
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    EXPECT_TRUE(PaintMetaFile(p, bytes, QRectF(0, 0, 100, 100)));
    p.end();
    EXPECT_EQ(img.pixel(50, 50), QColor(Qt::white).rgb());
}

// A polyline's points are read from its own record: a count that reaches into the records
// after it (the file holds enough bytes) or a record too short for the count and its bounds
// makes the file unreadable. Such counts in a small file made gigabytes of points.
TEST(MetaFile, PolylinePointsStayInsideTheirRecord) {
    // Polyline of two points, in a record of its own size.
    const auto fits = smallWmf({{0x0325, 2, 1, 2, 3, 4}});
    const TMetaPicture pic = ReadMetaFile(fits.data(), fits.size());
    ASSERT_EQ(pic.Commands.size(), 1u);
    EXPECT_EQ(pic.Commands[0].Points, (TPoints{{1, 2}, {3, 4}}));

    // The same count in a record that holds one point: the other "point" would be the next
    // record's size.
    const std::vector<std::vector<uint8_t>> refused = {
        smallWmf({{0x0325, 2, 1, 2}, {0x0214, 0, 0}}),
        // Enhanced: a 16-bit polyline record of 24 bytes, too short for its count, which is
        // then the next record's type (2), and the rest of the file could hold the points.
        smallEmf({0, 0, 99, 99}, {87u, 24u, 0u, 0u, 0u, 0u, 2u, 8u}),
        // A 32-bit polyline of two points in a record of 36 bytes (room for one).
        smallEmf({0, 0, 99, 99}, {4u, 36u, 0u, 0u, 0u, 0u, 2u, 1u, 1u, 2u, 2u}),
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(ReadMetaFile(refused[i].data(), refused[i].size()), PolishError);
    }

    const auto emf = smallEmf({0, 0, 99, 99}, {4u, 44u, 0u, 0u, 0u, 0u, 2u, 1u, 1u, 2u, 2u});
    const TMetaPicture enhanced = ReadMetaFile(emf.data(), emf.size());
    ASSERT_EQ(enhanced.Commands.size(), 2u);
    EXPECT_EQ(enhanced.Commands[0].Points, (TPoints{{1, 1}, {2, 2}}));
}

// Every record's parameters end with it: a text whose length runs past its record is refused
// rather than read from the records after it.
TEST(MetaFile, TextsStayInsideTheirRecord) {
    const auto fits = smallWmf({{0x0521, 2, 0x4241, 9, 7}}); // "AB" at y 9, x 7
    const TMetaPicture pic = ReadMetaFile(fits.data(), fits.size());
    ASSERT_EQ(pic.Commands.size(), 1u);
    EXPECT_EQ(pic.Commands[0].Text, u"AB");
    EXPECT_EQ(pic.Commands[0].Points, (TPoints{{7, 9}}));
    const auto past = smallWmf({{0x0521, 4, 0x4241}, {0x0214, 0, 0}, {0x0214, 0, 0}});
    EXPECT_THROW(ReadMetaFile(past.data(), past.size()), PolishError);
}
