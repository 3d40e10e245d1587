#pragma once

// Commands that links of the program's HTML pages run: a link "cmd:" + name + "?" +
// parameters calls the handler registered under that name (letter case ignored) with the
// control that was clicked and the parameter text.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QObject;

namespace vimo::app {

using THTMLCommandHandler = std::function<void(QObject* control, std::u16string_view params)>;

void RegisterHTMLCommand(std::u16string_view name, THTMLCommandHandler handler);
void UnregisterHTMLCommand(std::u16string_view name);
// Runs the handler of a "cmd:" link; false when the link is no command or none is registered.
bool ExecuteHTMLCommand(QObject* control, std::u16string_view link);

// The parameters of a command split at "&" into name=value pairs; a double quote encloses a
// value holding "&" (a doubled one stands for itself).
std::vector<std::pair<std::u16string, std::u16string>> SplitHTMLParams(std::u16string_view params);

} // namespace vimo::app
