#pragma once

// The conversion definitions: for each previous-year form kind, which previous-year fields make
// which data sections of the import tree and into which current-year field each line goes.
// The file lies beside the library (its own name with ".ini"); a header may list several
// definition names separated by commas ("[PITO, PITZ]"); the first header naming a definition
// serves it.

#include "base/fastini/FastMemIniFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::importer {

class TConvertDefFile;

// The lines of one definition, walked with NextLink.
class TSectionValues {
public:
    TSectionValues(const TConvertDefFile& cdf, std::u16string sectionSymbol);
    // The next conversion line (a line not starting with "_"); false when none is left.
    bool NextLink(std::u16string& source, std::u16string& target);
    void Reset() noexcept { FIndexClass = -1; }
    int32_t MaxOld() const;
    int32_t MaxNew() const;
    std::u16string Caption() const;

private:
    int32_t FIndexClass = -1;
    std::vector<std::u16string> FList;
    const TConvertDefFile& cdf;
    std::u16string Sectionsymbol;
};

class TConvertDefFile {
public:
    // Throws PolishError "Nie znaleziono pliku <path>" when the file does not exist.
    explicit TConvertDefFile(const std::string& fileName);

    std::u16string SectionName(std::u16string_view definition) const;
    bool SectionExists(std::u16string_view definition) const;
    bool FormExists(std::u16string_view symbol) const { return SectionExists(symbol); }
    std::u16string ReadString(std::u16string_view definition, std::u16string_view key,
                              std::u16string_view def) const;
    int32_t ReadInteger(std::u16string_view definition, std::u16string_view key, int32_t def) const;
    std::vector<std::u16string> ReadSection(std::u16string_view definition) const;
    std::vector<std::u16string> ReadSectionValues(std::u16string_view definition) const;
    // A value object when the definition exists.
    std::unique_ptr<TSectionValues> GetSectionValues(std::u16string_view definition) const;

private:
    std::unique_ptr<fastini::TFastMemIniFile> FIni;
    std::vector<std::u16string> FIniSections;
    std::map<std::u16string, size_t> FIniSections_sort; // folded name -> header index
};

// The definitions file beside the library.
std::string ConvertDefFileName();

} // namespace vimo::importer
