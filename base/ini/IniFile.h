#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vimo::zoq {

// Open flags of a shared INI content.
inline constexpr uint32_t kIniDiscardContent = 2; // drop what is in memory at this open
inline constexpr uint32_t kIniNeverWrite = 8;     // scratch content; only Flush writes it

// Raised when the user cancels waiting for a locked file: the caller's operation ends
// without a message.
class TIniAbort : public std::exception {
public:
    const char* what() const noexcept override { return "INI operation cancelled"; }
};

// The file operations of the engine, replaceable so that tests can lock files and run the
// clock. The defaults use the file system, a steady clock and real pauses.
struct IniFileAccess {
    enum class ReadResult { ok, missing, locked };
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::milliseconds)> sleep;
    std::function<ReadResult(const std::string& path, std::string& bytes)> read;
    // Replaces the file as a whole; false leaves the old file as it was.
    std::function<bool(const std::string& path, std::string_view bytes)> write;
    std::function<bool(const std::string& path)> exists;

    static IniFileAccess standard();
};

// One section: its lines in file order and the index of their upper-cased keys.
struct tDaneSekcji {
    std::u16string nazwa; // the header line as read; empty for the nameless section
    std::vector<std::u16string> lines;
    std::map<std::u16string, size_t> klucze;

    // Appends a line; a key already indexed takes the new text in its own place instead.
    void addLine(std::u16string line);
};

// A content shared by every TIniFile opened on one name.
class tListaIni {
public:
    explicit tListaIni(std::u16string fileName);

    // Reads the file again (system INI names: the copy in the program's folder).
    void Wczytaj();
    void LoadLines(const std::vector<std::u16string>& lines);
    // Writes the content to path when it has changed (or force); clears the change mark.
    void Zapisz(const std::u16string& path, bool ignoreNeverWrite);
    std::u16string text() const;

    tDaneSekcji* find(std::u16string_view section);
    tDaneSekcji& findOrAdd(std::u16string_view section);
    bool erase(std::u16string_view section);
    void rename(std::u16string_view oldName, std::u16string_view newName);
    void clearAll();

    // Sorted by upper-cased name, the nameless section first.
    std::vector<std::pair<std::u16string, std::unique_ptr<tDaneSekcji>>> sekcje;
    bool bylaZmiana = false;
    std::u16string FNPl;
    uint32_t param = 0;
    int32_t ileOtwarc = 0;
    bool noKey = false;
    bool noSection = false;
    bool noFile = false;

private:
    size_t lowerBound(const std::u16string& upper) const;
    std::string readText();
    // Files may indent a section header; lines handed in as a list may not.
    void addLines(std::vector<std::u16string> lines, bool indentedSections);
};

// The process-wide registry of open contents. Names are matched without regard to case;
// a content is read and written under the spelling of its first open.
class tPlikiIni {
public:
    tPlikiIni();
    // Writes every changed content still open.
    ~tPlikiIni();
    tPlikiIni(const tPlikiIni&) = delete;
    tPlikiIni& operator=(const tPlikiIni&) = delete;

    tListaIni* OtworzPlik(std::u16string_view name, const std::vector<std::u16string>* strings,
                          uint32_t flags);
    bool ZamknijPlik(std::u16string_view name);
    void Zapisz(std::u16string_view name);
    void Flush(std::u16string_view name);
    tListaIni* ListaIni(std::u16string_view name);
    void closeAll();

    IniFileAccess access;

private:
    std::map<std::u16string, std::unique_ptr<tListaIni>> files_;
};

tPlikiIni& iniRegistry();

// One typed field of a record line.
using IniRecordValue = std::variant<int32_t, bool, char16_t, long double, std::u16string>;

// The program's own INI engine: the whole file is read once into a content shared by every
// object opened on the name, changed in memory and written back whole at the last close,
// at Flush, or after every change with SaveChange.
class TIniFile {
public:
    explicit TIniFile(std::u16string_view fileName, uint32_t param = 0);
    static std::unique_ptr<TIniFile> CreateEx(std::u16string_view fileName, uint32_t param) {
        return std::make_unique<TIniFile>(fileName, param);
    }
    // An object over the content of the empty name, loaded from strings.
    static std::unique_ptr<TIniFile> CreateStrings(const std::vector<std::u16string>& strings,
                                                   uint32_t param = 0);
    virtual ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    virtual void Flush();

    const std::u16string& FileName() const noexcept { return FFileName; }
    bool NoKey() const noexcept { return listaIni->noKey; }
    bool NoSection() const noexcept { return listaIni->noSection; }
    bool NoFile() const noexcept { return listaIni->noFile; }
    void SelectSubFile(std::u16string_view name);
    std::u16string SubFileName() const;
    void SetSubFileName(std::u16string_view name) { SelectSubFile(name); }

    std::u16string ReadString(std::u16string_view section, std::u16string_view ident,
                              std::u16string_view defaultValue);
    void WriteString(std::u16string_view section, std::u16string_view ident,
                     std::u16string_view value);
    int32_t ReadInteger(std::u16string_view section, std::u16string_view ident,
                        int32_t defaultValue);
    void WriteInteger(std::u16string_view section, std::u16string_view ident, int32_t value);
    bool ReadBool(std::u16string_view section, std::u16string_view ident, bool defaultValue);
    void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);
    long double ReadFloat(std::u16string_view section, std::u16string_view ident,
                          long double defaultValue);
    void WriteFloat(std::u16string_view section, std::u16string_view ident, int32_t decimals,
                    long double value);

    void ReadSections(std::vector<std::u16string>& strings);
    void FindSections(std::u16string_view ident, std::vector<std::u16string>& strings);
    void ReadSection(std::u16string_view section, std::vector<std::u16string>& strings);
    void ReadSectionValues(std::u16string_view section, std::vector<std::u16string>& strings);
    void ReadValues(std::u16string_view section, std::vector<std::u16string>& strings);
    void WriteSectionValues(std::u16string_view section,
                            const std::vector<std::u16string>& strings);
    void EraseSection(std::u16string_view section);
    void ClearSection(std::u16string_view section);
    void RenameSection(std::u16string_view oldName, std::u16string_view newName);
    void DeleteKey(std::u16string_view section, std::u16string_view ident);
    bool SectionExists(std::u16string_view section);
    int32_t SectionCount(std::u16string_view section);
    std::u16string LineSection(std::u16string_view section, int32_t index);
    void CopySection(std::u16string_view section, TIniFile* from = nullptr,
                     std::u16string_view sectionFrom = {});
    void Clear();
    void Reload();
    void GetStringList(std::vector<std::u16string>& strings);
    void LoadSubFile(TIniFile& iniFile, std::u16string_view subName);
    void SaveSubFile(TIniFile& iniFile, std::u16string_view subName);
    void LoadFromStrings(const std::vector<std::u16string>& strings);
    void SaveToStrings(std::vector<std::u16string>& strings);

    // One line of fields, each followed by a tab, at most 255 characters.
    void WriteRecord(std::u16string_view section, std::u16string_view ident,
                     const std::vector<IniRecordValue>& values);
    // Each value takes the kind of its entry in types; a missing or empty line leaves values
    // as they are. Lists of unequal length raise PolishError.
    void ReadRecord(std::u16string_view section, std::u16string_view ident,
                    const std::vector<IniRecordValue>& types, std::vector<IniRecordValue>& values);

    bool SaveChange = false;

private:
    TIniFile() = default;
    std::u16string full(std::u16string_view section) const;
    void changed();

    std::u16string FFileName;
    tListaIni* listaIni = nullptr;
    std::u16string FSubFileName;
};

// The 23-character scientific text of a floating value (" 1.23450000000000E+0003").
std::u16string iniScientificText(long double value);

} // namespace vimo::zoq
