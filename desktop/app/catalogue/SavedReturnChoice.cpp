/*
 * Keeps two lists, persons and the files of the selected person, as raw catalogue lines plus index
 * lists telling which lines are shown and in what order. Data runs one way: loadPersons reads the
 * index file and filters the persons, then loadFiles reads the section of the selected person and
 * filters that. Selections are line numbers in the raw lists, so a reload voids them; methods that
 * keep the person across a reload take the identifier first and select by it afterwards. The index
 * file is opened anew for each read, so changes written by a rebuild or a removal are picked up by
 * the next load.
 */
#include "desktop/app/catalogue/SavedReturnChoice.h"

#include "base/ini/IniFile.h"
#include "base/program/UiServices.h"
#include "base/settings/PathNames.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace vimo::app {
namespace {

// The key ends at the first "=", since a "=" inside a key is stored as "ţ". A line without "="
// comes back whole, because find then gives npos.
std::u16string keyOf(const std::u16string& line) {
    return line.substr(0, line.find(u'='));
}

} // namespace

// Members are initialised in the order the class declares them, so FRok must stay declared before
// FEdition, which is named from it. loadPersons may itself have rebuilt an empty catalogue; when
// that ran to its end "ver" is 1 and no second rebuild follows.
TSavedReturnChoice::TSavedReturnChoice(std::u16string mainDir, int32_t year,
                                       TRebuildProgress progress)
    : FProgress(std::move(progress)), FMainDir(IncludePathDelimiter(mainDir)),
      FRok(year == 0 ? 2016 : year), FEdition(EditionNameOfYear(FRok)) {
    loadPersons();
    // A rebuild the user stopped while the list was loaded is not started again at once.
    if (FSaveVersion <= 0 && !FRebuildStopped) {
        // Persons are listed but no full rebuild is on record, so the entries are dropped and
        // filed anew, then read again.
        synchronizuj(true);
        loadPersons();
    }
}

void TSavedReturnChoice::synchronizuj(bool clear) {
    // A folder not made yet holds no set; a catalogue written there could only go astray.
    std::error_code ec;
    // With the error code the check does not throw, and a failure counts as no folder. Neither
    // Begin nor End is called on this path.
    if (!std::filesystem::is_directory(std::filesystem::path(utf16ToUtf8(FMainDir)), ec))
        return;
    if (FProgress.Begin) {
        FProgress.Begin();
    }
    // The result is kept for the constructor, and End is called after a stopped rebuild too, so
    // that whatever Begin opened gets closed.
    FRebuildStopped = !Synchronizuj(FMainDir, FMainDir, FEdition, clear, FProgress.Step);
    if (FProgress.End) {
        FProgress.End();
    }
}

void TSavedReturnChoice::ChangeFolder(std::u16string mainDir) {
    FMainDir = IncludePathDelimiter(mainDir);
    FSelectIndex = -1;
    FSelectIndex2 = -1;
    loadPersons();
}

// A year outside 2007 to 2016 becomes 2016 before the comparison, so 0 while 2016 is shown changes
// nothing and keeps the file selection.
void TSavedReturnChoice::SetRok(int32_t year) {
    if (year < 2007 || year > 2016)
        year = 2016;
    if (year == FRok)
        return;
    // Taken before loadPersons, which drops the selection. The identifier is the same in each
    // year's catalogue, while line numbers are not.
    const std::u16string person = DajIDPodatnika();
    FRok = year;
    FEdition = EditionNameOfYear(FRok);
    FSelectIndex2 = -1;
    loadPersons();
    if (!person.empty())
        SelectPodatByIdPodat(person);
}

void TSavedReturnChoice::loadPersons() {
    {
        // The block closes this reader before a rebuild may write the same index file.
        zoq::TIniFile ini(ReturnIndexFileName(FMainDir, FEdition), zoq::kIniDiscardContent);
        FSaveVersion = ini.ReadInteger(u"param", u"ver", 0);
        FStrings.clear();
        ini.ReadSectionValues(kPersonsSection, FStrings);
    }
    // An empty list may only mean that no index was made yet, so the data files are scanned and
    // the result read once more. It can still be empty, and there is no further try.
    if (FStrings.empty()) {
        synchronizuj(false);
        zoq::TIniFile ini(ReturnIndexFileName(FMainDir, FEdition), zoq::kIniDiscardContent);
        FSaveVersion = ini.ReadInteger(u"param", u"ver", 0);
        ini.ReadSectionValues(kPersonsSection, FStrings);
    }
    FSelectIndex = -1;
    filterPersons();
    loadFiles();
}

// With no person selected the section name is the bare prefix "formul_", so the list comes out
// empty instead of keeping the last person's files.
void TSavedReturnChoice::loadFiles() {
    FStrings2.clear();
    FSelectIndex2 = -1;
    zoq::TIniFile ini(ReturnIndexFileName(FMainDir, FEdition), zoq::kIniDiscardContent);
    ini.ReadSectionValues(std::u16string(kFilesSectionPrefix) + DajIDPodatnika(), FStrings2);
    filterFiles();
}

void TSavedReturnChoice::filterPersons() {
    FShownPersons.clear();
    for (size_t i = 0; i < FStrings.size(); ++i) {
        if (PersonFilterPasses(FPersonFilter, FStrings[i])) {
            FShownPersons.push_back(int32_t(i));
        }
    }
    std::stable_sort(FShownPersons.begin(), FShownPersons.end(), [this](int32_t a, int32_t b) {
        return toUpperPl(ShownTextOfLine(FStrings[size_t(a)])) <
               toUpperPl(ShownTextOfLine(FStrings[size_t(b)]));
    });
}

void TSavedReturnChoice::filterFiles() {
    FShownFiles.clear();
    for (size_t i = 0; i < FStrings2.size(); ++i) {
        if (PersonFilterPasses(FFileFilter, FStrings2[i])) {
            FShownFiles.push_back(int32_t(i));
        }
    }
    // A single file left by the filter is selected at once; with none or several the former choice
    // is dropped. The value is a line of FStrings2, not a row of the shown list.
    FSelectIndex2 = FShownFiles.size() == 1 ? FShownFiles.front() : -1;
}

std::vector<std::u16string> TSavedReturnChoice::Persons() const {
    std::vector<std::u16string> out;
    for (int32_t i : FShownPersons) {
        out.push_back(ShownTextOfLine(FStrings[size_t(i)]));
    }
    return out;
}

std::vector<std::u16string> TSavedReturnChoice::Files() const {
    std::vector<std::u16string> out;
    for (int32_t i : FShownFiles) {
        out.push_back(ShownTextOfLine(FStrings2[size_t(i)]));
    }
    return out;
}

void TSavedReturnChoice::SetPersonFilter(std::u16string filter) {
    FPersonFilter = std::move(filter);
    filterPersons();
}

void TSavedReturnChoice::SetFileFilter(std::u16string filter) {
    FFileFilter = std::move(filter);
    filterFiles();
}

// The row is turned into a line of FStrings, which stays valid when the filter changes. A row out
// of range selects nobody and so empties the file list.
void TSavedReturnChoice::SelectPerson(int32_t index) {
    FSelectIndex =
        index >= 0 && size_t(index) < FShownPersons.size() ? FShownPersons[size_t(index)] : -1;
    loadFiles();
}

void TSavedReturnChoice::SelectFile(int32_t index) {
    FSelectIndex2 =
        index >= 0 && size_t(index) < FShownFiles.size() ? FShownFiles[size_t(index)] : -1;
}

// Looks only among the shown persons, so one hidden by the filter is not found. On false the
// present selection stays as it is.
bool TSavedReturnChoice::SelectPodatByIdPodat(std::u16string_view id) {
    for (size_t shown = 0; shown < FShownPersons.size(); ++shown) {
        if (keyOf(FStrings[size_t(FShownPersons[shown])]) == id) {
            SelectPerson(int32_t(shown));
            return true;
        }
    }
    return false;
}

std::u16string TSavedReturnChoice::DajIDPodatnika() const {
    return FSelectIndex < 0 ? std::u16string() : keyOf(FStrings[size_t(FSelectIndex)]);
}

int32_t TSavedReturnChoice::SelectedPersonRow() const {
    const auto it = std::find(FShownPersons.begin(), FShownPersons.end(), FSelectIndex);
    return FSelectIndex < 0 || it == FShownPersons.end() ? -1 : int32_t(it - FShownPersons.begin());
}

std::u16string TSavedReturnChoice::FileName() const {
    if (FSelectIndex2 < 0) {
        return {};
    }
    return FileOfCatalogueKey(FMainDir, keyOf(FStrings2[size_t(FSelectIndex2)]));
}

bool TSavedReturnChoice::Accept() {
    if (FSelectIndex < 0) {
        uiServices().message(u"Uwaga!", u"Nie wybrano podatnika.", UiServices::Icon::Error);
        return false;
    }
    // FileName is also empty for a chosen line whose key leads out of the folder; that counts as
    // no file chosen.
    if (FSelectIndex2 < 0 || FileName().empty()) {
        uiServices().message(u"Uwaga!", u"Nie wybrano formularza.", UiServices::Icon::Error);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(utf16ToUtf8(FileName()), ec)) {
        uiServices().message(u"Uwaga!",
                             u"Wybranego pliku nie ma już na dysku w zapamiętanej lokalizacji!",
                             UiServices::Icon::Error);
        // The name must be taken while the selection still holds, as loadPersons clears it. If
        // this was the person's last file, the later search finds nobody and no person stays
        // selected.
        RemoveReturnFromIndex(FMainDir, FileName(), FRok);
        const std::u16string person = DajIDPodatnika();
        loadPersons();
        SelectPodatByIdPodat(person);
        return false;
    }
    return true;
}

bool TSavedReturnChoice::Delete() {
    if (FSelectIndex < 0) {
        uiServices().message(u"Uwaga!", u"Nie wybrano podatnika.", UiServices::Icon::Error);
        return false;
    }
    if (FSelectIndex2 < 0 || FileName().empty()) {
        uiServices().message(u"Uwaga!", u"Nie wybrano formularza.", UiServices::Icon::Error);
        return false;
    }
    std::u16string question = u"Czy usunąć plik: \"%s\"?";
    // Replaced once and by position, so a "%s" within the file name itself is left as it is.
    question.replace(question.find(u"%s"), 2, FileName());
    if (!AskYesNo(u"Uwaga!", question)) {
        return false;
    }
    const std::u16string person = DajIDPodatnika();
    RemoveReturnFromIndex(FMainDir, FileName(), FRok);
    loadPersons();
    SelectPodatByIdPodat(person);
    return true;
}

// Dropping all entries renumbers the lines, so the person is found again by identifier.
void TSavedReturnChoice::Rebuild() {
    const std::u16string person = DajIDPodatnika();
    synchronizuj(true);
    loadPersons();
    SelectPodatByIdPodat(person);
}

} // namespace vimo::app
