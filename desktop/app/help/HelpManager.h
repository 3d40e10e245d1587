#pragma once

// Help-context numbers for the program's windows, tool bars and menu items, given to each
// window the first time it becomes active (the property "helpContext" of the widget or
// action).

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vimo {

// The property that holds a help-context number.
inline constexpr char kHelpContextProperty[] = "helpContext";

// The class name of a window as its own code names it ("TForm_PITWindow"), without namespaces.
std::string HelpClassName(const QObject* object);
// The context of a menu item's name by the two tables (the second wins); 0 for none.
int32_t MenuItemHelpContext(std::u16string_view itemName);
// Every help context the windows, their controls and menu items are given, each once, in
// ascending order.
std::vector<int32_t> KnownHelpContexts();

class THelpMan : public QObject {
public:
    // Listens to the application's window activation.
    THelpMan();
    ~THelpMan() override;

    // Gives a window its contexts unless it was handled before; true when handled now.
    bool HandleForm(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QObject>> FForms;
};

// The one manager of the process (made by the program's start-up).
THelpMan& HelpManager();

} // namespace vimo
