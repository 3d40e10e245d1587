#pragma once

// The import commands of the tax-return window: a dialog (previous year's file, the
// accounting-office program, TaxPro/Puzzle) or the importer library produce documents, link
// data and carried-over housing amounts; the command brings them into the window (or a new one
// when it holds documents), rewrites the persons' link data by the dialog's check boxes,
// carries the housing amounts into the PIT/D, reports what it did and records one undo step.

#include "desktop/app/imports/ImportTarget.h"
#include "desktop/calc/modules/ImportDialogs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vimo::app {

using calc::modules::TForm_Import2015;
using calc::modules::TImportDialogClass;
using calc::modules::TRKwoty;

// The link-data lines after the check boxes: sposRozlicz is the imported set's way (0 taken
// as 1), targetWay the open set's.
TImportLines RewriteLinkLines(TImportLines lines, int32_t sposRozlicz, int32_t targetWay,
                              bool daneZony, bool zamienDane, bool zDanychMal);

// The housing amounts carried into positions 19 (expenses) and 28 (reliefs) of the PIT/D.
struct THousingCarry {
    int64_t Expenses = 0;
    int64_t Reliefs = 0;
    std::u16string ReportLine;
};
// None for a way the carry-over does not cover.
std::optional<THousingCarry> HousingCarry(const TRKwoty& k, int32_t sposRozlicz, int32_t targetWay,
                                          bool zDanychMal);
// A total of at least 0.001 zł is something to carry over.
bool HasHousingAmounts(const TRKwoty& k);

// The importer's data text split at "[EXTDATA]": the documents and the link-data lines after it.
void SplitExtData(const std::u16string& text, TImportLines& documents, TImportLines& linkData);

// What the importer's selection window gave: nothing, or a data text (with its link data) and
// whether it makes a new set.
struct TSelectionOutcome {
    bool Made = false;
    bool CreateNew = true;
    std::u16string Text;
};
using TSelectionRunner = std::function<TSelectionOutcome(IImportTarget& window, bool hasDocuments)>;
using TDialogFactory = std::function<std::unique_ptr<TForm_Import2015>(TImportDialogClass)>;

class TImportCommand {
public:
    TImportCommand(TDialogFactory dialogs, TSelectionRunner selection);

    // importerPath: the previous year through the importer library's selection window.
    void RunImport(IImportTarget& window, TImportDialogClass cls, bool importerPath);

    // The operation report of the last command (HTML lines; data read from outside escaped).
    const TImportLines& Report() const noexcept { return FReport; }
    // Shown to the user (caption, text, warning); the window binds its message box.
    std::function<void(std::u16string_view, std::u16string_view)> OnMessage;

private:
    void readState();
    void bringIn(IImportTarget& window, TForm_Import2015& dialog);
    bool loadText(IImportTarget& window, const TImportLines& text);
    void carryHousing(TForm_Import2015& dialog, int32_t spos);
    // False when the selection gave nothing to bring in.
    bool runImporter(IImportTarget& window);
    void close(TForm_Import2015* dialog);

    TDialogFactory FDialogs;
    TSelectionRunner FSelection;
    IImportTarget* FTarget = nullptr;
    int32_t FTargetWay = 0;
    TImportLines FReport;
};

} // namespace vimo::app
