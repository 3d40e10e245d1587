#pragma once

// Printing the official receipt (UPO) of an e-filed return: its numbered fields on the print
// module's two receipt layouts.

#include "desktop/docwindow/print/FormZOQModuleIntf.h"

#include <string>
#include <string_view>

namespace vimo::app {

inline constexpr std::u16string_view kReceiptPrintTitle =
    u"Urzędowe poświadczenie odbioru dokumentu elektronicznego";

inline constexpr std::u16string_view kXsdFilesArchive = u"xsdFiles.hta";

// Puts the program's own "xsdFiles.hta" into the in-memory file store unless one is there: the
// tax-office code schemas of versions 3.0 and 4.0 ("KodyUrzedowSkarbowych_v3-0E.xsd",
// "KodyUrzedowSkarbowych_v4-0E.xsd"), made from the shipped office list.
void RegisterXsdFilesArchive();

// The tax-office code list of "xsdFiles.hta" (the program's own unless another was put into
// the store first): the text of its last entry whose name holds "KodyUrzedowSkarbowych"; empty
// without one.
std::u16string OfficeCodeListOfArchive();

// The receipt's numbered print fields as comma text of name=value pairs (the receipt library
// binding, or the built-in reader), given the sent document's XML, the receipt and the
// tax-office code list.
std::u16string BuildUPOFields(std::u16string_view xml, std::u16string_view upo,
                              std::u16string_view officeCodes);

// Fills a form of the first receipt symbol titled "UPO wersja 1" and, when the module makes
// one, a form of the second titled "UPO wersja 2", and shows them modally in a print window
// owned by the parent. Nothing happens for empty fields or without a module.
void PrintUPO(formzoq::IMain_ver1_0* module, std::u16string_view fields,
              std::u16string_view symbolA, std::u16string_view symbolB, uint64_t parentWindow);

} // namespace vimo::app
