#pragma once

// The dialogs of the page exports: "Eksport do *.PDF" (also the send dialog "Wyślij jako
// *.PDF") and "Eksport do metapliku (EMF)". Each asks where to and what to export; the program's
// variants offer only the visible document and every open one. A dialog is made on first use
// and kept for the run, so it shows the choices made last time.

#include "base/program/UiServices.h"
#include "desktop/docwindow/export/ExportChoices.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::docwindow {

// What both export dialogs share: the file name with its save dialog, the printer list, the
// choice of documents and the checks of "&Eksportuj".
class TExportDialogBase : public QDialog {
public:
    std::u16string FileName() const;
    void SetFileName(std::u16string_view name);
    TWhatToExport WhatToExport() const { return GetWhat(); }
    void SetWhatToExport(TWhatToExport what);
    virtual TWhatToExport GetWhat() const;
    // Opens the save dialog; a chosen name replaces the typed one.
    bool BrowseFileName();
    // "&Eksportuj": an empty or invalid name keeps the dialog open with its message.
    void accept() override;
    // Shows the dialog modally (through exec when given): the PDF dialog asks for a file
    // first when it has no name, the EMF dialog every time.
    int Execute(const std::function<int(QDialog*)>& exec = {});

    // Rendering against the current printer; the printer chosen in the list (empty: none).
    bool ToPrinter = false;
    std::u16string PrinterName;

    QLabel* Label1 = nullptr;
    QLineEdit* FilenameEdit = nullptr;
    QToolButton* b_Browse = nullptr;
    QComboBox* c_PrinterList = nullptr;
    QGroupBox* rg_CoEksportowac = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    explicit TExportDialogBase(QWidget* parent);
    // Builds the shared controls; the printer-list label reads labelCaption.
    void buildCommon(const char* printerLabel);
    // Only the first rows of " Co eksportować? " are offered.
    void limitWhatRows(int32_t rows);
    virtual void shownWithName() = 0;
    // The rows of the file name, the printer list and the buttons; laid on owner (without
    // margins) or, without one, for the caller to place.
    QHBoxLayout* fileRow(QWidget* owner = nullptr);
    QHBoxLayout* printerRow(QWidget* owner = nullptr);
    QHBoxLayout* buttonRow();

    FileDialogRequest FRequest;
    QLabel* FPrinterLabel = nullptr;

private:
    static QHBoxLayout* newRow(QWidget* owner);
    void printerChosen(int32_t row);
};

class TForm_ExportPDF0 : public TExportDialogBase {
public:
    explicit TForm_ExportPDF0(QWidget* parent = nullptr);

    // The send dialog: the given name (its panel hidden when there is one), "Wyślij", "Co
    // wysłać ?", the preview button shown and the viewer choice hidden.
    void MakeSendDialog(std::u16string_view fileName);
    void accept() override;

    QWidget* p_ToFile = nullptr;
    QWidget* p_PrinterList = nullptr;
    QWidget* p_main = nullptr;
    QCheckBox* c_AutoLaunch = nullptr;
    QPushButton* b_ShowPDF = nullptr;

    // The document, page-view parent and document list the preview button writes.
    formdoc::TFormulData* FormulData = nullptr;
    QWidget* ParentForm = nullptr;
    std::vector<formdoc::TFormulData*> DataList;
    // "Pokaż formularz(e) w domyślnej przeglądarce PDF".
    std::function<void(TForm_ExportPDF0&)> OnShowPDF;

protected:
    void shownWithName() override;
};

class TForm_ExportPDF final : public TForm_ExportPDF0 {
public:
    explicit TForm_ExportPDF(QWidget* parent = nullptr);
};

class TForm_ExportEMF0 : public TExportDialogBase {
public:
    explicit TForm_ExportEMF0(QWidget* parent = nullptr);

    // Percent; a value not in the list chooses "200 %".
    double Scale() const;
    void SetScale(double percent);
    TExportTo ExportTo() const;
    void SetExportTo(TExportTo to);
    bool AAFont() const;
    void SetAAFont(bool on);

    QComboBox* l_Scale = nullptr;
    QSpinBox* UpDown_Scale = nullptr;
    QGroupBox* rg_To = nullptr;
    QCheckBox* c_AAFont = nullptr;

protected:
    void shownWithName() override;
};

class TForm_ExportEMF final : public TForm_ExportEMF0 {
public:
    explicit TForm_ExportEMF(QWidget* parent = nullptr);
};

// The classes the dialogs are made of; the program installs the variants at start.
using TExportPDFDialogClass = std::function<std::unique_ptr<TForm_ExportPDF0>()>;
using TExportEMFDialogClass = std::function<std::unique_ptr<TForm_ExportEMF0>()>;
TExportPDFDialogClass& ExportPDFDialogClass();
TExportEMFDialogClass& ExportEMFDialogClass();
void InstallExportDialogVariants();

// The dialogs of the run, made on first use; the send dialog is a second PDF dialog.
TForm_ExportPDF0& ExportPDFDialog();
TForm_ExportPDF0& SendPDFDialog();
TForm_ExportEMF0& ExportEMFDialog();
// Whether the viewer starts after a PDF export, as last confirmed in the run.
bool& PDFAutoLaunch();

} // namespace vimo::docwindow
