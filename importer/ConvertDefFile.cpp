/*
 * Looks up conversion definitions in an INI file where one section header may serve several
 * definition names. The constructor maps each name to its header, reads translate the asked name
 * through that map before going to the INI object, and a section's lines can be walked as source
 * and target pairs. The walking object keeps a reference to the definitions object for its limits
 * and caption, so the definitions must outlive it.
 */
#include "importer/ConvertDefFile.h"

#include "base/containers/SortedList.h"
#include "importer/VimoImportUtils.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <filesystem>

namespace vimo::importer {

std::string ConvertDefFileName() {
    return ImporterFolder() + "/libImportVimoZOQ15_16.ini";
}

TConvertDefFile::TConvertDefFile(const std::string& fileName) {
    // With the error_code overload a failed check counts as a missing file and ends in the
    // PolishError below; a folder is refused too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        throw PolishError(u"Nie znaleziono pliku " + utf8ToUtf16(fileName));
    FIni = std::make_unique<fastini::TFastMemIniFile>(fileName);
    FIniSections = FIni->ReadSections();
    // A header "PITO,PITZ" at index 4 stores 4 under both folded names. try_emplace leaves an
    // existing entry alone, so the first header naming a definition wins.
    for (size_t i = 0; i < FIniSections.size(); ++i)
        for (const auto& name : SplitCommaText(FIniSections[i]))
            if (!name.empty())
                FIniSections_sort.try_emplace(fastini::foldKey(name), i);
}

std::u16string TConvertDefFile::SectionName(std::u16string_view definition) const {
    const auto it = FIniSections_sort.find(fastini::foldKey(definition));
    // A name that no header lists goes on unchanged, so the INI object decides whether it exists.
    return it == FIniSections_sort.end() ? std::u16string(definition) : FIniSections[it->second];
}

bool TConvertDefFile::SectionExists(std::u16string_view definition) const {
    return FIni->SectionExists(SectionName(definition));
}

std::u16string TConvertDefFile::ReadString(std::u16string_view definition, std::u16string_view key,
                                           std::u16string_view def) const {
    return FIni->ReadString(SectionName(definition), key, def);
}

int32_t TConvertDefFile::ReadInteger(std::u16string_view definition, std::u16string_view key,
                                     int32_t def) const {
    return FIni->ReadInteger(SectionName(definition), key, def);
}

std::vector<std::u16string> TConvertDefFile::ReadSection(std::u16string_view definition) const {
    return FIni->ReadSection(SectionName(definition));
}

std::vector<std::u16string>
TConvertDefFile::ReadSectionValues(std::u16string_view definition) const {
    return FIni->ReadSectionValues(SectionName(definition));
}

std::unique_ptr<TSectionValues>
TConvertDefFile::GetSectionValues(std::u16string_view definition) const {
    if (!SectionExists(definition))
        return nullptr;
    return std::make_unique<TSectionValues>(*this, std::u16string(definition));
}

// FList is declared before Sectionsymbol, so the lines are read before sectionSymbol is moved
// from; keep that member order.
TSectionValues::TSectionValues(const TConvertDefFile& cdf, std::u16string sectionSymbol)
    : FList(cdf.ReadSectionValues(sectionSymbol)), cdf(cdf),
      Sectionsymbol(std::move(sectionSymbol)) {}

bool TSectionValues::NextLink(std::u16string& source, std::u16string& target) {
    while (++FIndexClass < static_cast<int32_t>(FList.size())) {
        const auto& line = FList[static_cast<size_t>(FIndexClass)];
        if (line.empty() || line.front() == u'_')
            continue;
        const auto eq = line.find(u'=');
        // "5=7=8" gives source "5" and target "7=8"; without "=" the whole line is the source and
        // the target is empty.
        source = line.substr(0, eq);
        target = eq == std::u16string::npos ? std::u16string() : line.substr(eq + 1);
        return true;
    }
    return false;
}

int32_t TSectionValues::MaxOld() const {
    return cdf.ReadInteger(Sectionsymbol, u"_MaxOld", 0);
}

int32_t TSectionValues::MaxNew() const {
    return cdf.ReadInteger(Sectionsymbol, u"_MaxNew", 0);
}

std::u16string TSectionValues::Caption() const {
    return cdf.ReadString(Sectionsymbol, u"_Caption", u"?");
}

} // namespace vimo::importer
