/*
 * Lets the user pick a printer from a list of names. SelectPrinterDialog runs the dialog modally
 * and copies the choice out after acceptance; the dialog refuses to close as accepted while
 * nothing is selected, so a successful call has a selected entry.
 */
#include "desktop/formdoc/print/qt/PrinterSelectDialog.h"

#include "base/program/UiServices.h"
#include "desktop/widgets/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo::formdoc {

TPrinterSelectDialog::TPrinterSelectDialog(const std::vector<std::u16string>& APrinters,
                                           std::u16string_view ACurrent, QWidget* AOwner)
    : QDialog(AOwner) {
    setWindowTitle(QStringLiteral("Wybór drukarki"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Drukarka"), this));
    c_PrinterList = new QComboBox(this);
    c_PrinterList->setObjectName(QStringLiteral("c_PrinterList"));
    c_PrinterList->setToolTip(QStringLiteral("Lista do wyboru drukarki"));
    c_PrinterList->setMaxVisibleItems(20);
    for (const auto& p : APrinters)
        c_PrinterList->addItem(ToQString(p));
    // An unknown current printer gives -1 from findText, which clears the first entry that the
    // combo box selected by itself. The user then has to choose deliberately.
    c_PrinterList->setCurrentIndex(c_PrinterList->findText(ToQString(ACurrent)));
    layout->addWidget(c_PrinterList);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Wybierz"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // accept is virtual, so the click reaches the override below with its selection check.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::u16string TPrinterSelectDialog::Selected() const {
    return c_PrinterList->currentIndex() < 0 ? std::u16string()
                                             : FromQString(c_PrinterList->currentText());
}

void TPrinterSelectDialog::accept() {
    if (c_PrinterList->currentIndex() < 0) {
        uiServices().message(u"UWAGA !", u"Proszę wybrać drukarkę.", UiServices::Icon::Error);
        // Returning without the base call keeps the dialog open.
        return;
    }
    QDialog::accept();
}

bool SelectPrinterDialog(const std::vector<std::u16string>& APrinters, std::u16string& APrinter,
                         QWidget* AOwner) {
    TPrinterSelectDialog dialog(APrinters, APrinter, AOwner);
    // On cancel APrinter keeps its former value.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    APrinter = dialog.Selected();
    return true;
}

} // namespace vimo::formdoc
