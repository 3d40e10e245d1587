#pragma once

// TFastMemIniFile: an INI file held in memory with indexed lookups. Instances of one file name
// share one loaded cache of sections; writes stay pending per instance until UpdateFile (also
// run on destruction) merges them into the file.
//
// Syntax: a line whose first character is ";" is a comment; a line that is blank after
// trimming is skipped; a line that starts with "[" and ends with "]" is a header (the name
// trimmed); any other line belongs, as written, to the current section. Names and keys compare
// without regard to case; of two equal ones the later is found. Text without a byte-order mark
// is Windows-1250.
//
// The file is read while others may only read it and written while nobody else holds it; an
// open that another holder blocks is retried (IniFileAccess.h). A file that cannot be read in
// time leaves the cache empty, so reads give their defaults.

#include "importer/FastStringList.h"
#include "importer/IniFileAccess.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::importer {

class TFastMemIniFile {
public:
    // An empty file name gives a memory-only object that is never written.
    explicit TFastMemIniFile(std::string fileName, TFileWaitPolicy wait = {});
    ~TFastMemIniFile();
    TFastMemIniFile(const TFastMemIniFile&) = delete;
    TFastMemIniFile& operator=(const TFastMemIniFile&) = delete;

    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view def) const;
    int32_t ReadInteger(std::u16string_view section, std::u16string_view key, int32_t def) const;
    bool ReadBool(std::u16string_view section, std::u16string_view key, bool def) const;
    // The keys of the section's lines.
    std::vector<std::u16string> ReadSection(std::u16string_view section) const;
    // The section's lines as written.
    std::vector<std::u16string> ReadSectionValues(std::u16string_view section) const;
    // Section names in file order (pending new ones after them).
    std::vector<std::u16string> ReadSections() const;
    // True when the section has at least one line.
    bool SectionExists(std::u16string_view section) const;

    void WriteString(std::u16string_view section, std::u16string_view key,
                     std::u16string_view value);
    void WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value);
    void EraseSection(std::u16string_view section);
    void DeleteKey(std::u16string_view section, std::u16string_view key);
    bool GetModified() const noexcept {
        return !FSectionsNew.empty() || !FSectionsToDelete.empty();
    }
    // Merges the pending writes into the file; throws PolishError when it cannot be written
    // (ErrNum and ErrText keep the cause).
    void UpdateFile();
    // Reloads the cache when the file's date or size changed since it was last read or written
    // (and no other instance shares the cache); true when they changed.
    bool Refresh();
    int ErrNum() const noexcept { return FErrNum; }
    const std::u16string& ErrText() const noexcept { return FErrText; }

    // The whole cache as text lines ("[name]", the lines, an empty line per section).
    std::vector<std::u16string> GetStrings() const;
    // Parses lines into the cache (replacing it).
    void SetStrings(const std::vector<std::u16string>& lines);
    const std::string& GetFileName() const noexcept { return FFileName; }

    // The parser shared by loading and SetStrings: (name, lines) in file order.
    using ParsedSection = std::pair<std::u16string, std::vector<std::u16string>>;
    static std::vector<ParsedSection> Parse(const std::vector<std::u16string>& lines);

    struct Cache;

private:
    const TFastStringList* loaded(std::u16string_view section) const;
    const TFastStringList* pending(std::u16string_view section) const;
    TFastStringList& pendingCopy(std::u16string_view section);
    bool erased(std::u16string_view section) const;
    const TFastStringList* effective(std::u16string_view section) const;
    void load();
    void recordFileState();
    bool fileStateChanged() const;

    std::string FFileName;
    std::shared_ptr<Cache> FSections;
    // Pending sections in the order first written.
    std::vector<std::pair<std::u16string, TFastStringList>> FSectionsNew;
    std::vector<std::u16string> FSectionsToDelete; // folded names
    bool FMemoryMode = false;
    TFileWaitPolicy FWait;
    // Date and size of the file when last read or written (0 when missing).
    std::filesystem::file_time_type FFileDate{};
    std::uintmax_t FFileSize = 0;
    int FErrNum = 0;
    std::u16string FErrText;
    // Set when this object's own update wrote the file empty: it is deleted on close.
    bool FDeleteWhenClosed = false;
};

// "Pozostały otwarte pliki INI !", a line break and the file names of the INI objects alive, each
// followed by a line break; empty when none is. The library writes it to the diagnostic log when
// it unloads with objects still open.
std::u16string OpenIniFilesReport();

} // namespace vimo::importer
