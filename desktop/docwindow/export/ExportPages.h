#pragma once

// The page exports of the document window: pictures of the pages drawn by a hidden page panel
// into a PDF file (with an outline of documents and pages) or into enhanced metafiles.

#include "desktop/docwindow/export/ExportChoices.h"

#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::docwindow {

// What a written PDF says of itself, how it is opened afterwards, and how the export dialogs
// are run.
struct TExportSettings {
    std::u16string Author;
    std::u16string Producer;
    // Opens a written file in the default viewer (the desktop's "open" unless replaced).
    std::function<void(const std::u16string& fileName)> OnLaunch;
    // Runs a dialog modally (QDialog::exec unless replaced).
    std::function<int(QDialog*)> ExecDialog;
};

// Writes the pages of the chosen documents, each page on a sheet of its own size, with the
// outline entries: each document's short caption, then " Strona:" and the page number for
// every page. Throws PolishError when the file cannot be written.
bool WritePDF(formdoc::TFormulData* doc, QWidget* parent,
              const std::vector<formdoc::TFormulData*>& list, const std::u16string& fileName,
              bool launchViewer, bool toPrinter, TWhatToExport what,
              const TExportSettings& settings);
// The export dialog, then WritePDF; false when cancelled.
bool ExportToPDF(formdoc::TFormulData* doc, QWidget* parent,
                 const std::vector<formdoc::TFormulData*>& list, const TExportSettings& settings);
// The send dialog with the proposed name, then WritePDF without the viewer; fileName becomes
// the name written. False when cancelled.
bool SendAsPDF(formdoc::TFormulData* doc, QWidget* parent,
               const std::vector<formdoc::TFormulData*>& list, std::u16string& fileName,
               const TExportSettings& settings);

struct TEmfExportRequest {
    std::u16string FileName;
    double Scale = 200; // percent
    TWhatToExport What = wte_OneDoc;
    TExportTo To = et_PageToFile;
    bool AAFont = false;
};

// Writes the pages as the request says: a file a page ("_s001"), one file for every page, or a
// file a document ("_d001" when more than one may come). The files written, in order.
std::vector<std::u16string> WriteEMF(formdoc::TFormulData* doc,
                                     const std::vector<formdoc::TFormulData*>& list,
                                     const TEmfExportRequest& request);
// The EMF dialog, then WriteEMF; false when cancelled.
bool ExportToEMF(formdoc::TFormulData* doc, QWidget* parent,
                 const std::vector<formdoc::TFormulData*>& list, const TExportSettings& settings);

} // namespace vimo::docwindow
