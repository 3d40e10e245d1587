#pragma once

// The application's style with the pictures of the tool bars' and menu bar's extension buttons
// (the ">>" button a bar shows when its items do not fit) read only when such a button is first
// drawn. Qt gives every tool bar and menu bar that button when the bar is made, with a picture
// read from three image files each time, though a bar whose items fit never shows it: at the
// program's start the window's five bars read fifteen images and set up Qt's image readers for
// pictures no one sees. Everything else is the style underneath, unchanged.

#include <QProxyStyle>

namespace vimo::widgets {

class TToolBarExtensionStyle : public QProxyStyle {
public:
    // base: the style underneath, owned by this one; none takes the application's default.
    explicit TToolBarExtensionStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style one of these over the style it took.
void InstallToolBarExtensionStyle();

} // namespace vimo::widgets
