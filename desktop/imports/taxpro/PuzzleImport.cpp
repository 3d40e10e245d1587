/*
 * Reads the PUZZLE export files of a taxpayer and, for couples, a spouse, and fills the PIT-36 or
 * PIT-36L return with its attachments. CzytajDane2015 wraps readSources, which goes through the
 * persons one after the other: MapImportedData creates the return and adds the form's fields to
 * that person's TTotals, then monthly writes the twelve advances. Only after both persons does
 * FinishImport write the totals, because whether the spouse gets a separate return or a column in
 * the taxpayer's depends on which documents exist by then. UpdateDataList offers the files to
 * choose from, and ArchiveExportFile moves a file's text to the archive.
 */
#include "desktop/imports/taxpro/PuzzleImport.h"

#include "base/containers/SortedList.h"
#include "base/ini/IniFile.h"
#include "base/text/StringRoutines.h"
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/imports/office/GravetFolders.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace vimo::imports {

namespace fs = std::filesystem;
using app::TDoc;
using calc::modules::trMalzonkow;
using calc::modules::trPodatnika;
using calc::modules::trSamotne;
using calc::modules::trWspolne;
using calc::modules::trWspolneWdow;

// Running sums for one person; FTotals holds two of these, index 0 for the taxpayer and 1 for the
// spouse. Amounts are in 1/10,000 zł, so 12.50 zł is 125000. They are gathered while forms are
// read and written to the documents by the writers that FinishImport calls.
struct TPuzzleImport::TTotals {
    int64_t SumaPrzychPITB = 0;
    // How many sections are used on the current PITB page, not in the whole import: activityBlock
    // sets a counter back to 1 when it turns to a new page.
    int32_t nrSekcjiDG = 0, nrSekcjiSP = 0;
    // ZaliczkaZapl is not read from the file. FinishImport copies Zaliczka into it when the person
    // confirms that the advance was paid in full.
    int64_t DochodZwolnionyOdPodatkuArt21Ust1pkt63a = 0, StratyZLatUbieglych = 0, SkladkaZUS = 0,
            OdliczOdDoch = 0, OdliczMieszkOdDoch = 0, InneUlgiOdDochodu = 0,
            DodatkowaObnizkaDochod = 0, SkladkaZdrowotna = 0, UlgaZaWyszkolenieUczniow = 0,
            InneUlgiOdPodatku = 0, Zaliczka = 0, ZaliczkaZapl = 0, PrzychNajem = 0, KosztyNajem = 0,
            KwotyWplywNaZwZmPodstOpod = 0;
    std::u16string OdliczMieszkOdDoch_opis, InneUlgiOdDochodu_opis, InneUlgiOdPodatku_opis;
};

namespace {

constexpr int64_t kPresent = 10; // 0.001 zł in 1/10,000

// Zero, negative amounts and anything up to 0.001 zł count as absent, so the writers leave those
// fields untouched.
bool present(int64_t v) {
    return v > kPresent;
}

std::u16string num(int64_t n) {
    return utf8ToUtf16(std::to_string(n));
}

std::u16string two(int n) {
    return n < 10 ? u"0" + num(n) : num(n);
}

// An amount with two decimals and "." as its point.
std::u16string amountText(int64_t v) {
    // The sign is taken off first so that rounding to the grosz goes away from zero on both sides:
    // 1234567 gives (1234567 + 50) / 100 = 12346 and "123.46", and -1234567 gives "-123.46".
    const bool negative = v < 0;
    const int64_t grosz = (std::llabs(v) + 50) / 100;
    return (negative ? u"-" : u"") + num(grosz / 100) + u"." + two(static_cast<int>(grosz % 100));
}

// Text that ParseAmount cannot read counts as 0, so a damaged field adds nothing to a sum and does
// not stop the import.
int64_t amountOf(const TFormulDataList& list, int field) {
    return ParseAmount(list.GetValues(num(field))).value_or(0);
}

std::u16string textOf(const TFormulDataList& list, int field) {
    return list.GetValues(num(field));
}

// Turns the "P<number>=<value>" lines of a form section into a list keyed by the bare number,
// which is how amountOf and textOf ask for fields. Lines without a leading P or without "=" are
// dropped. The value is put in quotes with inner quotes doubled, so P66=Bar "Ola" becomes 66="Bar
// ""Ola""".
TFormulDataList fieldLines(const TLines& lines) {
    TFormulDataList list;
    for (const auto& l : lines) {
        if (l.empty() || (l.front() != u'P' && l.front() != u'p'))
            continue;
        const size_t eq = l.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        std::u16string quoted;
        for (char16_t c : l.substr(eq + 1))
            quoted += c == u'"' ? std::u16string(u"\"\"") : std::u16string(1, c);
        list.Add(l.substr(1, eq - 1) + u"=\"" + quoted + u"\"");
    }
    return list;
}

// The numbers of the file's form sections ("Form_1" .. "Form_<Count>"), in order. The file's
// count is only an upper bound: a damaged "Count=201112016" would otherwise have the reader ask
// for two hundred million sections that are not there, for minutes.
std::vector<int> formNumbers(zoq::TIniFile& ini) {
    const int count = ini.ReadInteger(u"Formularze", u"Count", 0);
    std::vector<std::u16string> sections;
    ini.ReadSections(sections);
    std::vector<int> numbers;
    for (const std::u16string& name : sections) {
        const std::u16string up = toUpperPl(name);
        // The bare prefix and names with more than nine characters after it are dropped before any
        // parsing.
        if (!up.starts_with(u"FORM_") || up.size() == 5 || up.size() > 14)
            continue;
        // Only the plain decimal number is a form section ("Form_01", "Form_+1" are not): the
        // forms are asked for by their plain numbers.
        int64_t k = 0;
        // Writing the number back and comparing it with the name is what rejects "FORM_01": it
        // parses as 1, but 1 gives "FORM_1".
        if (TryStrToIntVal(std::u16string_view(up).substr(5), k) && k >= 1 && k <= count &&
            u"FORM_" + num(k) == up)
            numbers.push_back(static_cast<int>(k));
    }
    // Section names may come in any order and may repeat in different letter case. Sorting and
    // removing duplicates makes each form count once, which matters because accumulate adds
    // amounts up.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Characters above 0xFF count as letters so that words with ł or ż, such as "małżonek", stay in
// one piece.
bool isWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c > 0xFF;
}

// The second test leaves out digits and other characters without case, for which upper and lower
// form are the same.
bool isUpper(char16_t c) {
    return toUpperPl(c) == c && toLowerPl(c) != c;
}

} // namespace

// ---- the export files ----------------------------------------------------------------------

std::vector<TExportFile> UpdateDataList(const std::u16string& dataDir) {
    // Stays empty when there is no PUZZLE folder. A folder that cannot be listed also gives an
    // empty list, since the iterator gets an error code and does not throw.
    std::vector<TExportFile> list;
    const std::u16string folder = FindFileNoCase(dataDir, u"PUZZLE");
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(utf16ToUtf8(folder), ec))
        return list;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(utf16ToUtf8(folder), ec)) {
        const std::u16string name = toUpperPl(utf8ToUtf16(e.path().filename().string()));
        if (e.is_regular_file() && name.starts_with(u"1") && name.ends_with(u".DTA"))
            files.push_back(e.path());
    }
    // Directory iteration has no defined order, so the paths are sorted to keep the list the same
    // from one run to the next.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::optional<zoq::TIniFile> opened;
        try {
            opened.emplace(utf8ToUtf16(f.string()));
        } catch (const zoq::TIniAbort&) {
            // The person gave up waiting for a locked file: it is left out of the list.
            continue;
        }
        zoq::TIniFile& ini = *opened;
        bool qualifies = false;
        for (const int k : formNumbers(ini)) {
            const std::u16string date = ini.ReadString(u"Form_" + num(k), u"date", u"");
            // One form dated 1 November or 1 December 2016 is enough for the file to be offered.
            // These are the same two months that readSources later maps to "_listopad" and
            // "_grudzien".
            qualifies = date == u"01112016" || date == u"01122016";
            if (qualifies)
                break;
        }
        const std::u16string name = ini.ReadString(u"podatnik", u"nazwa", u"");
        if (!qualifies || name.empty())
            continue;
        std::u16string display = name;
        const auto ident = SplitCommaText(ini.ReadString(u"podatnik", u"ident", u""));
        // The tax number is shown only when the identifier splits into exactly two parts, of which
        // the second is used; otherwise the name stands alone.
        if (ident.size() == 2)
            display += u" (nip:" + ident[1] + u")";
        list.push_back({utf8ToUtf16(f.string()), display});
    }
    return list;
}

// Rewrites whole words naming the taxpayer, the spouse or the couple so that they name one person:
// the spouse for person 1, the taxpayer for any other value. Grammatical case and capitals are
// kept, so for person 1 "Podatnika" becomes "Małżonka" and "PODATNIK" becomes "MAŁŻONEK".
// Everything else, markup included, is copied as it is.
std::u16string ReplacePersonWords(std::u16string_view text, int person) {
    // Each row is one grammatical case and each column one person. The couple's words in the third
    // column are only recognised, never written, because the result is taken from column 0 or 1.
    static const char16_t* table[3][3] = {{u"podatnik", u"małżonek", u"małżeństwo"},
                                          {u"podatnika", u"małżonka", u"małżeństwa"},
                                          {u"podatnikowi", u"małżonkowi", u"małżeństwu"}};
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isWordChar(text[i])) {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && isWordChar(text[j]))
            ++j;
        const std::u16string_view word = text.substr(i, j - i);
        const std::u16string lower = toLowerPl(word);
        std::u16string replaced(word);
        for (const auto& row : table)
            if (std::any_of(std::begin(row), std::end(row),
                            [&](const char16_t* w) { return lower == w; })) {
                std::u16string r = row[person == 1 ? 1 : 0];
                // Two leading capitals mean the whole word is taken as upper case; one capital
                // means only the first letter is.
                if (word.size() >= 2 && isUpper(word[0]) && isUpper(word[1]))
                    r = toUpperPl(r);
                else if (isUpper(word[0]))
                    r[0] = toUpperPl(r[0]);
                replaced = r;
                break;
            }
        out += replaced;
        i = j;
    }
    return out;
}

// Appends the file's text under a dated header to archiwum.txt in the same folder, then deletes
// the file. An empty name or a file that is not there counts as done and returns true. On failure
// it returns false with the reason in problem; if the append failed, the source file is still in
// place.
bool ArchiveExportFile(const std::u16string& fileName, std::u16string_view stamp,
                       std::u16string& problem) {
    problem.clear();
    std::error_code ec;
    const fs::path file(utf16ToUtf8(fileName));
    if (fileName.empty() || !fs::is_regular_file(file, ec))
        return true;
    // The inner scope closes the input before the file is removed further down, as some systems
    // refuse to delete an open file.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The file's lines as they are (code page 1250 both ways), each ended by CR LF.
    std::string lines;
    size_t start = 0;
    while (start < bytes.size()) {
        // CR LF, a lone CR and a lone LF each end one line, and empty lines are kept: "a\n\nb"
        // becomes "a", an empty line and "b", each followed by CR LF.
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines += bytes.substr(start, end - start) + "\r\n";
        start = end;
        if (start < bytes.size() && bytes[start] == '\r')
            ++start;
        if (start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    const std::string stars(60, '*');
    const std::string header =
        stars + "\r\n" +
        utf16ToCp1250(u"Importowane do programu Vimo2016 dnia: " + std::u16string(stamp)) + "\r\n" +
        stars + "\r\n";
    const fs::path archive = file.parent_path() / "archiwum.txt";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::app);
        out << header << lines << "\r\n";
        // Flushing before the stream is tested brings buffered write errors to light while the
        // source still exists. Testing without it could miss a full disk, and the file would then
        // be deleted with no complete copy.
        out.flush();
        if (!out) {
            problem = u"Nie udało się dopisać pliku " + fileName + u" do archiwum " +
                      utf8ToUtf16(archive.string()) + u" - plik pozostał na miejscu.";
            return false;
        }
    }
    fs::remove(file, ec);
    if (ec) {
        problem = u"Nie udało się usunąć pliku " + fileName + u".";
        return false;
    }
    return true;
}

// ---- the reading ---------------------------------------------------------------------------

TPuzzleImport::TPuzzleImport(TForm_Import2015& dialog, TPreviousYearReader& reader)
    : FDialog(dialog), FReader(reader), FTotals(std::make_unique<std::array<TTotals, 2>>()) {
    // The default way to open a person's file, with persons numbered from 1. It returns null when
    // no file was chosen, which makes readSources stop reading persons. The lambda keeps a pointer
    // to this object, so it must not outlive it.
    TworzIniFile = [this](int person) -> std::unique_ptr<zoq::TIniFile> {
        const std::u16string& name = FFileName[static_cast<size_t>(person - 1)];
        if (name.empty())
            return nullptr;
        return std::make_unique<zoq::TIniFile>(name);
    };
}

// Defined here because FTotals owns TTotals objects, and that type is complete only in this source
// file.
TPuzzleImport::~TPuzzleImport() = default;

TDoc* TPuzzleImport::make(std::u16string_view symbol, std::u16string_view alias,
                          const std::vector<std::u16string>& links) {
    return FReader.AddImportedDocOfForm(symbol, alias, links);
}

// Ticks option n of field 6. A null document or n of 0 is ignored, so callers can pass a return
// that was not created or a settlement way that has no option.
void TPuzzleImport::box(TDoc* doc, int n) {
    if (!doc || n <= 0)
        return;
    app::TBits bits;
    bits.set(static_cast<size_t>(n));
    doc->SetTak(6, bits);
}

// Hands the person's identity and address fields to the dialog as "1_nazwisko=..." for the
// taxpayer (p = 0) or "2_nazwisko=..." for the spouse. Empty fields are left out.
void TPuzzleImport::personKeys(const TFormulDataList& list, int p) {
    static const std::pair<const char16_t*, int> keys[] = {
        {u"NIP_PESEL", 1}, {u"urzadskarb", 5}, {u"nazwisko", 6}, {u"imie1", 7},  {u"data_ur", 8},
        {u"kraj", 9},      {u"woj", 10},       {u"powiat", 11},  {u"gmina", 12}, {u"ulica", 13},
        {u"nr_domu", 14},  {u"nr_lok", 15},    {u"miejsc", 16},  {u"kod_p", 17}, {u"poczta", 18}};
    const std::u16string prefix = p == 0 ? u"1_" : u"2_";
    for (const auto& [key, field] : keys) {
        const std::u16string value = textOf(list, field);
        if (!value.empty())
            FDialog.LinkSymbolData.push_back(prefix + key + u"=" + value);
    }
}

// True when the spouse's attachments link to the spouse's own return. It is false only for a joint
// settlement in which neither person has a PIT-36L. The answer can change while forms are being
// read, and pitb and pito use the one that holds when a document is first created.
bool TPuzzleImport::spouseOwnLinks() const {
    return !c_CzyWspolne || DocPIT36L[0] || DocPIT36L[1];
}

// Returns page n (from 1) of a person's PIT/B and creates it on first use. Later calls with the
// same n return the same document.
TDoc* TPuzzleImport::pitb(int p, int n) {
    auto& list = DocPITB[static_cast<size_t>(p)];
    if (static_cast<int>(list.size()) < n)
        list.resize(static_cast<size_t>(n), nullptr);
    TDoc*& doc = list[static_cast<size_t>(n - 1)];
    if (!doc) {
        if (p == 0)
            doc = make(u"PITB_14A", calc::FormatAliasPattern(u"PITB_Z%n", n),
                       {u"PIT36_23", u"P36L_12"});
        else
            doc = make(u"PITB_14A", calc::FormatAliasPattern(u"PITB_M_Z%n", n),
                       spouseOwnLinks() ? std::vector<std::u16string>{u"PIT36_23_M", u"P36L_12_M"}
                                        : std::vector<std::u16string>{u"PIT36_23"});
    }
    return doc;
}

// Works like pitb, but returns null for a spouse who has no return of their own. In that case the
// figures belong in the taxpayer's PIT/O, which is why pitoWriter asks for person 0 when it writes
// jointly.
TDoc* TPuzzleImport::pito(int p, int n) {
    auto& list = DocPITO[static_cast<size_t>(p)];
    if (static_cast<int>(list.size()) < n)
        list.resize(static_cast<size_t>(n), nullptr);
    TDoc*& doc = list[static_cast<size_t>(n - 1)];
    if (!doc) {
        if (p == 0)
            doc = make(u"PITO_22", calc::FormatAliasPattern(u"PITO_Z%n", n), {u"PIT36_23"});
        else if (spouseOwnLinks())
            doc = make(u"PITO_22", calc::FormatAliasPattern(u"PITO_M_Z%n", n), {u"PIT36_23_M"});
    }
    return doc;
}

// One PIT/D serves both persons, so pitdWriter must add to what is there and not overwrite it.
TDoc* TPuzzleImport::pitd() {
    if (!DocPITD)
        DocPITD = make(u"PITD_26", u"PITD", {u"PIT36_23", u"PIT36_23_M"});
    return DocPITD;
}

// Moves one business, whose fields start at b, into the next free section of the person's PIT/B. A
// business with a partial share goes to a partnership section, three to a page, and any other to a
// sole-activity section, two to a page. Both kinds share the page number, so running out of either
// moves both on.
void TPuzzleImport::activityBlock(const TFormulDataList& list, int p, int b) {
    TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    const int64_t share = amountOf(list, b + 4);
    const int64_t revenue = amountOf(list, b + 5);
    const int64_t costs = amountOf(list, b + 6);
    // A block with neither a text in b + 2 nor any revenue or costs is an unused slot; skipping it
    // keeps it from taking up a section.
    if (textOf(list, b + 2).empty() && revenue + costs < kPresent)
        return;
    int32_t& nr = FDialog.nrPITB[static_cast<size_t>(p)];
    // The share is a percentage in 1/10,000, so 1,000,000 is 100% and 500,000 is 50%. A share of
    // zero, as when the field is empty, and a full share both count as sole activity. The lower
    // limit also keeps the division in whole from meeting zero.
    const bool partial = share > kPresent && 1'000'000 - share > kPresent;
    if (partial) {
        ++t.nrSekcjiSP;
        if (nr == 0)
            nr = 1;
        // A fourth partnership starts the next page as its section 1.
        if (t.nrSekcjiSP > 3) {
            t.nrSekcjiSP = 1;
            ++nr;
        }
        TDoc* d = pitb(p, nr);
        // Sections lie 11 fields apart: section 1 starts at field 19, section 2 at 30 and section
        // 3 at 41.
        const int m = 11 * t.nrSekcjiSP + 8;
        d->SetTekst(static_cast<uint16_t>(m), textOf(list, b + 2));
        d->SetFloat(static_cast<uint16_t>(m + 1), static_cast<long double>(share) / 10000.0L);
        d->SetTekst(static_cast<uint16_t>(m + 2), textOf(list, b));
        d->SetTekst(static_cast<uint16_t>(m + 3), textOf(list, b + 1));
        d->SetTekst(static_cast<uint16_t>(m + 4), textOf(list, b + 3));
        // Works out the whole partnership's amount from this person's part. With a 50% share, 1000
        // zł (10,000,000) becomes 10,000,000 * 100 / 50 = 20,000,000, which is 2000 zł.
        const auto whole = [&](int64_t v) {
            return static_cast<int64_t>(std::llround(static_cast<long double>(v) * 100.0L /
                                                     (static_cast<long double>(share) / 10000.0L)));
        };
        d->SetKwota(static_cast<uint16_t>(m + 1005), whole(revenue));
        d->SetKwota(static_cast<uint16_t>(m + 1006), revenue);
        d->SetKwota(static_cast<uint16_t>(m + 1007), whole(costs));
        d->SetKwota(static_cast<uint16_t>(m + 1008), costs);
    } else {
        ++t.nrSekcjiDG;
        if (nr == 0)
            nr = 1;
        if (t.nrSekcjiDG > 2) {
            t.nrSekcjiDG = 1;
            ++nr;
        }
        TDoc* d = pitb(p, nr);
        // Sections lie 6 fields apart, so the texts start at field 7 for the first and 13 for the
        // second, with revenue in 1010 and 1016.
        const int k = t.nrSekcjiDG;
        d->SetTekst(static_cast<uint16_t>(6 * k + 1), textOf(list, b + 2));
        d->SetTekst(static_cast<uint16_t>(6 * k + 2), textOf(list, b + 1));
        d->SetTekst(static_cast<uint16_t>(6 * k + 3), textOf(list, b + 3));
        d->SetKwota(static_cast<uint16_t>(6 * k + 1004), revenue);
        d->SetKwota(static_cast<uint16_t>(6 * k + 1005), costs);
    }
    // Only the person's own part is summed, not the whole partnership's. advanceWriter and
    // jointAdvanceWriter use this sum to tell whether there was any business revenue.
    t.SumaPrzychPITB += revenue;
}

// Adds one December form to the person's totals. PIT5_15 and PIT5L_3 hold the same kinds of
// amounts under different field numbers, and pit5 chooses between them.
void TPuzzleImport::accumulate(const TFormulDataList& list, int p, bool pit5) {
    TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    // Four business blocks per form, nine fields apart, starting at 64 or at 43.
    for (int b : pit5 ? std::vector<int>{64, 73, 82, 91} : std::vector<int>{43, 52, 61, 70})
        activityBlock(list, p, b);
    if (pit5)
        for (int b : {132, 139}) {
            t.PrzychNajem += amountOf(list, b + 3);
            t.KosztyNajem += amountOf(list, b + 4);
        }
    // Takes the field number for each of the two forms; 0 means the form has no such field and the
    // total stays as it is.
    auto add = [&](int64_t& into, int f5, int f5L) {
        const int f = pit5 ? f5 : f5L;
        if (f > 0)
            into += amountOf(list, f);
    };
    add(t.DochodZwolnionyOdPodatkuArt21Ust1pkt63a, 31, 0);
    add(t.StratyZLatUbieglych, 32, 23);
    add(t.SkladkaZUS, 34, 24);
    add(t.OdliczOdDoch, 35, 0);
    if (pit5) {
        t.OdliczMieszkOdDoch_opis = textOf(list, 36);
        t.InneUlgiOdDochodu_opis += textOf(list, 38);
        t.InneUlgiOdPodatku_opis += textOf(list, 49);
    }
    add(t.OdliczMieszkOdDoch, 37, 0);
    add(t.InneUlgiOdDochodu, 39, 0);
    add(t.DodatkowaObnizkaDochod, 40, 0);
    add(t.KwotyWplywNaZwZmPodstOpod, 43, 26);
    add(t.SkladkaZdrowotna, 46, 29);
    add(t.UlgaZaWyszkolenieUczniow, 48, 0);
    add(t.InneUlgiOdPodatku, 50, 0);
    add(t.Zaliczka, 52, 31);
}

// Acts on the alias built by readSources. December forms carry the full data and create the
// return; November forms only add one more amount to the advance. A spouse's alias ends in "_mal".
// Unknown aliases are ignored.
void TPuzzleImport::MapImportedData(const TFormulDataList& list, std::u16string_view,
                                    std::u16string_view alias) {
    auto& way = FDialog.SposRozlicz;
    if (alias == u"PIT5_15_grudzien") {
        if (!DocPIT36[0])
            DocPIT36[0] = make(u"PIT36_23", u"PIT36_23", {});
        // A spouse with a PIT-36L cannot be settled jointly, so a joint choice is turned into
        // separate returns and the taxpayer's option becomes 1.
        if (DocPIT36L[1]) {
            if (way == trWspolne)
                way = trMalzonkow;
            box(DocPIT36[0], 1);
        } else
            box(DocPIT36[0], way == trPodatnika || way == trMalzonkow ? 1
                             : way == trSamotne                       ? 4
                             : way == trWspolne                       ? 2
                             : way == trWspolneWdow                   ? 3
                                                                      : 0);
        personKeys(list, 0);
        accumulate(list, 0, true);
    } else if (alias == u"PIT5_15_grudzien_mal") {
        // The spouse gets a separate PIT-36 only when the couple settles separately. In a joint
        // settlement DocPIT36[1] stays null, box does nothing, and the totals gathered here go
        // into the taxpayer's return through jointSpouseWriter.
        if (way == trMalzonkow && !DocPIT36[1])
            DocPIT36[1] = make(u"PIT36_23", u"PIT36_23_M", {});
        box(DocPIT36[1], 1);
        personKeys(list, 1);
        accumulate(list, 1, true);
    } else if (alias == u"PIT5_15_listopad" || alias == u"PIT5_15_listopad_mal") {
        (*FTotals)[alias.ends_with(u"_mal") ? 1 : 0].Zaliczka += amountOf(list, 53);
    } else if (alias == u"PIT5L_3_grudzien" || alias == u"PIT5L_3_grudzien_mal") {
        const int p = alias.ends_with(u"_mal") ? 1 : 0;
        if (!DocPIT36L[static_cast<size_t>(p)])
            DocPIT36L[static_cast<size_t>(p)] =
                make(u"P36L_12", p == 0 ? u"P36L_12" : u"P36L_12_M", {});
        // PIT-36L allows neither joint nor single-parent settlement, so the way falls back to the
        // matching individual one.
        if (way == trWspolne)
            way = trMalzonkow;
        else if (way == trSamotne)
            way = trPodatnika;
        // The taxpayer's file is read first, so the PIT-36 may already be ticked as joint; this
        // sets it to individual.
        if (p == 1)
            box(DocPIT36[0], 1);
        personKeys(list, p);
        accumulate(list, p, false);
    } else if (alias == u"PIT5L_3_listopad" || alias == u"PIT5L_3_listopad_mal") {
        (*FTotals)[alias.ends_with(u"_mal") ? 1 : 0].Zaliczka += amountOf(list, 32);
    }
}

// Writes the twelve monthly advances and their interest to the return that holds this person's
// figures. It must run after the person's forms were mapped, because MapImportedData creates the
// target and may change the settlement way. Without a target or a ZALICZKI section nothing is
// written.
void TPuzzleImport::monthly(zoq::TIniFile& source, int p, std::u16string_view lastSymbol) {
    TDoc* target = nullptr;
    int first = 0, interest = 0;
    const bool joint = FDialog.SposRozlicz == trWspolne;
    if (lastSymbol == u"PIT5_15") {
        if (p == 1) {
            target = DocPIT36[0];
            first = 280;
            interest = 256;
        } else if (joint) {
            // In a joint return the spouse's months follow the taxpayer's: advances take 280 to
            // 291 and then 292 to 303, interest 256 to 267 and then 268 to 279.
            target = DocPIT36[0];
            first = 292;
            interest = 268;
        } else {
            target = DocPIT36[1];
            first = 280;
            interest = 256;
        }
    } else if (lastSymbol == u"PIT5L_3") {
        target = DocPIT36L[static_cast<size_t>(p - 1)];
        first = 84;
        interest = 72;
    }
    if (!target || !source.SectionExists(u"ZALICZKI"))
        return;
    int64_t sum = 0;
    for (int m = 1; m <= 12; ++m) {
        const int64_t advance =
            ParseAmount(source.ReadString(u"ZALICZKI", u"kwota" + two(m), u"0")).value_or(0);
        const int64_t odsetki =
            ParseAmount(source.ReadString(u"ODSETKI", u"kwota" + two(m), u"0")).value_or(0);
        // NZ is switched off for the advance and on for the interest in every month; after the
        // loop it goes back to the program's default, so later writes are not affected.
        target->NZ = false;
        target->SetKwota(static_cast<uint16_t>(first + m - 1), advance);
        target->NZ = true;
        target->SetKwota(static_cast<uint16_t>(interest + m - 1), odsetki);
        sum += advance;
    }
    target->NZ = app::DefaultNZ();
    if (lastSymbol == u"PIT5_15") {
        const std::u16string pesel = source.ReadString(u"DaneIdent", u"PESEL", u"");
        if (!pesel.empty())
            target->SetTekst(p == 2 && joint ? 2 : 1, pesel);
    }
    // The monthly sum replaces the advance added up from the November and December forms. If it is
    // zero, the amount from the forms stands.
    if (sum != 0)
        (*FTotals)[static_cast<size_t>(p - 1)].Zaliczka = sum;
}

bool TPuzzleImport::CzytajDane2015() {
    try {
        return readSources();
    } catch (const zoq::TIniAbort&) {
        // The person gave up waiting for a locked file: the import ends as cancelled, and no
        // file is taken to the archive.
        FilesRead.clear();
        return false;
    }
}

// Reads both persons' files and then writes the totals. The settlement way is set from the check
// boxes first, with joint taking precedence over separate and separate over single parent, and
// mapping the forms may still change it.
bool TPuzzleImport::readSources() {
    auto& way = FDialog.SposRozlicz;
    way = trPodatnika;
    if (c_CzyWspolne)
        way = trWspolne;
    else if (c_CzyOsobne)
        way = trMalzonkow;
    else if (c_CzySamotne)
        way = trSamotne;
    FDialog.RKwoty = TRKwoty{};
    TLines kody;
    if (const std::u16string file = FindFileNoCase(GravetDataDir, u"sPodat.ini"); !file.empty())
        zoq::TIniFile(file).ReadSectionValues(u"kody", kody);
    for (int p = 1; p <= 2; ++p) {
        // The second file is read only for couples. If the first file cannot be provided, the loop
        // ends before the spouse as well.
        if (p == 2 && !c_CzyWspolne && !c_CzyOsobne)
            break;
        std::unique_ptr<zoq::TIniFile> source = TworzIniFile ? TworzIniFile(p) : nullptr;
        if (!source)
            break;
        // Recorded only once the file has been opened; CzytajDane2015 empties the list again if
        // the import is cancelled.
        FilesRead.push_back(FFileName[static_cast<size_t>(p - 1)]);
        std::u16string folder;
        const std::u16string ident = source->ReadString(u"podatnik", u"ident", u"");
        if (!ident.empty()) {
            // Lines in "kody" have the form folder=identifier. The first one whose identifier
            // matches, regardless of letter case, gives the person's data folder.
            for (const auto& l : kody) {
                const size_t eq = l.find(u'=');
                if (eq != std::u16string::npos && toUpperPl(l.substr(eq + 1)) == toUpperPl(ident)) {
                    folder = l.substr(0, eq);
                    break;
                }
            }
        } else
            folder = source->ReadString(u"podatnik", u"subfolder", u"");
        if (!folder.empty()) {
            const std::u16string danest =
                FindFileNoCase(FindFileNoCase(GravetDataDir, folder), u"DANEST.DTA");
            if (!danest.empty()) {
                zoq::TIniFile data(danest);
                TLines variants;
                data.ReadSectionValues(u"warianty", variants);
                std::optional<std::u16string> variant;
                // With at most one variant there is nothing to ask, and number 1 is taken. If the
                // choice is declined or PickVariant is not set, variant stays empty and no PESEL
                // is passed on.
                if (variants.size() < 2)
                    variant = u"1";
                else if (PickVariant)
                    if (const auto line =
                            PickVariant(p == 1 ? u"Wybierz \"wariant\" danych podatnika"
                                               : u"Wybierz \"wariant\" danych małżonka",
                                        variants))
                        variant = line->substr(0, line->find(u'='));
                if (variant) {
                    const std::u16string pesel =
                        data.ReadString(u"wariant-" + *variant, u"pesel", u"");
                    if (!pesel.empty())
                        FDialog.LinkSymbolData.push_back(num(p) + u"_pesel=" + pesel);
                }
            }
        }
        // The last form of the count gives the months' symbol, whether its section is there
        // or not.
        const int count = source->ReadInteger(u"Formularze", u"Count", 0);
        const std::u16string lastSymbol =
            count >= 1 ? source->ReadString(u"Form_" + num(count), u"symbol", u"") : u"";
        for (const int k : formNumbers(*source)) {
            const std::u16string section = u"Form_" + num(k);
            const std::u16string symbol = source->ReadString(section, u"symbol", u"");
            const std::u16string date = source->ReadString(section, u"date", u"");
            // Dates are DDMMYYYY: "01122016" has the year at position 4 and starts with "0112", so
            // it is a December form. The length test comes first because substr throws when the
            // start lies beyond the end of the text.
            if (date.size() < 8 || date.substr(4, 4) != u"2016" ||
                (symbol != u"PIT5_15" && symbol != u"PIT5L_3"))
                continue;
            std::u16string alias;
            if (date.starts_with(u"0111"))
                alias = symbol + u"_listopad";
            else if (date.starts_with(u"0112"))
                alias = symbol + u"_grudzien";
            if (alias.empty())
                continue;
            if (p == 2)
                alias += u"_mal";
            TLines lines;
            source->ReadSectionValues(section, lines);
            MapImportedData(fieldLines(lines), symbol, alias);
        }
        monthly(*source, p, lastSymbol);
    }
    // Runs once, after both persons, since the spouse's documents decide where the taxpayer's and
    // spouse's totals go.
    FinishImport();
    return true;
}

// ---- the final writing ---------------------------------------------------------------------

void TPuzzleImport::report(int p, std::u16string text) {
    Report.push_back(p == 1 ? ReplacePersonWords(text, 1) : std::move(text));
}

void TPuzzleImport::rentalWriter(int p) {
    TDoc* d = DocPIT36[static_cast<size_t>(p)];
    if (!d)
        return;
    const TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    d->SetKwota(1069, t.PrzychNajem);
    d->SetKwota(1070, t.KosztyNajem);
}

void TPuzzleImport::jointRentalWriter() {
    if (TDoc* d = DocPIT36[0]) {
        d->SetKwota(1120, (*FTotals)[1].PrzychNajem);
        d->SetKwota(1121, (*FTotals)[1].KosztyNajem);
    }
}

// Writes a person's advance to field 73 only when there was no business revenue and field 69 holds
// an amount; otherwise it goes to 1057. Because it reads the document back, FinishImport calls it
// for the taxpayer after the rental and other figures are in.
void TPuzzleImport::advanceWriter(int p) {
    TDoc* d = DocPIT36[static_cast<size_t>(p)];
    if (!d)
        return;
    const TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    if (present(t.Zaliczka))
        d->SetKwota(present(t.SumaPrzychPITB) || d->GetKwota(69) < kPresent ? 1057 : 73,
                    t.Zaliczka);
    if (present(t.ZaliczkaZapl))
        d->SetKwota(215, d->GetKwota(215) + t.ZaliczkaZapl);
}

// The spouse's counterpart of advanceWriter for a joint return, with the spouse's fields of the
// taxpayer's document.
void TPuzzleImport::jointAdvanceWriter() {
    TDoc* d = DocPIT36[0];
    if (!d)
        return;
    const TTotals& t = (*FTotals)[1];
    if (present(t.Zaliczka))
        d->SetKwota(present(t.SumaPrzychPITB) || d->GetKwota(120) < kPresent ? 1108 : 124,
                    t.Zaliczka);
    if (present(t.ZaliczkaZapl))
        d->SetKwota(215, d->GetKwota(215) + t.ZaliczkaZapl);
}

// Reports amounts that the import cannot place in a field because the file does not say what kind
// they are. The person has to enter them by hand.
void TPuzzleImport::warnings(int p, bool pit36L) {
    const TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    if (!pit36L && present(t.OdliczOdDoch))
        report(p, u"<b><font color=Red>UWAGA !</font> Wystapiła kwota " +
                      amountText(t.OdliczOdDoch) +
                      u"zł. odliczenia od dochodu <u>podatnika</u>, która powinna być umieszczona "
                      u"w załaczniku PIT/O. Ponieważ importowane dane nie zawierają szczegółowych "
                      u"informacji o rodzaju odliczenia program nie może umieścić tej kwoty w "
                      u"załączniku. Należy pamiętać o uzupełnieniu załącznika PIT/O !</b><br>");
    if (present(t.KwotyWplywNaZwZmPodstOpod)) {
        const std::u16string form = pit36L ? u"PIT-36L" : u"PIT-36";
        report(p, u"<b><font color=Red>UWAGA !</font> W danych <u>podatnika</u> wystapiła kwota " +
                      amountText(t.KwotyWplywNaZwZmPodstOpod) +
                      u"zł. zwiększająca podstawe opodatkowania/zmniejszająca stratę z tyt.utraty "
                      u"praw do zwolnienia i ulg inwestycyjnych.Ponieważ importowane dane nie "
                      u"zawierają szczegółowych informacji o rodzaju kwoty program nie może "
                      u"umieścić tej kwoty w odpowiednim polu podatnika na " +
                      form + u". Należy pamiętać o uzupełnieniu " + form + u" !</b><br>");
    }
}

// Adds the housing deduction to the shared PIT/D: descriptions are joined with ", " and amounts
// summed, so the second person's data does not wipe out the first's.
void TPuzzleImport::pitdWriter(int p, bool joint) {
    const TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    if (t.OdliczMieszkOdDoch_opis.empty() && !present(t.OdliczMieszkOdDoch))
        return;
    TDoc* d = pitd();
    if (!t.OdliczMieszkOdDoch_opis.empty()) {
        const std::u16string old = d->GetTekst(17);
        d->SetTekst(17, old.empty() ? t.OdliczMieszkOdDoch_opis
                                    : old + u", " + t.OdliczMieszkOdDoch_opis);
    }
    if (present(t.OdliczMieszkOdDoch)) {
        d->SetKwota(18, d->GetKwota(18) + t.OdliczMieszkOdDoch);
        if (!joint)
            report(p, u"Do PIT/D importowano kwotę odliczeń mieszkaniowych");
    }
}

// Writes the other deductions to PIT/O. In a joint return the spouse's amounts go to the
// taxpayer's PIT/O, one field further on than the taxpayer's own: 33, 37 and 47 beside 32, 36 and
// 46.
void TPuzzleImport::pitoWriter(int p, bool joint) {
    const TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    if ((t.InneUlgiOdDochodu_opis + t.InneUlgiOdPodatku_opis).empty() &&
        !present(t.InneUlgiOdDochodu + t.UlgaZaWyszkolenieUczniow + t.InneUlgiOdPodatku))
        return;
    TDoc* d = pito(joint ? 0 : p, 1);
    if (!d)
        return;
    // Both persons share the description fields in a joint return, so the spouse's text is
    // appended there; in a separate PIT/O it is simply set.
    auto text = [&](uint16_t field, const std::u16string& value) {
        if (value.empty())
            return;
        const std::u16string old = d->GetTekst(field);
        d->SetTekst(field, joint && !old.empty() ? old + u", " + value : value);
    };
    text(31, t.InneUlgiOdDochodu_opis);
    if (present(t.InneUlgiOdDochodu)) {
        d->SetKwota(joint ? 33 : 32, t.InneUlgiOdDochodu);
        if (!joint)
            report(p, u"Do PIT/O importowano kwotę innych odliczeń od dochodu.");
    }
    if (present(t.UlgaZaWyszkolenieUczniow)) {
        d->SetKwota(joint ? 37 : 36, t.UlgaZaWyszkolenieUczniow);
        if (!joint)
            report(p, u"Do PIT/O importowano kwotę ulgi za wyszkolenie uczniów.");
    }
    text(45, t.InneUlgiOdPodatku_opis);
    if (present(t.InneUlgiOdPodatku)) {
        d->SetKwota(joint ? 47 : 46, t.InneUlgiOdPodatku);
        if (!joint)
            report(p, u"Do PIT/O importowano kwotę innych odliczeń od podatku.");
    }
}

// Writes a person's totals to that person's own PIT-36 and then the related messages and
// attachments. Advances and rental income have writers of their own.
void TPuzzleImport::personWriter(int p) {
    TDoc* d = DocPIT36[static_cast<size_t>(p)];
    if (!d)
        return;
    const TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    if (present(t.DochodZwolnionyOdPodatkuArt21Ust1pkt63a))
        d->SetKwota(149, t.DochodZwolnionyOdPodatkuArt21Ust1pkt63a);
    if (present(t.StratyZLatUbieglych)) {
        d->SetKwota(2151, t.StratyZLatUbieglych);
        d->SetTekst(1451, u"działalność gospodarcza");
    }
    if (present(t.SkladkaZUS))
        d->SetKwota(1153, t.SkladkaZUS);
    if (present(t.DodatkowaObnizkaDochod))
        d->SetKwota(168, t.DodatkowaObnizkaDochod);
    if (present(t.SkladkaZdrowotna))
        d->SetKwota(1196, t.SkladkaZdrowotna);
    warnings(p, false);
    pitdWriter(p, false);
    pitoWriter(p, false);
}

// Writes the spouse's totals to the spouse's fields of the taxpayer's PIT-36, for example 1154
// beside the taxpayer's 1153. When no spouse's file was read the totals are zero and no amount is
// written.
void TPuzzleImport::jointSpouseWriter() {
    TDoc* d = DocPIT36[0];
    if (!d)
        return;
    const TTotals& t = (*FTotals)[1];
    if (present(t.DochodZwolnionyOdPodatkuArt21Ust1pkt63a))
        d->SetKwota(150, t.DochodZwolnionyOdPodatkuArt21Ust1pkt63a);
    if (present(t.StratyZLatUbieglych)) {
        d->SetKwota(2152, t.StratyZLatUbieglych);
        d->SetTekst(2451, u"działalność gospodarcza");
    }
    if (present(t.SkladkaZUS))
        d->SetKwota(1154, t.SkladkaZUS);
    if (present(t.DodatkowaObnizkaDochod))
        d->SetKwota(169, t.DodatkowaObnizkaDochod);
    if (present(t.SkladkaZdrowotna))
        d->SetKwota(1197, t.SkladkaZdrowotna);
    warnings(1, false);
    pitdWriter(1, true);
    pitoWriter(1, true);
}

// Writes all of a person's PIT-36L totals, advances included, so no separate advance writer is
// needed for this form.
void TPuzzleImport::pit36LWriter(int p) {
    TDoc* d = DocPIT36L[static_cast<size_t>(p)];
    if (!d)
        return;
    const TTotals& t = (*FTotals)[static_cast<size_t>(p)];
    if (present(t.Zaliczka))
        d->SetKwota(17, t.Zaliczka);
    if (present(t.ZaliczkaZapl))
        d->SetKwota(51, t.ZaliczkaZapl);
    if (present(t.StratyZLatUbieglych)) {
        d->SetKwota(1023, t.StratyZLatUbieglych);
        d->SetTekst(223, u"działalność gospodarcza");
    }
    if (present(t.SkladkaZUS))
        d->SetKwota(1024, t.SkladkaZUS);
    warnings(p, true);
    if (present(t.SkladkaZdrowotna))
        d->SetKwota(1043, t.SkladkaZdrowotna);
}

// Asks about the paid advances first, since the writers need ZaliczkaZapl, and then chooses the
// documents for each person. A PIT-36L takes precedence over a PIT-36 for the same person.
void TPuzzleImport::FinishImport() {
    for (int p = 0; p < 2; ++p) {
        TTotals& t = (*FTotals)[static_cast<size_t>(p)];
        if (!present(t.Zaliczka))
            continue;
        const std::u16string who = p == 0 ? u"podatnika" : u"małżonka";
        // Rounded to full zł for the question only: 1234.50 zł is 12,345,000, plus 5000 and
        // divided by 10,000 gives 1235. The amount stored as paid keeps its grosze.
        const int64_t whole = (t.Zaliczka + 5000) / 10000;
        // Without an AskYesNo callback the answer counts as no, and the report asks the person to
        // fill in the paid advance.
        const bool paid = AskYesNo && AskYesNo(u"Pytanie ...", u"Czy należna zaliczka " + who +
                                                                   u" w kwocie " + num(whole) +
                                                                   u" zł. została zapłacona w "
                                                                   u"całości ?");
        if (paid)
            t.ZaliczkaZapl = t.Zaliczka;
        else
            Report.push_back(u"<b>W zeznaniu <u>" + who +
                             u"</u> należy samodzielnie usupełnić pole zapłacona zaliczka.</b>");
    }
    // Keeps the spouse's figures from being written twice. pitdWriter adds to PIT/D, so a second
    // pass would double the housing deduction.
    bool spouseWritten = false;
    if (DocPIT36L[0])
        pit36LWriter(0);
    else if (DocPIT36[0]) {
        rentalWriter(0);
        personWriter(0);
        if (DocPIT36[1]) {
            rentalWriter(1);
            personWriter(1);
            spouseWritten = true;
        } else if (!DocPIT36L[1]) {
            jointRentalWriter();
            jointSpouseWriter();
            spouseWritten = true;
        }
        advanceWriter(0);
    }
    if (DocPIT36L[1])
        pit36LWriter(1);
    else if (DocPIT36[1]) {
        advanceWriter(1);
        if (!spouseWritten)
            personWriter(1);
    } else {
        // Reached when the spouse has no return; both joint writers do nothing if the taxpayer has
        // no PIT-36 either.
        jointAdvanceWriter();
        if (!spouseWritten)
            jointSpouseWriter();
    }
}

} // namespace vimo::imports
