#pragma once

// The pictures of the error-list panel: the glyphs of its buttons and menu items, by their
// resource names, and the small sign of each severity drawn before a message.

#include "desktop/errpanel/ErrList.h"

#include <QIcon>

#include <string_view>

namespace vimo::widgets {

// "GOTO_GLYPH", "DELETE_GLYPH", "UNDELETE_GLYPH", "INFO_GLYPH", "VISIBLE_GLYPH" and the menu
// forms ending in "1"; a null icon for another name.
QIcon ErrPanelGlyph(std::string_view name);

// A grey "i" for information, a yellow and an orange warning sign for the low and middle
// weights, a red stop sign for the high one.
QIcon SeverityIcon(TErrorMsgType type);

// The colour that fills the sign of a severity.
QColor SeverityColour(TErrorMsgType type);

} // namespace vimo::widgets
