/*
 * Holds the tax-office table taken from the host's dictionary and finds an office's PIT account in
 * it. SetExternalTables fills the one kept slot, ReleaseTaxOfficeTable empties it, and
 * TaxOfficePitAccount scans it row by row. The scan moves the shared table's own cursor, so each
 * lookup starts again with First and nobody may rely on the cursor's position across a lookup.
 */
#include "engine/core/TaxOfficeTable.h"

#include "engine/core/IdentifierChecks.h"
#include "platform/TextCodec.h"

namespace vimo {

namespace {

ComPtr<IQelmarTable>& keptTable() {
    static ComPtr<IQelmarTable> table;
    return table;
}

// The pointer stays null when the dictionary supplies no table, so users of the result test it.
ComPtr<IQelmarTable> openTaxOffices(IQelmarDictionary& dictionary) {
    ComPtr<IQelmarTable> table;
    dictionary.OpenTable(kQelmarTabelaUrzedowSkarbowych, 0, 0, 0, table.put());
    return table;
}

// Takes over the string a getter returned; the caller must not use or free it afterwards.
std::u16string text(BSTR owned) {
    return BstrHolder(owned).str();
}

std::u16string trimmedUpper(std::u16string_view value) {
    std::u16string result(value);
    TrimSpaces(result);
    return toUpperPl(result);
}

bool isBlank(std::u16string_view value) {
    return value.find_first_not_of(u" \t") == std::u16string_view::npos;
}

} // namespace

void SetExternalTables(IQelmarDictionary* dictionary) {
    if (!dictionary)
        return;
    const ComPtr<IQelmarDictionary> held(dictionary);
    // The new table is kept before the trial walk below, so it is already in place if that walk
    // fails.
    keptTable() = openTaxOffices(*held);

    // Walk a table of our own once, every text of every row, so that a dictionary that fails
    // on its data does so now, when it is handed over, and not inside a calculation; the kept
    // table's cursor stays where it was.
    const ComPtr<IQelmarTable> table = openTaxOffices(*held);
    if (!table)
        return;
    table->RecordCount();
    for (table->First(); !table->Eof(); table->Next()) {
        for (auto read :
             {&IQelmarTable::Nazwa, &IQelmarTable::Naczelnik, &IQelmarTable::Adres,
              &IQelmarTable::RachPit, &IQelmarTable::RachPitStd, &IQelmarTable::RachCit,
              &IQelmarTable::RachVat, &IQelmarTable::RachVatUe, &IQelmarTable::RachViuVin,
              &IQelmarTable::RachDoch1, &IQelmarTable::RachInD, &IQelmarTable::RachDoch})
            BstrHolder discarded(((*table).*read)());
    }
}

ComPtr<IQelmarTable> TaxOfficeTable() {
    return keptTable();
}

void ReleaseTaxOfficeTable() {
    keptTable().reset();
}

std::optional<std::u16string> TaxOfficePitAccount(std::u16string_view officeName) {
    const ComPtr<IQelmarTable> table = keptTable();
    const std::u16string wanted = trimmedUpper(officeName);
    // An empty search text is refused, because it would equal the blank name or address of any
    // row.
    if (!table || wanted.empty())
        return std::nullopt;
    for (table->First(); !table->Eof(); table->Next()) {
        // Name and address are compared in full after trimming and upper-casing, and the first
        // matching row in table order wins.
        if (trimmedUpper(text(table->Nazwa())) != wanted &&
            trimmedUpper(text(table->Adres())) != wanted)
            continue;
        const std::u16string base = text(table->RachDoch());
        if (isBlank(base))
            return text(table->RachPit());
        return TaxAccountNumber(base, u"PIT", true);
    }
    return std::nullopt;
}

} // namespace vimo
