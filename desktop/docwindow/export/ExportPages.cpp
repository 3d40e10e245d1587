/*
 * Writes documents to PDF and EMF files by drawing their pages through one hidden panel.
 * ExportToPDF, SendAsPDF and ExportToEMF run a dialog and pass its choices to WritePDF or
 * WriteEMF, which get their documents from ExportDocuments and skip null entries. For each page
 * the order is fixed: SetFormulData for the document, then SetActivePage, CreatePage and
 * PaintPage; the EMF code reads Width0 and Height0 after CreatePage. A cancelled dialog gives
 * false, while a file that cannot be written raises PolishError.
 */
#include "desktop/docwindow/export/ExportPages.h"

#include "base/program/WaitCursor.h"
#include "desktop/docwindow/export/ExportDialogs.h"
#include "desktop/docwindow/export/PdfOutline.h"
#include "desktop/emf/EmfPaintDevice.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/print/qt/PrintSheets.h"
#include "desktop/formdoc/view/DeviceScaler.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TFormulPanel;

namespace {

// The hidden panel that draws the pages, without an edge of its own.
std::unique_ptr<TFormulPanel> exportPanel(int32_t aliasLevel) {
    auto panel = std::make_unique<TFormulPanel>();
    panel->BevelOuter = formdoc::bvNone;
    panel->SetAliasLevel(aliasLevel);
    panel->CreateFull = true;
    panel->IgnorePropUsed = true;
    return panel;
}

// Pixels to the inch of the screen the pages are drawn for: a display whose pixels are not
// square counts the denser direction.
int32_t screenResolution(const QWidget* parent) {
    // Caps without usable sizes give 96, which also avoids dividing by zero. Otherwise 96 is
    // multiplied by the ratio of the smaller density to the larger: 4 pixels per millimetre both
    // ways give 96, while 4 across and 5 down give 0.8 and, rounded, 77.
    const formdoc::TDeviceCaps caps = formdoc::ScreenCaps(parent);
    constexpr double base = 96;
    if (!caps.RasterDisplay || caps.WidthMM <= 0 || caps.HeightMM <= 0 ||
        caps.AspectX != caps.AspectY)
        return static_cast<int32_t>(base);
    const double across = double(caps.WidthPx) / caps.WidthMM;
    const double down = double(caps.HeightPx) / caps.HeightMM;
    const double f = std::min(across, down) / std::max(across, down);
    return static_cast<int32_t>(std::nearbyint(base * f));
}

void defaultLaunch(const std::u16string& fileName) {
    widgets::ShellOpen(fileName);
}

} // namespace

bool WritePDF(TFormulData* doc, QWidget* parent, const std::vector<TFormulData*>& list,
              const std::u16string& fileName, bool launchViewer, bool toPrinter, TWhatToExport what,
              const TExportSettings& settings) {
    if (parent)
        parent->repaint();
    const std::vector<TFormulData*> docs = ExportDocuments(doc, list, what);
    // Rendering against a printer uses the printer's resolution; the vector file is the same.
    const int32_t resolution = toPrinter ? 300 : screenResolution(parent);
    const WaitCursorScope busy;
    std::vector<TPdfOutlineEntry> outline;
    {
        // The block around the writer ends before AddPdfOutline, so the file is finished and
        // closed when the outline is added to it.
        QPdfWriter writer(ToQString(fileName));
        writer.setResolution(resolution);
        writer.setCreator(ToQString(settings.Producer));
        if (!docs.empty() && docs.front())
            writer.setTitle(ToQString(docs.front()->UserShortCaption));
        QPainter painter;
        std::unique_ptr<TFormulPanel> panel = exportPanel(0);
        std::unique_ptr<TScaler> scaler;
        int32_t pageIndex = 0;
        for (TFormulData* d : docs) {
            if (!d)
                continue;
            const formdoc::TSheetPageSizes sizes = formdoc::DocumentPageSizes(*d);
            panel->SetFormulData(d);
            for (int32_t n = 1; n <= d->PageCount(); ++n) {
                const formdoc::TPointLog sheet = sizes(n);
                // The layout must be set before the page starts, that is before begin for the
                // first page and newPage for the others. Sheet sizes are in tenths of a
                // millimetre: 2100 by 2970 becomes 210 by 297 mm. Portrait keeps width and height
                // as given.
                writer.setPageLayout(QPageLayout(
                    QPageSize(QSizeF(sheet.x / 10.0, sheet.y / 10.0), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
                // begin opens the first page itself, so newPage is called only from the second
                // page on; three pages take one begin and two newPage calls. The scaler is made
                // once, from the writer's own measures.
                if (!painter.isActive()) {
                    if (!painter.begin(&writer))
                        throw PolishError(u"Nie udało się zapisać pliku PDF: " + fileName);
                    scaler =
                        formdoc::CreateDeviceScaler(formdoc::PaintDeviceCaps(writer), false, 100);
                    panel->SetScaler(scaler.get());
                    panel->SetScale(100);
                } else {
                    writer.newPage();
                }
                // n restarts with each document, while pageIndex counts from 0 through the whole
                // file. A two-page document followed by a one-page one gives caption 0, pages 0
                // and 1, then caption 2, page 2.
                if (n == 1)
                    outline.push_back({d->UserShortCaption, pageIndex});
                outline.push_back({u" Strona:" + FromQString(QString::number(n)), pageIndex});
                panel->SetActivePage(n);
                panel->CreatePage();
                panel->PaintPage(painter);
                ++pageIndex;
            }
        }
        // The painter is started only by a page, so an inactive one means that no document had
        // any.
        if (!painter.isActive())
            throw PolishError(u"Brak stron do zapisania w pliku PDF.");
        painter.end();
    }
    AddPdfOutline(fileName, outline);
    if (launchViewer)
        (settings.OnLaunch ? settings.OnLaunch : defaultLaunch)(fileName);
    return true;
}

bool ExportToPDF(TFormulData* doc, QWidget* parent, const std::vector<TFormulData*>& list,
                 const TExportSettings& settings) {
    TForm_ExportPDF0& dialog = ExportPDFDialog();
    if (dialog.Execute(settings.ExecDialog) != QDialog::Accepted)
        return false;
    // PDFAutoLaunch is read after the dialog closes, because accept has just stored the checkbox
    // there.
    return WritePDF(doc, parent, list, dialog.FileName(), PDFAutoLaunch(), dialog.ToPrinter,
                    dialog.WhatToExport(), settings);
}

bool SendAsPDF(TFormulData* doc, QWidget* parent, const std::vector<TFormulData*>& list,
               std::u16string& fileName, const TExportSettings& settings) {
    TForm_ExportPDF0& dialog = SendPDFDialog();
    dialog.MakeSendDialog(fileName);
    dialog.FormulData = doc;
    dialog.ParentForm = parent;
    dialog.DataList = list;
    // The preview writes to the same name the dialog will return, then opens it itself, which is
    // why launchViewer is false. An unusable name ends the preview without a message.
    dialog.OnShowPDF = [&settings](TForm_ExportPDF0& d) {
        const std::u16string name = d.FileName();
        if (name.empty() || !IsValidExportFileName(name))
            return;
        WritePDF(d.FormulData, d.ParentForm, d.DataList, name, false, d.ToPrinter, d.WhatToExport(),
                 settings);
        (settings.OnLaunch ? settings.OnLaunch : defaultLaunch)(name);
    };
    const bool accepted = dialog.Execute(settings.ExecDialog) == QDialog::Accepted;
    // The dialog outlives this call, but the callback holds a reference to settings, so it must
    // not stay behind.
    dialog.OnShowPDF = nullptr;
    if (!accepted)
        return false;
    // The caller's name changes only on acceptance; a cancelled dialog leaves it as passed in.
    fileName = dialog.FileName();
    return WritePDF(doc, parent, list, fileName, false, dialog.ToPrinter, dialog.WhatToExport(),
                    settings);
}

std::vector<std::u16string> WriteEMF(TFormulData* doc, const std::vector<TFormulData*>& list,
                                     const TEmfExportRequest& request) {
    const std::vector<TFormulData*> docs = ExportDocuments(doc, list, request.What);
    const bool numbered = request.What != wte_OneDoc;
    const int32_t gap = PageGap(request.Scale);
    const formdoc::TDeviceCaps caps = formdoc::ScreenCaps();
    // Dots per inch from the screen's physical size: 1920 pixels over 480 mm give 101.6.
    const double dpiX = caps.WidthMM > 0 ? caps.WidthPx * 25.4 / caps.WidthMM : 96;
    const double dpiY = caps.HeightMM > 0 ? caps.HeightPx * 25.4 / caps.HeightMM : 96;
    std::unique_ptr<TFormulPanel> panel = exportPanel(request.AAFont ? 1 : 0);
    panel->SetScale(request.Scale);
    const WaitCursorScope busy;

    // Every page's size at the chosen scale, document by document.
    std::vector<std::vector<QSize>> sizes;
    // A first pass over the pages is needed because a device gets its size when it is made, before
    // anything is drawn. A null document still adds an empty entry, so sizes[i] always belongs to
    // docs[i].
    for (TFormulData* d : docs) {
        sizes.emplace_back();
        if (!d)
            continue;
        panel->SetFormulData(d);
        for (int32_t n = 1; n <= d->PageCount(); ++n) {
            panel->SetActivePage(n);
            panel->CreatePage();
            sizes.back().emplace_back(panel->Width0, panel->Height0);
        }
    }
    // The size of one file holding documents from up to, but not including, to. Pages of 800 by
    // 1000 and 900 by 1100 in one document with a gap of 50 give 900 by 2250: both heights, two
    // gaps and 50 more for the document. The drawing position never includes that last 50, so it
    // remains as room at the bottom. An empty range gives 1 by 1.
    const auto fileSize = [&](size_t from, size_t to) {
        int32_t width = 1, height = 0;
        for (size_t i = from; i < to; ++i) {
            for (const QSize& s : sizes[i]) {
                width = std::max(width, s.width());
                height += s.height() + gap;
            }
            height += 50;
        }
        return QSize(width, std::max(height, 1));
    };

    std::vector<std::u16string> written;
    // A failed save stops the export by exception; files saved before it stay on disk.
    const auto save = [&](emf::TEmfPaintDevice& device, const std::u16string& name) {
        std::string reason;
        if (!device.SaveToFile(name, &reason))
            throw PolishError(u"Nie udało się zapisać pliku: " + name + u". " +
                              utf8ToUtf16(reason) + u".");
        written.push_back(name);
    };
    std::unique_ptr<emf::TEmfPaintDevice> shared;
    QPainter sharedPainter;
    if (request.To == et_PagesToFile) {
        const QSize size = fileSize(0, docs.size());
        shared = std::make_unique<emf::TEmfPaintDevice>(size.width(), size.height(), dpiX, dpiY);
        shared->SetAntialiasFonts(request.AAFont);
        sharedPainter.begin(shared.get());
    }
    int32_t position = 0;
    int32_t pageCounter = 0;
    int32_t docCounter = 0;
    for (size_t i = 0; i < docs.size(); ++i) {
        TFormulData* d = docs[i];
        if (!d)
            continue;
        if (request.To == et_OneDocToFile) {
            // The painter was ended on the previous device, so replacing that device here is
            // allowed. Positions start again at the top of the new file.
            const QSize size = fileSize(i, i + 1);
            shared =
                std::make_unique<emf::TEmfPaintDevice>(size.width(), size.height(), dpiX, dpiY);
            shared->SetAntialiasFonts(request.AAFont);
            sharedPainter.begin(shared.get());
            position = 0;
        }
        panel->SetFormulData(d);
        for (int32_t n = 1; n <= d->PageCount(); ++n) {
            ++pageCounter;
            panel->SetActivePage(n);
            panel->CreatePage();
            if (request.To == et_PageToFile) {
                emf::TEmfPaintDevice page(panel->Width0, panel->Height0, dpiX, dpiY);
                page.SetAntialiasFonts(request.AAFont);
                QPainter p(&page);
                panel->PaintPage(p);
                // Painting must be ended before the device is saved. The page number runs on
                // through all documents, so no two files get the same name.
                p.end();
                save(page, NumberedFileName(request.FileName, u"_s", pageCounter));
                continue;
            }
            // save and restore keep the shifts from adding up, since position is already measured
            // from the top. With a gap of 50, pages 1000 and 1100 high start at 0 and 1050.
            sharedPainter.save();
            sharedPainter.translate(0, position);
            panel->PaintPage(sharedPainter);
            sharedPainter.restore();
            position += panel->Height0 + gap;
        }
        if (request.To == et_OneDocToFile) {
            sharedPainter.end();
            ++docCounter;
            // A single visible document keeps the chosen name; otherwise x.emf becomes x_d001.emf,
            // x_d002.emf and so on. Skipped null documents use up no number.
            save(*shared, numbered ? NumberedFileName(request.FileName, u"_d", docCounter)
                                   : request.FileName);
        }
    }
    if (request.To == et_PagesToFile) {
        sharedPainter.end();
        save(*shared, request.FileName);
    }
    return written;
}

bool ExportToEMF(TFormulData* doc, QWidget* parent, const std::vector<TFormulData*>& list,
                 const TExportSettings& settings) {
    TForm_ExportEMF0& dialog = ExportEMFDialog();
    if (dialog.Execute(settings.ExecDialog) != QDialog::Accepted)
        return false;
    if (parent)
        parent->repaint();
    TEmfExportRequest request;
    request.FileName = dialog.FileName();
    request.Scale = dialog.Scale();
    request.What = dialog.WhatToExport();
    request.To = dialog.ExportTo();
    request.AAFont = dialog.AAFont();
    WriteEMF(doc, list, request);
    return true;
}

} // namespace vimo::docwindow
