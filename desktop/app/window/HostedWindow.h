#pragma once

// A tax-return window shown inside a host program: the host keeps the set (nothing is saved
// unless the host agrees or the user exports it to a file), the window's opening command moves
// to the import menu as "Z pliku Vimo2016", and "Do pliku Vimo2016" heads the export menu.

namespace vimo::app {

class TForm_PITWindow;

// Sets up the window's frame and menus for the host.
void PrepareHostedWindow(TForm_PITWindow& window);

// "Do pliku Vimo2016": the set saved to a data file through the window's save command, with the
// host's before-save handler left out for that save; the host's rules are back afterwards in
// every case.
void ExportHostedSet(TForm_PITWindow& window);

} // namespace vimo::app
