#pragma once

#include "platform/Registry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// An INI-style view of one place where settings are kept: a registry key whose subkeys are the
// sections, or an INI file. Changes are kept until Flush, which writes them (files atomically);
// Flush answers false when they could not be written.
class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    virtual std::vector<std::u16string> ReadSection(std::u16string_view section) = 0;
    virtual std::optional<std::u16string> ReadString(std::u16string_view section,
                                                     std::u16string_view key) = 0;
    virtual void WriteString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view value) = 0;
    // Empties a section's values; written by Flush.
    virtual void ClearSection(std::u16string_view section) = 0;
    // Removes a section with everything below it.
    virtual void EraseSection(std::u16string_view section) = 0;
    virtual void DeleteKey(std::u16string_view section, std::u16string_view key) = 0;
    virtual bool Flush() = 0;
    // Where the settings go, for messages.
    virtual std::u16string Location() const = 0;
};

// Sections are subkeys of rootPath in the given hive. Throws PolishError "Błąd otwarcia
// rejestru %s klucza %s" when the key cannot be opened (or created, when toWrite).
std::unique_ptr<SettingsStorage> openRegistryStorage(RegistryRoot root, std::u16string rootPath,
                                                     bool toWrite, std::u16string_view messageKey);
// An INI file read whole into memory and written back whole by Flush; the text is single-byte
// in the process code page. A missing file reads as empty.
std::unique_ptr<SettingsStorage> openIniStorage(std::string path);

} // namespace vimo
