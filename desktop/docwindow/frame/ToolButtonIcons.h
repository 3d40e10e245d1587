#pragma once

// The pictures of the document window's tool buttons. No picture files ship with the program:
// a button takes Qt's standard icon where one fits and a small picture the program draws
// otherwise. The buttons whose picture follows their state (the adder, the calculation lock
// and the note) keep it as an index of the program's image list.

#include <QIcon>

#include <string_view>

class QAction;
class QToolBar;

namespace vimo::docwindow {

// The picture of the tool button of that action name; a null icon for a name without one.
QIcon ToolButtonIcon(std::u16string_view actionName);
// The picture of an image-list index (5/6 calculation free/locked, 7/10 adder without/with
// items, 11/12 without/with a note); a null icon for other indexes.
QIcon ImageListIcon(int imageIndex);
// Gives the action the image-list index (kept in its "ImageIndex" property) and its picture.
void SetActionImage(QAction* action, int imageIndex);
// The image-list index an action was given, -1 when none.
int ActionImage(const QAction* action);
// Shows the bar's buttons as pictures of that side, each with its caption as its tool tip: the
// buttons without an image-list index take their picture by action name.
void ShowButtonsAsPictures(QToolBar* bar, int side);

} // namespace vimo::docwindow
