#pragma once

// Which fields of a document have a legal-basis or an additional help text, and the queue of
// field symbols written since the last fill of the engine.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vimo::calc {

class TPomocExistsList {
public:
    // Ignored when the symbol is present; marks the list initialised.
    void Add(std::u16string_view itemSymbol, std::u16string_view itemAnalytic);
    bool Exists(std::u16string_view symbol, std::u16string_view subSymbol) const;
    std::u16string GetAnalyticBySymbol(std::u16string_view symbol,
                                       std::u16string_view subSymbol) const;
    bool Initialized() const noexcept { return FInitialized; }
    void SetInitialized() { FInitialized = true; }
    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size()); }

private:
    const std::u16string* find(std::u16string_view symbol, std::u16string_view subSymbol) const;
    std::vector<std::pair<std::u16string, std::u16string>> FList; // symbol, path
    std::map<std::u16string, size_t, std::less<>> FSort;
    bool FInitialized = false;
};

// Field symbols in arrival order, no duplicates.
class TKolejkaSymboliPol {
public:
    void Add(std::u16string_view symbol);
    bool Exists(std::u16string_view symbol) const;
    bool Next(std::u16string& symbol);
    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size() - FHead); }
    void Clear();

private:
    std::vector<std::u16string> FList;
    size_t FHead = 0;
    std::map<std::u16string, size_t, std::less<>> FSort;
};

} // namespace vimo::calc
