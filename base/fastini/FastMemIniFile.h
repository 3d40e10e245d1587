#pragma once

// TFastMemIniFile: an INI file held in memory with indexed lookups. Instances of one file name
// share one loaded cache of sections; writes stay pending per instance until UpdateFile (also
// run on destruction) merges them into the file.
//
// Syntax: a line whose first character is ";" is a comment; a line that is blank after
// trimming is skipped; a line that starts with "[" and ends with "]" is a header (the name
// trimmed); any other line belongs, as written, to the current section. Names and keys compare
// without regard to case; of two equal ones the later is found. Text without a byte-order mark
// is Windows-1250 unless the object was given another encoding; a file read with a mark is
// written back in the encoding it was read in.
//
// The file is read while others may only read it and written while nobody else holds it; an
// open that another holder blocks is retried (IniFileAccess.h). A file that cannot be read in
// time leaves the cache empty, so reads give their defaults.

#include "base/fastini/FastStringList.h"
#include "base/fastini/IniFileAccess.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::fastini {

// The text encoding of an INI file. Windows-1250 is written without a mark; UTF-8 and UTF-16
// (little-endian) with their byte-order mark unless the object is told to leave it out.
enum class TIniEncoding { Cp1250, Utf8, Utf16LE };

// The format of an object's typed values. The default is the object's own locale-free format:
// "." and no grouping in numbers, dates "dd-MM-yyyy", times "hh:mm:ss".
struct TIniFormatSettings {
    char16_t DecimalSeparator = u'.';
    char16_t DateSeparator = u'-';
    char16_t TimeSeparator = u':';
    // The order of day, month and year: the first letter of each run of "d", "M" and "y"
    // counts ("yyyy-MM-dd" puts the year first); the separator is DateSeparator.
    std::u16string ShortDateFormat = u"dd-MM-yyyy";
};

class TFastMemIniFile {
public:
    // An empty file name gives a memory-only object that is never written.
    explicit TFastMemIniFile(std::string fileName, TFileWaitPolicy wait = {});
    // With an encoding the file's text is read in it when it has no byte-order mark, and written
    // in it. Without one, a file with a mark keeps its encoding and one without is Windows-1250;
    // asking for no mark without an encoding means UTF-8 without a mark.
    TFastMemIniFile(std::string fileName, std::optional<TIniEncoding> encoding, bool noWriteBOM,
                    TFileWaitPolicy wait = {});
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

    // Typed values in the object's own format, whatever the user's: numbers with a "." and no
    // grouping, dates "dd-MM-yyyy", times "hh:mm:ss", both joined by a blank. A value that is
    // missing, empty or does not read gives the default. Dates are day counts since
    // 30 December 1899, the fraction being the time of day.
    long double ReadFloat(std::u16string_view section, std::u16string_view key,
                          long double def) const;
    double ReadDate(std::u16string_view section, std::u16string_view key, double def) const;
    double ReadDateTime(std::u16string_view section, std::u16string_view key, double def) const;
    double ReadTime(std::u16string_view section, std::u16string_view key, double def) const;

    void WriteString(std::u16string_view section, std::u16string_view key,
                     std::u16string_view value);
    void WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value);
    void WriteBool(std::u16string_view section, std::u16string_view key, bool value);
    void WriteFloat(std::u16string_view section, std::u16string_view key, long double value);
    void WriteDate(std::u16string_view section, std::u16string_view key, double value);
    void WriteDateTime(std::u16string_view section, std::u16string_view key, double value);
    void WriteTime(std::u16string_view section, std::u16string_view key, double value);
    // Each line replaces the line of its key (a line without "=" is its own key) or is
    // appended.
    void WriteSectionValues(std::u16string_view section, const std::vector<std::u16string>& lines);
    void EraseSection(std::u16string_view section);
    void DeleteKey(std::u16string_view section, std::u16string_view key);
    // The values go under the new name (unless it is empty), then the old section is erased.
    void RenameSection(std::u16string_view oldName, std::u16string_view newName);
    bool GetModified() const noexcept {
        return !FSectionsNew.empty() || !FSectionsToDelete.empty();
    }
    // True copies every section into the pending writes, so the next update rewrites the whole
    // file; false drops the pending writes and erasures.
    void SetModified(bool modified);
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
    // The pending sections alone, as GetStrings gives the cache.
    std::vector<std::u16string> GetStringsNew() const;
    // Parses lines into pending writes, each line replacing the line of its key in its section
    // (as WriteSectionValues); with clearCache the loaded sections are dropped first, so the next
    // update writes only these.
    void SetStringsNew(const std::vector<std::u16string>& lines, bool clearCache = false);
    // Reads another INI file into pending writes, as SetStringsNew; false when it cannot be read
    // (nothing is changed then). A missing file adds nothing and is not an error.
    bool LoadValuesNew(const std::string& fileName);
    // Writes the pending sections alone into another file, in this object's encoding; the
    // pending writes stay. False with ErrNum -3 and ErrText naming the file when it cannot be
    // written.
    bool UpdateFileNew(const std::string& fileName);
    // Empties the loaded sections (of every instance sharing them); the pending writes stay.
    void Clear();
    // Drops the pending sections and erasures.
    void ClearNew();
    void ModifiedClear() { ClearNew(); }
    // The whole INI, pending writes merged, as one text of CR LF lines; setting it replaces the
    // cache and drops what was pending.
    std::u16string GetText() const;
    void SetText(std::u16string_view text);
    const std::string& GetFileName() const noexcept { return FFileName; }
    // The file written from now on (the object's content goes there at the next update).
    void Rename(std::string fileName);
    // In memory mode nothing is ever read from or written to a file.
    bool MemoryMode() const noexcept { return FMemoryMode; }
    void SetMemoryMode(bool memoryMode) noexcept { FMemoryMode = memoryMode; }
    // The encoding of the next write.
    TIniEncoding Encoding() const noexcept { return FInternalEncoding; }
    void SetEncoding(TIniEncoding encoding) noexcept { FInternalEncoding = encoding; }
    const TIniFormatSettings& FormatSettings() const noexcept { return FFormatSettings; }
    void SetFormatSettings(TIniFormatSettings settings) { FFormatSettings = std::move(settings); }
    // Keeps the file open for writing across several operations (nested); others can neither
    // read nor write it meanwhile. Throws PolishError when the file cannot be held.
    void Lock();
    void Unlock();
    bool Locked() const noexcept { return FLockCount > 0; }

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
    std::string encode(const std::vector<std::u16string>& lines) const;
    void addPending(const std::vector<std::u16string>& lines);
    void recordFileState();
    bool fileStateChanged() const;

    std::string FFileName;
    std::shared_ptr<Cache> FSections;
    // Pending sections in the order first written.
    std::vector<std::pair<std::u16string, TFastStringList>> FSectionsNew;
    std::vector<std::u16string> FSectionsToDelete; // folded names
    bool FMemoryMode = false;
    TFileWaitPolicy FWait;
    std::optional<TIniEncoding> FGivenEncoding; // as given to the constructor
    TIniEncoding FInternalEncoding = TIniEncoding::Cp1250;
    bool FNoWriteBOM = false;
    TIniFormatSettings FFormatSettings;
    // Date and size of the file when last read or written (0 when missing).
    std::filesystem::file_time_type FFileDate{};
    std::uintmax_t FFileSize = 0;
    int FErrNum = 0;
    std::u16string FErrText;
    // Set when this object's own update wrote the file empty: it is deleted on close.
    bool FDeleteWhenClosed = false;
    std::unique_ptr<TLockedFile> FLock;
    int FLockCount = 0;
    // The sections as the next update would write them.
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> merged() const;
};

// The number format of ReadFloat and WriteFloat, for numbers kept as text elsewhere in the same
// format: "." and no grouping, whatever the user's locale; the shortest text that reads back as
// the same double.
std::u16string FloatText(long double value);
// A number in that format (blanks around it ignored); nothing for any other text.
std::optional<long double> ReadFloatText(std::u16string_view text);
// The same, also taking the decimal comma of numbers written in the user's locale before they
// were kept in that format (the first "," read as ".").
std::optional<long double> ReadFloatTextOrComma(std::u16string_view text);

// The date format of ReadDate and WriteDate, "dd-MM-yyyy", for dates kept as text elsewhere in
// the same format: the day count since 30 December 1899; nothing for any other text (blanks
// included) or a day that does not exist.
std::optional<double> ReadDateText(std::u16string_view text);

// "Pozostały otwarte pliki INI !", a line break and the file names of the INI objects alive, each
// followed by a line break; empty when none is. The library writes it to the diagnostic log when
// it unloads with objects still open.
std::u16string OpenIniFilesReport();

} // namespace vimo::fastini
