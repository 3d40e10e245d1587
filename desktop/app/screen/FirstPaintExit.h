#pragma once

// A measuring aid for the start of the program, not a user's switch: with the environment
// variable VIMO_EXIT_AFTER_FIRST_PAINT set (to anything but "0" or empty) the process ends
// right after its first window was painted, writing one line "first paint: <ns>" on stderr (the
// system clock, CLOCK_REALTIME, in nanoseconds since the epoch) so that a script started the
// clock before the program measures the start as a user sees it. Nothing is saved on the way
// out (no settings, no remembered texts): the run leaves the user's files as they were.
// tools/bench-start uses it.

class QApplication;

namespace vimo::app {

// True when the environment asks for it; then installs the watch on the application.
bool InstallFirstPaintExit(QApplication& application);

} // namespace vimo::app
