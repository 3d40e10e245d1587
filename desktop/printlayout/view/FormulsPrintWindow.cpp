#include "desktop/printlayout/view/FormulsPrintWindow.h"

#include "desktop/lib/print/PDFPrinter.h"
#include "desktop/lib/print/SystemPrinter.h"
#include "desktop/lib/widgets/QtText.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/view/PrintDocument.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace vimo::zerf2 {

TFormulsPrintWindow::TFormulsPrintWindow(TZerf2VCLFormuls& formuls, const std::u16string& title,
                                         int32_t defaultAction, QWidget* parent)
    : QDialog(parent), FFormuls(formuls), FTitle(title) {
    setObjectName(QStringLiteral("Form_FormulsPrint"));
    setWindowTitle(ToQString(title.empty() ? u"Wydruk" : u"Wydruk - " + title));
    resize(820, 900);
    FViewer = new TZerf2VCLPrintDocumentViewer(this);
    FViewer->SetVCLFormuls(&formuls);
    auto* pdf = new print::TKUVOLIBPDFPrinter;
    FViewer->SetPrinter(pdf); // the paper of the PDF printer: no system printer needed to look
    FViewer->OnGetPageToPrint = [this](int32_t& pageNum, int32_t& pageIndex) {
        pageNum = FCurrent + 1;
        pageIndex = FCurrent;
    };
    FViewer->OnGetPagesSetup = [this](TPagesSetup*& setup) { setup = FSetup.get(); };
    std::vector<int32_t> pages;
    for (int32_t p = 1; p <= FViewer->GetMaxPageNum(); ++p)
        pages.push_back(p);
    FSetup = FViewer->CreateOrgPagesSetup(pages);
    if (!FSetup)
        FSetup = std::make_unique<TPagesSetup>();

    auto* previous = new QPushButton(QStringLiteral("< Poprzednia"), this);
    auto* next = new QPushButton(QStringLiteral("Następna >"), this);
    FSheetLabel = new QLabel(this);
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    auto* toPdf = new QPushButton(QStringLiteral("Do PDF"), this);
    auto* mail = new QPushButton(QStringLiteral("e-mail z PDF"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    print->setObjectName(QStringLiteral("btn_print"));
    toPdf->setObjectName(QStringLiteral("btn_pdf"));
    mail->setObjectName(QStringLiteral("btn_mail"));
    (defaultAction == 1 ? toPdf : defaultAction == 2 ? mail : print)->setDefault(true);
    connect(previous, &QPushButton::clicked, this, [this] { ShowSheet(FCurrent - 1); });
    connect(next, &QPushButton::clicked, this, [this] { ShowSheet(FCurrent + 1); });
    connect(print, &QPushButton::clicked, this, [this] {
        if (PrintToPrinter())
            accept();
    });
    connect(toPdf, &QPushButton::clicked, this, [this] {
        if (PrintToPdf())
            accept();
    });
    connect(mail, &QPushButton::clicked, this, [this] {
        if (PrintToPdf({}, true))
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(FSheetLabel);
    buttons->addWidget(next);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(toPdf);
    buttons->addWidget(mail);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FViewer, 1);
    layout->addLayout(buttons);
    ShowSheet(0);
}

TFormulsPrintWindow::~TFormulsPrintWindow() {
    if (auto told = std::exchange(OnDestroyed, nullptr))
        told();
}

void TFormulsPrintWindow::done(int result) {
    if (OnCloseQuery && !OnCloseQuery())
        return;
    QDialog::done(result);
}

int32_t TFormulsPrintWindow::SheetCount() const {
    return FSetup ? FSetup->Count() : 0;
}

void TFormulsPrintWindow::ShowSheet(int32_t index) {
    if (SheetCount() == 0)
        index = 0;
    else
        index = std::clamp(index, 0, SheetCount() - 1);
    FCurrent = index;
    FViewer->UpdateAndRepaint(false);
    updateLabel();
}

void TFormulsPrintWindow::updateLabel() {
    FSheetLabel->setText(QStringLiteral("Strona %1 z %2").arg(FCurrent + 1).arg(SheetCount()));
}

bool TFormulsPrintWindow::PrintToPrinter() {
    auto* printer = new print::TKUVOLIBPrinter;
    TZerf2VCLCustomPrintDocument document;
    document.SetPrinter(printer);
    QPrintDialog dialog(&printer->Printer(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.Formuls = &FFormuls;
    document.Title = FTitle;
    document.SetPagesSetup(*FSetup);
    document.PagesToPrint = AllPagesToPrint(*FSetup);
    document.PrintPagesToPrinter();
    FIsCancel = false;
    return true;
}

bool TFormulsPrintWindow::PrintToPdf(const std::u16string& fileName, bool mail) {
    auto* pdf = new print::TKUVOLIBPDFPrinter;
    TZerf2VCLCustomPrintDocument document;
    document.SetPrinter(pdf);
    if (!fileName.empty()) {
        pdf->Config().TempFolderPDF = false;
        pdf->Config().OpenFolderAfterSave = false;
        pdf->Config().AutoLaunch = false;
        pdf->SetPDFFileName(fileName);
    }
    pdf->Config().SendEmail = mail;
    document.Formuls = &FFormuls;
    document.Title = FTitle;
    document.SetPagesSetup(*FSetup);
    document.PagesToPrint = AllPagesToPrint(*FSetup);
    document.PrintPagesToPrinter();
    FIsCancel = false;
    return true;
}

} // namespace vimo::zerf2
