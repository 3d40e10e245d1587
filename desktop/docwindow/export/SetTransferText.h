#pragma once

// The set transfer text of the other forms program ("*.PIT" files): an INI text of sets, each a
// main document and its annexes, one section per document with its field values. The writer
// makes it from the documents in memory; the converter turns it into data-text blocks
// ("[BEGINDATA]" .. "[ENDDATA]") that the document window loads. Plain C++.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>

namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::docwindow {

// Appends the transfer text of every set reachable from the document (main-document links up,
// annex links down): 1 when done, 0 without a document or a list, or on an error.
int32_t WriteSetTransferText(formdoc::TFormulData* document, formdoc::TStrings* lines,
                             bool sysValues, bool extSymbols);
// Appends one data-text block per document of the text: 1 when it holds sets, -1 when "Count"
// of "Zestawy" is missing or 0, 0 without one of the lists.
int32_t SetTransferTextToDataText(const formdoc::TStrings* source, formdoc::TStrings* data,
                                  bool sysValues, bool extSymbols);

} // namespace vimo::docwindow
