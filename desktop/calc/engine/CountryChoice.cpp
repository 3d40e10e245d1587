/*
 * Builds the country choice tables from the text resource Kraje.txt, once with Poland and once
 * without, and hands out references to them. Both variants are made on the first call of any
 * getter and then shared.
 */
#include "desktop/calc/engine/CountryChoice.h"

#include "base/resources/ResourceMan.h"
#include "platform/PolishError.h"

namespace vimo {
const ResourceModule& countryResources();
}

namespace vimo::calc {

namespace {

// table[0] is the header, so codes[i] belongs to table[i + 1].
struct CountryLists {
    TTabWyboruDyn table;
    std::vector<TRKodowPanstw> codes;
};

CountryLists build(bool withoutPoland) {
    std::vector<std::u16string> lines;
    if (!LoadResourceToStrings(u"Kraje.txt", lines, &countryResources()))
        throw PolishError(u"Brak wykazu państw w programie.");
    CountryLists out;
    out.table.push_back(
        {u"", withoutPoland ? u"Spis państw (bez Polski)" : u"Spis państw", uint8_t{2}});
    for (const std::u16string& line : lines) {
        // A usable line has a two-character code, a semicolon and at least one character of name,
        // as in "PL;Polska"; others are skipped.
        if (line.size() < 4 || line[2] != u';')
            continue;
        std::u16string code = line.substr(0, 2);
        if (withoutPoland && code == u"PL")
            continue;
        std::u16string name = line.substr(3);
        // The size is taken before the entry is added, which makes it that entry's index: 1 for
        // the first country.
        out.codes.push_back({code, static_cast<int32_t>(out.table.size())});
        out.table.push_back({name, name, uint8_t{0}});
    }
    return out;
}

const CountryLists& lists(bool withoutPoland) {
    // If build throws, the static stays unset and the next call tries again.
    static const CountryLists full = build(false);
    static const CountryLists noPoland = build(true);
    return withoutPoland ? noPoland : full;
}

} // namespace

const TTabWyboruDyn& GetCountryChoiceTable(bool withoutPoland) {
    return lists(withoutPoland).table;
}

const std::vector<TRKodowPanstw>& GetCountryCodes(bool withoutPoland) {
    return lists(withoutPoland).codes;
}

int32_t GetCountryChoiceCount(bool withoutPoland) {
    return static_cast<int32_t>(lists(withoutPoland).codes.size());
}

} // namespace vimo::calc
