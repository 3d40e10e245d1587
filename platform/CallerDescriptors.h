#pragma once

// The descriptors a program was started with: what the shell's redirections or a parent's pipes
// gave it. A name of a descriptor ("/dev/fd/1", "/dev/stdout", "/proc/self/fd/5") is an output
// only when the caller gave that descriptor; one the caller closed, or one the program opened
// for itself (an output's scratch file, the log, a library's file), is none.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vimo {

// Puts /dev/null, open for reading only, in place of each standard descriptor (0, 1, 2) that is
// closed, so that no file the program opens afterwards takes its number: a message written to a
// closed stderr would land in that file, and an output named "/dev/fd/1" would be written into
// the program's own scratch file. A write to the stand-in still fails, as on a closed
// descriptor. For a program's own start, before it opens anything (the executable, which links
// nothing of the program, calls it before it loads a library).
inline void PlugClosedStandardDescriptors() noexcept {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        const int plug = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (plug < 0 || plug == fd)
            continue;
        // A lower number was free as well: it is plugged in its own turn.
        ::dup3(plug, fd, O_CLOEXEC);
        ::close(plug);
    }
}

// Notes the descriptors open now as the caller's, after plugging the closed standard ones (their
// stand-ins are not the caller's). Called once by a program's own entry, before it opens
// anything; later calls change nothing.
void TakeCallerDescriptors();

// Whether `fd` is one the caller gave: open when TakeCallerDescriptors ran. Every descriptor
// counts as given in a process where it never ran (a host that loaded a library, a test).
bool callerGaveDescriptor(int fd) noexcept;

} // namespace vimo
