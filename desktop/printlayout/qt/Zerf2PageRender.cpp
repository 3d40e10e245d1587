/*
 * Draws one default page of a form definition, either into an image or into a PDF file. Both ways
 * take a painter for the page, work out the page size in 0.01 mm and then run the same drawing
 * code on a QPainter, so screen and file show the same content. A page that cannot be drawn gives
 * an empty image or false.
 */
#include "desktop/printlayout/qt/Zerf2PageRender.h"

#include "desktop/printlayout/Zerf2DataText.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/qt/Zerf2QtCanvas.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace vimo::zerf2 {

namespace {

// A4 in 0.01 mm, for a page that gives no size of its own.
constexpr TRect kA4{0, 0, 21000, 29700};

// Owns the painter, so each early return below frees it too.
struct PagePainterHold {
    TZerf2PagePainter* painter = nullptr;
    ~PagePainterHold() { delete painter; }
};

TZerf2PagePainter* painterFor(TZerf2FormulDefinition& definition, int32_t pageIndex) {
    TZerf2FormulDesign* design = definition.Graphics();
    if (!design || pageIndex < 0 || pageIndex >= definition.DefaultPageCount())
        return nullptr;
    const TZerf2DefaultPage page = definition.GetDefaultPage(pageIndex);
    // An empty page gives null, just like a missing design or an index out of range.
    return page.EmptyPage ? nullptr : design->NewPagePainter(page.PageDefID);
}

TRect pageRect(TZerf2PagePainter& painter) {
    const TRect r = painter.GetRectLog(false);
    // Each side is at least that of A4: 29700 by 21000 becomes 29700 by 29700.
    return r.Right > 0 && r.Bottom > 0
               ? TRect{0, 0, std::max(r.Right, kA4.Right), std::max(r.Bottom, kA4.Bottom)}
               : kA4;
}

void drawPage(TZerf2PagePainter& painter, QPainter& qp, const std::u16string& documentID) {
    TZerf2QtCanvas canvas(qp);
    painter.CreateMetaFile(&canvas, AllLayerSymbols(*painter.Designer()), documentID);
    painter.Paint(&canvas, nullptr);
}

} // namespace

QImage RenderPageImage(TZerf2FormulDefinition& definition, int32_t pageIndex,
                       const std::u16string& documentID, int dpi) {
    PagePainterHold hold{painterFor(definition, pageIndex)};
    if (!hold.painter || dpi <= 0)
        return {};
    const TRect r = pageRect(*hold.painter);
    // An inch is 2540 units, so at 96 dpi A4 gives 793 by 1122 pixels, rounded down. The product
    // is 64-bit so that a large dpi cannot overflow it.
    const int width = static_cast<int>(static_cast<int64_t>(r.Right) * dpi / 2540);
    const int height = static_cast<int>(static_cast<int64_t>(r.Bottom) * dpi / 2540);
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter qp(&image);
    qp.setRenderHint(QPainter::Antialiasing);
    qp.setRenderHint(QPainter::TextAntialiasing);
    drawPage(*hold.painter, qp, documentID);
    return image;
}

bool RenderPagePdf(TZerf2FormulDefinition& definition, int32_t pageIndex,
                   const std::u16string& documentID, const QString& fileName) {
    PagePainterHold hold{painterFor(definition, pageIndex)};
    if (!hold.painter)
        return false;
    const TRect r = pageRect(*hold.painter);
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QSizeF(r.Right / 100.0, r.Bottom / 100.0), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter qp;
    // Fails when the file cannot be opened for writing.
    if (!qp.begin(&writer))
        return false;
    drawPage(*hold.painter, qp, documentID);
    return qp.end();
}

} // namespace vimo::zerf2
