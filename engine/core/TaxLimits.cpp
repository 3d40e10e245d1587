/*
 * Looks up yearly limits in a constant table and turns them into text for users. TaxLimitValue
 * scans kRows by kind and year, and TaxLimitText formats its answer as a rate or as an amount. The
 * overloads without an engine year pass TaxYear(). Names and kinds are translated through kNames,
 * where the position plus one is the kind, so the order of that array must match the kind numbers
 * in kRows.
 */
#include "engine/core/TaxLimits.h"

#include "platform/PolishError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vimo {

namespace {

// Names in kind order: index 0 is kind 1.
constexpr std::array<std::string_view, kTaxLimitKindCount> kNames = {
    "LimitRocznyKUPDzialOsobistaJedenPodmiot",
    "LimitRocznyKUPDzialOsobistaKilkaPodmiotow",
    "LimitMAXKwotaWplatNaIKZE",
    "LimitRocznyUlgaOdsetkowa",
    "LimitRocznyKUPPrawaAutorskieIPokrewne",
    "LimitRocznyKUPSPKilkaStosunkowDojazd",
    "LimitRocznyKUPSPJedenStosunekDojazd",
    "LimitRocznyKUPSPKilkaStosunkowBezDojazdu",
    "LimitRocznyKUPSPJedenStosunekBezDojazdu",
    "LimitMiesiecznyWydatekNaLeki",
    "LimitRocznyUtrzymaniePsaPrzewodnika",
    "LimitRocznyWydatekNaSamochodOsobowy",
    "LimitRocznyOplaceniePrzewodnikow",
    "LimitRocznyWydatekNaInternet",
    "LimitUlgaNaDzieckoDochodZwiazekMal",
    "LimitUlgaNaDzieckoDochodBezZwiazkuMal",
    "LimitMiesiecznyNaPierwszeIDrugieDziecko",
    "LimitMiesiecznyNaTrzecieDziecko",
    "LimitMiesiecznyNaCzwarteIKazdeKolejneDziecko",
    "SkalaPodatkowaPierwszyPrzedzial",
    "SkalaPodatkowaDrugiPrzedzial",
    "PierwszyProgPodatkowy",
    "KwotaZmniejszajacaPodatek",
    "LimitDochodNiePowodujacyZaplatyPodatku",
    "LimitProcentSkladkiNaUbezpZdrowotne",
    "LimitRocznyDochodOsobyNiepelnosprawnej",
    "LimitMiesiecznyKUPSPJedenStosunekBezDojazdu",
    "LimitMiesiecznyKUPSPJedenStosunekDojazd",
    "LimitMiesiecznyKUPDzialOsobistaJedenPodmiot",
    "LimitMiesiecznyDietIKwStanowZwrotKosztOtrzymPrzezOsWykonCzynSpolIObywat",
    "LimitRocznyStypendDlaUczniowIStudent",
};

// Both years are inclusive. The search takes the first row that fits, so the ranges of one kind
// must not overlap.
struct LimitRow {
    int32_t kind;
    int32_t yearFrom;
    int32_t yearTo;
    long double value;
};

// A kind may have several rows, one per range of years.
constexpr LimitRow kRows[] = {
    {1, 2014, 2016, 1335.00L},   {2, 2014, 2016, 2002.05L},   {3, 2014, 2014, 4495.20L},
    {3, 2015, 2015, 4750.80L},   {3, 2016, 2016, 4866.00L},   {4, 2002, 2007, 189000.00L},
    {4, 2008, 2008, 212870.00L}, {4, 2009, 2009, 243460.00L}, {4, 2010, 2010, 264810.00L},
    {4, 2011, 2016, 325990.00L}, {5, 2014, 2016, 42764.00L},  {6, 2014, 2016, 2502.56L},
    {7, 2014, 2016, 1668.72L},   {8, 2014, 2016, 2002.05L},   {9, 2014, 2016, 1335.00L},
    {10, 2014, 2016, 100.00L},   {11, 2014, 2016, 2280.00L},  {12, 2014, 2016, 2280.00L},
    {13, 2014, 2016, 2280.00L},  {14, 2014, 2016, 760.00L},   {15, 2014, 2016, 112000.00L},
    {16, 2014, 2016, 56000.00L}, {17, 2014, 2016, 92.67L},    {18, 2014, 2016, 166.67L},
    {19, 2014, 2016, 225.00L},   {20, 2014, 2016, 18.0L},     {21, 2014, 2016, 32.0L},
    {22, 2014, 2016, 85528.00L}, {23, 2014, 2016, 556.02L},   {24, 2009, 2016, 3091.00L},
    {25, 2015, 2016, 9.0L},      {26, 2015, 2016, 9120.00L},  {27, 2015, 2016, 111.25L},
    {28, 2015, 2016, 139.06L},   {29, 2015, 2016, 111.25L},   {30, 2015, 2016, 2280.00L},
    {31, 2011, 2016, 3800.00L},
};

// The housing-loan interest relief answers 0 (no relief) outside its years; every other kind
// answers "no limit".
constexpr int32_t kKindWithZeroOutsideYears = 4;

// These kinds are shown as plain numbers. A new rate has to be listed here, or a value of 9 would
// read "9,00 zł".
bool isRate(int32_t kind) {
    return kind == 20 || kind == 21 || kind == 25;
}

// Widens byte by byte, which is right for ASCII only; the "zł" suffix is therefore added as a
// UTF-16 literal by the caller.
std::u16string asciiToU16(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// Shortest general text of a number, with the Polish decimal comma.
std::u16string generalNumberText(long double value) {
    // The g format drops trailing zeros, so 18.0 becomes "18" and 8.5 becomes "8,5".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
    std::u16string text = asciiToU16(buffer);
    for (char16_t& c : text)
        if (c == u'.')
            c = u',';
    return text;
}

// "0.00" pattern with the Polish decimal comma, no thousands separator.
std::u16string twoDecimalsText(long double value) {
    // Rounds to whole hundredths first, so both halves of the text come from the same integer:
    // 2002.05 gives 200205, then 2002 and 05. Rounding the parts separately could lose a carry.
    const long long cents = std::llroundl(value * 100.0L);
    // Negating in unsigned arithmetic stays defined even for the smallest long long, whose
    // positive counterpart does not fit the signed type.
    const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%llu,%02llu", cents < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100);
    return asciiToU16(buffer);
}

// The cast cuts a character down to one byte, so callers must rule out non-ASCII characters first.
char asciiUpper(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char>(c - u'a' + 'A');
    return static_cast<char>(c);
}

} // namespace

long double TaxLimitValue(int32_t kind, int32_t year) {
    return TaxLimitValue(kind, year, TaxYear());
}

long double TaxLimitValue(int32_t kind, int32_t year, int32_t engineYear) {
    // The check comes before the search, so an unknown kind raises an error instead of passing as
    // a kind without a limit.
    if (kind < 1 || kind > kTaxLimitKindCount)
        throw PolishError("Nierozpoznany rodzaj limitu");
    for (const LimitRow& row : kRows) {
        // Cuts the range at the engine's year. With engine year 2015 the row {4, 2011, 2016} ends
        // at 2015, and the row {3, 2016, 2016} gets an end before its start and matches no year.
        const int32_t yearTo = std::min(row.yearTo, engineYear);
        if (row.kind == kind && year >= row.yearFrom && year <= yearTo)
            return row.value;
    }
    // Reached when no row covers the year: for 2017 kind 4 answers 0, while kind 5 answers
    // kTaxLimitNone.
    return kind == kKindWithZeroOutsideYears ? 0.0L : kTaxLimitNone;
}

std::u16string TaxLimitText(int32_t kind, int32_t year) {
    return TaxLimitText(kind, year, TaxYear());
}

std::u16string TaxLimitText(int32_t kind, int32_t year, int32_t engineYear) {
    const long double value = TaxLimitValue(kind, year, engineYear);
    if (isRate(kind)) {
        // The exact comparison works because the marker is returned unchanged from the lookup and
        // never computed.
        if (value == kTaxLimitNone)
            return u"<BRAK LIMITU>";
        return generalNumberText(value);
    }
    // Has to come before the formatting, since the marker times 100 is far beyond what a long long
    // holds. Kind 4 does not get here outside its years: its 0 is shown as "0,00 zł".
    if (value == kTaxLimitNone)
        return u"<BRAK KWOTY LIMITU>";
    return twoDecimalsText(value) + u" zł";
}

uint8_t TaxLimitKindByName(std::u16string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view candidate = kNames[i];
        // Equal lengths let the loop below index both texts with the same j, and a mere prefix of
        // a name cannot match.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        for (size_t j = 0; j < name.size() && same; ++j) {
            // Non-ASCII characters never match an ASCII name.
            if (name[j] > 0x7F ||
                asciiUpper(name[j]) != asciiUpper(static_cast<char16_t>(candidate[j])))
                same = false;
        }
        // Index 0 is kind 1, so a result of 0 stays free to mean an unknown name.
        if (same)
            return static_cast<uint8_t>(i + 1);
    }
    return 0;
}

std::string_view TaxLimitName(int32_t kind) {
    // Also keeps the index below within the array. The returned view points at a string literal
    // and stays valid for the whole run.
    if (kind < 1 || kind > kTaxLimitKindCount)
        return {};
    return kNames[static_cast<size_t>(kind - 1)];
}

} // namespace vimo
