#pragma once

// What the PDF and EMF exports write: which documents in which order, the rows of the export
// dialogs, the names of numbered files and the check of a typed file name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::docwindow {

enum TWhatToExport : uint8_t { wte_OneDoc, wte_KitDoc, wte_AllDoc };
enum TExportTo : uint8_t { et_PageToFile, et_PagesToFile, et_OneDocToFile };

// " Co eksportować? ": row 0 the visible document, 1 every open one, 2 the document's set.
TWhatToExport WhatFromRow(int32_t row);
int32_t RowFromWhat(TWhatToExport what);
// " Dokąd? ": rows 0, 1, 2 in the order of TExportTo.
TExportTo ExportToFromRow(int32_t row);

// The documents to write: the document itself; every document of the list in list order; or
// its set: each of its main documents (the document itself when it has none) followed by the
// list's documents that are its annexes, in list order.
std::vector<formdoc::TFormulData*> ExportDocuments(formdoc::TFormulData* doc,
                                                   const std::vector<formdoc::TFormulData*>& list,
                                                   TWhatToExport what);

// "D:\a\x.emf", "_s", 1 gives "D:\a\x_s001.emf": the tag and the number with at least three
// digits before the extension.
std::u16string NumberedFileName(std::u16string_view fileName, std::u16string_view tag, int32_t n);

// A file name whose name part holds none of \ < > ? * | or a double quote.
bool IsValidExportFileName(std::u16string_view fileName);

// The gap below each page of a one-file export: half the scale in pixels, rounded.
int32_t PageGap(double scalePercent);

} // namespace vimo::docwindow
