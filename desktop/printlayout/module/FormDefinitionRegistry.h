#pragma once

// The print definitions a main object of the print module knows: one entry per symbol and
// version found in the texts handed to it, each keeping the whole text it came in. Entries are
// kept sorted by "SYMBOL=VERSION" without regard to case and are never removed.

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::zerf2 {
class TZerf2FormulDefinition;
}

namespace vimo::formzoq {

enum TFormDefinitionDataType : uint8_t { fddt_FileName = 0, fddt_Zerf2XMLString = 1 };

struct TRFormsDefs {
    std::u16string Symbol;  // upper-cased as in the text
    std::u16string Version; // upper-cased as in the text
    std::u16string Data;    // the whole registered text, or a file name
    TFormDefinitionDataType DataType = fddt_Zerf2XMLString;
    uint8_t FileType = 0;
};

// The symbol and version of each definition element ("<FORMDEFINITION" or "<FDEF") of a text,
// read from the element's own attributes (long or short names); an element without a symbol
// is skipped. Positions are those of the element's start and of the end of its start tag.
struct TDefinitionElement {
    size_t Start = 0;
    size_t TagEnd = 0;
    std::u16string Symbol;
    std::u16string Version;
};
std::vector<TDefinitionElement> DefinitionElements(const std::u16string& text);

class TFormDefinitionRegistry {
public:
    // Adds every symbol and version of the text not known yet; answers how many were added.
    int32_t RegisterFromData(const std::u16string& text);
    int32_t Count() const noexcept { return static_cast<int32_t>(FEntries.size()); }
    // The entry at a sorted position; null outside.
    const TRFormsDefs* At(int32_t index) const;
    // The first entry, in sorted order, of a symbol (any case); null when none.
    const TRFormsDefs* FindSymbol(const std::u16string& symbol) const;
    // The entry of a symbol and version (any case); null when none.
    const TRFormsDefs* Find(const std::u16string& symbol, const std::u16string& version) const;

private:
    std::vector<TRFormsDefs> FEntries;
};

// Cuts the definition of a symbol and version (any case) out of a registered text and reads
// it; a new definition with no owner and no reference, or null when the text has none that
// reads.
zerf2::TZerf2FormulDefinition* LoadDefinitionFromData(const std::u16string& text,
                                                      const std::u16string& symbol,
                                                      const std::u16string& version);

// Upper-cases the letters a to z only.
std::u16string UpperAZ(std::u16string_view text);

} // namespace vimo::formzoq
