#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// The program's parameters without the program path, in order, read once from the process.
const std::vector<std::u16string>& GetCmdLineParams();
// Replaces the parameters (the program's start hands over its argv; tests use it too).
void SetCmdLineParams(std::vector<std::u16string> params);

// The first parameter naming `name`, without regard to case: first one of the form
// name=value (also -name=value, /name=value), then one equal to name, -name or /name.
// -1 when none.
int32_t FindCmdLineParam(std::u16string_view name);
bool HasCmdLineSwitch(std::u16string_view name);
inline bool HasCmdLineParam(std::u16string_view name) {
    return HasCmdLineSwitch(name);
}
// The part after the first "=" of that parameter; empty when absent or without "=".
std::u16string GetCmdLineParamValue(std::u16string_view name);

} // namespace vimo
