#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Splits a parameter text the way a command line is read: spaces separate, double quotes
// enclose (a doubled quote inside stands for one quote).
std::vector<std::u16string> SplitCommandParameters(std::u16string_view params);

// Starts a program directly (never through a shell) with the parameters of the text; the
// new process id, or 0 when the start failed. The show code is kept for the callers that
// pass one; a started program decides its own window.
int64_t StartProgram(std::u16string_view programPath, std::u16string_view params,
                     int32_t showCode = 1);
inline int64_t RunProgram(std::u16string_view programPath, std::u16string_view params,
                          bool show = true) {
    return StartProgram(programPath, params, show ? 1 : 0);
}

} // namespace vimo
