/*
 * Reads a set saved by last year's program and turns it into start data for the new one: key=value
 * lines about persons and businesses, housing amounts to carry over and, on request, the matching
 * new documents. ReadFile loads and checks the whole file, Begin resets the results,
 * MapImportedData handles the documents in file order and Finish hands over the new set as text.
 * The steps share FDialog and FDocs. File order matters, because the settlement type found in one
 * document steers the later ones, and an annex links to returns already added.
 */
#include "desktop/imports/previous/PreviousYearData.h"

#include "base/containers/SortedList.h"
#include "base/formats/W7QFile.h"
#include "base/html/HtmlGenerator.h"
#include "base/setdocs/PreviousYearFile.h"
#include "base/setdocs/SetYear.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/AliasPatterns.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace vimo::imports {

namespace {

using calc::modules::trMalzonkow;
using calc::modules::trNieznany;
using calc::modules::trPodatnika;
using calc::modules::trSamotne;
using calc::modules::trWspolne;
using calc::modules::trWspolneWdow;

// Pairs the key under which a value is stored in LinkSymbolData with the number of the field it
// comes from in the old form.
struct KeyField {
    const char16_t* key;
    int field;
};

// The person keys of the scale returns; the spouse's keys of a joint return follow.
constexpr KeyField kScaleTaxpayer[] = {
    {u"1_NIP_PESEL", 1}, {u"1_urzadskarb", 9}, {u"1_Kraj", 14},    {u"1_nazwisko", 11},
    {u"1_imie1", 12},    {u"1_data_ur", 13},   {u"1_woj", 15},     {u"1_powiat", 16},
    {u"1_gmina", 17},    {u"1_ulica", 18},     {u"1_nr_domu", 19}, {u"1_nr_lok", 20},
    {u"1_miejsc", 21},   {u"1_kod_p", 22},     {u"1_poczta", 23}};
// A joint return holds both persons on one form, so the spouse has fields of their own (2 and 24
// to 36), while the tax office in field 9 is the same for both.
constexpr KeyField kScaleJointSpouse[] = {
    {u"2_NIP_PESEL", 2}, {u"2_urzadskarb", 9}, {u"2_Kraj", 27},    {u"2_nazwisko", 24},
    {u"2_imie1", 25},    {u"2_data_ur", 26},   {u"2_woj", 28},     {u"2_powiat", 29},
    {u"2_gmina", 30},    {u"2_ulica", 31},     {u"2_nr_domu", 32}, {u"2_nr_lok", 33},
    {u"2_miejsc", 34},   {u"2_kod_p", 35},     {u"2_poczta", 36}};
// A spouse with a separate form uses the taxpayer's field numbers; the prefix 2_ of the keys is
// what tells the two persons apart.
constexpr KeyField kScaleSpouse[] = {{u"2_NIP_PESEL", 1}, {u"2_urzadskarb", 9}, {u"2_kraj", 14},
                                     {u"2_nazwisko", 11}, {u"2_imie1", 12},     {u"2_data_ur", 13},
                                     {u"2_woj", 15},      {u"2_powiat", 16},    {u"2_gmina", 17},
                                     {u"2_ulica", 18},    {u"2_nr_domu", 19},   {u"2_nr_lok", 20},
                                     {u"2_miejsc", 21},   {u"2_kod_p", 22},     {u"2_poczta", 23}};
// The other returns: the same names under both persons' prefixes.
constexpr KeyField kOtherPerson[] = {
    {u"NIP_PESEL", 1}, {u"urzadskarb", 5}, {u"nazwisko", 7}, {u"imie1", 8},  {u"data_ur", 9},
    {u"kraj", 10},     {u"woj", 11},       {u"powiat", 12},  {u"gmina", 13}, {u"ulica", 14},
    {u"nr_domu", 15},  {u"nr_lok", 16},    {u"miejsc", 17},  {u"kod_p", 18}, {u"poczta", 19}};

// Compares exactly, letter case included; ReadFile has already put the aliases into upper case.
bool oneOf(std::u16string_view alias, std::initializer_list<std::u16string_view> list) {
    return std::find(list.begin(), list.end(), alias) != list.end();
}

bool startsNoCase(std::u16string_view line, std::u16string_view key) {
    return line.size() > key.size() && line[key.size()] == u'=' &&
           toUpperPl(line.substr(0, key.size())) == toUpperPl(key);
}

// Pads to two digits, so 7 gives 07 and 12 stays 12; the keys of repeated rows are built with it.
std::u16string two(int n) {
    std::u16string s = utf8ToUtf16(std::to_string(n));
    return n < 10 ? u"0" + s : s;
}

std::u16string num(int n) {
    return utf8ToUtf16(std::to_string(n));
}

// The annex number n (1..count) whose expanded pattern is the alias; 0 when none.
int annexNumber(std::u16string_view alias, std::u16string_view pattern, int count) {
    // The alias is not parsed: the pattern is expanded for each number and compared as a whole.
    // Counting starts at 1, which leaves 0 free to mean no match and lets callers use the result
    // as a condition.
    for (int n = 1; n <= count; ++n)
        if (calc::FormatAliasPattern(pattern, n) == alias)
            return n;
    return 0;
}

std::optional<int> decimal(std::u16string_view text) {
    const std::string s = utf16ToUtf8(text);
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first foreign character without an error, so the end is compared as
    // well: 12a is refused. A number too large for an int sets the error code.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

} // namespace

// The first line with the key wins. A missing key and an empty value both give an empty text, so
// callers cannot tell them apart.
std::u16string TFormulDataList::GetValues(std::u16string_view key) const {
    for (const auto& line : FLines)
        if (startsNoCase(line, key)) {
            // The extra 1 skips the equals sign, which startsNoCase has already found there.
            std::u16string_view value = std::u16string_view(line).substr(key.size() + 1);
            if (value.empty())
                return {};
            // A quoted value is one element of a comma text; a bare one ends at its first comma
            // only when it holds no decimal amount (a previous-year amount "1 234,56" stays
            // whole).
            if (value.front() == u'"') {
                const auto items = SplitCommaText(value);
                return items.empty() ? std::u16string() : items.front();
            }
            return std::u16string(value);
        }
    return {};
}

// Returns ten-thousandths rounded to whole grosz. For 1 234,567 the whole part is 1234 and the
// fraction 567, which rounds to 57 grosz: 12'340'000 + 5'700 = 12'345'700.
std::optional<int64_t> ParseAmount(std::u16string_view text) {
    std::u16string s;
    // Spaces and no-break spaces are dropped wherever they stand, and a comma becomes a dot, so
    // one form is left to parse.
    for (char16_t c : text)
        if (c != u' ' && c != u'\u00a0')
            s += c == u',' ? u'.' : c;
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    int64_t whole = 0;
    int digits = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++digits) {
        if (whole > 99'999'999'999'999)
            return std::nullopt;
        whole = whole * 10 + (s[i] - u'0');
    }
    int64_t frac = 0; // thousandths, for rounding to whole grosz
    int fracDigits = 0;
    if (i < s.size() && s[i] == u'.') {
        // Digits after the third are passed over but not added: rounding to grosz depends on the
        // third digit alone.
        for (++i; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++fracDigits)
            if (fracDigits < 3)
                frac = frac * 10 + (s[i] - u'0');
    }
    // Anything left over, such as a letter or a second dot, refuses the text, and so does a text
    // without digits. A missing whole part is accepted: ,5 is 50 grosz.
    if (i != s.size() || digits + fracDigits == 0)
        return std::nullopt;
    // Brings a short fraction up to thousandths: for 0,5 the 5 becomes 500.
    for (int k = fracDigits; k < 3; ++k)
        frac *= 10;
    // Rounds the size of the amount and applies the sign afterwards, so halves go away from zero:
    // -0,005 becomes -0,01, that is -100.
    const int64_t grosz = (frac + 5) / 10;
    const int64_t value = whole * 10'000 + grosz * 100;
    return negative ? -value : value;
}

TPreviousYearReader::TPreviousYearReader(TForm_Import2015& dialog) : FDialog(dialog) {}

// The documents made by AddImportedDoc belong to this reader and are freed here even if an error
// ended the reading. Finish passes on text, so the dialog keeps nothing that points to them.
TPreviousYearReader::~TPreviousYearReader() {
    FDocs.FreeDocs();
}

// Starts a file with the taxpayer's own settlement and fresh amounts; otherwise Suma would go on
// from an earlier reading.
void TPreviousYearReader::Begin() {
    FDialog.SposRozlicz = trPodatnika;
    FDialog.RKwoty = TRKwoty{};
}

// Copies one field into LinkSymbolData under the key and skips an empty field. Ordinary keys get a
// new line each time, even if the key is already there. Keys with NIP_PESEL are kept as one line
// with their different values joined by semicolons, as a person may appear with one number on one
// form and another elsewhere.
void TPreviousYearReader::addLinkValue(const TFormulDataList& list, std::u16string_view key,
                                       int field) {
    const std::u16string value = list.GetValues(num(field));
    if (value.empty())
        return;
    auto& lines = FDialog.LinkSymbolData;
    if (key.find(u"NIP_PESEL") == std::u16string_view::npos) {
        lines.push_back(std::u16string(key) + u"=" + value);
        return;
    }
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::u16string& l) { return startsNoCase(l, key); });
    if (it == lines.end()) {
        lines.push_back(std::u16string(key) + u"=" + value);
        return;
    }
    std::u16string old = it->substr(key.size() + 1);
    bool present = false;
    // Compares whole elements, so 123 is not taken as present in 1234. The last element has no
    // semicolon after it; the end is then the length of the text, and the next start lies beyond
    // it and ends the loop.
    for (size_t start = 0; start <= old.size();) {
        const size_t end = std::min(old.find(u';', start), old.size());
        if (std::u16string_view(old).substr(start, end - start) == value)
            present = true;
        start = end + 1;
    }
    if (!present)
        old += (old.empty() ? u"" : u";") + value;
    *it = std::u16string(key) + u"=" + old;
}

// Takes the settlement type and the person's data from a main return. Field 1005 decides the type
// if it is filled, and for the scale returns the marks of field 6 are used otherwise. Documents of
// other kinds change nothing here.
void TPreviousYearReader::personKeys(const TFormulDataList& list, std::u16string_view alias) {
    const std::u16string f1005 = list.GetValues(u"1005");
    auto settlementFrom1005 = [&] {
        // A text that is not a whole number leaves the type as it was.
        if (const auto v = decimal(f1005))
            FDialog.SposRozlicz = static_cast<TTypRozliczenia>(*v);
    };
    if (oneOf(alias, {u"PIT36_22", u"PIT37_22", u"PIT36_22_M", u"PIT37_22_M"})) {
        // The place of the 1, counted from 0, is the number of the ticked box: 001 is box 2,
        // trWspolne. newDocuments ticks the same box in the new form.
        const std::u16string f6 = list.GetValues(u"6");
        if (!f1005.empty())
            settlementFrom1005();
        else if (f6 == u"01")
            FDialog.SposRozlicz = trPodatnika;
        else if (f6 == u"001")
            FDialog.SposRozlicz = trWspolne;
        else if (f6 == u"0001")
            FDialog.SposRozlicz = trWspolneWdow;
        else if (f6 == u"00001")
            FDialog.SposRozlicz = trSamotne;
        // The spouse's separate form has no taxpayer data, so it must leave before the keys with
        // prefix 1_ are read; they would receive the spouse's values.
        if (alias.ends_with(u"_M")) {
            for (const auto& k : kScaleSpouse)
                addLinkValue(list, k.key, k.field);
            return;
        }
        for (const auto& k : kScaleTaxpayer)
            addLinkValue(list, k.key, k.field);
        // Field 6 is asked here and not SposRozlicz, so the spouse's part is read by the marks
        // even when field 1005 set the type.
        if (f6 == u"001" || f6 == u"0001")
            for (const auto& k : kScaleJointSpouse)
                addLinkValue(list, k.key, k.field);
        return;
    }
    const bool full1 = oneOf(alias, {u"P28_19", u"PIT19A_8", u"PIT38_11", u"PIT39_7"});
    const bool full2 = oneOf(alias, {u"P28_19_M", u"PIT38_11_M", u"PIT39_7_M"});
    const bool short1 = oneOf(alias, {u"PIT16A_9", u"P36L_11"});
    const bool short2 = oneOf(alias, {u"PIT16A_9_M", u"PIT19A_8_M", u"P36L_11_M"});
    // Annexes leave here without touching SposRozlicz, so they are handled under the type left by
    // the documents before them.
    if (!full1 && !full2 && !short1 && !short2)
        return;
    if (!f1005.empty())
        settlementFrom1005();
    const std::u16string prefix = full1 || short1 ? u"1_" : u"2_";
    // The short forms use the first five entries of kOtherPerson: identifier, office, surname,
    // first name and birth date. The order of that table must therefore be kept.
    const size_t count = full1 || full2 ? std::size(kOtherPerson) : 5;
    for (size_t i = 0; i < count; ++i)
        addLinkValue(list, prefix + kOtherPerson[i].key, kOtherPerson[i].field);
}

// Reads annexes that repeat the same group of fields. The alias tells whose annex it is and its
// number; the rows are then numbered on through all annexes of that person, so the keys do not
// collide.
void TPreviousYearReader::repeatingParts(const TFormulDataList& list, std::u16string_view alias) {
    // Returns the annex number and sets the prefix, 1 for the taxpayer and 2 for the spouse. With
    // 0 the prefix stays unset, and the callers do not use it.
    auto person = [&](std::u16string_view taxpayerPattern, std::u16string_view spousePattern,
                      int count, std::u16string& prefix) {
        if (const int n = annexNumber(alias, taxpayerPattern, count)) {
            prefix = u"1";
            return n;
        }
        if (const int n = annexNumber(alias, spousePattern, count)) {
            prefix = u"2";
            return n;
        }
        return 0;
    };
    std::u16string p;
    if (const int n = person(u"PITO_Z%n", u"PITO_M_Z%n", 20, p)) {
        // Five persons per annex, ten fields apart. The third one of annex 2 is number 5 * 1 + 3 =
        // 8, so its keys start with 1_UPR08_ and its fields are 111 to 114.
        for (int i = 1; i <= 5; ++i) {
            const std::u16string key = p + u"_UPR" + two(5 * (n - 1) + i) + u"_";
            const int base = 91 + 10 * (i - 1);
            addLinkValue(list, key + u"PESEL", base);
            addLinkValue(list, key + u"imie1", base + 1);
            addLinkValue(list, key + u"nazwisko", base + 2);
            addLinkValue(list, key + u"data_ur", base + 3);
        }
        return;
    }
    if (const int n = person(u"PITB_Z%n", u"PITB_M_Z%n", 15, p)) {
        // Two rows per annex, six fields apart: the second row of annex 3 is number 6 and starts
        // at field 13.
        for (int i = 1; i <= 2; ++i) {
            const std::u16string key = p + u"_DG" + two(2 * (n - 1) + i) + u"_";
            const int base = 7 + 6 * (i - 1);
            addLinkValue(list, key + u"rodz_dzial", base);
            addLinkValue(list, key + u"REGON", base + 1);
            addLinkValue(list, key + u"miejsce_prow", base + 2);
        }
        // Three rows per annex, eleven fields apart, with their own numbering: the first row of
        // annex 2 is number 4. Field base + 1 is not taken over.
        for (int i = 1; i <= 3; ++i) {
            const std::u16string key = p + u"_SPDG" + two(3 * (n - 1) + i) + u"_";
            const int base = 19 + 11 * (i - 1);
            addLinkValue(list, key + u"nazwa", base);
            addLinkValue(list, key + u"nip", base + 2);
            addLinkValue(list, key + u"REGON", base + 3);
            addLinkValue(list, key + u"miejsce_prow", base + 4);
        }
        return;
    }
    if (const int n = person(u"PIT28A_Z%n", u"PIT28A_MAL_Z%n", 10, p)) {
        // This annex has one row, so the annex number is the row number.
        const std::u16string key = p + u"_DG28" + two(n) + u"_";
        addLinkValue(list, key + u"rodz_dzial", 6);
        addLinkValue(list, key + u"miejsce_prow", 7);
        return;
    }
    if (const int n = person(u"PIT28B_Z%n", u"PIT28B_MAL_Z%n", 3, p)) {
        // The two groups are not spaced by a rule that serves both, so their field numbers are
        // written out: 7 and 8, then 36 and 37.
        for (int i = 1; i <= 2; ++i) {
            const std::u16string key = p + u"_SPDG28" + two(2 * (n - 1) + i) + u"_";
            addLinkValue(list, key + u"nazwa", i == 1 ? 7 : 36);
            addLinkValue(list, key + u"nip", i == 1 ? 8 : 37);
        }
    }
}

// Reads one amount into the given member and adds it to the common sum. An empty or unreadable
// field leaves both as they were.
void TPreviousYearReader::readAmount(const TFormulDataList& list, int field, int64_t& into,
                                     std::u16string_view alias) {
    const std::u16string text = list.GetValues(num(field));
    if (text.empty())
        return;
    const auto amount = ParseAmount(text);
    if (!amount) {
        // One unreadable value costs only itself: the rest of the file is still read.
        TZOQHTMLActualAttributes attributes;
        // The text comes from the file and goes into a report in HTML, so it is escaped; a < in it
        // would otherwise be taken as markup.
        Report.push_back(u"Pominięto wartość \"" + THTMLEscapedText(text).GetText(attributes) +
                         u"\" pola " + num(field) + u" formularza " + std::u16string(alias) +
                         u" - to nie jest kwota.");
        return;
    }
    into = *amount;
    FDialog.RKwoty.Suma += *amount;
}

// The table ties an old form to its two fields and, through member pointers, to the places in
// TRKwoty. A new form is added as a new row.
void TPreviousYearReader::amounts(const TFormulDataList& list, std::u16string_view alias) {
    TRKwoty& k = FDialog.RKwoty;
    struct Row {
        const char16_t* alias;
        int expenses, reliefs;
        int64_t TRKwoty::*e;
        int64_t TRKwoty::*r;
    };
    static const Row rows[] = {
        {u"PIT36_22", 166, 198, &TRKwoty::P36_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych,
         &TRKwoty::P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych},
        {u"PIT36_22_M", 166, 198, &TRKwoty::P36_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M,
         &TRKwoty::P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M},
        {u"PIT37_22", 110, 125, &TRKwoty::P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych,
         &TRKwoty::P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych},
        {u"PIT37_22_M", 110, 125, &TRKwoty::P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M,
         &TRKwoty::P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M},
        {u"P28_19", 77, 113, &TRKwoty::P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych,
         &TRKwoty::P28_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych},
        {u"P28_19_M", 77, 113, &TRKwoty::P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M,
         &TRKwoty::P28_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M},
    };
    for (const Row& row : rows)
        if (alias == row.alias) {
            // The member pointer selects the target: for PIT37_22, field 110 goes to the P37
            // expenses and field 125 to the P37 reliefs.
            readAmount(list, row.expenses, k.*row.e, alias);
            readAmount(list, row.reliefs, k.*row.r, alias);
        }
}

// Makes this year's counterpart of an old document. Both symbol and alias must fit, and an unknown
// pair makes nothing. It relies on SposRozlicz, so personKeys must have seen the document first.
void TPreviousYearReader::newDocuments(std::u16string_view symbol, std::u16string_view alias) {
    const auto way = FDialog.SposRozlicz;
    const bool joint = way == trWspolne || way == trWspolneWdow;
    const bool spouse = alias.ends_with(u"_M");
    using L = std::vector<std::u16string>;
    // Adds a main return without links, its alias being the new symbol, with _M for the spouse. If
    // kindBoxes is set, the box of the settlement type is ticked in field 6.
    auto mainReturn = [&](std::u16string_view newSymbol, bool kindBoxes) {
        app::TDoc* d = AddImportedDocOfForm(
            newSymbol, spouse ? std::u16string(newSymbol) + u"_M" : std::u16string(newSymbol), {});
        if (!kindBoxes)
            return;
        int box = 0;
        switch (way) {
        case trPodatnika:
        case trMalzonkow:
            box = 1;
            break;
        case trSamotne:
            box = 4;
            break;
        case trWspolne:
            box = 2;
            break;
        case trWspolneWdow:
            box = 3;
            break;
        default:
            break;
        }
        // Zero means a type without a box, such as trNieznany, and then field 6 stays untouched.
        if (box) {
            app::TBits bits;
            bits.set(static_cast<size_t>(box));
            d->SetTak(6, bits);
        }
    };
    auto isMain = [&](std::u16string_view s) {
        return alias == s || alias == std::u16string(s) + u"_M";
    };
    if (symbol == u"PIT36_22" && isMain(u"PIT36_22"))
        return mainReturn(u"PIT36_23", true);
    if (symbol == u"PIT37_22" && isMain(u"PIT37_22"))
        return mainReturn(u"PIT37_23", true);
    if (symbol == u"P36L_11" && isMain(u"P36L_11")) {
        // Under the joint types and trSamotne no P36L_12 is made.
        if (way == trNieznany || way == trPodatnika || way == trMalzonkow)
            mainReturn(u"P36L_12", false);
        return;
    }
    if (symbol == u"PIT38_11" && isMain(u"PIT38_11"))
        return mainReturn(u"PIT38_11A", false);
    if (symbol == u"PIT39_7" && isMain(u"PIT39_7"))
        return mainReturn(u"PIT39_7A", false);
    if (symbol == u"P28_19" && isMain(u"P28_19"))
        return mainReturn(u"P28_19A", false);
    if (symbol == u"PIT16A_9" && isMain(u"PIT16A_9")) {
        // Keeps the old symbol and alias and names the project file directly, so the unit manager
        // is not asked for it.
        AddImportedDoc(symbol, alias, {}, u"P16A_9");
        return;
    }
    if (symbol == u"PIT19A_8" && isMain(u"PIT19A_8")) {
        AddImportedDoc(symbol, alias, {}, u"P19A_8");
        return;
    }
    // In a joint settlement the spouse has no PIT36_23_M of their own, so the spouse's annexes
    // hang under the common PIT36_23.
    const L spouseScale = joint ? L{u"PIT36_23"} : L{u"PIT36_23_M", u"P36L_12_M"};
    if (symbol == u"PITB_14") {
        if (const int n = annexNumber(alias, u"PITB_Z%n", 15)) {
            AddImportedDocOfForm(u"PITB_14A", alias, {u"PIT36_23", u"P36L_12"});
            // Each annex overwrites the number, so the one read last remains: index 0 for the
            // taxpayer, 1 for the spouse.
            FDialog.nrPITB[0] = n;
        } else if (const int m = annexNumber(alias, u"PITB_M_Z%n", 15)) {
            AddImportedDocOfForm(u"PITB_14A", alias, spouseScale);
            FDialog.nrPITB[1] = m;
        }
        return;
    }
    if (symbol == u"PITZ_6") {
        if (alias == u"PITZ")
            AddImportedDocOfForm(u"PITZ_6A", alias, {u"PIT36_23", u"P36L_12"});
        else if (alias == u"PITZ_M")
            AddImportedDocOfForm(u"PITZ_6A", alias, spouseScale);
        return;
    }
    if (symbol == u"P28A_16") {
        if (annexNumber(alias, u"PIT28A_Z%n", 10))
            AddImportedDocOfForm(u"P28A_16A", alias, {u"P28_19A"});
        else if (annexNumber(alias, u"PIT28A_MAL_Z%n", 10))
            AddImportedDocOfForm(u"P28A_16A", alias, {u"P28_19A_M"});
        return;
    }
    if (symbol == u"P28B_13A") {
        if (annexNumber(alias, u"PIT28B_Z%n", 3))
            AddImportedDocOfForm(u"P28B_14", alias, {u"P28_19A"});
        else if (annexNumber(alias, u"PIT28B_MAL_Z%n", 3))
            AddImportedDocOfForm(u"P28B_14", alias, {u"P28_19A_M"});
        return;
    }
    // The lists name the returns an annex may belong to; AddImportedDoc links those that are
    // present, so a missing one does no harm. The alias separates annexes of the scale returns
    // from those of P28_19A.
    if (symbol == u"PITO_21") {
        if (annexNumber(alias, u"PITO_Z%n", 20))
            AddImportedDocOfForm(u"PITO_22", alias, {u"PIT36_23", u"PIT37_23"});
        else if (annexNumber(alias, u"PITO_M_Z%n", 20))
            AddImportedDocOfForm(u"PITO_22", alias, {u"PIT36_23_M", u"PIT37_23_M"});
        else if (annexNumber(alias, u"PITO_28_Z%n", 20))
            AddImportedDocOfForm(u"PITO_22", alias, {u"P28_19A"});
        else if (annexNumber(alias, u"PITO_28_MAL_Z%n", 20))
            AddImportedDocOfForm(u"PITO_22", alias, {u"P28_19A_M"});
        return;
    }
    if (symbol == u"PITD_25") {
        if (alias == u"PITD")
            AddImportedDocOfForm(u"PITD_26", alias,
                                 {u"PIT36_23", u"PIT37_23", u"P28_19A", u"P28_19A", u"PIT36_23_M",
                                  u"PIT37_23_M", u"P28_19A_M"});
        return;
    }
    if (symbol == u"PITM_7") {
        if (annexNumber(alias, u"PITM_Z%n", 2))
            AddImportedDocOfForm(u"PITM_7A", alias, {u"PIT36_23"});
        else if (annexNumber(alias, u"PITM_M_Z%n", 2))
            AddImportedDocOfForm(u"PITM_7A", alias, joint ? L{u"PIT36_23"} : L{u"PIT36_23_M"});
        return;
    }
    if (symbol == u"PITZG_5A") {
        struct Z {
            const char16_t* pattern;
            const char16_t* link;
        };
        // The alias pattern shows which return the annex belongs to. A null link marks the
        // spouse's scale annex, whose return depends on the settlement type and is chosen below.
        static const Z rows[] = {
            {u"PITZG_Z%n", u"PIT36_23"},       {u"PITZG36L_Z%n", u"P36L_12"},
            {u"PITZG38_Z%n", u"PIT38_11A"},    {u"PITZG_M_Z%n", nullptr},
            {u"PITZG36L_M_Z%n", u"P36L_12_M"}, {u"PITZG38_M_Z%n", u"PIT38_11A_M"}};
        for (const Z& z : rows)
            if (annexNumber(alias, z.pattern, 50)) {
                const std::u16string link = z.link ? z.link : (joint ? u"PIT36_23" : u"PIT36_23_M");
                AddImportedDocOfForm(u"PITZG_5B", alias, {link});
                return;
            }
    }
}

// personKeys must run before newDocuments, which reads the settlement type it finds. The new
// documents are made on request, while the data and the amounts are taken in any case.
void TPreviousYearReader::MapImportedData(const TFormulDataList& list, std::u16string_view symbol,
                                          std::u16string_view alias) {
    personKeys(list, alias);
    repeatingParts(list, alias);
    amounts(list, alias);
    if (FDialog.c_NewFormul.Checked)
        newDocuments(symbol, alias);
}

// Creates a document for January 2016 and ties it to the returns named in links. Both sides are
// told: the return gets the annex's Id and the annex the return's. Returns added later are not
// found, so in the file a return has to come before its annexes.
app::TDoc* TPreviousYearReader::AddImportedDoc(std::u16string_view symbol,
                                               std::u16string_view alias,
                                               const std::vector<std::u16string>& links,
                                               std::u16string_view projectFile) {
    auto* doc = new app::TDoc;
    doc->SetSymbol(symbol);
    doc->SetAlias(alias);
    doc->SetProjectFileName(projectFile);
    doc->SetRok(2016);
    doc->SetMies(1);
    for (const auto& link : links)
        for (int32_t i = 0; i < FDocs.Count(); ++i) {
            app::TDoc* d = FDocs.GetDoc(i);
            if (d->Alias() == link) {
                d->AddLDID(doc->Id());
                doc->AddMDID(d->Id());
            }
        }
    // Added after the link loop, so the document cannot be linked to itself. From here FDocs keeps
    // it, and the destructor frees it.
    FDocs.Add(doc);
    // Stores the settlement type as a number with the document.
    doc->SetTekst(65535, num(static_cast<int>(FDialog.SposRozlicz)));
    return doc;
}

// Looks the project file up by the new symbol. Without a manager or a unit for it the document is
// still made, with an empty file name.
app::TDoc* TPreviousYearReader::AddImportedDocOfForm(std::u16string_view symbol,
                                                     std::u16string_view alias,
                                                     const std::vector<std::u16string>& links) {
    std::u16string file;
    if (calc::TPITUnitManager* units = calc::PITUnitManager())
        if (calc::TRPITUnitManager* unit = units->GetRPIT(symbol))
            file = unit->FileName();
    return AddImportedDoc(symbol, alias, links, file);
}

// No documents means that the optional is cleared, which also removes a set left from an earlier
// run; otherwise the documents are passed on as text.
void TPreviousYearReader::Finish() {
    if (FDocs.Count() == 0) {
        FDialog.Docs.reset();
        return;
    }
    std::vector<std::u16string> text;
    FDocs.SaveToStrings(text);
    FDialog.Docs = std::move(text);
}

// Reads one file completely or not at all: the checks throw PolishError before FDialog is changed.
// False comes back for an empty name; a true result can still come with lines in Report about
// skipped amounts.
bool TPreviousYearReader::ReadFile(const std::u16string& fileName) {
    if (fileName.empty())
        return false;
    // A file that is no set at all (a data text, a folder, an empty file, other bytes) is told
    // for what it is, not as a damaged set.
    if (const app::TPreviousYearFile examined = app::ExaminePreviousYearFile(fileName);
        examined.Kind != app::TPreviousYearFileKind::Set)
        throw PolishError(app::NotASetFileMessage(fileName, examined));
    // The documents are read whole first: a file that is not a 2015 set (another year's set,
    // or no set at all) is refused before anything is taken from it.
    struct Document {
        TFormulDataList fields;
        std::u16string symbol, alias;
    };
    std::vector<Document> documents;
    std::vector<std::u16string> symbols;
    {
        TW7QFile file(fileName, false);
        while (!file.Eof()) {
            std::vector<std::u16string> lines;
            file.LoadBlock(lines);
            // An empty block is passed over and does not end the reading; the end of the file
            // does.
            if (lines.empty())
                continue;
            // Holds all lines of the block for the search of alias and ProjectSymbol, while the
            // mapping later gets the numbered fields alone.
            TFormulDataList all;
            for (auto& l : lines)
                all.Add(l);
            Document d;
            // Upper case is needed here because the later comparisons with aliases and symbols are
            // exact.
            d.alias = toUpperPl(all.GetValues(u"alias"));
            d.symbol = toUpperPl(all.GetValues(u"ProjectSymbol"));
            // A document without an alias goes by its symbol, so a main return such as PIT37_22 is
            // still recognised.
            if (d.alias.empty())
                d.alias = d.symbol;
            // Keeps lines that begin with a digit, which are the field values; header lines cannot
            // then be mistaken for fields.
            for (auto& l : lines)
                if (!l.empty() && l.front() >= u'0' && l.front() <= u'9')
                    d.fields.Add(std::move(l));
            symbols.push_back(d.symbol);
            documents.push_back(std::move(d));
        }
    }
    // The year is judged from the symbols of all documents together, so it can be asked only after
    // the last block.
    if (const app::TSetYear year = app::SetYearOfForms(symbols); year != app::TSetYear::Year2015)
        throw PolishError(app::NotA2015SetMessage(fileName, year));
    // From here on the dialog object changes. Begin comes first because the documents add to the
    // amounts it resets.
    Begin();
    // Keeps the order of the file, on which the settlement type and the links between returns and
    // annexes depend.
    for (const Document& d : documents)
        MapImportedData(d.fields, d.symbol, d.alias);
    Finish();
    return true;
}

} // namespace vimo::imports
