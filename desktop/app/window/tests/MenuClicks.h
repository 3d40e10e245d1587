#pragma once

// Menus chosen as a person chooses them: a click on the menu's title in the bar, then a click
// on the item in the menu that opened.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace vimo::app::test {

// Opens a menu of the bar with a click on its title and clicks one of its items, as a person
// does; false when the menu or the item is not there to click.
inline bool ChooseMenuItem(QMenuBar& bar, const char* menuName, const char* itemName) {
    auto* menu = bar.findChild<QMenu*>(QString::fromUtf8(menuName));
    if (!menu)
        return false;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(menu->menuAction()).center());
    if (QApplication::activePopupWidget() != menu)
        return false;
    for (QAction* item : menu->actions())
        if (item->objectName() == QString::fromUtf8(itemName) && item->isVisible()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return true;
        }
    menu->hide();
    return false;
}

} // namespace vimo::app::test
