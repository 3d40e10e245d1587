#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// One row of a selection list: the code, its description and the row flag (0 ordinary, 1 a
// further marked row, 2 the table's heading).
struct TCodeRow {
    std::u16string code;
    std::u16string description;
    uint8_t flag = 0;
};

// Reads code tables from their text: "[kind]" starts a table, "flag|code|description" is a row,
// "#" lines are comments. Throws PolishError "Uszkodzona tabela kodów: <line>" on a line that is
// none of these.
std::map<int32_t, std::vector<TCodeRow>> parseCodeTables(std::u16string_view text);

// The built-in table of a kind (read once from the data file compiled into the program), or
// null when the kind has none.
const std::vector<TCodeRow>* builtinCodeTable(int32_t kind);
// Every kind with a built-in table, ascending.
std::vector<int32_t> builtinCodeTableKinds();

// The kind read from the program's resources TABWYB<kind>_A and TABWYB<kind>_B (the second
// appended when present): lines of description "=" flag character and code. Empty when none.
std::vector<std::u16string> resourceCodeLines(int32_t kind);

// The line of a row as the selection lists hand it out: description, "=", the flag character
// (none for flag 0) and the code.
std::u16string codeRowLine(const TCodeRow& row);

} // namespace vimo
