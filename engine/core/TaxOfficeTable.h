#pragma once

#include "engine/core/QelmarTables.h"

#include <optional>
#include <string>
#include <string_view>

namespace vimo {

// The host's tax-office table, kept for the whole run once the host hands over its dictionary
// (export ExternalTables). Without it the engine simply fills in no office accounts.

// Opens the tax-office table of the dictionary and keeps it (a previous one is released);
// nil changes nothing.
void SetExternalTables(IQelmarDictionary* dictionary);

// The kept table; null until a dictionary was handed over.
ComPtr<IQelmarTable> TaxOfficeTable();
// Drops the kept table (the engine going away).
void ReleaseTaxOfficeTable();

// The PIT account of the office whose name (or address) equals the given text, ignoring case:
// the office's base account with the PIT suffix and its check digits, or its PIT account as
// given when the office has no base account. Nothing when there is no table or no such office.
std::optional<std::u16string> TaxOfficePitAccount(std::u16string_view officeName);

} // namespace vimo
