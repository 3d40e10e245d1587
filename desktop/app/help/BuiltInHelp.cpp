/*
 * Turns the help texts held in the program's resource modules into archives registered in memory
 * under fixed file names. Each module's entries are packed into one archive, which other code can
 * then look up by name like a file. Registration has to run before the first lookup.
 */
#include "desktop/app/help/BuiltInHelp.h"

#include "base/containers/MemFileBuffer.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "platform/TextCodec.h"

#include <string>
#include <utility>
#include <vector>

namespace vimo {

const ResourceModule& helpProgramTexts();
const ResourceModule& helpTekstyTexts();
const ResourceModule& helpTipsTexts();
const ResourceModule& helpPdofTexts();
const ResourceModule& helpZpdTexts();
const ResourceModule& helpTreatyTexts();
const ResourceModule& helpInfoExchangeTexts();

namespace {

void addArchive(std::u16string_view name, const ResourceModule& texts) {
    // An archive already registered under the name wins, so calling this twice changes nothing.
    if (GetMemFile(name))
        return;
    std::vector<std::pair<std::u16string, std::string>> documents;
    // The table ends at the entry with a null name; a null table gives an empty archive.
    for (const RcDataEntry* e = texts.entries; e && e->name; ++e)
        documents.emplace_back(utf8ToUtf16(e->name),
                               std::string(reinterpret_cast<const char*>(e->data), e->size));
    const std::string archive = makeHtaArchive(documents);
    TMemFileStream stream;
    stream.Data.assign(archive.begin(), archive.end());
    AddMemFile(name, &stream);
}

} // namespace

void RegisterBuiltInHelpArchives() {
    addArchive(u"Vimo2016NG.hta", helpProgramTexts());
    addArchive(u"teksty.hta", helpTekstyTexts());
    addArchive(u"czyWiesz.hta", helpTipsTexts());
    // The law texts and the treaty tables are not shipped: their pages name the official
    // sources.
    addArchive(u"pdof2016.hta", helpPdofTexts());
    addArchive(u"zpd2016.hta", helpZpdTexts());
    addArchive(u"UmowyUPO2016.hta", helpTreatyTexts());
    addArchive(u"UmowyOWI2016.hta", helpInfoExchangeTexts());
}

} // namespace vimo
