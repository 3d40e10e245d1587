#pragma once

// Fills a document's field values from a data text of the form "field number;value" per line,
// the values as a user types them (decimal comma, dates "dd-mm-yyyy").

#include "desktop/printlayout/Zerf2Formuls.h"

namespace vimo::zerf2 {

// Answers how many values were set; lines starting with "#", empty lines, symbols the document
// has no value for and values that do not read as the field's kind are skipped.
int32_t FillFromDataText(TZerf2FormulData& document, const std::u16string& text);

// Every layer symbol the definition's graphics name, in reading order, as the comma text the
// painter takes.
std::u16string AllLayerSymbols(TZerf2FormulDesign& design);

} // namespace vimo::zerf2
