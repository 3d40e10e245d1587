#pragma once

// The user-facing services over Qt's dialogs, installed by the program once its application
// object exists. The buttons of the questions say "OK", "Tak", "Nie" and "Anuluj" whatever
// translations Qt has loaded. A file or folder dialog whose caller names no folder starts in
// the folder chosen last in this run, else in the person's documents folder; a named folder
// that does not exist starts at its nearest existing parent.

#include "base/program/UiServices.h"

#include <QString>

namespace vimo::widgets {

class QtUiServices : public UiServices {
public:
    using UiServices::message;
    void message(std::u16string_view caption, std::u16string_view text, Icon icon) override;
    Answer ask(const Question& q) override;
    bool question(std::u16string_view caption, std::u16string_view text) override;
    bool questionYesNo(std::u16string_view caption, std::u16string_view text) override;
    Answer questionYesNoCancel(std::u16string_view caption, std::u16string_view text) override;
    std::vector<std::u16string> openFiles(const FileDialogRequest& request) override;
    std::optional<std::u16string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::u16string> selectFolder(std::u16string_view caption,
                                               std::u16string_view initialDir) override;
    std::optional<std::u16string> inputBox(std::u16string_view caption, std::u16string_view prompt,
                                           std::u16string_view defaultText) override;
};

// The program's filter ("Opis|*.a;*.b|Opis 2|*.c") as Qt writes it ("Opis (*.a *.b);;Opis 2
// (*.c)"). A description that already shows its patterns in brackets is kept as it is; a
// trailing description without patterns is dropped.
QString QtFileFilter(std::u16string_view filter);

} // namespace vimo::widgets
