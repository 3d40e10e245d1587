#pragma once

// The configuration of the PDF printer as its printer-data text: "Key=Value" lines in UTF-8,
// written as hexadecimal, and after a "," the source printer's own data when the sheet comes
// from a printer.

#include "desktop/printers/CustomPrinter.h"

#include <string>
#include <string_view>

namespace vimo::print {

struct TPDFPrinterConfig {
    // The configured sheet and margins, always in portrait terms.
    TPrinterMargins Sheet{500, 500, 500, 500, 21000, 29700, 0, 0, 96, 96};
    bool AutoLaunch = false;
    bool OpenFolderAfterSave = true;
    bool SendEmail = false;
    bool TempFolderPDF = true;
    TPrinterOrientation Orientation = poPortrait;
    std::u16string FolderPDF;
    std::u16string FileNameMask;
    bool UsePrinter = false;
    std::u16string PrinterID;
    std::u16string PrinterDriverID;
    std::string PrinterData; // the source printer's data
};

std::string WritePDFPrinterData(const TPDFPrinterConfig& AConfig);
// Missing or unreadable numbers keep the values of AConfig; see the key table for switches.
void ReadPDFPrinterData(std::string_view AData, TPDFPrinterConfig& AConfig);

// The page of the configuration: the sheet turned for landscape, a zero size replaced by A4,
// the printable area between the margins, at the screen's pixels per inch.
TPrinterMargins PDFPageOf(const TPDFPrinterConfig& AConfig, int32_t AScreenLpx, int32_t AScreenLpy);

} // namespace vimo::print
