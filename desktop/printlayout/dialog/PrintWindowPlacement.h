#pragma once

// Where the print window stood when its settings were last stored: the "PrintWindow" record
// kept through the host, a comma list of "left", "top", "width", "height" and "state" items
// (state 0 normal, 1 minimised, 2 maximised).

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::zerf2 {

struct TPrintFormPlacement {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0; // 0: no placement known
    int32_t Height = 0;
    int32_t State = 0;
};

inline constexpr std::u16string_view kPrintWindowDataID = u"PrintWindow";

// The stored form: the comma list as UTF-8 hexadecimal digits.
std::string WritePrintWindowRecord(const TPrintFormPlacement& placement);
// Applies a stored record: the state always (0 when missing or not a number); the four
// extents only when that state is 0 (0 when missing), else they stay as they were. An empty
// record is a normal state with nothing else known.
void ReadPrintWindowRecord(std::string_view hex, TPrintFormPlacement& placement);

// The file name a PDF is proposed under: "PDF_" and the date and time as dd-mm-yyyy, "g",
// hh, "m", mm (9:41 on 12 December 2026 gives "PDF_12-12-2026g09m41"), after the folder with a
// closing separator when a folder is given.
std::u16string ProposedPDFFileName(std::u16string_view folder, int32_t year, int32_t month,
                                   int32_t day, int32_t hour, int32_t minute);

} // namespace vimo::zerf2
