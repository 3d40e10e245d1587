/*
 * Keeps a registry-like tree on disk, where each key is a folder and its values are lines of one
 * file in it. Opening a key walks the path name by name and loads the values into memory. Value
 * reads and writes then work on that copy, and changes reach the disk only through Commit, while
 * subkeys are looked up and deleted on the disk directly.
 */
#include "platform/Registry.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <filesystem>

namespace vimo {
namespace {

namespace fs = std::filesystem;

// Never a folder name: "=" is always encoded in key names.
constexpr const char* kValuesFile = "=values";
// Counted in UTF-16 units of the plain name, before encoding.
constexpr size_t kMaxNameLength = 255;

// Once set and not empty, it wins over the environment and the default folder.
std::string gMachineFolder;

// Key names become folder names: letters, digits, space, "_" and "-" stay, every other byte
// of the UTF-8 form is written as %XX, so "." and "/" can never reach the file system.
std::string encodeName(std::u16string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char shifted right would index outside the digits
    // below.
    for (const unsigned char b : utf16ToUtf8(name)) {
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == ' ' || b == '_' || b == '-') {
            out += static_cast<char>(b);
            continue;
        }
        // "ą" is the bytes C4 85 in UTF-8 and becomes "%C4%85"; "=" becomes "%3D".
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes encodeName. The bytes are gathered first and converted together at the end, because one
// character may span several %XX groups.
std::u16string decodeName(std::string_view encoded) {
    std::string bytes;
    for (size_t i = 0; i < encoded.size(); ++i) {
        // A "%" without two hex digits after it is kept as it stands, so a folder with a foreign
        // name still decodes to something.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            const int hi = hexDigit(encoded[i + 1]);
            const int lo = hexDigit(encoded[i + 2]);
            if (hi >= 0 && lo >= 0) {
                bytes += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        bytes += encoded[i];
    }
    return utf8ToUtf16(bytes);
}

bool validName(std::u16string_view name) {
    if (name == u"." || name == u".." || name.size() > kMaxNameLength)
        return false;
    for (const char16_t c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// Empty names are dropped, so a leading, doubled or trailing backslash does no harm: "\A\\B\"
// gives A and B. An empty path gives no names and stands for the root itself.
std::vector<std::u16string> splitPath(std::u16string_view path) {
    std::vector<std::u16string> names;
    size_t start = 0;
    while (start <= path.size()) {
        const auto stop = path.find(u'\\', start);
        const auto name =
            path.substr(start, stop == std::u16string_view::npos ? stop : stop - start);
        if (!name.empty())
            names.emplace_back(name);
        if (stop == std::u16string_view::npos)
            break;
        start = stop + 1;
    }
    return names;
}

// The existing child folder of `folder` whose decoded name equals `name` in any case.
std::optional<std::string> findChild(const std::string& folder, std::u16string_view name) {
    // The exact spelling is tried first, which spares reading the whole folder and prefers that
    // key when several differ only in case.
    const fs::path exact = fs::path(folder) / encodeName(name);
    std::error_code ec;
    if (fs::is_directory(exact, ec))
        return exact.string();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_directory(ec))
            continue;
        if (sameTextPl(decodeName(entry.path().filename().string()), name))
            return entry.path().string();
    }
    return std::nullopt;
}

// Finds the folder of a key, or makes the missing ones on the way when create is set. The path is
// checked before anything touches the disk, so a refused one creates nothing.
std::optional<std::string> resolve(RegistryRoot root, std::u16string_view path, bool create) {
    if (!isValidRegistryKeyPath(path))
        return std::nullopt;
    std::string folder = registryRootFolder(root);
    std::error_code ec;
    if (create)
        fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return std::nullopt;
    for (const auto& name : splitPath(path)) {
        if (auto child = findChild(folder, name)) {
            folder = *child;
            continue;
        }
        if (!create)
            return std::nullopt;
        const fs::path made = fs::path(folder) / encodeName(name);
        // create_directory also answers false when the folder is already there, for instance just
        // made by another process; that counts as success.
        if (!fs::create_directory(made, ec) && !fs::is_directory(made, ec))
            return std::nullopt;
        folder = made.string();
    }
    return folder;
}

// Keeps each value on one line. Only a name needs its "=" escaped, as parseLine splits at the
// first bare one: name "a=b" with value "c=d" is written as "a\=b=c=d".
std::string escape(std::u16string_view text, bool isName) {
    std::string out;
    for (const char c : utf16ToUtf8(text)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '=':
            out += isName ? "\\=" : "=";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One "name=value" line; false when it is not one.
bool parseLine(std::string_view line, std::u16string& name, std::u16string& value) {
    std::string parts[2];
    int part = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The character after a backslash is taken literally, except n and r, which give back the
        // line breaks. A lone backslash at the end of the line is kept.
        if (c == '\\' && i + 1 < line.size()) {
            const char n = line[++i];
            parts[part] += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            continue;
        }
        // Only the first bare "=" separates; later ones belong to the value.
        if (c == '=' && part == 0) {
            part = 1;
            continue;
        }
        parts[part] += c;
    }
    if (part == 0)
        return false;
    name = utf8ToUtf16(parts[0]);
    value = utf8ToUtf16(parts[1]);
    return true;
}

} // namespace

std::string userConfigFolder() {
    // A relative path is ignored, as it would make the folder depend on the current directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config";
}

// The folder set by the program comes first, then an absolute path from the environment, then the
// fixed default.
std::string machineDataFolder() {
    if (!gMachineFolder.empty())
        return gMachineFolder;
    if (const char* dir = std::getenv("VIMO_MACHINE_DIR"); dir && *dir == '/')
        return dir;
    return "/var/lib/vimo";
}

void setMachineDataFolder(std::string folder) {
    gMachineFolder = std::move(folder);
}

std::string registryRootFolder(RegistryRoot root) {
    if (root == RegistryRoot::CurrentUser)
        return userConfigFolder() + "/ZOQKT-registry";
    return machineDataFolder() + "/registry";
}

std::u16string registryRootName(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
}

bool isValidRegistryKeyPath(std::u16string_view path) noexcept {
    // Splitting allocates memory and may throw, which noexcept would turn into the end of the
    // program; such a path is reported as invalid instead.
    try {
        for (const auto& name : splitPath(path))
            if (!validName(name))
                return false;
        return true;
    } catch (...) {
        return false;
    }
}

RegistryKey::RegistryKey(std::string folder) : folder_(std::move(folder)) {
    std::string bytes;
    // A key without a readable values file simply starts with no values.
    if (!readWholeFile(folder_ + "/" + kValuesFile, bytes))
        return;
    size_t start = 0;
    while (start < bytes.size()) {
        auto stop = bytes.find('\n', start);
        // The last line counts even without a line break after it.
        if (stop == std::string::npos)
            stop = bytes.size();
        std::u16string name;
        std::u16string value;
        if (parseLine(std::string_view(bytes).substr(start, stop - start), name, value))
            values_.emplace_back(std::move(name), std::move(value));
        start = stop + 1;
    }
}

std::unique_ptr<RegistryKey> RegistryKey::Open(RegistryRoot root, std::u16string_view path,
                                               bool create) {
    // Null covers an invalid path, a key that is missing when create is false, and a folder that
    // could not be made.
    const auto folder = resolve(root, path, create);
    if (!folder)
        return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(*folder));
}

bool RegistryKey::Exists(RegistryRoot root, std::u16string_view path) {
    return resolve(root, path, false).has_value();
}

bool RegistryKey::DeleteKey(RegistryRoot root, std::u16string_view path) {
    // Such a path resolves to the root folder, and the removal below takes everything under the
    // folder it is given, subkeys included.
    if (splitPath(path).empty())
        return false; // never the whole hive
    const auto folder = resolve(root, path, false);
    if (!folder)
        return false;
    std::error_code ec;
    fs::remove_all(*folder, ec);
    return !ec;
}

std::optional<std::u16string> RegistryKey::ReadString(std::u16string_view name) const {
    for (const auto& [n, v] : values_)
        if (sameTextPl(n, name))
            return v;
    return std::nullopt;
}

// An existing value keeps its first spelling of the name and its place in the list; only the text
// changes. The key is marked for writing even when the text is the same.
void RegistryKey::WriteString(std::u16string_view name, std::u16string_view value) {
    dirty_ = true;
    for (auto& [n, v] : values_)
        if (sameTextPl(n, name)) {
            v = value;
            return;
        }
    values_.emplace_back(name, value);
}

bool RegistryKey::DeleteValue(std::u16string_view name) {
    for (auto it = values_.begin(); it != values_.end(); ++it)
        if (sameTextPl(it->first, name)) {
            values_.erase(it);
            // Set only on a hit, so deleting an absent value causes no write.
            dirty_ = true;
            return true;
        }
    return false;
}

std::vector<std::u16string> RegistryKey::ValueNames() const {
    std::vector<std::u16string> names;
    for (const auto& [n, v] : values_)
        names.push_back(n);
    return names;
}

// Read from the disk at each call, unlike the value names. The values file is no folder and so is
// not listed.
std::vector<std::u16string> RegistryKey::SubKeyNames() const {
    std::vector<std::u16string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.is_directory(ec))
            names.push_back(decodeName(entry.path().filename().string()));
    return names;
}

// Writes all the values anew, not just the changed ones, and does nothing when none was written or
// deleted.
bool RegistryKey::Commit(std::string* error) {
    if (!dirty_)
        return true;
    std::string text;
    for (const auto& [n, v] : values_)
        text += escape(n, true) + "=" + escape(v, false) + "\n";
    if (!writeFileAtomically(folder_ + "/" + kValuesFile, text, error))
        return false;
    // Cleared only after the write succeeded, so a failed Commit can be tried again with the
    // changes still held.
    dirty_ = false;
    return true;
}

} // namespace vimo
