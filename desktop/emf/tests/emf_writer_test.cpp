/*
 * Draws small pages with QPainter on the metafile device and checks the result in three ways: by
 * walking the raw records, by parsing them with ReadMetaFile, and by painting them into an image
 * next to the same drawing made directly. drawSample supplies the page for all three, so a change
 * to it has to be matched in the expected colours, positions and texts. The last two tests cover
 * pictures and saving to disk, including a save that fails. Each test calls guiApp first, as Qt
 * needs the application object for fonts and text.
 */
#include "base/graphics/MetaFile.h"
#include "desktop/emf/EmfPaintDevice.h"
#include "desktop/emf/EmfRecords.h"
#include "desktop/widgets/MetaFilePainter.h"
#include "platform/tests/FileSizeLimit.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vimo;
using namespace vimo::emf;

namespace {

QGuiApplication& guiApp() {
    // Qt keeps a reference to argc and uses argv for as long as the application lives, so both are
    // static like the application itself, of which a process may have just one.
    static int argc = 1;
    static char name[] = "emf_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication a(argc, argv);
    return a;
}

uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    // memcpy reads at any alignment, but in the host's byte order, so the values match the file on
    // a little-endian machine. The four bytes must lie inside the buffer.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A small page: a frame, a filled box, a line, an ellipse, a polygon and two texts.
void drawSample(QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 255), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(10, 10, 180, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(20, 20, 40, 30);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(20, 100, 180, 100);
    p.setBrush(QColor(30, 160, 30));
    p.drawEllipse(QRectF(100, 20, 60, 40));
    const QPolygonF triangle({QPointF(30, 70), QPointF(70, 70), QPointF(50, 90)});
    p.drawPolygon(triangle);
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels does not depend on the device's resolution, so the reader test can expect
    // exactly -14 * 16 = -224 units.
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(80, 90), QStringLiteral("Zażółć 123"));
    // Moves the second text from y 60 to 120, so the writer has to apply the painter's transform.
    p.translate(0, 60);
    p.drawText(QPointF(80, 60), QStringLiteral("PIT"));
}

std::vector<uint8_t> sampleEmf(int w = 200, int h = 150) {
    TEmfPaintDevice device(w, h, 96, 96);
    QPainter p(&device);
    drawSample(p);
    // Bytes() requires an ended painter, so this cannot be left to the destructor, which would run
    // after the return value is built.
    p.end();
    return device.Bytes();
}

TEST(EmfWriter, WritesAValidFileFromHeaderToEndRecord) {
    guiApp();
    const std::vector<uint8_t> b = sampleEmf();
    ASSERT_GE(b.size(), 128u);
    EXPECT_EQ(u32(b, 0), 1u);           // header first
    EXPECT_EQ(u32(b, 40), 0x464D4520u); // " EMF"
    EXPECT_EQ(u32(b, 48), b.size());    // the whole file's size
    EXPECT_EQ(u32(b, 16), 199u);        // inclusive bounds of a 200 x 150 picture
    EXPECT_EQ(u32(b, 20), 149u);
    // Walk the records: each has a size that is a multiple of four, their count is the
    // header's, and the last is the end record.
    size_t at = 0;
    uint32_t records = 0, last = 0;
    while (at < b.size()) {
        const uint32_t size = u32(b, at + 4);
        // Also keeps the walk going forward: a size of 0 would loop for ever on the same record.
        ASSERT_GE(size, 8u);
        ASSERT_EQ(size % 4, 0u);
        last = u32(b, at);
        at += size;
        ++records;
    }
    // A last record claiming more bytes than the file has would carry the walk past the end.
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(records, u32(b, 52));
    EXPECT_EQ(last, 14u);
}

TEST(EmfWriter, ReadsBackWithThePensBrushesAndTextsDrawn) {
    guiApp();
    const std::vector<uint8_t> b = sampleEmf();
    const TMetaPicture pic = ReadMetaFile(b.data(), b.size());
    ASSERT_TRUE(pic.Enhanced);
    // The reader's edges are exclusive: the 199 and 149 in the header come back as 200 and 150.
    EXPECT_EQ(pic.Bounds.Right, 200);
    EXPECT_EQ(pic.Bounds.Bottom, 150);
    std::vector<std::u16string> texts;
    bool frame = false, redBox = false, ellipse = false, polygon = false, line = false;
    for (const TMetaCommand& c : pic.Commands) {
        switch (c.Kind) {
        case TMetaDraw::Rectangle:
            // Colours are 0x00BBGGRR, so the painter's pure blue is 0xFF0000. The 2 pixel pen is
            // 32 units wide, and brush style 1 is none.
            if (c.Pen.Color == 0xFF0000 && c.Pen.Width == 2 * kUnitsPerPixel && c.Brush.Style == 1)
                frame = c.Rect.Left == 10 * kUnitsPerPixel && c.Rect.Top == 10 * kUnitsPerPixel &&
                        c.Rect.Right == 190 * kUnitsPerPixel;
            // Pen style 5 is none, and QColor(200, 30, 30) reads as C8 in the lowest byte with 1E
            // in the other two.
            if (c.Pen.Style == 5 && c.Brush.Color == 0x1E1EC8)
                redBox = true;
            break;
        case TMetaDraw::Ellipse:
            ellipse = c.Brush.Color == 0x1EA01E;
            break;
        case TMetaDraw::Polygon:
            // Three or more points pass, so it does not matter whether the closing point is
            // repeated.
            polygon = c.Points.size() >= 3;
            break;
        case TMetaDraw::Line:
        case TMetaDraw::Polyline:
            // Either kind of record is accepted for the line. A match found earlier is kept, so
            // other lines on the page cannot clear it.
            line = line || (c.Points.size() == 2 && c.Points[0].Y == 100 * kUnitsPerPixel);
            break;
        case TMetaDraw::Text:
            texts.push_back(c.Text);
            EXPECT_EQ(c.Font.FaceName, u"Liberation Sans");
            EXPECT_EQ(c.Font.Height, -14 * kUnitsPerPixel);
            // One advance for each UTF-16 unit, which the accented letters of the first text also
            // satisfy.
            EXPECT_EQ(c.Advances.size(), c.Text.size());
            break;
        }
    }
    EXPECT_TRUE(frame);
    EXPECT_TRUE(redBox);
    EXPECT_TRUE(ellipse);
    EXPECT_TRUE(polygon);
    EXPECT_TRUE(line);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], u"Zażółć 123");
    EXPECT_EQ(texts[1], u"PIT");
}

// The reader draws the written file like the painter drew the page, up to smoothing.
TEST(EmfWriter, RedrawnPictureMatchesTheDirectDrawing) {
    guiApp();
    QImage direct(200, 150, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        // The block ends the painter before the image's pixels are read.
        QPainter p(&direct);
        drawSample(p);
    }
    const std::vector<uint8_t> b = sampleEmf();
    QImage redrawn(200, 150, QImage::Format_RGB32);
    redrawn.fill(Qt::white);
    {
        QPainter p(&redrawn);
        widgets::PaintMetaFile(p, b, QRectF(0, 0, 200, 150));
    }
    int differ = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb a = direct.pixel(x, y), c = redrawn.pixel(x, y);
            // A pixel differs when its three channel differences add up to more than 96, which
            // lets smoothed edges through. Fewer than 30000 / 50 = 600 such pixels, 2 % of the
            // page, are tolerated.
            if (std::abs(qRed(a) - qRed(c)) + std::abs(qGreen(a) - qGreen(c)) +
                    std::abs(qBlue(a) - qBlue(c)) >
                96)
                ++differ;
        }
    EXPECT_LT(differ, 200 * 150 / 50) << "pixels that differ: " << differ;
}

TEST(EmfWriter, PicturesAreWrittenAsBitmapsAndFilesSaved) {
    guiApp();
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    TEmfPaintDevice device(50, 50, 96, 96);
    QPainter p(&device);
    p.drawImage(QRectF(5, 5, 8, 6), picture);
    p.end();
    const std::vector<uint8_t> b = device.Bytes();
    bool bitmap = false;
    // Starts behind the 108-byte header and steps by each record's own size; type 81 is the bitmap
    // record.
    for (size_t at = 108; at + 8 <= b.size(); at += u32(b, at + 4))
        if (u32(b, at) == 81) {
            bitmap = true;
            // Type and size take 8 bytes, the bounds 16, and the destination and source corners
            // another 16, so the source width is at offset 40 and the height at 44.
            EXPECT_EQ(u32(b, at + 8 + 16 + 16), 4u); // source width
            EXPECT_EQ(u32(b, at + 8 + 16 + 20), 3u); // source height
        }
    EXPECT_TRUE(bitmap);

    // The process id keeps test runs going on at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("vimo_emf_writer_test-" + std::to_string(::getpid()) + ".emf");
    ASSERT_TRUE(device.SaveToFile(file.u16string()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(saved, b);
    std::filesystem::remove(file);
}

// A save that fails half way (a full disk) used to leave the file cut short in place of the
// earlier picture. The earlier file stays byte for byte, no temporary file is left, and the
// failure says which file and why.
TEST(EmfWriter, AFailedSaveKeepsTheEarlierFileAndSaysWhy) {
    guiApp();
    TEmfPaintDevice device(400, 300, 96, 96);
    QPainter p(&device);
    for (int i = 0; i < 200; ++i)
        p.drawLine(i, 0, 400 - i, 300);
    p.end();
    // The picture must be larger than the limit set below, or the save would succeed and the test
    // prove nothing.
    ASSERT_GT(device.Bytes().size(), 4096u);

    std::string pattern = (std::filesystem::temp_directory_path() / "vimo_emfXXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
    // writable buffer.
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    const auto file = dir / "strona.emf";
    std::ofstream(file, std::ios::binary) << "wcześniejszy rysunek";
    std::string error;
    {
        // The limit object lives just for this save, so the checks and the cleanup after the block
        // run without it.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(device.SaveToFile(file.u16string(), &error));
    }
    EXPECT_EQ(error, file.string() + ": plik byłby zbyt duży");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "wcześniejszy rysunek");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

} // namespace
