#pragma once

// The PDF printer: writes the pages into a PDF file (QPdfWriter) on a sheet of its own or of a
// source printer, then opens the file, its folder or a mail with it, as configured.

#include "desktop/printers/CustomPrinter.h"
#include "desktop/printers/PDFPrinterData.h"

#include <ctime>
#include <functional>
#include <memory>

class QPdfWriter;

namespace vimo::print {

class TKUVOLIBPDFPrinter final : public TKUVOLIBCustomPrinter {
public:
    TKUVOLIBPDFPrinter();
    ~TKUVOLIBPDFPrinter() override;

    QPainter* GetCanvas() override { return FPainter.get(); }
    uint8_t GetCapabilities() const override { return pcOrientation; }
    bool GetCollate() const override { return false; }
    int32_t GetCopies() const override { return 1; }
    std::u16string GetID() const override { return FID; }
    TPrinterOrientation GetOrientation() const override { return FConfig.Orientation; }
    std::string GetPrinterData() const override { return WritePDFPrinterData(FConfig); }
    TPrinterMargins GetPrinterMargins() override;
    void SetCollate(bool) override {}
    void SetCopies(int32_t) override {}
    void SetID(std::u16string_view Value) override { FID = Value; }
    void SetOrientation(TPrinterOrientation Value) override;
    void SetPrinterData(std::string_view Value) override;
    bool BeginDoc() override;
    std::u16string DriverID() const override { return u"300"; }
    void EndDoc() override;
    void NewPage() override;
    bool PauseInclude() const override { return false; }
    bool Printing() const override { return FPrinting; }

    // The name set, else the name the last document was written to.
    std::u16string GetPDFFileName() const;
    // The file the last document was written to (empty before the first).
    const std::u16string& LastFileName() const noexcept { return FLastFileName; }
    // Characters not allowed in folder and file names are dropped.
    void SetPDFFileName(std::u16string_view Value);
    // The sheet, margins, data and orientation of a printer to print like.
    void SetSourcePrinter(TKUVOLIBCustomPrinter& Printer);

    TPDFPrinterConfig& Config() noexcept { return FConfig; }
    const TPDFPrinterConfig& Config() const noexcept { return FConfig; }

    // What happens around a written file; the defaults open the desktop's viewer, file
    // browser and mail program, tests record the calls. When the mail program cannot take the
    // file, the default says so and offers to save a copy where the user chooses.
    std::function<void(const std::u16string& file)> OnLaunch;
    std::function<void(const std::u16string& file)> OnOpenFolder;
    std::function<void(const std::u16string& file, const std::u16string& subject,
                       const std::u16string& body)>
        OnSendMail;
    // The time a name without a file name is made of.
    std::function<std::tm()> Clock;

private:
    std::u16string TargetFolder() const;
    std::u16string ChooseFileName();
    void StartPage();

    TPDFPrinterConfig FConfig;
    std::u16string FID = u"WPPDFPrinter";
    std::u16string FPDFFileName;
    std::u16string FLastFileName;
    TPrinterMargins FPage; // cache; all zero = not computed
    bool FPrinting = false;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
};

} // namespace vimo::print
