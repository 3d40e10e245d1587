#pragma once

// The single tax-return window in which other parts of the program open sets, and the HTML
// command "PITHTMLProc".

#include "desktop/formdoc/model/FormulTypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QObject;

namespace vimo::app {

class TForm_PITWindow;

// The window the calls below work in (null until one of them made it, or after it went).
TForm_PITWindow* SinglePITWindow();
void ForgetSinglePITWindow(const TForm_PITWindow* window);

// Without a window a new one (freed when closed); shown unless noShow.
TForm_PITWindow* CreatePITWindow(TForm_PITWindow* window, bool noShow);
// Opens a data file in the single window (its unsaved data asked about first); null when
// cancelled or not loaded.
TForm_PITWindow* OpenInPITWindow(std::u16string_view fileName);
// Loads a set's data text into the single window (added to its documents with add,
// calculated with calculate) and, with dest, writes the set's text there; null when cancelled
// or failed.
TForm_PITWindow* OpenDataTextInPITWindow(const formdoc::TStrings* source, formdoc::TStrings* dest,
                                         bool add, bool calculate, bool saveAfter);

// The parameters of a command link split at "&" into name=value pairs; a double quote encloses
// a value holding "&" (a doubled one stands for itself).
std::vector<std::pair<std::u16string, std::u16string>> SplitHTMLParams(std::u16string_view params);

// The data text of the transfer order a "PITHTMLProc" link describes ("cmd=BPW&Nazwa=...
// &Konto=...&Tytul=..."); empty for any other command.
formdoc::TStrings TransferOrderText(std::u16string_view params);
// The command's handler: only a link clicked in a tax-return window opens the order.
void PITHTMLProcHandler(QObject* control, std::u16string_view params);
// Registers "PITHTMLProc" with the HTML viewers' commands.
void InstallPITHTMLProc();

} // namespace vimo::app
