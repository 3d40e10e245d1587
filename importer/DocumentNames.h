#pragma once

// How the desktop program names the documents of a current-year set: the document symbol and
// project file name of each 2016 form kind, the alias by person and index, and the keys of the
// identification data that follow the documents.

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::importer {

std::u16string DocumentSymbol(uint8_t kind16);
std::u16string ProjectFileName(uint8_t kind16);
// person: 1 taxpayer, 2 spouse (anything else gives none); number: the form's index + 1;
// mainKind16: the kind of the form the annex belongs to, or -1.
std::u16string DocumentAlias(uint8_t kind16, int person, int number, int mainKind16);
// The identification key of an alias ("NazwiskoPodatnika" gives "1_nazwisko"); empty when
// the alias is not one of them.
std::u16string IdentificationKey(std::u16string_view alias);

} // namespace vimo::importer
