/*
 * Drives a system printer through a QPrinter, which holds the settings, and a QPainter that exists
 * for the length of a document. BeginDoc opens the painter, callers draw through GetCanvas and
 * NewPage, and EndDoc finishes the job and drops the painter; in ICMode no painter is made at all.
 * Printer, paper and orientation affect the printable area, so their setters call changed() to
 * discard the margins that GetPrinterMargins caches. GetPrinterData and SetPrinterData turn the
 * settings into a tagged text record in hexadecimal and back.
 */
#include "desktop/printers/SystemPrinter.h"

#include "base/text/HexText.h"
#include "platform/TextCodec.h"

#include "desktop/widgets/QtText.h"
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <map>

namespace vimo::print {
namespace {

// First line of the record. SetPrinterData ignores data that does not start with it, so changing
// the tag makes stored records unreadable.
constexpr const char* kRecordTag = "VIMOPRN1";

} // namespace

TKUVOLIBPrinter::TKUVOLIBPrinter() : FPrinter(std::make_unique<QPrinter>()) {}

// An active painter must end while its QPrinter still exists.
TKUVOLIBPrinter::~TKUVOLIBPrinter() {
    if (FPainter && FPainter->isActive())
        FPainter->end();
}

// An active painter is kept, so changing a setting in the middle of a document does not pull the
// canvas away from the caller.
void TKUVOLIBPrinter::changed() {
    FPrinterMargins = {};
    if (FPainter && !FPainter->isActive())
        FPainter.reset();
}

// The printer is passed on by its place in the system list. If its name is not listed the index is
// -1, and the destination then gets the default printer.
void TKUVOLIBPrinter::AssignTo(TKUVOLIBCustomPrinter& Dest) const {
    if (auto* other = dynamic_cast<TKUVOLIBPrinter*>(&Dest))
        other->SetPrinterIndex(GetPrinterIndex());
    TKUVOLIBCustomPrinter::AssignTo(Dest);
}

// Null outside a document and in ICMode, so callers must check it before drawing.
QPainter* TKUVOLIBPrinter::GetCanvas() {
    return FPainter.get();
}

bool TKUVOLIBPrinter::GetCollate() const {
    return FPrinter->collateCopies();
}

int32_t TKUVOLIBPrinter::GetCopies() const {
    return FPrinter->copyCount();
}

std::u16string TKUVOLIBPrinter::GetID() const {
    return FromQString(FPrinter->printerName());
}

TPrinterOrientation TKUVOLIBPrinter::GetOrientation() const {
    return FPrinter->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape
                                                                          : poPortrait;
}

void TKUVOLIBPrinter::SetCollate(bool Value) {
    FPrinter->setCollateCopies(Value);
}

void TKUVOLIBPrinter::SetCopies(int32_t Value) {
    FPrinter->setCopyCount(Value < 1 ? 1 : Value);
}

// A name the system does not know selects the default printer instead of failing.
void TKUVOLIBPrinter::SetID(std::u16string_view Value) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(Value));
    FPrinter->setPrinterName(info.isNull() ? QPrinterInfo::defaultPrinterName()
                                           : info.printerName());
    changed();
}

void TKUVOLIBPrinter::SetOrientation(TPrinterOrientation Value) {
    FPrinter->setPageOrientation(Value == poLandscape ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    changed();
}

int32_t TKUVOLIBPrinter::GetPrinterIndex() const {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return int32_t(names.indexOf(FPrinter->printerName()));
}

void TKUVOLIBPrinter::SetPrinterIndex(int32_t Value) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    FPrinter->setPrinterName(
        Value >= 0 && Value < names.size() ? names[Value] : QPrinterInfo::defaultPrinterName());
    changed();
}

std::string TKUVOLIBPrinter::GetPrinterData() const {
    const QPageLayout layout = FPrinter->pageLayout();
    // QPageLayout keeps the page size apart from the orientation, so a landscape A4 is still
    // written as Width=21000 and Height=29700, in hundredths of a millimetre.
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    std::string text = std::string(kRecordTag) + "\n";
    text += "Name=" + utf16ToUtf8(GetID()) + "\n";
    text += "Width=" + std::to_string(std::lround(mm.width() * 100)) + "\n";
    text += "Height=" + std::to_string(std::lround(mm.height() * 100)) + "\n";
    text += "Orientation=" + std::to_string(GetOrientation()) + "\n";
    text += "Copies=" + std::to_string(GetCopies()) + "\n";
    text += "Collate=" + std::string(GetCollate() ? "1" : "0") + "\n";
    text += "Duplex=" + std::to_string(int(FPrinter->duplex())) + "\n";
    text += "Color=" + std::to_string(int(FPrinter->colorMode())) + "\n";
    return BufferToHex(text.data(), int64_t(text.size()));
}

// Applies the keys it finds and leaves the settings of missing ones as they are. Unknown keys are
// ignored, and of a repeated key the last value counts.
void TKUVOLIBPrinter::SetPrinterData(std::string_view Value) {
    const std::string text = HexToBuffer(Value);
    if (!text.starts_with(std::string(kRecordTag) + "\n"))
        return;
    std::map<std::string, std::string> v;
    size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The split is at the first '=', so a printer name may itself contain one. A line without
        // '=' is skipped.
        const std::string line = text.substr(start, end - start);
        if (const size_t eq = line.find('='); eq != std::string::npos)
            v[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    // A missing, non-numeric or overflowing value yields the fallback, which the callers below
    // mostly take from the current setting.
    auto number = [&](const char* key, int fallback) {
        try {
            return v.count(key) ? std::stoi(v[key]) : fallback;
        } catch (...) {
            return fallback;
        }
    };
    // The printer is chosen first, so that the paper and the other settings are applied to it and
    // the fallbacks are read from it.
    if (v.count("Name"))
        SetID(utf8ToUtf16(v["Name"]));
    // Both dimensions are needed; with one missing or not positive the paper stays as it is.
    const int w = number("Width", 0), h = number("Height", 0);
    if (w > 0 && h > 0)
        FPrinter->setPageSize(QPageSize(QSizeF(w / 100.0, h / 100.0), QPageSize::Millimeter));
    SetOrientation(number("Orientation", GetOrientation()) == 1 ? poLandscape : poPortrait);
    SetCopies(number("Copies", GetCopies()));
    SetCollate(number("Collate", GetCollate()) == 1);
    FPrinter->setDuplex(QPrinter::DuplexMode(number("Duplex", int(FPrinter->duplex()))));
    FPrinter->setColorMode(QPrinter::ColorMode(number("Color", int(FPrinter->colorMode()))));
    changed();
}

// Measures in hundredths of a millimetre, with the resolution in dots per inch. The result is
// reused until changed() clears it.
TPrinterMargins TKUVOLIBPrinter::GetPrinterMargins() {
    if (!FPrinterMargins.IsZero())
        return FPrinterMargins;
    TPrinterMargins m;
    const QPageLayout layout = FPrinter->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    m.lpx = m.lpy = FPrinter->resolution();
    m.sheetWidth = int32_t(std::lround(full.width() * 100));
    m.sheetHeight = int32_t(std::lround(full.height() * 100));
    m.sheetAreaW = int32_t(std::lround(paint.width() * 100));
    m.sheetAreaH = int32_t(std::lround(paint.height() * 100));
    m.LeftMarg = int32_t(std::lround(paint.left() * 100));
    m.TopMarg = int32_t(std::lround(paint.top() * 100));
    // Taken as the remainder rather than rounded separately, so margins and area add up exactly to
    // the sheet: 21000 - 20000 - 400 leaves 600.
    m.RightMarg = m.sheetWidth - m.sheetAreaW - m.LeftMarg;
    m.BottomMarg = m.sheetHeight - m.sheetAreaH - m.TopMarg;
    FPrinterMargins = m;
    return m;
}

bool TKUVOLIBPrinter::BeginDoc() {
    FPrinter->setDocName(ToQString(Title));
    if (ICMode)
        return true;
    FPainter = std::make_unique<QPainter>();
    // On failure the painter is dropped, so GetCanvas gives null and Printing gives false.
    if (!FPainter->begin(FPrinter.get())) {
        FPainter.reset();
        return false;
    }
    return true;
}

void TKUVOLIBPrinter::NewPage() {
    if (!ICMode && FPainter && FPainter->isActive())
        FPrinter->newPage();
}

// Ending the painter completes the print job. The call does no harm when no document was begun.
void TKUVOLIBPrinter::EndDoc() {
    if (!ICMode && FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
}

bool TKUVOLIBPrinter::Printing() const {
    return FPainter && FPainter->isActive();
}

} // namespace vimo::print
