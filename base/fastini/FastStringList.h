#pragma once

// TFastStringList: lines of text with a sorted, case-insensitive index of their names (the
// text before the first "=") and of their values, so lookups bisect instead of scanning.
// Among equal keys a lookup finds the line added last.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::fastini {

class TFastStringList {
public:
    int32_t Add(std::u16string_view line) { return AddObject(line, nullptr); }
    int32_t AddObject(std::u16string_view line, void* object);
    void AddStrings(const TFastStringList& other);
    void Assign(const TFastStringList& other);
    std::vector<std::u16string> AsStrings() const { return FList; }
    void Clear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size()); }
    void Delete(int32_t index);
    std::u16string GetName(int32_t index) const;
    std::u16string GetValueFromIndex(int32_t index) const;
    void* GetObjects(int32_t index) const { return FObjects.at(static_cast<size_t>(index)); }
    void SetObjects(int32_t index, void* object) {
        FObjects.at(static_cast<size_t>(index)) = object;
    }
    const std::u16string& GetStrings(int32_t index) const {
        return FList.at(static_cast<size_t>(index));
    }
    void SetStrings(int32_t index, std::u16string_view line);
    // The line whose value is the text (last added wins); -1 when none.
    int32_t IndexOf(std::u16string_view value) const;
    // The line whose name is the text (last added wins); -1 when none.
    int32_t IndexOfName(std::u16string_view name) const;
    void Use(bool add) noexcept { FUseCount += add ? 1 : -1; }
    bool Used() const noexcept { return FUseCount > 0; }

    // The name of a line: the text before the first "=", or the whole line.
    static std::u16string_view NameOf(std::u16string_view line) noexcept;

private:
    using Index = std::vector<std::pair<std::u16string, int32_t>>;
    static void insert(Index& index, std::u16string key, int32_t pos);
    static void remove(Index& index, int32_t pos);
    static int32_t find(const Index& index, std::u16string_view key);
    void indexLine(int32_t pos);

    int32_t FUseCount = 0;
    Index FValueList;
    Index FNameList;
    std::vector<std::u16string> FList;
    std::vector<void*> FObjects;
};

// Case folding used by the indexes.
std::u16string foldKey(std::u16string_view text);

} // namespace vimo::fastini
