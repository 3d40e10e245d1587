#pragma once

#include "base/settings/SettingsStorage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// A stored setting: every value is kept and persisted as text; nullopt is the unassigned value.
using TParamValue = std::optional<std::u16string>;

enum class TRegSectionType : uint8_t { st_CurrentUser, st_LocalMachine };

// Case-insensitive order of names, as the settings' lists compare them.
struct NoCaseLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const;
};
using TVariantMap = std::map<std::u16string, std::u16string, NoCaseLess>;

struct TRSectionList {
    TRegSectionType SectionType = TRegSectionType::st_CurrentUser;
    std::u16string SectionName;
    TVariantMap ValueList;
};

// The program's settings store: the parameters (section "Params"), named sections of key/value
// pairs and the list of recently used files ("History"), kept in memory and persisted under the
// registry key "Software\ZOQKT\<product>" of the current user and, with ToIniFile, also in the
// user's INI file. Section names end with "\" ("DocParams\" is written to an INI file under
// [DocParams\]); "Params", "History" and "Sections" are used without it.
class TApliParams {
public:
    TApliParams();
    // Saves when AutoSave is on; a failure is swallowed (call Save to learn of it).
    virtual ~TApliParams();
    TApliParams(const TApliParams&) = delete;
    TApliParams& operator=(const TApliParams&) = delete;

    virtual std::u16string GetSectionKey(std::u16string_view root,
                                         std::u16string_view section) const;

    // Reads the user store once; every failure is ignored (a first start reads nothing).
    void Load(bool fromFile);
    // Writes the user store; throws PolishError when it cannot be written (the stored settings
    // stay as they were: files are replaced only after a complete write).
    void Save(bool toFile);

    TParamValue GetParam(std::u16string_view key) const;
    void SetParam(std::u16string_view key, std::u16string_view value);
    TParamValue GetDefault(std::u16string_view key) const;
    void SetDefault(std::u16string_view key, std::u16string_view value);

    TParamValue GetValues(std::u16string_view section, std::u16string_view key) const;
    void SetValues(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    bool IsValue(std::u16string_view section, std::u16string_view key) const;
    TParamValue GetVDefault(std::u16string_view key) const;
    void SetVDefault(std::u16string_view key, std::u16string_view value);

    TRegSectionType GetSectionType(std::u16string_view section) const;
    void SetSectionType(std::u16string_view section, TRegSectionType value);
    void ReadSectionValues(std::u16string_view section, std::vector<std::u16string>& list) const;
    void DeleteKey(std::u16string_view section, std::u16string_view key);
    void DeleteSection(std::u16string_view section);

    void AddHistory(std::u16string_view fileName);
    std::u16string GetHistoryItem(size_t i) const;
    void SetHistoryItem(size_t i, std::u16string_view s);
    size_t HistoryCount() const noexcept { return History.size(); }

    std::unique_ptr<SettingsStorage> CreateRegUsers(bool toWrite, std::u16string_view section,
                                                    bool toReg) const;
    std::unique_ptr<SettingsStorage> CreateRegMachine(bool toWrite, std::u16string_view section,
                                                      bool toReg) const;
    std::unique_ptr<SettingsStorage> CreateReg(bool toWrite, std::u16string_view section,
                                               TRegSectionType regType, bool toReg) const;
    std::u16string GetUserIniFileName() const;
    std::u16string GetLocalIniFileName() const;
    // Full paths of the two INI files.
    std::string UserIniFilePath() const;
    std::string LocalIniFilePath() const;

    void Clear();

    const std::u16string& KeyName() const noexcept { return FKeyName; }
    void SetKeyName(std::u16string_view value);
    const std::u16string& ProductName() const noexcept { return FProductName; }
    void SetProductName(std::u16string_view value) { FProductName = value; }
    std::u16string RootName() const { return FKeyName + FProductName; }
    const std::vector<std::u16string>& HistoryList() const noexcept { return History; }
    const std::u16string& LastPath() const noexcept { return FLastPath; }
    bool IsLoaded() const noexcept { return FIsLoaded; }
    const std::map<std::u16string, TRSectionList, NoCaseLess>& Sections() const noexcept {
        return SectionList;
    }

    bool AutoSave = false;
    std::u16string HistoryName = u"History";
    bool ToIniFile = false;
    bool IniFileInLocalAppDataFolder = true;
    bool IniFileInUserAppDataFolder = true;
    // The folder of the user INI file when it is not in the application-data folder; the
    // user's configuration folder unless another is stored.
    std::u16string UserIniFileDir;
    std::u16string LocalIniFileDir;
    // What Save records about the program: its file and the application title.
    std::u16string ProgramFile;
    std::u16string AppTitle;

private:
    void loadFrom(bool fromFile);
    std::unique_ptr<SettingsStorage> openStore(bool toWrite, std::u16string_view section,
                                               bool toReg, bool machine) const;
    static std::u16string sectionName(std::u16string_view section);

    TVariantMap VList;
    TVariantMap DefaultList;
    TVariantMap VDefaultList;
    std::map<std::u16string, TRSectionList, NoCaseLess> SectionList;
    std::u16string FProductName;
    std::u16string FKeyName = u"Software\\ZOQKT\\";
    std::u16string FLastPath;
    std::vector<std::u16string> History;
    bool FIsLoaded = false;
};

// The process-wide store, created and loaded on the first call (AutoSave on) and handed to the
// free list, which frees (and so saves) it when the program ends.
TApliParams& GetApliParams();
// The product name the process-wide store takes, set at start-up before the first use.
void SetApliProductName(std::u16string_view name);

} // namespace vimo
