#pragma once

// The end of a process whose work is done: for the program's own entry, never for a host that
// loaded a library of the program.

#include <cstdint>

namespace vimo::app {

// Ends the process at once with `code`. The C streams are flushed first; what the process still
// holds (the last set's documents and engine set, the bound libraries) is left to the system
// instead of being freed piece by piece. Under the leak checker, memory lost so far is reported
// first, as it would be at a normal end.
[[noreturn]] void EndProcessNow(int32_t code);

} // namespace vimo::app
