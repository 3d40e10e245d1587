/*
 * Turns drawing calls into a PDF file. BeginDoc picks a free file name, opens a writer and a
 * painter on it and sets up the first page; NewPage repeats the page setup, and EndDoc closes the
 * file before it hands the name to the launch, folder and mail handlers. The page comes from
 * FConfig through PDFPageOf and is cached in FPage, which the setters for orientation, data and
 * source printer reset to zero. Title is read twice, for the document and for the mail subject, so
 * it has to be set before BeginDoc and kept until EndDoc.
 */
#include "desktop/printers/PDFPrinter.h"

#include "base/program/MailProgram.h"
#include "base/settings/Folders.h"
#include "base/settings/PathNames.h"
#include "platform/TextCodec.h"

#include "desktop/widgets/QtText.h"
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QUrl>

#include <cmath>
#include <filesystem>

namespace vimo::print {
namespace {

std::filesystem::path PathOf(std::u16string_view s) {
    return std::filesystem::path(utf16ToUtf8(s));
}

bool Exists(std::u16string_view name) {
    // With an error code the check does not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code ec;
    return std::filesystem::exists(PathOf(name), ec);
}

bool HasFolder(std::u16string_view name) {
    return name.find(u'/') != std::u16string_view::npos;
}

bool EndsWithPdf(std::u16string_view name) {
    return name.size() >= 4 && toLowerPl(name.substr(name.size() - 4)) == u".pdf";
}

// Falls back to 96 when there is no GUI application or no screen, so a printer can be made without
// either.
int32_t ScreenDpi(bool horizontal) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen())
            return int32_t(
                std::lround(horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()));
    return 96;
}

int32_t ToPixels(int32_t hundredthsMm, int32_t dpi) {
    // An inch is 2540 units: a margin of 500 at 96 dpi gives 18.9, rounded to 19 pixels.
    return int32_t(std::lround(hundredthsMm / 2540.0 * dpi));
}

std::u16string Two(int v) {
    return utf8ToUtf16((v < 10 ? "0" : "") + std::to_string(v));
}

} // namespace

TKUVOLIBPDFPrinter::TKUVOLIBPDFPrinter() {
    FConfig.Sheet.lpx = ScreenDpi(true);
    FConfig.Sheet.lpy = ScreenDpi(false);
    OnLaunch = [](const std::u16string& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(file)));
    };
    OnOpenFolder = [](const std::u16string& file) {
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(ToQString(PathOf(file).parent_path().u16string())));
    };
    OnSendMail = [](const std::u16string& file, const std::u16string& subject,
                    const std::u16string& body) {
        // Arguments, never a command line: no text of the user reaches a shell.
        MailFileOrOfferToKeep(subject, body, file, u16("Wysłanie e-mail z plikiem PDF"));
    };
    Clock = [] {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    };
}

TKUVOLIBPDFPrinter::~TKUVOLIBPDFPrinter() {
    // A document left without EndDoc is closed here, while the writer the painter draws on still
    // exists. The handlers are not called.
    if (FPainter && FPainter->isActive())
        FPainter->end();
}

TPrinterMargins TKUVOLIBPDFPrinter::GetPrinterMargins() {
    // Changes made through Config() do not reset this cache; a new sheet has to come in through
    // SetPrinterData to change the page.
    if (FPage.IsZero())
        FPage = PDFPageOf(FConfig, ScreenDpi(true), ScreenDpi(false));
    return FPage;
}

void TKUVOLIBPDFPrinter::SetOrientation(TPrinterOrientation Value) {
    FConfig.Orientation = Value;
    FPage = {};
}

void TKUVOLIBPDFPrinter::SetPrinterData(std::string_view Value) {
    ReadPDFPrinterData(Value, FConfig);
    FPage = {};
}

std::u16string TKUVOLIBPDFPrinter::GetPDFFileName() const {
    return FPDFFileName.empty() ? FLastFileName : FPDFFileName;
}

void TKUVOLIBPDFPrinter::SetPDFFileName(std::u16string_view Value) {
    FPDFFileName = CleanFileName(Value);
}

void TKUVOLIBPDFPrinter::SetSourcePrinter(TKUVOLIBCustomPrinter& Printer) {
    try {
        FConfig.PrinterID = Printer.GetID();
        FConfig.PrinterDriverID = Printer.DriverID();
        TPrinterMargins m = Printer.GetPrinterMargins();
        FConfig.PrinterData = Printer.GetPrinterData();
        FConfig.Orientation = Printer.GetOrientation();
        // Sheet is kept in portrait terms, but a landscape source reports its page already turned.
        // A page of 29700 x 21000 is stored as 21000 x 29700, and PDFPageOf turns it back.
        if (FConfig.Orientation == poLandscape) {
            std::swap(m.sheetWidth, m.sheetHeight);
            std::swap(m.LeftMarg, m.TopMarg);
            std::swap(m.RightMarg, m.BottomMarg);
        }
        // Stored after the last call to the source, so if one of those throws, the former sheet
        // and the cached page stay in use.
        FConfig.Sheet = m;
        FConfig.UsePrinter = true;
        FPage = {};
    } catch (...) {
    }
}

std::u16string TKUVOLIBPDFPrinter::TargetFolder() const {
    // A file made only to be mailed goes into the run's private folder: the mail program reads
    // it after the mail call has returned, and it goes when the program ends.
    const bool mailOnly = FConfig.SendEmail && !FConfig.AutoLaunch && !FConfig.OpenFolderAfterSave;
    // Without a private folder the choice falls through to the temporary folder, so a file made
    // just for mail does not land in FolderPDF.
    if (mailOnly)
        if (std::u16string folder = RunTempFolder(); !folder.empty())
            return folder;
    if (FConfig.TempFolderPDF || mailOnly)
        return utf8ToUtf16(GetTempDir());
    // An empty result leaves the name without a folder; ChooseFileName then resolves it against
    // the current directory. The caller joins folder and name directly, hence the slash added
    // below.
    if (FConfig.FolderPDF.empty())
        return {};
    std::u16string folder = FConfig.FolderPDF;
    if (folder.back() != u'/')
        folder += u'/';
    return folder;
}

std::u16string TKUVOLIBPDFPrinter::ChooseFileName() {
    std::u16string name;
    if (!FPDFFileName.empty()) {
        name = FPDFFileName;
        if (!EndsWithPdf(name))
            name += u".PDF";
        if (!HasFolder(name))
            name = TargetFolder() + name;
        // Done before the search for a free name, so that the name tested is the one written:
        // "a,b.pdf" is looked up as "a b.pdf".
        if (FConfig.SendEmail)
            for (char16_t& c : name)
                if (c == u',')
                    c = u' ';
        // The name ends in four characters of extension by now, so they can be cut off. If
        // "Umowa.pdf" exists, "Umowa(1).PDF" is tried, then "Umowa(2).PDF".
        const std::u16string stem = name.substr(0, name.size() - 4);
        for (int n = 1; Exists(name); ++n)
            name = stem + u"(" + utf8ToUtf16(std::to_string(n)) + u").PDF";
    } else {
        int attempt = 0;
        do {
            const std::tm t = Clock();
            std::u16string stamp = Two(t.tm_mday) + u"-" + Two(t.tm_mon + 1) + u"-" +
                                   utf8ToUtf16(std::to_string(t.tm_year + 1900));
            // 5 March 2024, 14:07 gives "05-03-2024g14m07"; exactly at midnight the time is left
            // out. Seconds are not in the name, so a second document in the same minute gets
            // "(2)".
            if (t.tm_hour != 0 || t.tm_min != 0 || t.tm_sec != 0)
                stamp += u"g" + Two(t.tm_hour) + u"m" + Two(t.tm_min);
            ++attempt;
            name = TargetFolder() + u"PDFFormul_" + stamp +
                   (attempt == 1 ? u"" : u"(" + utf8ToUtf16(std::to_string(attempt)) + u")") +
                   u".PDF";
        } while (Exists(name));
    }
    if (!HasFolder(name))
        name = std::filesystem::absolute(PathOf(name)).u16string();
    return name;
}

bool TKUVOLIBPDFPrinter::BeginDoc() {
    const std::u16string name = ChooseFileName();
    std::error_code ec;
    // An error here is not reported by itself; a file that cannot be opened shows when the painter
    // fails to begin.
    std::filesystem::create_directory(PathOf(name).parent_path(), ec);
    FWriter = std::make_unique<QPdfWriter>(ToQString(name));
    FWriter->setTitle(ToQString(Title));
    FWriter->setCreator(QGuiApplication::applicationDisplayName());
    FLastFileName = name;
    const TPrinterMargins m = GetPrinterMargins();
    FWriter->setResolution(m.lpx);
    // The size is already turned, 297 x 210 mm for A4 landscape, so the layout stays Portrait;
    // Landscape would turn it again. The margins are zero because StartPage moves the origin
    // itself.
    FWriter->setPageLayout(QPageLayout(
        QPageSize(QSizeF(m.sheetWidth / 100.0, m.sheetHeight / 100.0), QPageSize::Millimeter),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FWriter.get())) {
        FPainter.reset();
        FWriter.reset();
        return false;
    }
    FPrinting = true;
    StartPage();
    return true;
}

// Callers draw from the top-left margin corner, clipped to the printable area.
void TKUVOLIBPDFPrinter::StartPage() {
    const TPrinterMargins m = GetPrinterMargins();
    // The painter keeps its transform across pages; without the reset the margin offset would add
    // up from page to page.
    FPainter->resetTransform();
    const int left = ToPixels(m.LeftMarg, m.lpx), top = ToPixels(m.TopMarg, m.lpy);
    // Edges are rounded from the sheet's corner, not as a width. A4 with margins of 500 at 96 dpi
    // has its edges at 19 and 775, so the clip is 756 wide. It is set after the translation
    // because it is given in translated coordinates.
    const int right = ToPixels(m.sheetWidth - m.RightMarg, m.lpx);
    const int bottom = ToPixels(m.sheetHeight - m.BottomMarg, m.lpy);
    FPainter->translate(left, top);
    FPainter->setClipRect(QRect(0, 0, right - left, bottom - top));
}

void TKUVOLIBPDFPrinter::NewPage() {
    if (!FPrinting)
        return;
    FWriter->newPage();
    StartPage();
}

void TKUVOLIBPDFPrinter::EndDoc() {
    if (!FPrinting)
        return;
    // The painter has to end before its writer goes, and both before the handlers run, so that
    // these find a finished file. Printing() is already false by then.
    FPainter->end();
    FPainter.reset();
    FWriter.reset();
    FPrinting = false;
    if (FConfig.AutoLaunch && OnLaunch)
        OnLaunch(FLastFileName);
    if (FConfig.OpenFolderAfterSave && OnOpenFolder)
        OnOpenFolder(FLastFileName);
    if (FConfig.SendEmail && OnSendMail) {
        const std::u16string app = FromQString(QGuiApplication::applicationDisplayName());
        // The file stays: the mail program reads it after the mail call has returned.
        OnSendMail(FLastFileName, Title,
                   u"To jest plik PDF z formularzem utworzony programem \"" + app + u"\".");
    }
}

} // namespace vimo::print
