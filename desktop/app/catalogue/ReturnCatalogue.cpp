/*
 * Keeps a catalogue, stored as an INI file per folder and edition, of which persons the return
 * files name. Each data block of a file is matched by its project symbol to the fields holding the
 * taxpayer and spouse. The person's id is then listed in the persons section, and the file's key,
 * relative to the folder, goes into that person's own files section. Indexing only adds entries in
 * the open INI object; the callers clear old ones first where needed and flush at the end.
 * Synchronizuj rebuilds from a whole folder tree, and can be stopped without losing the entries it
 * cleared.
 */
#include "desktop/app/catalogue/ReturnCatalogue.h"

#include "base/containers/SortedList.h"
#include "base/formats/W7QFile.h"
#include "base/ini/IniFile.h"
#include "base/setdocs/DataTextReader.h"
#include "base/settings/FileSearch.h"
#include "base/settings/PathNames.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

namespace vimo::app {
namespace {

namespace fs = std::filesystem;

// An equals sign ends the key in an INI line, so file keys and display names carry this letter in
// its place. FileOfCatalogueKey and ShownTextOfLine turn it back.
constexpr char16_t kEqualsStandIn = u'\u0163'; // "ţ"

struct TPersonFields {
    std::u16string_view Id, Surname, FirstName;
};

// Unused places in Symbols stay empty views, so an empty project symbol would compare equal to
// them; PersonsOfDataBlock has to rule it out.
struct TIndexedSymbols {
    std::array<std::u16string_view, 10> Symbols;
    TPersonFields Taxpayer;
    TPersonFields Spouse; // empty: the form names no spouse
};

// Each row groups the project symbols that share one field layout. In a PIT37_23 block, for
// example, the line "11=..." holds the taxpayer's surname and "24=..." the spouse's.
constexpr std::array<TIndexedSymbols, 4> kIndexedSymbols = {{
    {{u"PIT37_22", u"PIT36_22", u"PIT37_23", u"PIT36_23"},
     {u"1", u"11", u"12"},
     {u"2", u"24", u"25"}},
    {{u"P36L_11", u"PIT38_11", u"PIT39_7", u"P28_19", u"PIT16A_9", u"P36L_12", u"PIT38_11A",
      u"PIT39_7A", u"P28_19A", u"PIT19A_8"},
     {u"1", u"7", u"8"},
     {}},
    {{u"ZAP3_3"}, {u"1", u"5", u"6"}, {}},
    {{u"PCFC_2"}, {u"1", u"8", u"9"}, {}},
}};

std::string path8(std::u16string_view p) {
    return utf16ToUtf8(p);
}

std::u16string replaced(std::u16string text, char16_t from, char16_t to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// The value of a "name=value" line of the block's field data; the first item of a comma
// text (data text quotes values holding blanks).
std::u16string fieldValue(const std::vector<std::u16string>& lines, std::u16string_view symbol) {
    bool inData = false;
    for (const std::u16string& line : lines) {
        if (IsDataTextSection(line)) {
            inData = DataTextSectionOf(line) == u"[FORMULDATA]";
            continue;
        }
        // The length test keeps the index below in range, and the equals sign must follow at once:
        // symbol "1" takes "1=123" but not "11=KOWALSKI".
        if (!inData || line.size() <= symbol.size() ||
            line.compare(0, symbol.size(), symbol) != 0 || line[symbol.size()] != u'=') {
            continue;
        }
        const std::vector<std::u16string> items = SplitCommaText(line.substr(symbol.size() + 1));
        return items.empty() ? std::u16string() : items.front();
    }
    return {};
}

std::u16string projectSymbol(const std::vector<std::u16string>& lines) {
    return DataTextValue(lines, u"ProjectSymbol");
}

// The id serves as a key in the persons section and as the tail of a section name, so it may hold
// no equals sign. "123", "KOWALSKI" and "JAN" give "123_KOWALSKI_JAN". When all three are empty
// the id is "?", so all such returns gather under one unknown person.
std::u16string personId(const std::u16string& id, const std::u16string& surname,
                        const std::u16string& firstName) {
    if (id.empty() && surname.empty() && firstName.empty()) {
        return u"?";
    }
    std::u16string out = id + u"_" + surname + u"_" + firstName;
    for (char16_t& c : out) {
        if (c == u',' || c == u'=') {
            c = u'_';
        }
    }
    return out;
}

TCataloguePerson person(const std::vector<std::u16string>& lines, const TPersonFields& f) {
    const std::u16string id = fieldValue(lines, f.Id);
    const std::u16string surname = fieldValue(lines, f.Surname);
    const std::u16string firstName = fieldValue(lines, f.FirstName);
    TCataloguePerson p;
    p.Id = personId(id, surname, firstName);
    // The display text puts the surname first and the id last: "123", "KOWALSKI", "JAN" show as
    // "Kowalski Jan 123".
    p.Display = p.Id == u"?" ? std::u16string(kUnknownPerson)
                             : replaced(NameCase(surname + u" " + firstName + u" " + id), u'=',
                                        kEqualsStandIn);
    return p;
}

// Keys match whatever their letter case or slash direction, so "Jan\A" and "jan/a" are the same
// file.
bool sameKey(std::u16string_view a, std::u16string_view b) {
    return toUpperPl(replaced(std::u16string(a), u'\\', u'/')) ==
           toUpperPl(replaced(std::u16string(b), u'\\', u'/'));
}

std::u16string fileTitle(std::u16string_view fileName) {
    return utf8ToUtf16(fs::path(path8(fileName)).stem().string());
}

// Removes the file's key from every person; a person left without files leaves the catalogue.
void removeFileEntries(zoq::TIniFile& ini, std::u16string_view key) {
    std::vector<std::u16string> persons;
    ini.ReadSection(kPersonsSection, persons);
    for (const std::u16string& id : persons) {
        const std::u16string section = std::u16string(kFilesSectionPrefix) + id;
        std::vector<std::u16string> keys;
        ini.ReadSection(section, keys);
        bool removed = false;
        for (const std::u16string& k : keys) {
            if (sameKey(k, key)) {
                // Deletes the key as it is spelled in the section, which may differ from the one
                // asked for.
                ini.DeleteKey(section, k);
                removed = true;
            }
        }
        if (!removed) {
            continue;
        }
        // Reads the section again to learn whether anything is left. Persons who lost no key in
        // this call are skipped above and stay listed.
        keys.clear();
        ini.ReadSection(section, keys);
        if (keys.empty()) {
            ini.EraseSection(section);
            ini.DeleteKey(kPersonsSection, id);
        }
    }
}

} // namespace

// Years outside 2007 to 2016 fall back to 2016: 2012 gives "VIMO2012NG", while 2020 and 0 give
// "VIMO2016NG".
std::u16string EditionNameOfYear(int32_t year) {
    if (year < 2007 || year > 2016) {
        year = 2016;
    }
    return u"VIMO" + utf8ToUtf16(std::to_string(year)) + u"NG";
}

std::u16string ReturnIndexFileName(std::u16string_view folder, std::u16string_view edition) {
    return IncludePathDelimiter(folder) + std::u16string(edition) + u".index";
}

// Lowers the whole text, then raises the first letter and each one after a blank or hyphen:
// "NOWAK-KOWALSKA ANNA" becomes "Nowak-Kowalska Anna".
std::u16string NameCase(std::u16string_view text) {
    std::u16string out = toLowerPl(text);
    bool start = true;
    for (char16_t& c : out) {
        if (start) {
            c = toUpperPl(c);
        }
        start = c == u' ' || c == u'-';
    }
    return out;
}

// The taxpayer comes first and is returned even as "?"; a spouse is added only when at least one
// of the three fields is filled. A block of an unlisted symbol gives no persons.
std::vector<TCataloguePerson> PersonsOfDataBlock(const std::vector<std::u16string>& lines) {
    const std::u16string symbol = projectSymbol(lines);
    for (const TIndexedSymbols& kind : kIndexedSymbols) {
        if (std::find(kind.Symbols.begin(), kind.Symbols.end(), symbol) == kind.Symbols.end() ||
            symbol.empty()) {
            continue;
        }
        std::vector<TCataloguePerson> out{person(lines, kind.Taxpayer)};
        if (!kind.Spouse.Id.empty()) {
            TCataloguePerson spouse = person(lines, kind.Spouse);
            if (spouse.Id != u"?") {
                out.push_back(std::move(spouse));
            }
        }
        return out;
    }
    return {};
}

// Works on the path text alone, without looking at the disk. With folder "/data",
// "/data/2016/jan.x" gives "2016/jan.x"; "/other/jan.x" becomes "../other/jan.x", lies outside and
// gives an empty key, which callers take as "not catalogued".
std::u16string CatalogueKeyOfFile(std::u16string_view folder, std::u16string_view fileName) {
    const fs::path base = fs::path(path8(folder)).lexically_normal();
    const fs::path rel = fs::path(path8(fileName)).lexically_normal().lexically_relative(base);
    const std::string text = rel.generic_string();
    if (rel.empty() || rel.is_absolute() || text == "." || text.rfind("..", 0) == 0) {
        return {};
    }
    return replaced(utf8ToUtf16(text), u'=', kEqualsStandIn);
}

// The way back from CatalogueKeyOfFile. Backslashes are accepted too, and a key that is absolute
// or climbs out of the folder gives an empty name.
std::u16string FileOfCatalogueKey(std::u16string_view folder, std::u16string_view key) {
    const std::u16string relative =
        replaced(replaced(std::u16string(key), kEqualsStandIn, u'='), u'\\', u'/');
    const fs::path rel = fs::path(path8(relative)).lexically_normal();
    const std::string text = rel.generic_string();
    if (relative.empty() || rel.is_absolute() || text.rfind("..", 0) == 0) {
        return {};
    }
    return IncludePathDelimiter(folder) + utf8ToUtf16(text);
}

// Adds entries without removing older ones and without flushing; both are left to the caller. An
// id is appended to ids for every block that names the person, so it may repeat.
void IndexReturnFile(std::u16string_view folder, zoq::TIniFile& ini, std::u16string_view fileName,
                     std::vector<std::u16string>* ids) {
    const std::u16string key = CatalogueKeyOfFile(folder, fileName);
    if (key.empty()) {
        return;
    }
    const std::u16string title = fileTitle(fileName);
    // A file that cannot be read as a data file is skipped; what it filed before stays.
    try {
        TW7QFile file{std::u16string(fileName), false};
        // Entries are written block by block, so those of blocks read before a failure remain.
        while (!file.Eof()) {
            std::vector<std::u16string> lines;
            file.LoadBlock(lines);
            for (const TCataloguePerson& p : PersonsOfDataBlock(lines)) {
                ini.WriteString(kPersonsSection, p.Id, p.Display);
                ini.WriteString(std::u16string(kFilesSectionPrefix) + p.Id, key, title);
                if (ids != nullptr) {
                    ids->push_back(p.Id);
                }
            }
        }
    } catch (...) {
    }
}

void ReindexReturnFile(std::u16string_view folder, std::u16string_view fileName,
                       std::u16string_view edition) {
    zoq::TIniFile ini(ReturnIndexFileName(folder, edition), zoq::kIniDiscardContent);
    const std::u16string key = CatalogueKeyOfFile(folder, fileName);
    // The old entries go first; otherwise a person the file no longer names would keep it.
    if (!key.empty()) {
        removeFileEntries(ini, key);
    }
    IndexReturnFile(folder, ini, fileName, nullptr);
    ini.Flush();
}

// Takes the file out of the index and then deletes it from the disk. A file outside the folder has
// no key, so it is neither looked up nor deleted.
void RemoveReturnFromIndex(std::u16string_view folder, std::u16string_view fileName, int32_t year) {
    const std::u16string key = CatalogueKeyOfFile(folder, fileName);
    if (key.empty()) {
        return;
    }
    {
        zoq::TIniFile ini(ReturnIndexFileName(folder, EditionNameOfYear(year == 0 ? 2016 : year)),
                          zoq::kIniDiscardContent);
        removeFileEntries(ini, key);
        ini.Flush();
    }
    // The deletion's error is dropped: the index entries are already gone even if the file stays
    // on the disk.
    std::error_code ec;
    fs::remove(path8(fileName), ec);
}

// Only the line is stripped, while the filter is compared as given, ignoring case. "Kowalski Jan"
// is searched as "KowalskiJan", so "skij" finds it.
bool PersonFilterPasses(std::u16string_view filter, std::u16string_view line) {
    if (filter.empty()) {
        return true;
    }
    std::u16string stripped;
    for (char16_t c : line) {
        if (std::u16string_view(u" \",./`").find(c) == std::u16string_view::npos) {
            stripped += c;
        }
    }
    return toUpperPl(stripped).find(toUpperPl(filter)) != std::u16string::npos;
}

// Cuts at the first equals sign before restoring the others; in the reverse order a restored sign
// could be taken for the separator. A line without one is shown whole.
std::u16string ShownTextOfLine(std::u16string_view line) {
    const size_t eq = line.find(u'=');
    return replaced(std::u16string(eq == std::u16string_view::npos ? line : line.substr(eq + 1)),
                    kEqualsStandIn, u'=');
}

int32_t& IndexedFileCounter() {
    static int32_t counter = 0;
    return counter;
}

// Files under path are catalogued in mainDir's index. Returns false when step stopped the run; an
// empty step lets it run through.
bool Synchronizuj(std::u16string_view mainDir, std::u16string_view path,
                  std::u16string_view edition, bool clear, const TRebuildStep& step) {
    std::vector<std::u16string> files;
    FindFilesRecursive(u"*." + std::u16string(edition), path, &files);
    std::sort(files.begin(), files.end());
    zoq::TIniFile ini(ReturnIndexFileName(mainDir, edition), zoq::kIniDiscardContent);
    // What a cleared catalogue held, so that a stopped rebuild loses none of it.
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> before;
    if (clear) {
        before.emplace_back(std::u16string(kPersonsSection), std::vector<std::u16string>{});
        ini.ReadSectionValues(kPersonsSection, before.back().second);
        // A copy, because emplace_back in the loop may move the elements of before and leave a
        // reference to its list dangling.
        const std::vector<std::u16string> persons = before.back().second;
        for (const std::u16string& person : persons) {
            // Each line reads "id=display", and personId leaves no equals sign in an id, so the
            // first one ends it.
            const std::u16string name =
                std::u16string(kFilesSectionPrefix) + person.substr(0, person.find(u'='));
            before.emplace_back(name, std::vector<std::u16string>{});
            ini.ReadSectionValues(name, before.back().second);
        }
        ini.Clear();
    }
    std::vector<std::u16string> ids;
    bool stopped = false;
    for (const std::u16string& file : files) {
        std::error_code ec;
        if (!fs::exists(path8(file), ec)) {
            continue;
        }
        // Asked before the file is indexed, so the file at which the run stops is not read.
        if (step && step(file)) {
            stopped = true;
            break;
        }
        IndexReturnFile(mainDir, ini, file, &ids);
    }
    if (!stopped) {
        // After a full run, persons named by none of its files leave the persons section. This
        // matters when clear is false, since older persons are then still listed.
        const std::set<std::u16string> filed(ids.begin(), ids.end());
        std::vector<std::u16string> persons;
        ini.ReadSection(kPersonsSection, persons);
        for (const std::u16string& id : persons) {
            if (!filed.count(id)) {
                ini.DeleteKey(kPersonsSection, id);
            }
        }
        ini.WriteInteger(u"param", u"ver", 1);
    } else {
        // Entries of files not reached come back; "ver" stays away, so the next showing
        // rebuilds again.
        constexpr std::u16string_view missing = u"\u0001";
        for (const auto& [name, lines] : before) {
            for (const std::u16string& line : lines) {
                const size_t eq = line.find(u'=');
                const std::u16string key = line.substr(0, eq);
                // The default value tells an absent key from one with an empty value. Only absent
                // keys are restored, so what this run has already written wins over the earlier
                // content.
                if (ini.ReadString(name, key, missing) == missing) {
                    ini.WriteString(name, key,
                                    eq == std::u16string::npos ? u"" : line.substr(eq + 1));
                }
            }
        }
    }
    ini.Flush();
    return !stopped;
}

} // namespace vimo::app
