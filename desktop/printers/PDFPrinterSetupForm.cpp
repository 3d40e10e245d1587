/*
 * Lets the user edit a PDF printer's sheet, margins, target folder and follow-up actions. LoadFrom
 * fills the controls from the printer's configuration, and SaveTo writes them back as printer
 * data; in between, UpdateDialog carries a chosen paper or printer into the size fields, and
 * SizeEdited carries typed sizes back to the paper list. Since both directions set controls that
 * signal changes, the counter FUpdating is raised around such steps to keep them from calling each
 * other. The fields are in whole millimetres, the configuration in 0.01 mm.
 */
#include "desktop/printers/PDFPrinterSetupForm.h"

#include "base/program/UiServices.h"
#include "desktop/printers/PDFPrinter.h"
#include "desktop/printers/SystemPrinter.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <filesystem>

namespace vimo::print {

namespace {

struct TPaper {
    const char16_t* name;
    int width; // mm; -1 the printer's sheet, 0 any size
    int height;
};

// The paper list shows these rows in this order, so its index is also the index here. The two
// constants below have to follow when rows move, and the fixed sizes must stay in front of the
// printer row, because SizeEdited searches up to it.
constexpr TPaper Papers[] = {{u"A5", 150, 210},
                             {u"A4", 210, 297},
                             {u"A3", 297, 418},
                             {u"Pobrany z drukarki", -1, -1},
                             {u"Dowolny rozmiar", 0, 0}};
constexpr int PaperFromPrinter = 3;
constexpr int PaperAny = 4;

QString q(std::u16string_view s) {
    // The length is passed along because a string view need not end in a null character.
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

std::u16string u(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

QSpinBox* millimetres(QWidget* parent, const char* name) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setRange(-1000000, 1000000); // no limits of its own
    return e;
}

} // namespace

TPDFPrinterSetupForm::TPDFPrinterSetupForm(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(QStringLiteral("Ustawienia dla tworzenia pliku PDF"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    c_PaperSize = new QComboBox(this);
    c_PaperSize->setObjectName(QStringLiteral("c_PaperSize"));
    for (const TPaper& p : Papers)
        c_PaperSize->addItem(q(p.name));
    form->addRow(QStringLiteral("Rozmiar kartki:"), c_PaperSize);
    e_SheetWidth = millimetres(this, "e_SheetWidth");
    e_SheetHeight = millimetres(this, "e_SheetHeight");
    e_MargLeft = millimetres(this, "e_MargLeft");
    e_MargTop = millimetres(this, "e_MargTop");
    e_MargRight = millimetres(this, "e_MargRight");
    e_MargBottom = millimetres(this, "e_MargBottom");
    form->addRow(QStringLiteral("&szerokość (mm):"), e_SheetWidth);
    form->addRow(QStringLiteral("&wysokość (mm):"), e_SheetHeight);
    form->addRow(QStringLiteral("margines &lewy (mm)"), e_MargLeft);
    form->addRow(QStringLiteral("margines &górny (mm)"), e_MargTop);
    form->addRow(QStringLiteral("margines &prawy (mm)"), e_MargRight);
    form->addRow(QStringLiteral("margines &dolny (mm)"), e_MargBottom);
    c_PrinterList = new QComboBox(this);
    c_PrinterList->setObjectName(QStringLiteral("c_PrinterList"));
    form->addRow(QStringLiteral("Drukarka wzorcow&a:"), c_PrinterList);
    layout->addLayout(form);
    cb_ViewPDF_default = new QCheckBox(
        QStringLiteral("Zawsze otwieraj podgląd w domyślnej przeglądarce plików PDF."), this);
    layout->addWidget(cb_ViewPDF_default);
    auto* folder = new QGroupBox(QStringLiteral("Folder dla plików PDF:"), this);
    auto* fl = new QVBoxLayout(folder);
    rb_tempDir = new QRadioButton(QStringLiteral("Taki jak &dla plików tymczasowych"), folder);
    rb_Folder = new QRadioButton(folder);
    e_FolderName = new QLineEdit(folder);
    e_FolderName->setObjectName(QStringLiteral("e_FolderName"));
    b_FolderName = new QPushButton(QStringLiteral("..."), folder);
    auto* row = new QHBoxLayout;
    row->addWidget(rb_Folder);
    row->addWidget(e_FolderName, 1);
    row->addWidget(b_FolderName);
    fl->addWidget(rb_tempDir);
    fl->addLayout(row);
    c_OpenFolder = new QCheckBox(QStringLiteral("Otwieraj folder po zapisaniu pliku"), folder);
    fl->addWidget(c_OpenFolder);
    layout->addWidget(folder);
    c_emailAttached = new QCheckBox(QStringLiteral("Dołącz plik do listu e-mail"), this);
    layout->addWidget(c_emailAttached);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Akceptuj"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Set before the signals are connected, so no handler runs on a half-built dialog; the
    // UpdateDialog call at the end then fills in the A4 size.
    c_PaperSize->setCurrentIndex(1);
    for (QSpinBox* m : {e_MargLeft, e_MargTop, e_MargRight, e_MargBottom})
        m->setValue(5);
    rb_tempDir->setChecked(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Needs no check of FUpdating here, since UpdateDialog makes it itself. SizeEdited does not,
    // so its connection below has to.
    connect(c_PaperSize, &QComboBox::currentIndexChanged, this, [this] { UpdateDialog(); });
    connect(c_PrinterList, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            UpdateDialog();
    });
    for (QSpinBox* e : {e_SheetWidth, e_SheetHeight})
        connect(e, &QSpinBox::valueChanged, this, [this] {
            if (!FUpdating)
                SizeEdited();
        });
    connect(b_FolderName, &QPushButton::clicked, this, [this] { chooseFolder(); });
    UpdateDialog();
}

bool TPDFPrinterSetupForm::UsePrinter() const {
    // True as soon as the printer row is chosen, even with no printer selected in the list; SaveTo
    // checks that as well.
    return c_PaperSize->currentIndex() == PaperFromPrinter;
}

void TPDFPrinterSetupForm::SizeEdited() {
    // A size of 210 x 297 selects A4; 297 x 210 matches no row and becomes the free size.
    int chosen = PaperAny;
    for (int i = 0; i < PaperFromPrinter; ++i)
        if (Papers[i].width == e_SheetWidth->value() && Papers[i].height == e_SheetHeight->value())
            chosen = i;
    // Keeps the index change from running UpdateDialog, which would write to the size fields while
    // the user is typing in them.
    ++FUpdating;
    c_PaperSize->setCurrentIndex(chosen);
    --FUpdating;
}

void TPDFPrinterSetupForm::UpdateDialog() {
    if (FUpdating)
        return;
    ++FUpdating;
    const int paper = c_PaperSize->currentIndex();
    // The printer row (-1) and the free size (0) have no dimensions of their own, so the fields
    // keep their values. The index is -1 if nothing is selected.
    if (paper >= 0 && Papers[paper].width > 0) {
        e_SheetWidth->setValue(Papers[paper].width);
        e_SheetHeight->setValue(Papers[paper].height);
    }
    const bool fromPrinter = UsePrinter();
    if (fromPrinter) {
        // Queried when first needed and kept while the printer row stays chosen; leaving that row
        // empties the list, so the next visit asks the system again.
        if (c_PrinterList->count() == 0)
            for (const QString& n : QPrinterInfo::availablePrinterNames())
                c_PrinterList->addItem(n);
        // Nothing is selected when LoadFrom did not find the stored printer; the default printer
        // takes its place. If that is not in the list either, findText gives -1 and the else
        // branch below applies.
        if (c_PrinterList->currentIndex() < 0)
            c_PrinterList->setCurrentIndex(
                c_PrinterList->findText(QPrinterInfo::defaultPrinterName()));
        if (c_PrinterList->currentIndex() >= 0) {
            TKUVOLIBPrinter printer;
            printer.SetID(u(c_PrinterList->currentText()));
            const TPrinterMargins m = printer.GetPrinterMargins();
            // Division drops fractions, so a width of 21590 shows as 215. This does not reach the
            // saved sheet, which SaveTo takes from the printer itself.
            e_SheetWidth->setValue(m.sheetWidth / 100);
            e_SheetHeight->setValue(m.sheetHeight / 100);
            e_MargLeft->setValue(m.LeftMarg / 100);
            e_MargTop->setValue(m.TopMarg / 100);
            e_MargRight->setValue(m.RightMarg / 100);
            e_MargBottom->setValue(m.BottomMarg / 100);
        } else {
            // No printer to take the sheet from.
            c_PaperSize->setCurrentIndex(PaperAny);
        }
    } else {
        c_PrinterList->clear();
    }
    // Asked again instead of using fromPrinter, because the paper may have fallen back to the free
    // size above.
    const bool edits = !UsePrinter();
    for (QSpinBox* e :
         {e_SheetWidth, e_SheetHeight, e_MargLeft, e_MargTop, e_MargRight, e_MargBottom})
        e->setEnabled(edits);
    c_PrinterList->setEnabled(!edits);
    --FUpdating;
}

void TPDFPrinterSetupForm::LoadFrom(const TKUVOLIBPDFPrinter& APrinter) {
    const TPDFPrinterConfig& c = APrinter.Config();
    // Filling the list changes its index; without the guard UpdateDialog would run while the paper
    // list still shows the former choice, and clear the list again.
    ++FUpdating;
    if (c.UsePrinter) {
        c_PrinterList->clear();
        for (const QString& n : QPrinterInfo::availablePrinterNames())
            c_PrinterList->addItem(n);
        c_PrinterList->setCurrentIndex(c_PrinterList->findText(q(c.PrinterID)));
    }
    --FUpdating;
    if (c.UsePrinter) {
        // Has to come after FUpdating is lowered: the change of row runs UpdateDialog, which reads
        // the sheet of the printer selected above.
        c_PaperSize->setCurrentIndex(PaperFromPrinter);
    } else if (c.Sheet.sheetWidth > 0) {
        // Held until both sizes are in, so that they are matched as a pair: 21000 x 29700 becomes
        // 210 x 297 and selects A4.
        ++FUpdating;
        e_SheetWidth->setValue(c.Sheet.sheetWidth / 100);
        e_SheetHeight->setValue(c.Sheet.sheetHeight / 100);
        e_MargLeft->setValue(c.Sheet.LeftMarg / 100);
        e_MargTop->setValue(c.Sheet.TopMarg / 100);
        e_MargRight->setValue(c.Sheet.RightMarg / 100);
        e_MargBottom->setValue(c.Sheet.BottomMarg / 100);
        --FUpdating;
        SizeEdited();
        // SizeEdited changes the paper without signals taking effect, so enabling the fields has
        // to be asked for here.
        UpdateDialog();
    }
    cb_ViewPDF_default->setChecked(c.AutoLaunch);
    rb_tempDir->setChecked(c.TempFolderPDF);
    rb_Folder->setChecked(!c.TempFolderPDF);
    e_FolderName->setText(q(c.FolderPDF));
    c_OpenFolder->setChecked(c.OpenFolderAfterSave);
    c_emailAttached->setChecked(c.SendEmail);
}

void TPDFPrinterSetupForm::SaveTo(TKUVOLIBPDFPrinter& APrinter) const {
    // Starts from the present configuration, so that values without a control here, such as the
    // orientation, are carried over.
    TPDFPrinterConfig c = APrinter.Config();
    // The printer row without a selected printer is saved as an own sheet with the sizes shown.
    c.UsePrinter = UsePrinter() && c_PrinterList->currentIndex() >= 0;
    if (!c.UsePrinter) {
        // The page takes its resolution from the screen in PDFPageOf, so zero here does not affect
        // the layout.
        c.Sheet.lpx = c.Sheet.lpy = 0;
        c.Sheet.sheetWidth = e_SheetWidth->value() * 100;
        c.Sheet.sheetHeight = e_SheetHeight->value() * 100;
        c.Sheet.LeftMarg = e_MargLeft->value() * 100;
        c.Sheet.TopMarg = e_MargTop->value() * 100;
        c.Sheet.RightMarg = e_MargRight->value() * 100;
        c.Sheet.BottomMarg = e_MargBottom->value() * 100;
    }
    c.AutoLaunch = cb_ViewPDF_default->isChecked();
    c.TempFolderPDF = rb_tempDir->isChecked();
    c.FolderPDF = u(e_FolderName->text());
    c.SendEmail = c_emailAttached->isChecked();
    c.OpenFolderAfterSave = c_OpenFolder->isChecked();
    c.FileNameMask.clear();
    // Through the printer data, so that the printer lays its page out anew.
    APrinter.SetPrinterData(WritePDFPrinterData(c));
    // Comes after SetPrinterData, because c still holds the former source printer's ID, data and
    // sheet, which would otherwise replace the new ones. The source's orientation is taken over
    // too.
    if (c.UsePrinter) {
        TKUVOLIBPrinter source;
        source.SetID(u(c_PrinterList->currentText()));
        APrinter.SetSourcePrinter(source);
    }
}

void TPDFPrinterSetupForm::chooseFolder() {
    const auto chosen =
        uiServices().selectFolder(u"Folder dla plików PDF:", u(e_FolderName->text()));
    // No value means the choice was cancelled; the folder and the radio buttons stay as they are.
    // Declining to create a missing folder below ends the same way.
    if (!chosen)
        return;
    const std::filesystem::path path(utf16ToUtf8(*chosen));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!AskYesNo(u"UWAGA!", u"Wybrany katalog nie istnieje. Czy utworzyć?"))
            return;
        std::filesystem::create_directories(path, ec);
    }
    rb_tempDir->setChecked(false);
    // This is the call that moves the choice: Qt does not let the checked button of an exclusive
    // group be unchecked directly.
    rb_Folder->setChecked(true);
    e_FolderName->setText(q(*chosen));
}

bool PDFPrinterSetupExecute(TKUVOLIBPDFPrinter& APrinter, QWidget* AParent) {
    TPDFPrinterSetupForm dialog(AParent);
    // The dialog works on its own controls, so a cancelled dialog leaves the printer unchanged;
    // SaveTo runs after acceptance alone.
    dialog.LoadFrom(APrinter);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.SaveTo(APrinter);
    return true;
}

} // namespace vimo::print
