#pragma once

// Windows shown whole on the work area of their screen (the screen without its panels): a small
// screen (1024 x 600) gets no window that runs off it, whatever size a window was made or
// stored with.

class QApplication;
class QRect;
class QWidget;

namespace vimo::widgets {

// The work area of the screen that shows most of the window (its own screen, else the primary
// one); empty without a screen.
QRect WorkAreaOf(const QWidget* window);

// Makes a window no larger than the work area (its frame included, as far as it is known) and
// moves it as little as it must to lie wholly on it. Nothing for a widget inside another, a
// pop-up, or a window shown maximised or full screen.
void FitWindowToWorkArea(QWidget* window);

// Every window the program shows (main windows, dialogs, tool windows) is fitted so when it is
// first shown, and once more when the window manager has framed it, if it had not yet then;
// later moves and sizes are the person's.
void InstallWorkAreaFit(QApplication& application);

// Marks a window fitted before its window manager told its frame: the first move or resize that
// finds the frame known fits it again. (A test sets it to stand for a window manager that frames
// a window after it is shown.)
inline constexpr const char* kAwaitingFrameProperty = "vimoWorkAreaAwaitingFrame";

} // namespace vimo::widgets
