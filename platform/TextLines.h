#pragma once

// Text as lines, the way a string list takes and gives text; shared by the engine and the
// program.

#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Splits text into lines the way a string list takes text: CR LF, LF or CR end a line, and a
// line end at the very end adds no empty line.
std::vector<std::u16string> splitLines(std::u16string_view text);
// Each line followed by CR LF.
std::u16string joinLinesCrLf(const std::vector<std::u16string>& lines);

} // namespace vimo
