/*
 * Turns a form kind into the names its document goes by, and an identification alias into its key,
 * all from fixed tables. Symbols are picked by using the kind as an index, while document aliases
 * and identification keys come from a search that returns the first matching row. The functions
 * keep no state, and an input without an entry gives an empty string instead of an error.
 */
#include "importer/DocumentNames.h"

#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/TextCodec.h"

namespace vimo::importer {

namespace {

using namespace vimo::dti;

// Indexed by the numeric TVimo value, so the order must follow that enum. A kind without a symbol
// needs an explicit empty string: a missing trailing entry would be a null pointer, from which
// DocumentSymbol cannot build a string.
const char16_t* const kSymbols[kVimoCount] = {
    u"PIT16A_9", u"PIT19A_8", u"P28_19A",  u"PIT36_23", u"P36L_12",  u"PIT37_23", u"PIT38_11A",
    u"PIT39_7A", u"PCFC_2",   u"P28A_16A", u"P28B_14",  u"PIT2K_8B", u"PITB_14A", u"PITBR_1",
    u"PITD_26",  u"PITDS_1",  u"PITM_7A",  u"PITO_22",  u"PITZ_6A",  u"PITZG_5B", u"ORZU_2B",
    u"SPROF_1",  u"SSER_5",   u"SERA_3",   u"SSEA_2",   u"",         u"",         u"",
    u"",         u"UPOA_4",   u"USP1_3",   u"USP5_3"};

// One alias rule: a form kind, the main form it applies to, and a name pattern for each person,
// where "%n" marks the place of the form's number.
struct AliasRow {
    TVimo kind;
    int mainKind; // -1: any
    const char16_t* taxpayer;
    const char16_t* spouse;
};

// The first matching row wins, so a row with -1 placed ahead of rows for specific main forms of
// the same kind would hide them. PITZG and SPRMT have only specific rows, so they get no alias
// when the main kind is -1.
const AliasRow kAliases[] = {
    {PIT16A, -1, u"PIT16A_9", u"PIT16A_9_M"},
    {PIT19A, -1, u"PIT19A_8", u"PIT19A_8_M"},
    {PIT28, -1, u"P28_19A", u"P28_19A_M"},
    {PIT36, -1, u"PIT36_23", u"PIT36_23_M"},
    {PIT36L, -1, u"P36L_12", u"P36L_12_M"},
    {PIT37, -1, u"PIT37_23", u"PIT37_23_M"},
    {PIT38, -1, u"PIT38_11A", u"PIT38_11A_M"},
    {PIT39, -1, u"PIT39_7A", u"PIT39_7A_M"},
    {PITCFC, -1, u"PCFC_2_Z%n", u"PCFC_2_M_Z%n"},
    {PIT28A, -1, u"PIT28A_Z%n", u"PIT28A_MAL_Z%n"},
    {PIT28B, -1, u"PIT28B_Z%n", u"PIT28B_MAL_Z%n"},
    {PIT2K, -1, u"PIT2K", u"PIT2K_M"},
    {PITB, -1, u"PITB_Z%n", u"PITB_M_Z%n"},
    {PITBR, -1, u"PITBR_Z%n", u"PITBR_M_Z%n"},
    {PITD, -1, u"PITD", u"PITD_M"},
    {PITDS, -1, u"PITDS_Z%n", u"PITDS_M_Z%n"},
    {PITM, -1, u"PITM_Z%n", u"PITM_M_Z%n"},
    {PITO, -1, u"PITO_Z%n", u"PITO_M_Z%n"},
    {PITZ, -1, u"PITZ", u"PITZ_M"},
    {PITZG, PIT36, u"PITZG_Z%n", u"PITZG_M_Z%n"},
    {PITZG, PIT36L, u"PITZG36L_Z%n", u"PITZG36L_M_Z%n"},
    {PITZG, PIT38, u"PITZG38_Z%n", u"PITZG38_M_Z%n"},
    {PITZG, PIT39, u"PITZG39_Z%n", u"PITZG39_M_Z%n"},
    {SPRMT, PIT36, u"SPROFPIT36_Z1", u"SPROFPIT36_M_Z1"},
    {SPRMT, PIT36L, u"SPROFPIT36L_Z1", u"SPROFPIT36L_M_Z1"},
    {SPRMT, PIT28, u"SPROFPIT28_Z1", u"SPROFPIT28_M_Z1"},
    {SSER, -1, u"SSER", u"SSER_MAL"},
    {SSERA, -1, u"SERA_Z%n", u"SERA_MAL_Z%n"},
    {SSEA, -1, u"SSEA_Z%n", u"SSEA_MAL_Z%n"},
};

// Pairs of alias and key; keys of the taxpayer begin with "1_" and those of the spouse with "2_".
const char16_t* const kIdentification[][2] = {
    {u"UrzadSkarbowy", u"1_urzadskarb"},   {u"NumerIdentPodatnika", u"1_NIP_PESEL"},
    {u"NazwiskoPodatnika", u"1_nazwisko"}, {u"ImiePodatnika", u"1_imie1"},
    {u"DataUrPodatnika", u"1_data_ur"},    {u"KrajPodatnika", u"1_kraj"},
    {u"WojPodatnika", u"1_woj"},           {u"PowPodatnika", u"1_powiat"},
    {u"GmiPodatnika", u"1_gmina"},         {u"UliPodatnika", u"1_ulica"},
    {u"NrDPodatnika", u"1_nr_domu"},       {u"NrLPodatnika", u"1_nr_lok"},
    {u"MiePodatnika", u"1_miejsc"},        {u"KodPPodatnika", u"1_kod_p"},
    {u"PocPodatnika", u"1_poczta"},        {u"NumerIdentMalzonka", u"2_NIP_PESEL"},
    {u"USMalzonka", u"2_urzadskarb"},      {u"NazwiskoMalzonka", u"2_nazwisko"},
    {u"ImieMalzonka", u"2_imie1"},         {u"DataUrMalzonka", u"2_data_ur"},
    {u"KrajMalzonka", u"2_kraj"},          {u"WojMalzonka", u"2_woj"},
    {u"PowMalzonka", u"2_powiat"},         {u"GmiMalzonka", u"2_gmina"},
    {u"UliMalzonka", u"2_ulica"},          {u"NrDMalzonka", u"2_nr_domu"},
    {u"NrLMalzonka", u"2_nr_lok"},         {u"MieMalzonka", u"2_miejsc"},
    {u"KodPMalzonka", u"2_kod_p"},         {u"PocMalzonka", u"2_poczta"},
};

} // namespace

std::u16string DocumentSymbol(uint8_t kind16) {
    return kind16 < kVimoCount ? kSymbols[kind16] : u"";
}

// Only three kinds have an entry here, and their names differ from the document symbols, as
// "P38_11A" does from "PIT38_11A". For other kinds the empty result means that no separate name is
// given.
std::u16string ProjectFileName(uint8_t kind16) {
    switch (kind16) {
    case PIT16A:
        return u"P16A_9";
    case PIT19A:
        return u"P19A_8";
    case PIT38:
        return u"P38_11A";
    default:
        return u"";
    }
}

// For kind PITZG, person 2, number 3 and main kind PIT38, the row's pattern "PITZG38_M_Z%n"
// becomes "PITZG38_M_Z3".
std::u16string DocumentAlias(uint8_t kind16, int person, int number, int mainKind16) {
    if (person != 1 && person != 2)
        return u"";
    for (const auto& row : kAliases) {
        if (row.kind != kind16 || (row.mainKind >= 0 && row.mainKind != mainKind16))
            continue;
        std::u16string alias = person == 1 ? row.taxpayer : row.spouse;
        const auto at = alias.find(u"%n");
        // A pattern without "%n" is returned as it stands, so the number has no effect on names
        // such as "PITD" or "SPROFPIT36_Z1". Just the first marker is replaced.
        if (at != std::u16string::npos)
            alias.replace(at, 2, utf8ToUtf16(std::to_string(number)));
        return alias;
    }
    return u"";
}

std::u16string IdentificationKey(std::u16string_view alias) {
    // Both sides are folded to lower case, so the alias matches whatever its letter case, but it
    // must match as a whole.
    const auto folded = toLowerPl(alias);
    for (const auto& row : kIdentification)
        if (toLowerPl(row[0]) == folded)
            return row[1];
    return u"";
}

} // namespace vimo::importer
