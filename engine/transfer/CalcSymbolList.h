#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vimo::transfer {

// The changed-field list of a form: entries in first-added order, each kept once.
class TCalcSymbolList {
public:
    void Add(std::u16string_view symbol);
    // Blanks the entry in place, so the positions of the others stay.
    void Remove(std::u16string_view symbol);
    void Clear();

    const std::vector<std::u16string>& Entries() const noexcept { return FList; }

private:
    // Every changed field of a calculation passes here: a look-up takes the caller's view.
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view s) const noexcept {
            return std::hash<std::u16string_view>{}(s);
        }
    };

    std::vector<std::u16string> FList;
    std::unordered_map<std::u16string, size_t, ViewHash, std::equal_to<>> FSort;
};

} // namespace vimo::transfer
