#pragma once

// The window a print-module set opens: the preview of its sheets, sheet by sheet, with the
// commands to print them on a printer or into a PDF file (and to mail that file).

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2VCLPrintDocumentViewer;
class TPagesSetup;
class TPagesToPrintList;
struct TRPagesToPrint;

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

    // The pages to print, their order and stop marks ("Strony do druku" and the order boxes).
    TPagesToPrintList& PagesList() noexcept { return *FPages; }
    // Takes a text of the "Strony do druku" box; an unreadable one is reported and changes
    // nothing (false).
    bool ApplyPagesText(const std::u16string& text);
    // The list for the print document, its entries pointing at the sheets of Setup().
    std::vector<TRPagesToPrint> PagesForPrinting();

    // Prints the pages to print on a printer of the system (the printer dialog first).
    bool PrintToPrinter();
    // Prints the pages to print into a PDF file: the given one, else as the PDF printer names it;
    // with mail the file is then handed to the mail program.
    bool PrintToPdf(const std::u16string& fileName = {}, bool mail = false);
    // Whether the user closed the window without printing.
    bool IsCancel() const noexcept { return FIsCancel; }

    // Asked before the window closes (false keeps it open); told when the window goes.
    std::function<bool()> OnCloseQuery;
    std::function<void()> OnDestroyed;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateLabel();
    void updatePagesControls();
    void changeOrder(QCheckBox* box);

    TZerf2VCLFormuls& FFormuls;
    std::u16string FTitle;
    TZerf2VCLPrintDocumentViewer* FViewer;
    std::unique_ptr<TPagesSetup> FSetup;
    QLabel* FSheetLabel;
    std::unique_ptr<TPagesToPrintList> FPages;
    QLineEdit* FPagesEdit;
    QCheckBox* FOddFirst;
    QCheckBox* FEvenReversed;
    QCheckBox* FStopAll;
    bool FUpdatingPages = false;
    int32_t FCurrent = 0;
    bool FIsCancel = true;
};

} // namespace vimo::zerf2
