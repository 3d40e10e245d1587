/*
 * Keeps settings as sections of named text values in one of two places, a registry key or an INI
 * file, behind one interface. The registry version opens section keys as they are asked for and
 * holds them until Flush commits them; the INI version parses the file once in its constructor and
 * works on that copy. Section names are matched without regard to case in both. A caller makes its
 * changes and then has to call Flush and look at its answer, since neither class defines a
 * destructor that would write them.
 */
#include "base/settings/SettingsStorage.h"

#include "base/formats/AnsiCodePage.h"
#include "base/formats/TextLines.h"
#include "platform/AtomicFile.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

namespace vimo {
namespace {

class RegistryStorage final : public SettingsStorage {
public:
    RegistryStorage(RegistryRoot root, std::u16string rootPath)
        : root_(root), rootPath_(std::move(rootPath)) {}

    std::vector<std::u16string> ReadSection(std::u16string_view section) override {
        RegistryKey* key = open(section, false);
        return key ? key->ValueNames() : std::vector<std::u16string>{};
    }
    std::optional<std::u16string> ReadString(std::u16string_view section,
                                             std::u16string_view name) override {
        RegistryKey* key = open(section, false);
        return key ? key->ReadString(name) : std::nullopt;
    }
    void WriteString(std::u16string_view section, std::u16string_view name,
                     std::u16string_view value) override {
        if (RegistryKey* key = open(section, true))
            key->WriteString(name, value);
        else
            failed_ = true;
    }
    void ClearSection(std::u16string_view section) override {
        // Opened without creating, so clearing a section that does not exist leaves no empty key
        // behind.
        if (RegistryKey* key = open(section, false))
            for (const auto& name : key->ValueNames())
                key->DeleteValue(name);
    }
    void EraseSection(std::u16string_view section) override {
        // The held key goes first; otherwise Flush would still commit it after the section was
        // deleted.
        keys_.erase(toLowerPl(section));
        RegistryKey::DeleteKey(root_, path(section));
    }
    void DeleteKey(std::u16string_view section, std::u16string_view name) override {
        if (RegistryKey* key = open(section, false))
            key->DeleteValue(name);
    }
    bool Flush() override {
        bool ok = !failed_;
        for (auto& [name, key] : keys_)
            if (key)
                ok = key->Commit() && ok;
        return ok;
    }
    std::u16string Location() const override { return registryRootName(root_) + u"\\" + rootPath_; }

private:
    std::u16string path(std::u16string_view section) const {
        return rootPath_ + u"\\" + std::u16string(section);
    }
    // Returns the held key of a section, opening it on first use. A missing section leaves a null
    // slot, which is tried again on the next call, so a read that finds nothing does not stop a
    // later write from creating the key.
    RegistryKey* open(std::u16string_view section, bool create) {
        auto& slot = keys_[toLowerPl(section)];
        if (!slot)
            slot = RegistryKey::Open(root_, path(section), create);
        return slot.get();
    }

    RegistryRoot root_;
    std::u16string rootPath_;
    std::map<std::u16string, std::unique_ptr<RegistryKey>> keys_;
    bool failed_ = false;
};

// Sections and values stay in the order of the file. Lines before the first header and lines
// without "=" are not kept, so they are gone from the file after a Flush.
class IniStorage final : public SettingsStorage {
public:
    explicit IniStorage(std::string path) : path_(std::move(path)) {
        std::string bytes;
        if (!readWholeFile(path_, bytes))
            return;
        Section* current = nullptr;
        for (const auto& line : splitLines(ansiToUnicode(bytes))) {
            // The size test also keeps front and back from being called on an empty line.
            if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
                // The pointer refers into sections_, which may move when a section is added. It
                // stays valid because a section is added only here, where current is set anew. A
                // repeated header continues the section already there.
                current = &section(line.substr(1, line.size() - 2), true);
                continue;
            }
            // The first "=" splits the line, so "a=b=c" is the name "a" with the value "b=c".
            // Spaces around it are kept.
            const auto eq = line.find(u'=');
            if (!current || eq == std::u16string::npos)
                continue;
            current->values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    }

    std::vector<std::u16string> ReadSection(std::u16string_view name) override {
        std::vector<std::u16string> keys;
        if (Section* s = find(name))
            for (const auto& [k, v] : s->values)
                keys.push_back(k);
        return keys;
    }
    std::optional<std::u16string> ReadString(std::u16string_view name,
                                             std::u16string_view key) override {
        if (Section* s = find(name))
            for (const auto& [k, v] : s->values)
                if (sameTextPl(k, key))
                    return v;
        return std::nullopt;
    }
    void WriteString(std::u16string_view name, std::u16string_view key,
                     std::u16string_view value) override {
        // A line end would split the value into a line of its own.
        std::u16string flat(value);
        for (auto& c : flat)
            if (c == u'\r' || c == u'\n')
                c = u' ';
        Section& s = section(name, true);
        for (auto& [k, v] : s.values)
            if (sameTextPl(k, key)) {
                v = flat;
                return;
            }
        s.values.emplace_back(key, flat);
    }
    // An INI section has nothing but its values, so clearing drops its header too, and a later
    // write puts the section at the end of the file.
    void ClearSection(std::u16string_view name) override { EraseSection(name); }
    void EraseSection(std::u16string_view name) override {
        std::erase_if(sections_, [&](const Section& s) { return sameTextPl(s.name, name); });
    }
    void DeleteKey(std::u16string_view name, std::u16string_view key) override {
        if (Section* s = find(name))
            std::erase_if(s->values, [&](const auto& kv) { return sameTextPl(kv.first, key); });
    }
    bool Flush() override {
        std::u16string text;
        for (const auto& s : sections_) {
            // A blank line goes between sections but not before the first: "[A]", "k=v", a blank
            // line, "[B]".
            if (!text.empty())
                text += u"\r\n";
            text += u"[" + s.name + u"]\r\n";
            for (const auto& [k, v] : s.values)
                text += k + u"=" + v + u"\r\n";
        }
        return writeFileAtomically(path_, unicodeToAnsi(text));
    }
    std::u16string Location() const override { return utf8ToUtf16(path_); }

private:
    struct Section {
        std::u16string name;
        std::vector<std::pair<std::u16string, std::u16string>> values;
    };
    Section* find(std::u16string_view name) {
        for (auto& s : sections_)
            if (sameTextPl(s.name, name))
                return &s;
        return nullptr;
    }
    // The reference holds only until the next section is added, because the vector may then move
    // its elements.
    Section& section(std::u16string_view name, bool create) {
        if (Section* s = find(name))
            return *s;
        sections_.push_back({std::u16string(name), {}});
        return sections_.back();
    }

    std::string path_;
    std::vector<Section> sections_;
};

} // namespace

std::unique_ptr<SettingsStorage> openRegistryStorage(RegistryRoot root, std::u16string rootPath,
                                                     bool toWrite, std::u16string_view messageKey) {
    // Opens the root key only to test it, or to create it when toWrite; the storage later opens
    // each section's key by itself.
    if (!RegistryKey::Open(root, rootPath, toWrite)) {
        std::u16string text = u16("Błąd otwarcia rejestru %s klucza %s");
        // Each replace takes the first "%s" still there, so the order matters: the hive name
        // first, then the key.
        text.replace(text.find(u"%s"), 2, registryRootName(root));
        text.replace(text.find(u"%s"), 2, messageKey);
        throw PolishError(text);
    }
    return std::make_unique<RegistryStorage>(root, std::move(rootPath));
}

std::unique_ptr<SettingsStorage> openIniStorage(std::string path) {
    return std::make_unique<IniStorage>(std::move(path));
}

} // namespace vimo
