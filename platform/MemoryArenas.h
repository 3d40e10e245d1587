#pragma once

// The C library's memory arenas. By default the threads that allocate get arenas of their own,
// each keeping its own reserve of address space, and memory freed in one arena serves no other.
// The program's own work runs on one thread, but the window toolkit starts others (a pool, the
// file dialog's folder reader): under a limit of address space the window with the sample and
// 300 annexes open held 1.25 GB of it with those arenas and 528 MB with one, and after a load
// refused for lack of memory had given its memory back to the main arena, the file dialog's
// reader could not allocate a file's name and the toolkit ended the program ("cannot allocate
// memory for thread-local data").

#include <malloc.h>

namespace vimo {

// Every thread allocates from the one main arena. For a program's own start, before any thread
// is made (the executable calls it before it loads a library).
inline void KeepOneMemoryArena() noexcept {
#ifdef M_ARENA_MAX
    ::mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace vimo
