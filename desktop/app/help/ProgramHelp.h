#pragma once

// The program's help and its update history, both HTA archives shown in the HTML window, and
// the document window's help commands.

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace vimo {

namespace docwindow {
class TFrame_FormulWindow;
}

// Shows the start page of the program's help ("Vimo2016NG.hta" beside the program, else the
// help built into the program); false when there is none, with an error box unless Quiet.
bool ShowProgramHelp(bool UseChm, QWidget* Window, bool Quiet);
// The page of the program's help for a help-context number (its "contexts.txt" maps numbers
// to pages; the start page for a number it lacks); false without a help file.
bool ShowProgramHelpContext(int32_t context, QWidget* Window);
// The page "contexts.txt" of the program's help maps context to; empty when it maps none (or
// there is no help file).
std::u16string ProgramHelpContextPage(int32_t context);
// The update history: the archive "<program>hist.hta" (its page "<program>hist.htm") wins over
// the file "<program>hist.htm"; else "Nie ma dostępnej historii aktualizacji." and false.
bool ShowUpdateHistory(QWidget* Window);

// The program's path without its extension ("<folder>/Vimo2016NG"), which the help file and the
// history are named after; tests point it elsewhere. The built-in help is used only with the
// default.
void SetProgramHelpBase(std::u16string_view base);
std::u16string ProgramHelpBase();

// The document window's help: "Pomoc do programu" (with the program's notice when there is no
// help), "Historia zmian programu" and the field help pop-up.
void InstallProgramHelp(docwindow::TFrame_FormulWindow* frame);

} // namespace vimo
