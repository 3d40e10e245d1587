#pragma once

// The document window's "Właściwości programu" and what applying the pages does to the open
// document windows.

class QFont;

namespace vimo {

namespace docwindow {
class TFrame_FormulWindow;
}

// Registers the pages (once), lets "Dokumenty" update every open document window and opens the
// dialog without a modal loop from the frame's menu item.
void InstallApliParams(docwindow::TFrame_FormulWindow* frame);

// The font of the document windows ("Czcionka okna dokumentu i okna wydruku:") over `base`, the
// settings' defaults registered first: a window made before any page was registered shows what
// the page shows, not a face it takes at the first apply.
QFont DocumentWindowFont(const QFont& base);

} // namespace vimo
