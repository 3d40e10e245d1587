#pragma once

// The window a print-module set opens: the preview of its sheets, sheet by sheet, with the
// commands to print them on a printer or into a PDF file (and to mail that file).

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2VCLPrintDocumentViewer;
class TPagesSetup;

class TFormulsPrintWindow : public QDialog {
public:
    // formuls: the set's documents, not owned. defaultAction: 0 print, 1 PDF, 2 PDF by e-mail
    // (the command the window offers first).
    TFormulsPrintWindow(TZerf2VCLFormuls& formuls, const std::u16string& title,
                        int32_t defaultAction, QWidget* parent = nullptr);
    ~TFormulsPrintWindow() override;

    int32_t SheetCount() const;
    int32_t CurrentSheet() const noexcept { return FCurrent; }
    void ShowSheet(int32_t index);
    TZerf2VCLPrintDocumentViewer& Viewer() noexcept { return *FViewer; }
    TPagesSetup& Setup() noexcept { return *FSetup; }

    // Prints every sheet on a printer of the system (the printer dialog first).
    bool PrintToPrinter();
    // Prints every sheet into a PDF file: the given one, else as the PDF printer names it;
    // with mail the file is then handed to the mail program.
    bool PrintToPdf(const std::u16string& fileName = {}, bool mail = false);
    // Whether the user closed the window without printing.
    bool IsCancel() const noexcept { return FIsCancel; }

    // Asked before the window closes (false keeps it open); told when the window goes.
    std::function<bool()> OnCloseQuery;
    std::function<void()> OnDestroyed;

    void done(int result) override;

private:
    void updateLabel();

    TZerf2VCLFormuls& FFormuls;
    std::u16string FTitle;
    TZerf2VCLPrintDocumentViewer* FViewer;
    std::unique_ptr<TPagesSetup> FSetup;
    QLabel* FSheetLabel;
    int32_t FCurrent = 0;
    bool FIsCancel = true;
};

} // namespace vimo::zerf2
