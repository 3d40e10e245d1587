#pragma once

// The import menu of a tax-return window: the previous year's file (by the dialog or through
// the importer library), the accounting-office program, the TaxPro/Puzzle exports and the
// pre-filled return, each run by the window's import command over the window's frame.

#include "desktop/app/imports/FrameImportTarget.h"
#include "desktop/app/imports/ImportCommand.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QObject;
class QMenu;
class QWidget;

namespace vimo::app {

// The report's HTML lines as the plain text of a message box.
std::u16string ReportText(const TImportLines& lines);

// While the accounting-office program's folder is not found, the user is offered the settings
// dialog on its folders page (onApplied is told of every apply); false when the user says no or
// cancels the dialog.
bool EnsureGravetFolderKnown(const std::function<void(QObject*)>& onApplied = {});

// The importer's selection window, shown until the user takes a usable result or cancels; the
// importer library is sought in the folders.
TSelectionOutcome RunImportSelection(QWidget* owner, bool hasDocuments,
                                     const std::vector<std::string>& importerFolders);

class TWindowImports {
public:
    TWindowImports(docwindow::TFrame_FormulWindow& frame, docwindow::TFormulWindowData& data,
                   QWidget* owner);

    TFrameImportTarget Target;
    TImportCommand Command;

    QAction* menu_ImpFormulZOQ = nullptr;
    QAction* menu_ImportNew = nullptr;
    QAction* m_ImportVimoGV = nullptr;
    QAction* m_ImportPuzzle = nullptr;
    QAction* m_ImportPIT5zGV = nullptr;
    QMenu* menu_ImportPFR = nullptr;
    QAction* menu_ImportPFR_PIT37 = nullptr;
    QAction* menu_ImportPFR_PIT38 = nullptr;

    // Whether the accounting-office program's folder is known (asking the user for it while it
    // is not); the commands that read its files need it.
    std::function<bool()> EnsureGravetFolder;
    // The pre-filled return command for "PIT-37" (true) or "PIT-38" (false).
    std::function<void(bool)> OnImportPFR;
    // Where the importer library is sought: the program's own folders.
    std::vector<std::string> ImporterFolders;

    void Run(TImportDialogClass cls, bool importerPath);

private:
    void showReport();
    QWidget* FOwner;
};

} // namespace vimo::app
