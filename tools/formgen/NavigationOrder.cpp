/*
 * Reads a table whose lines pair a key with parts of a form, and turns a key into a text of engine
 * paths. ReadNavigationTable only parses: it keeps the parts as written and knows nothing of the
 * form. NavigationFields resolves them against a description and the engine's items into position
 * numbers, and NavigationResourceText maps those numbers to analytic paths. A part naming an
 * unknown section or position is therefore reported when its key is resolved, not when the table
 * is read.
 */
#include "tools/formgen/NavigationOrder.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace vimo::formgen {

namespace {

std::string trimmedSpacesTabsAndCR(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
    throw PolishError(utf8ToUtf16("Tabela kolejności " + path + ", wiersz " + std::to_string(line) +
                                  ": " + what));
}

bool isPositionList(std::u16string_view part) {
    return !part.empty() && part.front() >= u'0' && part.front() <= u'9';
}

} // namespace

NavigationTable ReadNavigationTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PolishError(utf8ToUtf16("Nie można odczytać tabeli kolejności " + path));
    NavigationTable table;
    std::vector<NavigationKey>& keys = table.keys;
    std::string line;
    int nr = 0;
    while (std::getline(in, line)) {
        ++nr;
        // The comment is cut first, so a "#" can belong neither to a key nor to a part.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        // The stream is binary, so a line ended by CR LF still carries its CR; untrimmed, a blank
        // line would be taken for an entry without "=".
        line = trimmedSpacesTabsAndCR(line);
        if (line.empty())
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            fail(path, nr, "brak znaku \"=\"");
        const std::string name = trimmedSpacesTabsAndCR(line.substr(0, eq));
        // This line is no key and must leave before the GUID check. A missing second word leaves
        // parent empty; a later engine line replaces an earlier one.
        if (name == "engine") {
            std::istringstream ref(line.substr(eq + 1));
            std::string kind, parent;
            ref >> kind >> parent;
            if (kind.empty())
                fail(path, nr, "brak rodzaju formularza silnika");
            table.engine = {utf8ToUtf16(kind), utf8ToUtf16(parent)};
            continue;
        }
        NavigationKey k;
        k.key = utf8ToUtf16(name);
        // The length test comes first because it keeps both index reads in range. Longer names
        // pass, since a module's symbol may follow the 36 characters.
        if (k.key.size() < 36 || k.key[8] != u'-' || k.key[13] != u'-')
            fail(path, nr, "klucz nie jest identyfikatorem GUID");
        std::istringstream parts(line.substr(eq + 1));
        std::string part;
        while (parts >> part)
            k.parts.push_back(utf8ToUtf16(part));
        if (k.parts.empty())
            fail(path, nr, "klucz nie wskazuje żadnej części formularza");
        keys.push_back(std::move(k));
    }
    return table;
}

// The dots make the match cover a whole path segment: "A.Malzonek.B" and "Malzonek.B" match,
// "A.MalzonekX.B" does not.
bool IsSpousePath(std::u16string_view analytic) {
    return analytic.find(u".Malzonek.") != std::u16string_view::npos ||
           analytic.starts_with(u"Malzonek.");
}

std::vector<uint16_t> NavigationFields(const FormDescription& d, const NavigationKey& k,
                                       const std::vector<EngineItem>& items) {
    std::map<uint16_t, bool> spouse;
    for (const EngineItem& e : items)
        spouse.emplace(e.number, IsSpousePath(e.analytic));
    std::vector<uint16_t> out;
    char16_t filter = 0;
    auto add = [&](uint16_t n) {
        // A number the engine lacks counts as not the spouse's, so "/P" keeps it and "/M" drops
        // it.
        if (filter) {
            auto it = spouse.find(n);
            const bool ofSpouse = it != spouse.end() && it->second;
            if (ofSpouse != (filter == u'M'))
                return;
        }
        // The check spans the parts of the key, so a repeated position stays where it was first
        // listed.
        if (std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    };
    for (std::u16string part : k.parts) {
        filter = 0;
        // "14-23/M" becomes filter M and part "14-23". The filter is reset for each part, so it
        // never reaches the next one.
        if (part.size() > 2 && part[part.size() - 2] == u'/' &&
            (part.back() == u'P' || part.back() == u'M')) {
            filter = part.back();
            part.resize(part.size() - 2);
        }
        if (part == u"*" || part == u"$") {
            // The filter applies here too: "$/M" yields the last position only if that one is the
            // spouse's, and does not search back for another.
            if (part == u"$" && !items.empty())
                add(items.back().number);
            for (size_t i = 0; part == u"*" && i < items.size(); ++i)
                if (items[i].number != 0)
                    add(items[i].number);
            continue;
        }
        if (isPositionList(part)) {
            for (uint16_t n : ParseFieldList(part))
                add(n);
            continue;
        }
        auto s = std::find_if(d.sections.begin(), d.sections.end(),
                              [&](const SectionSpec& sec) { return sec.letter == part; });
        if (s == d.sections.end())
            throw PolishError(u"Formularz " + d.symbol + u" nie ma części " + part + u" (klucz " +
                              k.key + u")");
        for (const RowSpec& r : s->rows)
            for (uint16_t n : r.fields)
                add(n);
    }
    return out;
}

std::string NavigationResourceText(const FormDescription& d, const NavigationKey& k,
                                   const std::vector<EngineItem>& items) {
    std::map<uint16_t, const EngineItem*> byNumber;
    for (const EngineItem& e : items)
        byNumber.emplace(e.number, &e);
    std::string text;
    for (uint16_t n : NavigationFields(d, k, items)) {
        auto it = byNumber.find(n);
        if (it == byNumber.end()) {
            // Positions of the document alone (the free text 600) have no engine item.
            if (n == 600 ||
                std::find(d.documentOnly.begin(), d.documentOnly.end(), n) != d.documentOnly.end())
                continue;
            throw PolishError(u"Formularz " + d.symbol + u" nie ma w silniku pozycji " +
                              utf8ToUtf16(std::to_string(n)) + u" (klucz " + k.key + u")");
        }
        text += "{" + utf16ToUtf8(it->second->analytic) + "}\r\n";
    }
    // Reached when the filter dropped every position or only document-only ones were left.
    if (text.empty())
        throw PolishError(u"Klucz " + k.key + u" formularza " + d.symbol +
                          u" nie obejmuje żadnej pozycji silnika");
    return text;
}

} // namespace vimo::formgen
