#pragma once

// The seam between the start-up and the document windows. The program-wide factory
// CreateFormWindow makes every document window of a run from the class the window units set
// (SetFormWindowClass); without one the program has no screen windows and the start-up says so.
// A batch run ("HIDE") makes no window at all: it works on a window without a screen.

#include "desktop/docwindow/data/FormulWindowData.h"

#include <functional>
#include <string>
#include <string_view>

namespace vimo::app {

// One document window as the start-up drives it.
class IFormWindow {
public:
    virtual ~IFormWindow() = default;
    // The loading and saving of the window's documents.
    virtual docwindow::TFormulWindowData& Data() = 0;
    // The window's automatic update check (switched off when the command line names a file).
    virtual void SetAutoUpdateActive(bool active) { (void)active; }
    virtual void Show() {}
    // Opens a file named on the command line (alone, or "-D=" queued until the message loop
    // runs) the way its content says: a data text as "DTX" loads it, anything else as a set's
    // data file, whose reading tells why a file of no kind the program reads is refused.
    virtual void LoadFormul(std::u16string_view fileName);
};

// A data text loaded into the window as the command line's "DTX" loads it without "HIDE":
// read and checked whole first, so that a damaged text, or one with a value its field cannot
// hold, opens nothing and is told ("UWAGA!"). False when it did not load.
bool LoadCheckedDataText(IFormWindow& window, const std::u16string& fileName, bool userInterface,
                         bool calculate);

// Makes a new window, neither shown nor loaded; the window owns itself (freed when closed).
using TFormWindowClass = std::function<IFormWindow*()>;

// Set by the units of the document windows; the tax-return window sets its own after the plain
// one. Returns the previous class.
TFormWindowClass SetFormWindowClass(TFormWindowClass windowClass);
bool HasFormWindowClass();
// A new window of the current class; null without one.
IFormWindow* CreateFormWindow();

} // namespace vimo::app
