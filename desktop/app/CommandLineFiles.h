#pragma once

// File names and switches of the program's command line.

#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

// The switch names the command line knows ("DN", "DTX", "CALC", "HIDE", "DTXOUT", "NOZIP").
bool IsKnownSwitch(std::u16string_view name);
// An argument that names a known switch: the name, or "-"/"/" and the name, optionally with
// "=" and a value (no regard to case). Any other "/..." argument is an absolute path.
bool IsSwitchArgument(std::u16string_view argument);

// A name for reading: with a folder part as given (relative to the current folder); without
// one, the current folder's file when it exists, else the program folder's.
std::u16string ResolveInputName(std::u16string_view name, std::u16string_view programFolder);
// A name for writing: as given (a bare name lands in the current folder).
std::u16string ResolveOutputName(std::u16string_view name);

// The lines of a text file: a byte-order mark selects UTF-8 or UTF-16, otherwise Windows-1250.
// False when the file cannot be read.
bool ReadTextFileLines(const std::string& path, std::vector<std::u16string>& lines);

} // namespace vimo::app
