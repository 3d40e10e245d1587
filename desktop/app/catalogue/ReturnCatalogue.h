#pragma once

// The catalogue of saved sets: in the folder where the user saves data files, the file
// "<edition>.index" says which taxpayers (and spouses) are found in which data files, so that a
// saved set can be opened by choosing a person first and then one of that person's files.
//
// Sections: "podatnicy" (person identifier = display name), one "formul_" + identifier per
// person (data file relative to the folder = its name without folder and extension) and
// "param" ("ver" = 1 after a full rebuild). Keys of files are written with "/" and read with
// "/" or "\", so a catalogue made on either system is understood; "ţ" stands for "=" in keys
// and display names.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::zoq {
class TIniFile;
}

namespace vimo::app {

inline constexpr std::u16string_view kPersonsSection = u"podatnicy";
inline constexpr std::u16string_view kFilesSectionPrefix = u"formul_";
inline constexpr std::u16string_view kUnknownPerson = u"- Nieznany podatnik -";

// "VIMO" + year + "NG" for 2007 to 2016; the current edition for any other year.
std::u16string EditionNameOfYear(int32_t year);
// The folder (with its separator) + edition + ".index".
std::u16string ReturnIndexFileName(std::u16string_view folder, std::u16string_view edition);

// Lower case, then a capital at the start and after every blank or "-" (every letter, the
// Polish ones included).
std::u16string NameCase(std::u16string_view text);

struct TCataloguePerson {
    std::u16string Id;      // identifier "_" surname "_" first name, or "?"
    std::u16string Display; // the name the choice list shows
};
// The persons one block of a data file names (taxpayer, then spouse when filled); none for a
// form that is not catalogued.
std::vector<TCataloguePerson> PersonsOfDataBlock(const std::vector<std::u16string>& lines);

// The key of a data file in the catalogue of folder; empty for a file outside the folder.
std::u16string CatalogueKeyOfFile(std::u16string_view folder, std::u16string_view fileName);
// The data file a key names; empty when the key would lead out of the folder.
std::u16string FileOfCatalogueKey(std::u16string_view folder, std::u16string_view key);

// Files one data file in the open catalogue; every identifier filed is added to ids.
void IndexReturnFile(std::u16string_view folder, zoq::TIniFile& ini, std::u16string_view fileName,
                     std::vector<std::u16string>* ids);
// Files a saved data file again: its old entries go, then it is filed; the catalogue is written.
void ReindexReturnFile(std::u16string_view folder, std::u16string_view fileName,
                       std::u16string_view edition);
// Removes the file's entries (and persons left without files) and deletes the data file.
void RemoveReturnFromIndex(std::u16string_view folder, std::u16string_view fileName, int32_t year);

// The person filter of the choice list: an empty filter passes every line; otherwise the
// upper-cased filter must occur in the upper-cased line without blanks, quotes, commas, dots,
// slashes and back quotes.
bool PersonFilterPasses(std::u16string_view filter, std::u16string_view line);
// The text a catalogue line shows: the part after the first "=", with "ţ" back to "=".
std::u16string ShownTextOfLine(std::u16string_view line);

// The number of files indexed by rebuilds of this run (the progress window shows itself at
// the 1st, 11th, 21st...).
int32_t& IndexedFileCounter();

// Called with each file before it is filed; true stops the rebuild.
using TRebuildStep = std::function<bool(const std::u16string& fileName)>;

// Rebuilds the catalogue of mainDir from the data files of path and its sub-folders (all
// entries dropped first with clear). Persons no file names any more leave "podatnicy" and
// "param"/"ver" becomes 1. A stopped rebuild writes what it filed so far but removes no person
// (with clear, the entries it did not reach come back) and leaves "ver" unset, so the next
// showing rebuilds again. False when stopped.
bool Synchronizuj(std::u16string_view mainDir, std::u16string_view path,
                  std::u16string_view edition, bool clear, const TRebuildStep& step = {});

} // namespace vimo::app
