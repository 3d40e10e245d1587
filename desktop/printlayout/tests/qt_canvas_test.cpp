// A recorded page replayed on an image through the Qt canvas.

#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/qt/Zerf2QtCanvas.h"
#include "desktop/printlayout/tests/GuiApp.h"

#include "platform/TextCodec.h"

#include <QImage>

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// Qt needs a QGuiApplication before fonts are used, so each test calls this first.
QGuiApplication& canvasApp() {
    return test::guiApp();
}

// Dark means a grey value under 128; each comparison adds 0 or 1 to the sum.
int darkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

TEST(QtCanvas, ReplayDrawsOnlyVisibleLayers) {
    canvasApp();
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&img);
        TZerf2QtCanvas canvas(p);
        canvas.SetTransform({100, 100}, 0, {0, 0});
        TZerf2MetaGraphic meta;
        meta.SetCanvas(&canvas);
        meta.AddActiveLayer(u"dt");
        // Without an outline, nothing of the drawn rectangle spills over the edge it shares with
        // the hidden one.
        meta.UsePen({PS_NULL, {0, 0}, 0});
        meta.UseBrush({BS_SOLID, 0x202020, 0});
        meta.UseLayer(u"bg");
        // One inch square at 2540 units an inch; the next rectangle begins exactly where this one
        // ends.
        meta.Rectangle({{0, 0}, {2540, 2540}}); // hidden: the left half
        meta.UseLayer(u"dt");
        meta.Rectangle({{2540, 0}, {5080, 2540}}); // drawn
        meta.Play(nullptr);
    }
    EXPECT_EQ(qGray(img.pixel(48, 48)), 255);
    EXPECT_LT(qGray(img.pixel(144, 48)), 128);
    // The bound stays below a full square inch of pixels, leaving room for rounding at the edges.
    EXPECT_GT(darkPixels(img), 80 * 80);
}

TEST(QtCanvas, ArialIsDrawnWithLiberationSansAndTheLogoWithTheDefault) {
    canvasApp();
    EXPECT_EQ(TZerf2QtCanvas::FamilyFor(u"Arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(TZerf2QtCanvas::FamilyFor(u"Arial CE"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(TZerf2QtCanvas::FamilyFor(u"ZOQ LOGO"), QFont().defaultFamily());
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TZerf2QtCanvas canvas(p);
    canvas.SetTransform({100, 100}, 0, {0, 0});
    TLogFont f;
    // A negative height measures the characters without the internal leading, unlike the positive
    // cell height used in the next test.
    f.lfHeight = -500;
    f.lfFaceName = u"Arial";
    canvas.UseLogFont(f);
    const TSize s = canvas.TextExtent(u"WWW");
    EXPECT_GT(s.cx, 0);
    std::vector<int32_t> pitch(4, 0);
    // The 30 extra units must be shared out over the three letters without loss, so the pitches
    // add up to exactly the requested width.
    EXPECT_TRUE(canvas.CalcAddPitch(u"WWW", s.cx + 30, pitch, false));
    EXPECT_EQ(pitch[0] + pitch[1] + pitch[2], s.cx + 30);
    canvas.TextOut(100, 100, u"WWW", pitch);
    // Painting has to be finished before the image is examined.
    p.end();
    EXPECT_GT(darkPixels(img), 20);
}

TEST(QtCanvas, ATextAsHighAsItsCellStaysInsideIt) {
    canvasApp();
    // A positive height is the whole character cell: descenders and accents included.
    for (const char16_t* face : {u"Arial", u"Tahoma", u"Times New Roman"}) {
        SCOPED_TRACE(utf16ToUtf8(face));
        QImage img(600, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        TZerf2QtCanvas canvas(p);
        canvas.SetTransform({100, 100}, 0, {0, 0});
        TLogFont f;
        f.lfHeight = 1000; // 10 mm: about 39 pixels at 100 dpi
        f.lfFaceName = face;
        canvas.UseLogFont(f);
        canvas.TextOut(100, 0, u"ŻÓŁĆ gjy 60 000,00", {});
        p.end();
        int below = 0;
        // The cell ends at 1000 / 2540 * 100 = 39.4 pixels, so row 40 is the first that must stay
        // white.
        for (int y = 40; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                below += qGray(img.pixel(x, y)) < 128;
        EXPECT_EQ(below, 0);
        // Guards against passing because nothing was drawn at all.
        EXPECT_GT(darkPixels(img), 100);
    }
}

} // namespace
} // namespace vimo::zerf2
