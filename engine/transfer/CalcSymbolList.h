#pragma once

#include <map>
#include <string>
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
    std::vector<std::u16string> FList;
    std::map<std::u16string, size_t> FSort;
};

} // namespace vimo::transfer
