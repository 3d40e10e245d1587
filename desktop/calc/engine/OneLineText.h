#pragma once

// A text kept on one line, as a sub-field table keeps its texts: each line break becomes "˙".

#include <string>
#include <string_view>

namespace vimo::calc {

// Appends the text with each CR LF, and then each LF left, turned into U+02D9; a CR alone
// stays as it is.
void AppendOneLine(std::u16string& out, std::u16string_view text);

} // namespace vimo::calc
