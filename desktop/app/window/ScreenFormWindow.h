#pragma once

// The document window the program opens on the screen: the document-window form whose frame
// loads and saves through the window's data unit, made by the start-up's window factory.

namespace vimo::app {

// Sets the program's window class to the screen window.
void InstallScreenFormWindow();

} // namespace vimo::app
