#pragma once

// The face a font name of the settings is shown with on this system.

#include <QFont>
#include <QString>

namespace vimo::widgets {

// The font the settings propose for the program's windows: a face the set-up installs
// (fonts-liberation), not a Windows face that Linux lacks.
inline constexpr const char16_t* kDefaultFormFont = u"Liberation Sans";

// "MS Sans Serif", the default of settings saved by older versions, is shown with the default
// face: asked for by its name, the system would stand in a face of its own choosing.
QString ScreenFontFamily(const QString& name);

// A font of that family (as above), in the size and style Qt gives a new font.
QFont ScreenFont(const QString& name);

} // namespace vimo::widgets
