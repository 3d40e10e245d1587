#pragma once

// The document window's "Właściwości programu" and what applying the pages does to the open
// document windows.

namespace vimo {

namespace docwindow {
class TFrame_FormulWindow;
}

// Registers the pages (once), lets "Dokumenty" update every open document window and opens the
// dialog without a modal loop from the frame's menu item.
void InstallApliParams(docwindow::TFrame_FormulWindow* frame);

} // namespace vimo
