/*
 * Names, saves, catalogues and mails the set of a tax-return window. The constructor hooks two
 * handlers into the window data: one settles the file name before a save, the other updates the
 * catalogue, the history and the last folder after it. The save methods mostly prepare state that
 * those handlers read, namely IsSaveAs, the data file name and the "dowysylki" mark in the
 * template document's clipboard, so that state must be in place before SaveDataOrTell runs. The
 * name typed in the dialog passes through SetFileTarget, which keeps a typed folder inside the
 * documents folder.
 */
#include "desktop/app/SetFiles.h"

#include "base/program/MailProgram.h"
#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "base/settings/ApliParams.h"
#include "base/settings/PathNames.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/OpenDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

namespace vimo::app {
namespace {

namespace fs = std::filesystem;

// Ends in a space because MailWithData appends the program title in quotes, then the web server
// and kDownloadPath.
constexpr std::u16string_view kMailText =
    u"To jest plik danych z zeznaniem podatkowym, który może być otwarty przy pomocy programu ";
constexpr std::u16string_view kDownloadPath = u"/link/vimo2016ng.php/";

std::u16string clip(formdoc::TFormulData& t, std::u16string_view key) {
    return formdoc::VarToText(t.GetClipboard(key));
}

// Drops the folder and only the last extension, so a name such as "a/b.c.x" gives "b.c".
std::u16string stem(std::u16string_view fileName) {
    return utf8ToUtf16(fs::path(utf16ToUtf8(fileName)).stem().string());
}

// A resolved path inside the resolved folder, or the folder itself.
bool isWithin(const fs::path& path, const fs::path& folder) {
    // Compares whole path elements rather than characters, so "/a/bc" does not count as lying
    // inside "/a/b".
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        // A closing delimiter of the folder is an empty last element.
        if (f->empty() && std::next(f) == folder.end())
            return true;
        // A path that ends before the folder does is a parent of it, hence outside.
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

} // namespace

// One dialog is shared by the whole program. It starts as an empty function, which
// ShowSaveSetDialog tests before calling it.
TSaveSetDialog& SaveSetDialog() {
    static TSaveSetDialog dialog;
    return dialog;
}

std::optional<TSaveSetAnswer> ShowSaveSetDialog(std::u16string_view name, bool showRenameChoice) {
    if (SaveSetDialog()) {
        return SaveSetDialog()(name, showRenameChoice);
    }
    const std::optional<std::u16string> typed =
        uiServices().inputBox(u"Zapisz formularze", u"Nazwa pliku (bez rozszerzenia!)", name);
    if (!typed) {
        return std::nullopt;
    }
    // The input box offers neither a rename nor a folder choice, so the previous file is kept and
    // DocumentsFolder stays as it is.
    return TSaveSetAnswer{*typed, false, {}};
}

std::u16string SanitizeSetName(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) {
        // Each character is replaced one for one, so the length is kept: "a:b/c" becomes "a_b_c".
        if (std::u16string_view(u"'\":?*\\/").find(c) != std::u16string_view::npos) {
            c = u'_';
        }
    }
    return out;
}

bool IsValidDataFileName(std::u16string_view fullName) {
    const std::u16string_view part = FileNamePart(fullName);
    return !part.empty() && IsValidNamePart(part);
}

TSetFileTarget SetFileTarget(std::u16string_view documentsFolder, std::u16string_view typedName) {
    TSetFileTarget out;
    const size_t cut = typedName.find_last_of(u"/\\");
    if (cut == std::u16string_view::npos) {
        // Folder stays empty for a plain name, and the caller uses that to tell whether to
        // announce the destination. Whether the documents folder exists is not checked here.
        out.FullName = IncludePathDelimiter(documentsFolder) + SanitizeSetName(typedName) +
                       std::u16string(kDataFileExt);
        return out;
    }
    const std::u16string typed(typedName);
    // With "podatki/Kowalski" the cut is at 7, so the folder part is "podatki" and the name is
    // "Kowalski". Only the part after the cut is sanitized, as the slashes of the folder must
    // survive.
    std::u16string folderPart(typedName.substr(0, cut));
    for (char16_t& c : folderPart)
        if (c == u'\\')
            c = u'/';
    const std::u16string name = SanitizeSetName(typedName.substr(cut + 1));
    // The folder as the file system resolves it, so that the box names where the set really
    // goes and no ".." or link takes it out of the documents folder unseen.
    const fs::path documents(utf16ToUtf8(documentsFolder));
    // A cut at 0, as in "/x", leaves an empty folder part and means the root, not the documents
    // folder. A folder part that is itself absolute replaces the documents folder in the join, so
    // both cases are left to the isWithin test below.
    const fs::path named = folderPart.empty() ? fs::path("/") : documents / utf16ToUtf8(folderPart);
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(named, ec);
    // When the file system cannot resolve the path, ".." is folded by text alone and links stay as
    // written.
    if (ec)
        resolved = named.lexically_normal();
    const std::u16string shown = utf8ToUtf16(resolved.string());
    if (!fs::is_directory(resolved, ec)) {
        out.Refusal = u"Nazwa pliku: \n" + typed +
                      u"\nwskazuje folder, którego nie ma na dysku:\n" + shown +
                      u"\n\nZestawu nie zapisano. Wpisz nazwę bez folderu albo z folderem, który "
                      u"istnieje (inny folder można wybrać przyciskiem \"Zmień folder\").";
        return out;
    }
    // The documents folder is resolved the same way as the typed one. If it were itself reached
    // through a link, comparing it unresolved would refuse its own subfolders.
    const fs::path base = fs::weakly_canonical(documents, ec);
    if (ec || !isWithin(resolved, base)) {
        out.Refusal = u"Nazwa pliku: \n" + typed + u"\nwskazuje folder:\n" + shown +
                      u"\nleżący poza folderem z plikami formularzy:\n" +
                      std::u16string(documentsFolder) +
                      u"\n\nZestawu nie zapisano. W nazwie można wskazać tylko folder w nim "
                      u"położony (inny folder można wybrać przyciskiem \"Zmień folder\").";
        return out;
    }
    // Reached by a name ending in a slash, such as "podatki/". The caller's own emptiness test
    // misses it, because sanitizing the whole text gives "podatki_".
    if (name.empty()) {
        out.Refusal = u"W nazwie pliku: \n" + typed +
                      u"\npo nazwie folderu nie wpisano nazwy pliku.\n\nZestawu nie zapisano.";
        return out;
    }
    out.Folder = IncludePathDelimiter(shown);
    out.FullName = out.Folder + name + std::u16string(kDataFileExt);
    return out;
}

std::u16string LastDataFolder() {
    // A missing setting and an empty one both fall back to the documents folder.
    const std::u16string folder =
        GetApliParams().GetValues(u"UserFolders", u"LastDataDir").value_or(u"");
    return folder.empty() ? formdoc::GetDocumentsDir(false) : folder;
}

bool DataFileExistsOrTell(std::u16string_view fileName) {
    std::error_code ec;
    // An error while looking the file up also gives false, so an unreachable file is reported as
    // not found.
    if (fs::exists(utf16ToUtf8(fileName), ec)) {
        return true;
    }
    std::u16string text = u"Nie znaleziono pliku: %s!";
    text.replace(text.find(u"%s"), 2, fileName);
    uiServices().message(u"UWAGA!", text, UiServices::Icon::Error);
    return false;
}

TReturnSetFiles::TReturnSetFiles(docwindow::TFormulWindowData& data,
                                 docwindow::IOpenDocuments& docs)
    : DocumentsFolder(formdoc::GetDocumentsDir(false)), FData(data), FDocs(docs) {
    // Both handlers hold this object's address, so it must stay in place for as long as the window
    // data can call them; copying is deleted for the same reason.
    FData.OnSaveForm = [this](bool& handled, bool& save) { DoSaveForm(handled, save); };
    FData.OnAfterSave = [this] { DoAfterSave(); };
}

// Leaves both flags alone when another handler has already dealt with the save. Otherwise save
// carries the outcome of the name dialog, false when the user gave up.
void TReturnSetFiles::DoSaveForm(bool& handled, bool& save) {
    // While saving for mailing the data unit names the file itself.
    if (!handled && clip(FDocs.TemplateDocument(), u"dowysylki") != u"1") {
        save = ZapiszFormularzeZListaFormul(FData.IsSaveAs);
        handled = true;
    }
}

bool TReturnSetFiles::ZapiszFormularzeZListaFormul(bool saveAs) {
    const std::u16string current = FData.DataFileName();
    if (!saveAs && !current.empty()) {
        return true;
    }
    const std::u16string proposal =
        !current.empty() ? stem(current) : (MakeFileNameFromSet ? MakeFileNameFromSet() : u"");
    // A name refused for its folder comes back in the dialog as typed, to be mended.
    std::u16string shown = proposal;
    while (true) {
        const std::optional<TSaveSetAnswer> answer = ShowSaveSetDialog(shown, saveAs);
        // Set back on every turn, so only a name refused for its folder is shown again as typed;
        // the other retries start from the proposal.
        shown = proposal;
        if (!answer) {
            return false;
        }
        // Used only to detect an empty answer. SetFileTarget needs the raw text, since sanitizing
        // turns the slashes into "_" and would lose the folder.
        const std::u16string name = SanitizeSetName(answer->NewName);
        if (name.empty()) {
            return false;
        }
        if (!answer->Folder.empty()) {
            // The choice outlasts this call: later turns, later saves and the catalogue update in
            // DoAfterSave all use it.
            DocumentsFolder = answer->Folder;
        }
        const TSetFileTarget target = SetFileTarget(DocumentsFolder, answer->NewName);
        if (!target.Refusal.empty()) {
            uiServices().message(u"UWAGA !", target.Refusal, UiServices::Icon::Error);
            shown = answer->NewName;
            continue;
        }
        const std::u16string& full = target.FullName;
        // SanitizeSetName leaves "<", ">" and "|" in place, so such characters get as far as this
        // test.
        if (!IsValidDataFileName(full)) {
            uiServices().message(
                u"UWAGA !", u"Nazwa pliku: \n" + full + u"\n jest nieprawidłowa. Proszę poprawić",
                UiServices::Icon::Error);
            continue;
        }
        if (!target.Folder.empty()) {
            uiServices().message(u"Zapisz formularze",
                                 u"Nazwa pliku wskazuje folder. Zestaw zostanie zapisany w "
                                 u"pliku:\n" +
                                     full,
                                 UiServices::Icon::Information);
        }
        std::error_code ec;
        if (fs::exists(utf16ToUtf8(full), ec)) {
            const std::u16string text =
                u"Plik danych o nazwie: \n" + full + u"\njest już na dysku.\n\nCzy nadpisać ?";
            const UiServices::Answer overwrite =
                uiServices().ask({u"UWAGA !", text, UiServices::Buttons::YesNoCancel,
                                  UiServices::Answer::No, UiServices::Icon::Question});
            if (overwrite == UiServices::Answer::Cancel) {
                return false;
            }
            if (overwrite == UiServices::Answer::No) {
                // No asks again with the same proposal.
                continue;
            }
        }
        // The documents folder of a new user may not exist yet.
        fs::create_directories(fs::path(utf16ToUtf8(full)).parent_path(), ec);
        // Assigned on every accepted name, so that a file marked by an earlier rename is not
        // carried into this save. The old name was read at the top, before SetDataFileName
        // replaces it.
        FData.FileNameToDeleteAfterSave = answer->RenameFile ? current : std::u16string();
        FData.SetDataFileName(full);
        return true;
    }
}

void TReturnSetFiles::DoAfterSave() {
    const std::u16string saved = FData.DataFileName();
    ReindexReturnFile(DocumentsFolder, saved, kProductName);
    formdoc::TFormulData& t = FDocs.TemplateDocument();
    // The mark set by MailWithData keeps the temporary copy out of the history and stops its
    // folder from becoming the last data folder.
    if (clip(t, u"dowysylki").empty() && clip(t, u"nohistory").empty()) {
        GetApliParams().AddHistory(saved);
        const std::u16string folder =
            utf8ToUtf16(fs::path(utf16ToUtf8(saved)).parent_path().string());
        if (!folder.empty())
            GetApliParams().SetValues(u"UserFolders", u"LastDataDir", IncludePathDelimiter(folder));
    }
    const std::u16string toDelete = FData.FileNameToDeleteAfterSave;
    // Saving under the same name with a rename asked would otherwise drop the entry just made by
    // ReindexReturnFile.
    if (!toDelete.empty() && toDelete != saved) {
        RemoveReturnFromIndex(DocumentsFolder, toDelete, 2016);
    }
}

bool TReturnSetFiles::BeforeSaveCancels(bool saveAs) {
    // Starts at 0, so a missing handler, or one that leaves the result alone, lets the save go on.
    int32_t result = 0;
    if (FData.OnBeforeSaveData)
        FData.OnBeforeSaveData(saveAs, result);
    return result == 1;
}

bool TReturnSetFiles::Save() {
    if (BeforeSaveCancels(false))
        return false;
    FData.IsSaveAs = false;
    return FData.SaveDataOrTell();
}

bool TReturnSetFiles::SaveAs() {
    if (BeforeSaveCancels(true))
        return false;
    FData.IsSaveAs = true;
    const bool saved = FData.SaveDataOrTell();
    // Cleared whether or not the save worked, or the next plain save would ask for a name again.
    FData.IsSaveAs = false;
    return saved;
}

bool TReturnSetFiles::SaveToFile() {
    const std::u16string remembered = FData.DataFileName();
    // Forces the name dialog even when the set already has a file. The chosen name replaces the
    // set's own for the length of the save and is put back below, before the captions are updated.
    FData.IsSaveAs = true;
    const bool saved = FData.SaveDataOrTell(true);
    FData.SetDataFileName(remembered);
    FData.IsSaveAs = false;
    FDocs.UpdateCaptions();
    return saved;
}

bool TReturnSetFiles::MailWithData() {
    formdoc::TFormulData& t = FDocs.TemplateDocument();
    const std::u16string remembered = FData.DataFileName();
    std::u16string name;
    if (!remembered.empty()) {
        name = utf8ToUtf16(fs::path(utf16ToUtf8(remembered)).filename().string());
    } else {
        // Falls back in order: the default name, the name made from the set, then "Zeznanie".
        name = FData.DefaultDataFileName;
        if (name.empty() && MakeFileNameFromSet) {
            name = MakeFileNameFromSet();
        }
        if (name.empty()) {
            name = u"Zeznanie";
        }
        name = SanitizeSetName(name) + std::u16string(kDataFileExt);
    }
    // SanitizeSetName keeps commas and semicolons, and a name taken from an existing file has not
    // passed through it here, so both kinds are treated: "A,B" becomes "A B".
    for (char16_t& c : name) {
        if (c == u',' || c == u';') {
            c = u' ';
        }
    }
    const std::u16string folder = RunTempFolder();
    bool mailed = false;
    // Without a temporary folder nothing is saved or mailed, and the result is false.
    if (!folder.empty()) {
        const std::u16string attachment = folder + name;
        FData.SetDataFileName(attachment);
        // Must be set before the save, as DoSaveForm and DoAfterSave both read it.
        t.SetClipboard(u"dowysylki", formdoc::TextVar(u"1"));
        if (FData.SaveDataOrTell(true)) {
            const std::u16string body = std::u16string(kMailText) + u"\"" +
                                        std::u16string(kApplicationTitle) + u"\" do pobrania z " +
                                        std::u16string(kMakerWebServer) +
                                        std::u16string(kDownloadPath) + u" .";
            // The copy stays until the program ends: the mail program reads it later.
            mailed = RunMailProgram(u"Zeznanie(a) " + stem(name), body, attachment);
        }
    }
    // Restored after success and failure alike. Otherwise the next save would go to the temporary
    // copy, and a mark left at "1" would keep later saves from asking for a name and entering the
    // history.
    FData.SetDataFileName(remembered);
    t.SetClipboard(u"dowysylki", formdoc::TextVar(u""));
    FDocs.MenuUpdate();
    return mailed;
}

} // namespace vimo::app
