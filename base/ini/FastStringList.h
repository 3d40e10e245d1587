#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::zoq {

// Text lines with sorted indexes of whole lines and of names (the text before "="), both
// compared without regard to case, for fast lookup in long lists.
class TFastStringList {
public:
    int32_t Add(std::u16string_view s) { return AddObject(s, nullptr); }
    int32_t AddObject(std::u16string_view s, void* object);
    void AddStrings(const TFastStringList& other);
    void Assign(const TFastStringList& other);
    void Clear();

    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size()); }
    const std::u16string& GetStrings(int32_t i) const { return FList.at(size_t(i)).text; }
    void SetStrings(int32_t i, std::u16string_view s);
    void* GetObjects(int32_t i) const { return FList.at(size_t(i)).object; }
    void SetObjects(int32_t i, void* object) { FList.at(size_t(i)).object = object; }
    void Delete(int32_t i);

    // The most recently added matching line, -1 when none.
    int32_t IndexOf(std::u16string_view s) const;
    int32_t IndexOfName(std::u16string_view name) const;
    std::u16string GetName(int32_t i) const;

    void Use(bool use) { FUseCount += use ? 1 : -1; }
    bool Used() const noexcept { return FUseCount > 0; }

private:
    struct Line {
        std::u16string text;
        void* object = nullptr;
    };
    struct Entry {
        std::u16string key; // upper-cased
        int32_t pos;
    };
    static void enter(std::vector<Entry>& index, std::u16string key, int32_t pos);
    static void remove(std::vector<Entry>& index, int32_t pos);
    static int32_t lookup(const std::vector<Entry>& index, std::u16string_view key);
    void enterLine(int32_t pos);

    std::vector<Line> FList;
    std::vector<Entry> FValueList;
    std::vector<Entry> FNameList;
    int32_t FUseCount = 0;
};

// Lists handed out by file name with a use count; the last DeleteStrings frees the list.
class TListaStrings {
public:
    TFastStringList& GetStrings(std::u16string_view fileName);
    void DeleteStrings(std::u16string_view fileName);
    int32_t Count() const noexcept { return static_cast<int32_t>(lists_.size()); }

private:
    std::map<std::u16string, std::unique_ptr<TFastStringList>> lists_;
};

// The process-wide cache.
TListaStrings& listaStrings();

// An INI-like object over a remote settings file: every read gives the caller's default and
// every write is ignored, so callers work from their built-in defaults.
class TKuvoLibRemoteIniFile {
public:
    explicit TKuvoLibRemoteIniFile(std::u16string_view remoteFileSymbol)
        : FRemoteFileSymbol(remoteFileSymbol) {}

    std::u16string ReadString(std::u16string_view, std::u16string_view key,
                              std::u16string_view defaultValue) const {
        return std::u16string(defaultValue);
    }
    void ReadSectionValues(std::u16string_view, std::vector<std::u16string>&) const {}
    void WriteString(std::u16string_view, std::u16string_view, std::u16string_view) {}
    void Delete(std::u16string_view, std::u16string_view) {}
    bool IsDeleted(std::u16string_view section, std::u16string_view key) const {
        return ReadString(section, std::u16string(key) + u"_deleted", u"0") == u"1";
    }
    const std::u16string& RemoteFileSymbol() const noexcept { return FRemoteFileSymbol; }

private:
    std::u16string FRemoteFileSymbol;
};

} // namespace vimo::zoq
