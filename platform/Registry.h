#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo {

// Our stand-in for the Windows registry: keys with the same paths ("Software\ZOQKT\...") kept
// as folders, each with a file of its string values. The current user's hive lies in the
// user's configuration folder, the machine's in the machine folder. Key and value names are
// matched without regard to case, like the registry does.
enum class RegistryRoot : uint8_t { CurrentUser, LocalMachine };

// $XDG_CONFIG_HOME, else $HOME/.config (the user's application-data folder).
std::string userConfigFolder();
// The machine-wide data folder: set by setMachineDataFolder, else $VIMO_MACHINE_DIR, else
// /var/lib/vimo (the all-users application-data folder).
std::string machineDataFolder();
void setMachineDataFolder(std::string folder);
// The folder that holds a hive.
std::string registryRootFolder(RegistryRoot root);
// "HKEY_CURRENT_USER" / "HKEY_LOCAL_MACHINE".
std::u16string registryRootName(RegistryRoot root);

// A key path is made of names separated by "\" (empty names are skipped). A name must not be
// "." or "..", hold a control character or be longer than 255 characters; nothing else is
// refused, since names are encoded before they become folder names, so no path can leave its
// hive's folder.
bool isValidRegistryKeyPath(std::u16string_view path) noexcept;

// One open key. Changes stay in memory until Commit, which replaces the key's value file
// atomically (a failed commit leaves the stored values as they were).
class RegistryKey {
public:
    // Null when the path is invalid, or the key is missing and create is false, or the key
    // cannot be created.
    static std::unique_ptr<RegistryKey> Open(RegistryRoot root, std::u16string_view path,
                                             bool create);
    // True when the key exists (a missing or invalid path gives false).
    static bool Exists(RegistryRoot root, std::u16string_view path);
    // Deletes a key with everything below it; false when it did not exist or cannot be removed.
    static bool DeleteKey(RegistryRoot root, std::u16string_view path);

    std::optional<std::u16string> ReadString(std::u16string_view name) const;
    void WriteString(std::u16string_view name, std::u16string_view value);
    bool DeleteValue(std::u16string_view name);
    // Value names in the order they were first written.
    std::vector<std::u16string> ValueNames() const;
    std::vector<std::u16string> SubKeyNames() const;
    bool Commit(std::string* error = nullptr);

    const std::string& folder() const noexcept { return folder_; }

private:
    explicit RegistryKey(std::string folder);
    std::string folder_;
    std::vector<std::pair<std::u16string, std::u16string>> values_;
    bool dirty_ = false;
};

} // namespace vimo
