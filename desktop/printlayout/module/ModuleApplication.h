#pragma once

// The process's application object as the print module sees it: the window handle the
// module's windows belong to, adopted from the host or made by the module itself.

#include <cstdint>

namespace vimo::formzoq {

// 0 while there is none.
uint64_t ApplicationHandle();
void SetApplicationHandle(uint64_t handle);
// Makes the application window when there is no handle (and the toolkit's application object
// when the process has none yet); true when it made one.
bool CreateApplicationHandle();

} // namespace vimo::formzoq
