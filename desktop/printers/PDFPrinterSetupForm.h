#pragma once

// The PDF printer's setup dialog "Ustawienia dla tworzenia pliku PDF": the sheet (a paper of
// the list, any size, or the sheet of a system printer), the margins, where the files go and
// what happens after one is written.

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vimo::print {

class TKUVOLIBPDFPrinter;

class TPDFPrinterSetupForm : public QDialog {
public:
    explicit TPDFPrinterSetupForm(QWidget* AOwner = nullptr);

    // Shows the printer's configuration.
    void LoadFrom(const TKUVOLIBPDFPrinter& APrinter);
    // Gives the printer what the dialog shows.
    void SaveTo(TKUVOLIBPDFPrinter& APrinter) const;
    // The paper chosen follows the typed size: the paper of exactly that size, else
    // "Dowolny rozmiar".
    void SizeEdited();
    void UpdateDialog();
    bool UsePrinter() const;

    QComboBox* c_PaperSize = nullptr;
    QSpinBox* e_SheetWidth = nullptr;
    QSpinBox* e_SheetHeight = nullptr;
    QSpinBox* e_MargLeft = nullptr;
    QSpinBox* e_MargTop = nullptr;
    QSpinBox* e_MargRight = nullptr;
    QSpinBox* e_MargBottom = nullptr;
    QComboBox* c_PrinterList = nullptr;
    QCheckBox* cb_ViewPDF_default = nullptr;
    QRadioButton* rb_tempDir = nullptr;
    QRadioButton* rb_Folder = nullptr;
    QLineEdit* e_FolderName = nullptr;
    QPushButton* b_FolderName = nullptr;
    QCheckBox* c_OpenFolder = nullptr;
    QCheckBox* c_emailAttached = nullptr;

private:
    void chooseFolder();
    int FUpdating = 0;
};

// Runs the dialog for the printer; true when it was closed with "Akceptuj".
bool PDFPrinterSetupExecute(TKUVOLIBPDFPrinter& APrinter, QWidget* AParent = nullptr);

} // namespace vimo::print
