/*
 * Builds and runs the PDF and EMF export dialogs on a common base. Each constructor fills in its
 * save-dialog request, calls buildCommon for the shared controls and then lays them out, so
 * buildCommon has to come before fileRow, printerRow and buttonRow. Execute lets the subclass ask
 * for a file name and runs the dialog; accept holds it open until the name passes the check, after
 * which the caller reads the choices back from the controls. The dialogs are function-local
 * statics made through replaceable factories.
 */
#include "desktop/docwindow/export/ExportDialogs.h"

#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vimo::docwindow {

namespace {

// At least one row is required, since front() is called on the buttons found. Checking the first
// one gives the group a choice from the start.
QGroupBox* radioGroup(QWidget* parent, const char* name, const char* caption,
                      std::initializer_list<const char*> rows) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    for (const char* row : rows)
        layout->addWidget(new QRadioButton(QString::fromUtf8(row), group));
    group->findChildren<QRadioButton*>().front()->setChecked(true);
    return group;
}

// Direct children come back in the order they were added, so an index in this list is the row
// number that the functions of ExportChoices map.
QList<QRadioButton*> radios(const QGroupBox* group) {
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

int32_t checkedRow(const QGroupBox* group) {
    const QList<QRadioButton*> rows = radios(group);
    for (int32_t i = 0; i < rows.size(); ++i)
        if (rows[i]->isChecked())
            return i;
    return 0;
}

// A row that is out of range or hidden by limitWhatRows leaves the present choice alone. In a
// dialog limited to two rows, asking for wte_KitDoc (row 2) changes nothing.
void checkRow(QGroupBox* group, int32_t row) {
    const QList<QRadioButton*> rows = radios(group);
    if (row >= 0 && row < rows.size() && !rows[row]->isHidden())
        rows[row]->setChecked(true);
}

// SetScale finds a row by its exact text and Scale reads the number before the space, so a new row
// must keep this form. kDefaultScaleRow is an index into the list and has to follow when rows are
// inserted before "200 %".
const char* const kScaleRows[] = {"30 %", "50 %", "100 %", "150 %", "200 %", "300 %", "400 %"};
constexpr int32_t kDefaultScaleRow = 4;

} // namespace

TExportDialogBase::TExportDialogBase(QWidget* parent) : QDialog(parent) {}

void TExportDialogBase::buildCommon(const char* printerLabel) {
    Label1 = new QLabel(QString::fromUtf8("&Do pliku:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    FilenameEdit = new QLineEdit(this);
    FilenameEdit->setObjectName(QStringLiteral("FilenameEdit"));
    Label1->setBuddy(FilenameEdit);
    b_Browse = new QToolButton(this);
    b_Browse->setText(QStringLiteral("..."));
    connect(b_Browse, &QToolButton::clicked, this, [this] { BrowseFileName(); });

    FPrinterLabel = new QLabel(QString::fromUtf8(printerLabel), this);
    c_PrinterList = new QComboBox(this);
    c_PrinterList->setObjectName(QStringLiteral("c_PrinterList"));
    FPrinterLabel->setBuddy(c_PrinterList);
    c_PrinterList->addItem(QString::fromUtf8("Bez drukarki"));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    c_PrinterList->addItems(printers);
    const int current = printers.indexOf(QPrinterInfo::defaultPrinterName());
    // Row 0 is "Bez drukarki", so printer i of the system's list sits at row i + 1. A default
    // printer at index 2 gives row 3; without a default, indexOf gives -1 and the first printer,
    // row 1, is chosen.
    c_PrinterList->setCurrentIndex(printers.isEmpty() ? 0 : std::max(current, 0) + 1);
    // Called directly because the signal is connected only afterwards; otherwise ToPrinter and
    // PrinterName would keep their initial values until the user changed the row.
    printerChosen(c_PrinterList->currentIndex());
    connect(c_PrinterList, &QComboBox::currentIndexChanged, this,
            [this](int row) { printerChosen(row); });

    rg_CoEksportowac = radioGroup(this, "rg_CoEksportowac", " Co eksportować? ",
                                  {"&1. Tylko widoczny dokument", "&2. Wszystkie otwarte dokumenty",
                                   "&3. Jeśli to dokument należący do zestawu to cały zestaw"});
    Button1 = widgets::NewDialogButton(this, "Button1", "&Eksportuj");
    Button1->setDefault(true);
    Button2 = widgets::NewDialogButton(this, "Button2", "Anuluj");
    Button3 = widgets::NewDialogButton(this, "Button3", "&Pomoc");
    Button3->hide();
    // accept is virtual, so the click reaches the override that checks the file name first.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// With an owner the layout installs itself on that widget. Without one it belongs to nobody until
// the caller adds it to another layout.
QHBoxLayout* TExportDialogBase::newRow(QWidget* owner) {
    auto* layout = owner ? new QHBoxLayout(owner) : new QHBoxLayout;
    if (owner)
        layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QHBoxLayout* TExportDialogBase::fileRow(QWidget* owner) {
    QHBoxLayout* layout = newRow(owner);
    layout->addWidget(Label1);
    layout->addWidget(FilenameEdit, 1);
    layout->addWidget(b_Browse);
    return layout;
}

QHBoxLayout* TExportDialogBase::printerRow(QWidget* owner) {
    QHBoxLayout* layout = newRow(owner);
    layout->addWidget(FPrinterLabel);
    layout->addWidget(c_PrinterList, 1);
    return layout;
}

QHBoxLayout* TExportDialogBase::buttonRow() {
    QHBoxLayout* layout = newRow(nullptr);
    layout->addStretch();
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    layout->addWidget(Button3);
    return layout;
}

void TExportDialogBase::printerChosen(int32_t row) {
    ToPrinter = row > 0;
    PrinterName = ToPrinter ? FromQString(c_PrinterList->itemText(row)) : std::u16string();
}

// Hidden buttons still count in radios(), so the rows that remain keep their numbers.
void TExportDialogBase::limitWhatRows(int32_t rows) {
    const QList<QRadioButton*> all = radios(rg_CoEksportowac);
    for (int32_t i = rows; i < all.size(); ++i)
        all[i]->hide();
}

std::u16string TExportDialogBase::FileName() const {
    return FromQString(FilenameEdit->text());
}

void TExportDialogBase::SetFileName(std::u16string_view name) {
    FilenameEdit->setText(ToQString(name));
}

TWhatToExport TExportDialogBase::GetWhat() const {
    return WhatFromRow(checkedRow(rg_CoEksportowac));
}

void TExportDialogBase::SetWhatToExport(TWhatToExport what) {
    checkRow(rg_CoEksportowac, RowFromWhat(what));
}

// Works on a copy of FRequest, so the constructor's settings stay as they are and only the file
// name follows the field. Cancelling leaves the field untouched and returns false.
bool TExportDialogBase::BrowseFileName() {
    FileDialogRequest request = FRequest;
    request.fileName = FileName();
    const std::optional<std::u16string> chosen = uiServices().saveFile(request);
    if (!chosen)
        return false;
    SetFileName(*chosen);
    return true;
}

int TExportDialogBase::Execute(const std::function<int(QDialog*)>& exec) {
    // Comes first so that a name picked in the save dialog is already in the field when its text
    // is selected. The test below uses isVisibleTo because the dialog is not on screen yet and
    // isVisible would be false.
    shownWithName();
    // The dialog is kept for the run and would give the keyboard back to whatever had it last:
    // the file's name is what it asks, selected so that typing replaces it.
    if (FilenameEdit->isVisibleTo(this)) {
        FilenameEdit->setFocus();
        FilenameEdit->selectAll();
    }
    return exec ? exec(this) : QDialog::exec();
}

// An empty name opens the save dialog at once, but a name picked there does not close this dialog:
// the method returns and the user has to confirm again. An invalid name stays in the field for
// correction. QDialog::accept is reached only with a non-empty name that passes
// IsValidExportFileName, so a caller can use FileName after acceptance without testing it again.
void TExportDialogBase::accept() {
    const std::u16string name = FileName();
    if (name.empty()) {
        uiServices().message(u"UWAGA!", u"Wprowadź nazwę pliku!", UiServices::Icon::Error);
        BrowseFileName();
        return;
    }
    if (!IsValidExportFileName(name)) {
        uiServices().message(u"UWAGA!", u"Nazwa pliku jest nieprawidłowa. Proszę poprawić!",
                             UiServices::Icon::Error);
        return;
    }
    QDialog::accept();
}

TForm_ExportPDF0::TForm_ExportPDF0(QWidget* parent) : TExportDialogBase(parent) {
    setObjectName(QStringLiteral("Form_ExportPDF"));
    setWindowTitle(QStringLiteral("Eksport do *.PDF"));
    FRequest.caption = u"Eksportuj do pliku PDF:";
    FRequest.filter = u"Plik PDF|*.PDF|Wszystkie pliki|*.*.";
    FRequest.defaultExt = u"PDF";
    buildCommon("&Optymalizuj na drukarkę:");

    p_ToFile = new QWidget(this);
    p_ToFile->setObjectName(QStringLiteral("p_ToFile"));
    fileRow(p_ToFile);

    p_PrinterList = new QWidget(this);
    p_PrinterList->setObjectName(QStringLiteral("p_PrinterList"));
    printerRow(p_PrinterList);
    // The list is hidden but still filled, so ToPrinter keeps what buildCommon preset from the
    // system's printers, and WritePDF receives that value.
    p_PrinterList->hide();

    p_main = new QWidget(this);
    p_main->setObjectName(QStringLiteral("p_main"));
    c_AutoLaunch = new QCheckBox(
        QString::fromUtf8("Po eksporcie uruchom domyślną przeglądarkę pliku PDF"), p_main);
    c_AutoLaunch->setObjectName(QStringLiteral("c_AutoLaunch"));
    c_AutoLaunch->setChecked(PDFAutoLaunch());
    b_ShowPDF = widgets::NewDialogButton(p_main, "b_ShowPDF",
                                         "Pokaż formularz(e) w domyślnej przeglądarce PDF");
    b_ShowPDF->setToolTip(QString::fromUtf8("Pozwala na przeglądanie dokumentu przed wysłaniem."));
    b_ShowPDF->hide();
    connect(b_ShowPDF, &QPushButton::clicked, this, [this] {
        if (OnShowPDF)
            OnShowPDF(*this);
    });
    auto* main = new QVBoxLayout(p_main);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(rg_CoEksportowac);
    main->addWidget(c_AutoLaunch);
    main->addWidget(b_ShowPDF);
    main->addLayout(buttonRow());

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps to the size its layout asks for, so it adapts when MakeSendDialog hides and
    // shows panels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(p_ToFile);
    layout->addWidget(p_PrinterList);
    layout->addWidget(p_main);
}

// Can be called before each run: an empty name brings back the file panel that an earlier call
// hid. Nothing here undoes the other changes, so it belongs on a dialog used only for sending.
void TForm_ExportPDF0::MakeSendDialog(std::u16string_view fileName) {
    SetFileName(fileName);
    p_ToFile->setVisible(fileName.empty());
    setWindowTitle(QStringLiteral("Wyślij jako *.PDF"));
    Button1->setText(QString::fromUtf8("Wyślij"));
    rg_CoEksportowac->setTitle(QString::fromUtf8("Co wysłać ?"));
    b_ShowPDF->show();
    c_AutoLaunch->hide();
}

// isHidden reads the panel's own flag, which is right even before the dialog is on screen. A panel
// hidden by MakeSendDialog means the caller supplied the name, so the user is not asked for one.
void TForm_ExportPDF0::shownWithName() {
    if (FileName().empty() && !p_ToFile->isHidden())
        BrowseFileName();
}

// The name is tested here too, so that PDFAutoLaunch changes only when the base is going to
// accept; the base repeats the test and shows the message. In the send dialog the checkbox is
// hidden and the stored choice stays as it was.
void TForm_ExportPDF0::accept() {
    const std::u16string name = FileName();
    if (name.empty() || !IsValidExportFileName(name)) {
        TExportDialogBase::accept();
        return;
    }
    if (!c_AutoLaunch->isHidden())
        PDFAutoLaunch() = c_AutoLaunch->isChecked();
    TExportDialogBase::accept();
}

TForm_ExportPDF::TForm_ExportPDF(QWidget* parent) : TForm_ExportPDF0(parent) {
    limitWhatRows(2);
}

TForm_ExportEMF0::TForm_ExportEMF0(QWidget* parent) : TExportDialogBase(parent) {
    setObjectName(QStringLiteral("Form_ExportEMF"));
    setWindowTitle(QStringLiteral("Eksport do metapliku (EMF)"));
    FRequest.caption = u"Eksportuj do metapliku (EMF):";
    FRequest.filter = u"Metaplik EMF|*.EMF|Wszystkie pliki|*.*";
    FRequest.defaultExt = u"EMF";
    buildCommon("&Optymalizuj na drukarkę:");

    auto* scaleLabel = new QLabel(QStringLiteral("&Skala:"), this);
    scaleLabel->setObjectName(QStringLiteral("Label2"));
    l_Scale = new QComboBox(this);
    l_Scale->setObjectName(QStringLiteral("l_Scale"));
    for (const char* row : kScaleRows)
        l_Scale->addItem(QString::fromUtf8(row));
    scaleLabel->setBuddy(l_Scale);
    UpDown_Scale = new QSpinBox(this);
    UpDown_Scale->setObjectName(QStringLiteral("UpDown_Scale"));
    UpDown_Scale->setRange(0, l_Scale->count() - 1);
    UpDown_Scale->setFixedWidth(UpDown_Scale->sizeHint().height());
    UpDown_Scale->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The two controls drive each other through the row index. This does not loop, because each
    // signal is sent only on a real change. SetScale comes after the connections, so the spin box
    // follows it to row 4.
    connect(l_Scale, &QComboBox::currentIndexChanged, UpDown_Scale, &QSpinBox::setValue);
    connect(UpDown_Scale, &QSpinBox::valueChanged, l_Scale, &QComboBox::setCurrentIndex);
    SetScale(200);

    rg_To = radioGroup(this, "rg_To", " Dokąd? ",
                       {"&A. Każda strona w osobnym pliku", "&B. Wszystkie strony w jednym pliku",
                        "&C. Jeden dokument w jednym pliku"});
    c_AAFont = new QCheckBox(QString::fromUtf8("Wygładzaj fonty (powstanie duży plik!)"), this);
    c_AAFont->setObjectName(QStringLiteral("c_AAFont"));

    auto* grid = new QVBoxLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addLayout(fileRow());
    grid->addLayout(printerRow());
    auto* scale = new QHBoxLayout;
    scale->addWidget(scaleLabel);
    scale->addWidget(l_Scale);
    scale->addWidget(UpDown_Scale);
    scale->addStretch();
    grid->addLayout(scale);
    auto* groups = new QHBoxLayout;
    groups->addWidget(rg_CoEksportowac);
    groups->addWidget(rg_To);
    grid->addLayout(groups);
    grid->addWidget(c_AAFont);
    grid->addLayout(buttonRow());
}

double TForm_ExportEMF0::Scale() const {
    return l_Scale->currentText().section(QLatin1Char(' '), 0, 0).toDouble();
}

// The fraction is cut before the lookup: 150.7 becomes "150 %" and finds row 3, while 120 matches
// no row and falls back to row 4.
void TForm_ExportEMF0::SetScale(double percent) {
    const QString text =
        QString::number(static_cast<long long>(std::trunc(percent))) + QStringLiteral(" %");
    const int row = l_Scale->findText(text);
    l_Scale->setCurrentIndex(row >= 0 ? row : kDefaultScaleRow);
}

TExportTo TForm_ExportEMF0::ExportTo() const {
    return ExportToFromRow(checkedRow(rg_To));
}

// A cast is enough here, unlike for the choice of documents, because the rows of rg_To follow the
// order of TExportTo.
void TForm_ExportEMF0::SetExportTo(TExportTo to) {
    checkRow(rg_To, static_cast<int32_t>(to));
}

bool TForm_ExportEMF0::AAFont() const {
    return c_AAFont->isChecked();
}

void TForm_ExportEMF0::SetAAFont(bool on) {
    c_AAFont->setChecked(on);
}

void TForm_ExportEMF0::shownWithName() {
    BrowseFileName();
}

TForm_ExportEMF::TForm_ExportEMF(QWidget* parent) : TForm_ExportEMF0(parent) {
    limitWhatRows(2);
    c_AAFont->setText(QString::fromUtf8("Wygładzaj fonty (powstanie duży plik !)"));
}

TExportPDFDialogClass& ExportPDFDialogClass() {
    static TExportPDFDialogClass make = [] { return std::make_unique<TForm_ExportPDF0>(); };
    return make;
}

TExportEMFDialogClass& ExportEMFDialogClass() {
    static TExportEMFDialogClass make = [] { return std::make_unique<TForm_ExportEMF0>(); };
    return make;
}

// Has to run before the first call of ExportPDFDialog, SendPDFDialog or ExportEMFDialog. Each of
// them calls its factory once and keeps the result, so a later change would not reach a dialog
// already made.
void InstallExportDialogVariants() {
    ExportPDFDialogClass() = [] { return std::make_unique<TForm_ExportPDF>(); };
    ExportEMFDialogClass() = [] { return std::make_unique<TForm_ExportEMF>(); };
}

TForm_ExportPDF0& ExportPDFDialog() {
    static std::unique_ptr<TForm_ExportPDF0> dialog = ExportPDFDialogClass()();
    return *dialog;
}

// A separate object, because MakeSendDialog changes captions and visibility that the export dialog
// needs unchanged.
TForm_ExportPDF0& SendPDFDialog() {
    static std::unique_ptr<TForm_ExportPDF0> dialog = ExportPDFDialogClass()();
    return *dialog;
}

TForm_ExportEMF0& ExportEMFDialog() {
    static std::unique_ptr<TForm_ExportEMF0> dialog = ExportEMFDialogClass()();
    return *dialog;
}

bool& PDFAutoLaunch() {
    static bool launch = false;
    return launch;
}

} // namespace vimo::docwindow
