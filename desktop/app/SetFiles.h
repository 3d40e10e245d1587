#pragma once

// Naming, saving, filing and mailing the set of a tax-return window: the save name asked
// through the catalogue's save dialog, the catalogue kept up to date after every save, a copy
// saved to another file, and the set mailed as an attachment through the desktop's mail
// program.

#include "base/program/MailProgram.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimo::docwindow {
class TFormulWindowData;
class IOpenDocuments;
} // namespace vimo::docwindow

namespace vimo::app {

// What the save dialog of a set gives back: the name (no folder, no extension) and whether
// the previous file is to be removed after saving.
struct TSaveSetAnswer {
    std::u16string NewName;
    bool RenameFile = false;
    // The documents folder when the user chose another one in the dialog, else empty.
    std::u16string Folder;
};
using TSaveSetDialog = std::function<std::optional<TSaveSetAnswer>(std::u16string_view proposal,
                                                                   bool showRenameChoice)>;
// The dialog in use; without the window's own one the input box of the UI services asks.
TSaveSetDialog& SaveSetDialog();
std::optional<TSaveSetAnswer> ShowSaveSetDialog(std::u16string_view name, bool showRenameChoice);

// Apostrophes, double quotes, colons, question marks, asterisks and both slashes become "_".
std::u16string SanitizeSetName(std::u16string_view name);
// A full name whose file part holds none of / \ < > " ? * |.
bool IsValidDataFileName(std::u16string_view fullName);

// Where a name typed in the save dialog puts the set. A plain name goes into the documents
// folder. A name holding a folder ("podatki/Kowalski", either slash) goes into that folder when
// it exists inside the documents folder, resolved as the file system resolves it (".." and
// links followed), and Folder names it whole; otherwise the name is refused, Refusal saying
// why (the folder missing, or outside the documents folder) and FullName empty.
struct TSetFileTarget {
    std::u16string FullName;
    std::u16string Folder;
    std::u16string Refusal;
};
TSetFileTarget SetFileTarget(std::u16string_view documentsFolder, std::u16string_view typedName);

// The run's folder for temporary copies and the mail program are the base library's.
using ::vimo::MailProgram;
using ::vimo::RunTempFolder;

// The folder of the set saved last outside mailing ("UserFolders"/"LastDataDir" of the user's
// settings, with a closing delimiter); the documents folder before any save.
std::u16string LastDataFolder();

// False (with "Nie znaleziono pliku: %s!" told) when the file is missing.
bool DataFileExistsOrTell(std::u16string_view fileName);

class TReturnSetFiles {
public:
    TReturnSetFiles(docwindow::TFormulWindowData& data, docwindow::IOpenDocuments& docs);
    TReturnSetFiles(const TReturnSetFiles&) = delete;
    TReturnSetFiles& operator=(const TReturnSetFiles&) = delete;

    // Where sets are saved and catalogued.
    std::u16string DocumentsFolder;
    // The name a new set is proposed (the captions and names of its documents).
    std::function<std::u16string()> MakeFileNameFromSet;

    // Asks the name when the set has none or with saveAs; true with "DataFileName" set.
    bool ZapiszFormularzeZListaFormul(bool saveAs);
    // "&Zapisz" and "Zapisz jako": a host's before-save handler is asked first, and its answer
    // 1 leaves the set unsaved.
    bool Save();
    bool SaveAs();
    // "Do pliku": a copy is saved and catalogued; the set stays on its file.
    bool SaveToFile();
    // The set saved into the run's temporary folder and handed to the mail program with its
    // subject and body; the set keeps its file name.
    bool MailWithData();

private:
    void DoSaveForm(bool& handled, bool& save);
    void DoAfterSave();
    bool BeforeSaveCancels(bool saveAs);

    docwindow::TFormulWindowData& FData;
    docwindow::IOpenDocuments& FDocs;
};

} // namespace vimo::app
