#pragma once

// The font the program's windows take from the settings "FontName", "FontSize" and
// "FontStyle" (bits: 1 bold, 2 italic, 4 underline, 8 strike-out); the document window and
// the print window both use it.

#include <QFont>

namespace vimo {
class TApliParams;
}

namespace vimo::formdoc {

// AFont with what the settings hold; a setting that is missing, empty or not a number (a size
// below 1 too) leaves that part of AFont as it was. "MS Sans Serif" of older settings is shown
// with the program's default face, as in the other windows.
QFont WindowFontFromParams(QFont AFont, const TApliParams& AParams);

} // namespace vimo::formdoc
