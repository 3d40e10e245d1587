#pragma once

// The program's window road: a Qt application, the document windows and the message loop, for
// every command line without "HIDE". The start-up (desktop/app/StartUp.h) knows it only
// through the road installed here, so that the batch road runs without Qt.

namespace vimo::app {

// Sets the screen's units (the edit panels of fields with sub-fields) and the window road for
// the start-up. Call before StartProgramUnits or RunProgram; calling it again changes nothing.
void InstallScreenRoad();

} // namespace vimo::app
