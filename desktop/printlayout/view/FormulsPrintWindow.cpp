/*
 * Previews the sheets of a document set and sends a chosen list of them to a printer or into a
 * PDF. FCurrent selects the sheet that the viewer asks for through its callbacks, while FPages
 * holds the page list that the text box and the three order boxes edit. After an accepted edit the
 * controls are refilled from that list, so the list decides what they show. Both print commands
 * turn it into references to the sheets of FSetup, and the dialog closes as accepted once they
 * report success.
 */
#include "desktop/printlayout/view/FormulsPrintWindow.h"

#include "desktop/lib/UiServices.h"
#include "desktop/lib/print/PDFPrinter.h"
#include "desktop/lib/print/SystemPrinter.h"
#include "desktop/lib/widgets/QtText.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/dialog/PagesToPrint.h"
#include "desktop/printlayout/view/PrintDocument.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"

#include "platform/PolishError.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
    // The viewer takes a page number from 1 and a sheet index from 0, so FCurrent 2 is page 3 at
    // index 2.
    FViewer->OnGetPageToPrint = [this](int32_t& pageNum, int32_t& pageIndex) {
        pageNum = FCurrent + 1;
        pageIndex = FCurrent;
    };
    // FSetup is read when the viewer asks, not when the callback is installed, so installing it
    // before the setup exists is fine; until then the viewer is handed null.
    FViewer->OnGetPagesSetup = [this](TPagesSetup*& setup) { setup = FSetup.get(); };
    std::vector<int32_t> pages;
    for (int32_t p = 1; p <= FViewer->GetMaxPageNum(); ++p)
        pages.push_back(p);
    FSetup = FViewer->CreateOrgPagesSetup(pages);
    // An empty setup stands in when none could be made, because Setup() and both print commands
    // dereference FSetup without a check.
    if (!FSetup)
        FSetup = std::make_unique<TPagesSetup>();

    FPages = std::make_unique<TPagesToPrintList>();
    TZerf2Formuls& set = formuls.Formuls();
    for (int32_t d = 0; d < set.DocumentCount(); ++d)
        FPages->Formuls.push_back(FormulPagesInfo(set.Documents(d)->Definition()));
    auto* pagesCaption = new QLabel(QStringLiteral("Strony do druku:"), this);
    FPagesEdit = new QLineEdit(this);
    FPagesEdit->setObjectName(QStringLiteral("e_Pages"));
    FPagesEdit->installEventFilter(this);
    FOddFirst = new QCheckBox(QStringLiteral("Najpierw nieparzyste"), this);
    FEvenReversed = new QCheckBox(QStringLiteral("Parzyste w odwrotnej kolejności"), this);
    FStopAll = new QCheckBox(QStringLiteral("Stop po stronie"), this);
    // This signal also comes when the box merely loses focus. The modified flag is set by typing
    // and cleared by each refresh, so an untouched text is not parsed again.
    connect(FPagesEdit, &QLineEdit::editingFinished, this, [this] {
        if (FPagesEdit->isModified())
            ApplyPagesText(FromQString(FPagesEdit->text()));
    });
    // The clicked signal comes from the user's clicks and not from setCheckState, so refilling the
    // boxes does not start another change of order.
    for (QCheckBox* box : {FOddFirst, FEvenReversed, FStopAll})
        connect(box, &QCheckBox::clicked, this, [this, box] { changeOrder(box); });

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
    // A cancelled printer dialog returns false and leaves the window open for another choice.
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
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(pagesCaption);
    pagesRow->addWidget(FPagesEdit, 1);
    pagesRow->addWidget(FOddFirst);
    pagesRow->addWidget(FEvenReversed);
    pagesRow->addWidget(FStopAll);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FViewer, 1);
    layout->addLayout(pagesRow);
    layout->addLayout(buttons);
    // The controls, the setup and the sheet label must all exist by now: the refill reads FPages,
    // and ShowSheet writes the label.
    updatePagesControls();
    ShowSheet(0);
}

TFormulsPrintWindow::~TFormulsPrintWindow() {
    // The callback is taken out of the member before it is called, so it cannot run twice. The
    // window's own members are still alive here, as they are destroyed after this body.
    if (auto told = std::exchange(OnDestroyed, nullptr))
        told();
}

void TFormulsPrintWindow::done(int result) {
    // Both accept and reject come through here, so one question covers every button that closes
    // the window. A refusal after printing keeps the window open but does not undo the printing.
    if (OnCloseQuery && !OnCloseQuery())
        return;
    QDialog::done(result);
}

int32_t TFormulsPrintWindow::SheetCount() const {
    return FSetup ? FSetup->Count() : 0;
}

void TFormulsPrintWindow::ShowSheet(int32_t index) {
    // With no sheets the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. Otherwise, with 5 sheets, index 5 becomes 4 and -1 becomes 0, so the previous and
    // next buttons simply stop at the ends.
    if (SheetCount() == 0)
        index = 0;
    else
        index = std::clamp(index, 0, SheetCount() - 1);
    // Set before the viewer is updated, since its callback reads FCurrent to learn which sheet to
    // show.
    FCurrent = index;
    FViewer->UpdateAndRepaint(false);
    updateLabel();
}

void TFormulsPrintWindow::updateLabel() {
    FSheetLabel->setText(QStringLiteral("Strona %1 z %2").arg(FCurrent + 1).arg(SheetCount()));
}

bool TFormulsPrintWindow::ApplyPagesText(const std::u16string& text) {
    try {
        FPages->ApplyPagesText(text);
    } catch (const PolishError& e) {
        // The controls are not refilled on this path, so the rejected text stays in the box to be
        // corrected.
        uiServices().message(u"Strony do druku", e.text());
        FPagesEdit->setFocus();
        return false;
    }
    updatePagesControls();
    return true;
}

bool TFormulsPrintWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the page list applies it and does not press the window's default button.
    if (watched == FPagesEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (FPagesEdit->isModified())
                ApplyPagesText(FromQString(FPagesEdit->text()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormulsPrintWindow::changeOrder(QCheckBox* box) {
    if (FUpdatingPages)
        return;
    // Pending typing is applied first, because the refill at the end overwrites the text box. If
    // the text cannot be read, the refill puts back both the text and the clicked box as the list
    // has them.
    if (FPagesEdit->isModified() && !ApplyPagesText(FromQString(FPagesEdit->text())))
        return updatePagesControls();
    const bool on = box->checkState() == Qt::Checked;
    if (box == FOddFirst)
        FPages->SetOddFirstPrint(on);
    else if (box == FEvenReversed)
        FPages->SetEvenInReverseOrderPrint(on);
    else
        FPages->SetStopAllPages(on);
    updatePagesControls();
}

void TFormulsPrintWindow::updatePagesControls() {
    FUpdatingPages = true;
    FPagesEdit->setText(ToQString(FPages->PagesText()));
    // From here on, modified means typed since the last refill; the other methods rely on this to
    // decide whether the text needs applying.
    FPagesEdit->setModified(false);
    const TOrderBoxStates states = FPages->OrderBoxStates();
    const std::pair<QCheckBox*, TOrderBoxState> boxes[] = {
        {FOddFirst, states.OddFirst},
        {FEvenReversed, states.EvenInReverseOrder},
        {FStopAll, states.StopAllPages},
    };
    for (auto [box, state] : boxes) {
        // The third state is allowed only while the list reports it. A click on a grayed box moves
        // it to checked, and the next refill makes it a plain two-state box again unless the list
        // is still mixed.
        box->setTristate(state == TOrderBoxState::Grayed);
        box->setCheckState(state == TOrderBoxState::Checked  ? Qt::Checked
                           : state == TOrderBoxState::Grayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
    }
    FUpdatingPages = false;
}

std::vector<TRPagesToPrint> TFormulsPrintWindow::PagesForPrinting() {
    // The window's setup holds a sheet for every page, empty ones included, in page order.
    std::vector<TRPagesToPrint> pages;
    for (TRPagesToPrint p : FPages->PagesToPrint()) {
        // The typed list may name pages the setup does not have: with 4 sheets, page 5 is dropped
        // here, so the index below stays in range.
        if (p.PageNo < 1 || p.PageNo > SheetCount())
            continue;
        p.PageIndex = p.PageNo - 1;
        p.PageSetupIndex = p.PageIndex;
        // An entry already marked empty stays so; otherwise the sheet counts as empty when its
        // first small page has no page definition (ID 0).
        p.EmptyPage = p.EmptyPage || FSetup->SmallPage(p.PageIndex, 0).PageDefID == 0;
        pages.push_back(p);
    }
    return pages;
}

bool TFormulsPrintWindow::PrintToPrinter() {
    auto* printer = new print::TKUVOLIBPrinter;
    TZerf2VCLCustomPrintDocument document;
    document.SetPrinter(printer);
    // The dialog works directly on the QPrinter that the document will use, so the user's choices
    // are in place before the pages are sent.
    QPrintDialog dialog(&printer->Printer(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.Formuls = &FFormuls;
    document.Title = FTitle;
    document.SetPagesSetup(*FSetup);
    document.PagesToPrint = PagesForPrinting();
    document.PrintPagesToPrinter();
    // Cleared only after the print call has returned, so a cancelled dialog or an exception leaves
    // the window counted as cancelled.
    FIsCancel = false;
    return true;
}

bool TFormulsPrintWindow::PrintToPdf(const std::u16string& fileName, bool mail) {
    auto* pdf = new print::TKUVOLIBPDFPrinter;
    TZerf2VCLCustomPrintDocument document;
    document.SetPrinter(pdf);
    // With a given name these three settings are switched off; with an empty one the PDF printer
    // keeps its own settings and chooses the name.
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
    document.PagesToPrint = PagesForPrinting();
    document.PrintPagesToPrinter();
    FIsCancel = false;
    return true;
}

} // namespace vimo::zerf2
