/*
 * Keeps the program's settings in memory and carries them to and from the registry, an INI file or
 * both. Load reads the registry first, since the ToIniFile switch and the folder of the INI file
 * are kept there, and then lays the INI values over what it has read. The getters and setters work
 * on the lists in memory, while Save, AddHistory and the two delete methods open a store through
 * CreateRegUsers and write to it. GetApliParams makes the shared object on first use, so a product
 * name has to be given before that.
 */
#include "base/settings/ApliParams.h"

#include "base/containers/FreeList.h"
#include "platform/PolishError.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <algorithm>
#include <filesystem>

namespace vimo {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kParams = u"Params";
constexpr std::u16string_view kSections = u"Sections";
// Save and AddHistory write at most this many names, under the keys "1" to "101"; the list in
// memory may be longer.
constexpr size_t kHistoryLimit = 101;

// Set by GetApliParams and cleared by the destructor of the object it points to. It does not own
// that object, which is handed to the free list.
TApliParams* gApliParams = nullptr;
std::u16string gProductNameOverride;

// On Linux this link leads to the file of the running program. When it cannot be read the result
// is empty, and so is the base name taken from it.
std::u16string runningProgramFile() {
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::u16string() : utf8ToUtf16(exe.string());
}

// The folder and the last extension are dropped: "/opt/vimo/vimo.bin" gives "vimo".
std::u16string programBaseName() {
    return utf8ToUtf16(fs::path(utf16ToUtf8(runningProgramFile())).stem().string());
}

// Where the user's INI file goes when the store holds no folder of its own.
std::u16string defaultUserIniFileDir() {
    return utf8ToUtf16(userConfigFolder());
}

std::u16string boolText(bool value) {
    return value ? u"1" : u"0";
}

// "1" is true, any other text false; an absent value keeps the default.
bool readBool(SettingsStorage& store, std::u16string_view key, bool fallback) {
    const auto text = store.ReadString(kParams, key);
    return text ? *text == u"1" : fallback;
}

// An empty folder becomes "/", the root of the file system, so an empty one has to be ruled out
// before the call.
std::string addSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           toLowerPl(text.substr(0, prefix.size())) == toLowerPl(prefix);
}

} // namespace

// Texts that differ only in letter case are neither less nor greater, so a container ordered by
// this holds them as one key.
bool NoCaseLess::operator()(const std::u16string& a, const std::u16string& b) const {
    return toLowerPl(a) < toLowerPl(b);
}

TApliParams::TApliParams()
    : UserIniFileDir(defaultUserIniFileDir()), ProgramFile(runningProgramFile()),
      AppTitle(u16("Vimo2016 ZOQ - Rozliczenia PIT za 2016 rok")) {}

// The shared pointer is cleared before the save, so a later GetApliParams makes a new object
// instead of returning this one. An exception leaving a destructor would end the program, hence
// the catch around Save.
TApliParams::~TApliParams() {
    if (gApliParams == this)
        gApliParams = nullptr;
    if (!AutoSave)
        return;
    try {
        Save(false);
    } catch (...) {
        // The settings of this run are lost; the stored ones stay whole.
    }
}

// Brings a section name to the form used as key in SectionList: "Dict" and "Dict\" both become
// "Dict\", and an empty name becomes "\".
std::u16string TApliParams::sectionName(std::u16string_view section) {
    std::u16string name(section);
    if (name.empty() || name.back() != u'\\')
        name += u'\\';
    return name;
}

std::u16string TApliParams::GetSectionKey(std::u16string_view root,
                                          std::u16string_view section) const {
    std::u16string key(root);
    if (section.empty())
        return key;
    if (!key.empty() && key.back() != u'\\')
        key += u'\\';
    // The three built-in sections are used without a closing backslash, all others with one. Under
    // the root "Software\ZOQKT\", "Params" gives "Software\ZOQKT\Params" and "Dict" gives
    // "Software\ZOQKT\Dict\".
    const bool fixed = section == kParams || section == kSections || section == HistoryName;
    return key + (fixed ? std::u16string(section) : sectionName(section));
}

void TApliParams::SetKeyName(std::u16string_view value) {
    FKeyName = value;
    if (FKeyName.empty() || FKeyName.back() != u'\\')
        FKeyName += u'\\';
}

std::u16string TApliParams::GetUserIniFileName() const {
    return (FProductName.empty() ? programBaseName() : FProductName) + u".user.ini";
}

std::u16string TApliParams::GetLocalIniFileName() const {
    return (FProductName.empty() ? programBaseName() : FProductName) + u".local.ini";
}

// UserIniFileDir counts only while the application-data switch is off. With both the switch off
// and the folder empty the path would start at "/", so openStore tests for that before it asks.
std::string TApliParams::UserIniFilePath() const {
    const std::string folder = IniFileInUserAppDataFolder ? addSlash(userConfigFolder()) + "ZOQKT/"
                                                          : addSlash(utf16ToUtf8(UserIniFileDir));
    return folder + utf16ToUtf8(GetUserIniFileName());
}

std::string TApliParams::LocalIniFilePath() const {
    const std::string folder = IniFileInLocalAppDataFolder
                                   ? addSlash(machineDataFolder()) + "ZOQKT/"
                                   : addSlash(utf16ToUtf8(LocalIniFileDir));
    return folder + utf16ToUtf8(GetLocalIniFileName());
}

// Chooses between the INI file and the registry. The INI file is taken when the caller did not ask
// for the registry and a folder is known, either the application-data one or one set by name. The
// section and the write flag matter to the registry alone.
std::unique_ptr<SettingsStorage> TApliParams::openStore(bool toWrite, std::u16string_view section,
                                                        bool toReg, bool machine) const {
    const RegistryRoot root = machine ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    const bool inAppData = machine ? IniFileInLocalAppDataFolder : IniFileInUserAppDataFolder;
    const std::u16string& dir = machine ? LocalIniFileDir : UserIniFileDir;
    if (!toReg && (inAppData || !dir.empty())) {
        const std::string path = machine ? LocalIniFilePath() : UserIniFilePath();
        std::error_code ec;
        const fs::path folder = fs::path(path).parent_path();
        // The error is not looked at here because the test for a folder that follows gives the
        // answer. The folder is made for reading too.
        fs::create_directories(folder, ec);
        if (fs::is_directory(folder, ec))
            return openIniStorage(path);
        // No folder for the INI file: the registry keeps the settings, without a message.
    }
    return openRegistryStorage(root, RootName(), toWrite, GetSectionKey(RootName(), section));
}

std::unique_ptr<SettingsStorage>
TApliParams::CreateRegUsers(bool toWrite, std::u16string_view section, bool toReg) const {
    return openStore(toWrite, section, toReg, false);
}

std::unique_ptr<SettingsStorage>
TApliParams::CreateRegMachine(bool toWrite, std::u16string_view section, bool toReg) const {
    return openStore(toWrite, section, toReg, true);
}

std::unique_ptr<SettingsStorage> TApliParams::CreateReg(bool toWrite, std::u16string_view section,
                                                        TRegSectionType regType, bool toReg) const {
    return regType == TRegSectionType::st_LocalMachine ? CreateRegMachine(toWrite, section, toReg)
                                                       : CreateRegUsers(toWrite, section, toReg);
}

// Further calls do nothing until Clear resets the flag. The flag is set after a failed read as
// well, so a failure is not tried again.
void TApliParams::Load(bool fromFile) {
    if (FIsLoaded)
        return;
    try {
        loadFrom(fromFile);
    } catch (...) {
        // A first start has no key; whatever could be read stays.
    }
    FIsLoaded = true;
}

// Runs once for the registry and, when ToIniFile is found set there, once more for the INI file.
// Values of the second pass replace those with the same key, and keys the INI file lacks keep what
// the registry gave.
void TApliParams::loadFrom(bool fromFile) {
    auto store = CreateRegUsers(false, u"", !fromFile);
    const auto historyKeys = store->ReadSection(HistoryName);
    // An INI file without a history leaves the registry's list in place, while the registry pass
    // starts the list anew even when nothing is stored.
    if (!historyKeys.empty() || !fromFile) {
        History.clear();
        for (const auto& key : historyKeys)
            if (auto name = store->ReadString(HistoryName, key);
                name && !trimmedView(*name).empty())
                History.push_back(*name);
    }
    for (const auto& key : store->ReadSection(kParams)) {
        auto value = store->ReadString(kParams, key);
        // A key that is listed but gives no text falls back to its default, and to an empty text
        // when there is none.
        if (!value)
            value = GetDefault(key);
        VList[key] = value.value_or(u"");
    }
    for (const auto& name : store->ReadSection(kSections)) {
        TRSectionList& section = SectionList[sectionName(name)];
        // Section names are stored without the closing backslash, so it is put back here. The type
        // is set to the user's whatever the store holds.
        section.SectionName = sectionName(name);
        section.SectionType = TRegSectionType::st_CurrentUser;
        for (const auto& key : store->ReadSection(section.SectionName))
            section.ValueList[key] = store->ReadString(section.SectionName, key).value_or(u"");
    }
    // Everything below says where the INI file is and whether to use it, so it is taken from the
    // registry pass alone.
    if (fromFile)
        return;
    // What is not stored keeps the default a new store starts with, whatever else is stored.
    FLastPath = store->ReadString(kParams, u"LastPath").value_or(u"");
    IniFileInUserAppDataFolder = readBool(*store, u"DefUserIniFile", true);
    UserIniFileDir =
        store->ReadString(kParams, u"UserIniFileDir").value_or(defaultUserIniFileDir());
    // A missing folder once read as empty and was saved so. While the INI file lives in the
    // application-data folder the folder is only shown, so an empty one shows the default
    // again; with the folder in use an empty one keeps its meaning (the registry).
    if (UserIniFileDir.empty() && IniFileInUserAppDataFolder)
        UserIniFileDir = defaultUserIniFileDir();
    IniFileInLocalAppDataFolder = readBool(*store, u"DefLocalIniFile", true);
    LocalIniFileDir = store->ReadString(kParams, u"LocalIniFileDir").value_or(u"");
    ToIniFile = readBool(*store, u"ToIniFile", false);
    // The registry store is closed before the INI file is opened. The folder fields are set by
    // now, and openStore needs them to find the file.
    store.reset();
    if (ToIniFile)
        loadFrom(true);
}

// Writes the registry first and then, with ToIniFile on, calls itself once for the INI file.
void TApliParams::Save(bool toFile) {
    auto store = CreateRegUsers(true, u"", !toFile);
    for (const auto& [key, value] : VList)
        store->WriteString(kParams, key, value);
    // Without clearing, a shorter list would leave old entries behind: after going from 10 names
    // to 8, the keys "9" and "10" would still be read back.
    store->ClearSection(HistoryName);
    for (size_t i = 0; i < std::min(History.size(), kHistoryLimit); ++i)
        store->WriteString(HistoryName, utf8ToUtf16(std::to_string(i + 1)), History[i]);
    // With an INI file in use the sections go there and not to the registry, which then gets only
    // the parameters and the history.
    if (!ToIniFile || toFile) {
        store->ClearSection(kSections);
        // The closing backslash is cut off, so "Dict\" is listed as "Dict"; loadFrom adds it
        // again.
        for (const auto& [name, section] : SectionList)
            store->WriteString(kSections, name.substr(0, name.size() - 1),
                               utf8ToUtf16(std::to_string(int(section.SectionType))));
    }
    if (!ToIniFile || toFile)
        for (const auto& [name, section] : SectionList)
            for (const auto& [key, value] : section.ValueList)
                store->WriteString(name, key, value);
    // These come after VList on purpose. Loading puts every stored parameter into VList, these
    // keys too, so an old "ToIniFile" of "0" may be written above and must be replaced by the
    // present value.
    store->WriteString(kParams, u"LastPath", ProgramFile);
    store->WriteString(kParams, u"AppName", AppTitle);
    store->WriteString(kParams, u"ToIniFile", boolText(ToIniFile));
    store->WriteString(kParams, u"DefUserIniFile", boolText(IniFileInUserAppDataFolder));
    store->WriteString(kParams, u"UserIniFileDir", UserIniFileDir);
    store->WriteString(kParams, u"DefLocalIniFile", boolText(IniFileInLocalAppDataFolder));
    store->WriteString(kParams, u"LocalIniFileDir", LocalIniFileDir);
    // A failed registry write ends here, before the INI file is touched.
    if (!store->Flush())
        throw PolishError(u16("Nie można zapisać ustawień programu w ") + store->Location() + u".");
    if (!toFile && ToIniFile)
        Save(true);
}

// A stored value wins even when it is empty. No value comes back only when neither VList nor the
// defaults know the key.
TParamValue TApliParams::GetParam(std::u16string_view key) const {
    if (const auto it = VList.find(std::u16string(key)); it != VList.end())
        return it->second;
    return GetDefault(key);
}

void TApliParams::SetParam(std::u16string_view key, std::u16string_view value) {
    VList[std::u16string(key)] = value;
}

TParamValue TApliParams::GetDefault(std::u16string_view key) const {
    if (const auto it = DefaultList.find(std::u16string(key)); it != DefaultList.end())
        return it->second;
    return std::nullopt;
}

void TApliParams::SetDefault(std::u16string_view key, std::u16string_view value) {
    DefaultList[std::u16string(key)] = value;
}

TParamValue TApliParams::GetValues(std::u16string_view section, std::u16string_view key) const {
    if (const auto s = SectionList.find(sectionName(section)); s != SectionList.end())
        if (const auto v = s->second.ValueList.find(std::u16string(key));
            v != s->second.ValueList.end())
            return v->second;
    // Defaults of section values are kept by key alone, so one default serves that key in every
    // section.
    return GetVDefault(key);
}

// A section that does not exist yet is made on the first value. The change stays in memory until
// Save.
void TApliParams::SetValues(std::u16string_view section, std::u16string_view key,
                            std::u16string_view value) {
    if (key.empty())
        return;
    TRSectionList& s = SectionList[sectionName(section)];
    s.SectionName = sectionName(section);
    s.ValueList[std::u16string(key)] = value;
}

// Looks at held values only: a key that has just a default gives false.
bool TApliParams::IsValue(std::u16string_view section, std::u16string_view key) const {
    const auto s = SectionList.find(sectionName(section));
    return s != SectionList.end() && s->second.ValueList.contains(std::u16string(key));
}

TParamValue TApliParams::GetVDefault(std::u16string_view key) const {
    if (const auto it = VDefaultList.find(std::u16string(key)); it != VDefaultList.end())
        return it->second;
    return std::nullopt;
}

void TApliParams::SetVDefault(std::u16string_view key, std::u16string_view value) {
    VDefaultList[std::u16string(key)] = value;
}

TRegSectionType TApliParams::GetSectionType(std::u16string_view section) const {
    const auto s = SectionList.find(sectionName(section));
    return s == SectionList.end() ? TRegSectionType::st_CurrentUser : s->second.SectionType;
}

void TApliParams::SetSectionType(std::u16string_view section, TRegSectionType) {
    // The machine's settings are never written by the program: every section is the user's.
    TRSectionList& s = SectionList[sectionName(section)];
    s.SectionName = sectionName(section);
    s.SectionType = TRegSectionType::st_CurrentUser;
}

// Lines are added behind what the list already holds; it is not emptied first.
void TApliParams::ReadSectionValues(std::u16string_view section,
                                    std::vector<std::u16string>& list) const {
    const auto s = SectionList.find(sectionName(section));
    if (s == SectionList.end())
        return;
    for (const auto& [key, value] : s->second.ValueList)
        list.push_back(key + u"=" + value);
}

void TApliParams::DeleteKey(std::u16string_view section, std::u16string_view key) {
    const std::u16string name = sectionName(section);
    const auto s = SectionList.find(name);
    // A section not known in memory is left alone in the stores too.
    if (s == SectionList.end())
        return;
    const auto removeFrom = [&](bool toReg) {
        auto store = CreateRegUsers(true, name, toReg);
        store->DeleteKey(name, key);
        store->Flush();
    };
    // Both stores have to lose the key. Load reads the registry before the INI file, so a copy
    // left in either would bring the key back.
    if (ToIniFile)
        removeFrom(false);
    removeFrom(true);
    s->second.ValueList.erase(std::u16string(key));
}

void TApliParams::DeleteSection(std::u16string_view section) {
    const std::u16string name = sectionName(section);
    if (!SectionList.contains(name))
        return;
    // The section and its subsections ("Dict\" and "Dict\Sub\"), never a longer name that only
    // begins the same way ("Dictionary\").
    std::vector<std::u16string> gone;
    // The names are gathered first, since the stores need them all and erasing from SectionList
    // while walking it would break the loop. The closing backslash in the name keeps "Dictionary\"
    // out when "Dict\" is deleted.
    for (const auto& [n, s] : SectionList)
        if (startsWithNoCase(n, name))
            gone.push_back(n);
    const auto eraseIn = [&](bool toReg) {
        auto store = CreateRegUsers(true, name, toReg);
        for (const auto& n : gone)
            store->EraseSection(n);
        store->Flush();
    };
    if (ToIniFile)
        eraseIn(false);
    eraseIn(true);
    // Memory comes last, so an exception from a store leaves the sections here as they were.
    for (const auto& n : gone)
        SectionList.erase(n);
}

void TApliParams::AddHistory(std::u16string_view fileName) {
    // A set without a file has nothing to reopen.
    if (trimmedView(fileName).empty())
        return;
    // A name already listed moves to the front instead of appearing twice, whatever its letter
    // case: adding "b" to A, B gives b, A.
    std::erase_if(History, [&](const std::u16string& h) {
        return h.size() == fileName.size() && toLowerPl(h) == toLowerPl(fileName);
    });
    History.insert(History.begin(), std::u16string(fileName));
    // The history is written at once, not left for Save, and to one store only: the INI file when
    // it is in use, otherwise the registry.
    auto store = CreateRegUsers(true, HistoryName, !ToIniFile);
    store->ClearSection(HistoryName);
    for (size_t i = 0; i < std::min(History.size(), kHistoryLimit); ++i)
        store->WriteString(HistoryName, utf8ToUtf16(std::to_string(i + 1)), History[i]);
    if (!store->Flush())
        throw PolishError(u16("Nie można zapisać ustawień programu w ") + store->Location() + u".");
}

std::u16string TApliParams::GetHistoryItem(size_t i) const {
    return i < History.size() ? History[i] : std::u16string();
}

void TApliParams::SetHistoryItem(size_t i, std::u16string_view s) {
    // An index past the end is ignored, just as GetHistoryItem answers it with an empty text.
    if (i < History.size())
        History[i] = s;
}

// Empties memory and leaves the stores as they are. Resetting the flag lets the next Load read
// again, but defaults have to be set anew because they are not stored.
void TApliParams::Clear() {
    History.clear();
    SectionList.clear();
    VList.clear();
    DefaultList.clear();
    VDefaultList.clear();
    FIsLoaded = false;
}

TApliParams& GetApliParams() {
    if (!gApliParams) {
        auto params = std::make_unique<TApliParams>();
        params->AutoSave = true;
        params->SetKeyName(u"Software\\ZOQKT\\");
        // The names are set before Load because the product name is part of the INI file's name;
        // set later, it would send the reading to another file.
        params->SetProductName(gProductNameOverride.empty() ? programBaseName()
                                                            : gProductNameOverride);
        params->Load(false);
        // The pointer is set only once loading is over, and ownership passes to the free list.
        gApliParams = AddToFreeList(std::move(params));
    }
    return *gApliParams;
}

// The name is copied when the shared object is made, so a call after the first GetApliParams does
// not change the object in use.
void SetApliProductName(std::u16string_view name) {
    gProductNameOverride = name;
}

} // namespace vimo
