#include "taxoffices/WideDirectory.h"

#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <algorithm>

namespace vimo::taxoffices {

namespace {

// Tells letters by whether they have two cases, so digits and punctuation do not count.
bool isLetter(char16_t c) {
    return toUpperPl(c) != toLowerPl(c);
}

std::u16string digitsOf(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

std::u16string withoutChar(std::u16string_view s, char16_t drop) {
    std::u16string out;
    for (char16_t c : s)
        if (c != drop)
            out += c;
    return out;
}

// When there is no '=', find answers npos and the minimum picks the full length, so the whole line
// is the name. valuePart answers an empty view for the same line.
std::u16string_view namePart(std::u16string_view line) {
    return line.substr(0, std::min(line.find(u'='), line.size()));
}

std::u16string_view valuePart(std::u16string_view line) {
    const size_t eq = line.find(u'=');
    return eq == std::u16string_view::npos ? std::u16string_view() : line.substr(eq + 1);
}

} // namespace

TWideDirectory::TWideDirectory(const TChunkSource& source)
    : list_(new TStringList_), codes_(new TStringList_), heads_(new TStringList_) {
    list_->Lines().SetText(cp1250ToUtf16(ReadDirectoryText(source)));
    const TStrings& lines = list_->Lines();
    // With an empty text the format keeps its default, the loop below does not run and the tables
    // hold just their header entry.
    if (lines.Count() > 0)
        format_ = SelectRowFormat(lines.Strings(0));

    std::vector<std::u16string> accounts, names, headAccounts, headNames;
    TUSRec rec;
    for (int32_t i = 1; i < lines.Count(); ++i) {
        if (!ParseRowWide(lines.Strings(i), format_, rec) || rec.nazwa.empty())
            continue;
        const std::u16string description = OfficeDescription(rec);
        accounts.push_back(rec.konto1 + u"=" + description);
        names.push_back(description);
        codes_->Lines().Add(description + u"=" + rec.kodUS);
        heads_->Lines().Add(rec.naczelnik + u"=" + rec.kodUS);
        // Rows without a head are left out of the two head tables, so those can be shorter than
        // the office tables and their indexes do not correspond.
        if (!rec.naczelnik.empty()) {
            headAccounts.push_back(rec.konto1 + u"=" + rec.naczelnik);
            headNames.push_back(rec.naczelnik);
        }
    }
    buildTable(names_, u"Urzędy skarbowe", names, false);
    buildTable(headNames_, u"Naczelnicy urzędów skarbowych", headNames, false);
    buildTable(accounts_, u"Konta urzędów skarbowych", accounts, true);
    buildTable(headAccounts_, u"Konta urzędów skarbowych", headAccounts, true);
}

// The records hold bare pointers into texts_. A deque does not move its elements when it grows at
// the end, so the pointers stay valid; in a vector, a reallocation could leave them dangling. With
// split, "123=Office" becomes the value "123" and the text "Office"; otherwise both pointers share
// one string.
void TWideDirectory::buildTable(Table& table, std::u16string_view caption,
                                const std::vector<std::u16string>& lines, bool split) {
    table.records.reserve(lines.size() + 1);
    const std::u16string& empty = texts_.emplace_back();
    const std::u16string& title = texts_.emplace_back(caption);
    table.records.push_back({empty.c_str(), title.c_str(), kHeaderEntry, {}});
    for (const std::u16string& line : lines) {
        if (!split) {
            const std::u16string& t = texts_.emplace_back(line);
            table.records.push_back({t.c_str(), t.c_str(), 0, {}});
            continue;
        }
        const size_t eq = line.find(u'=');
        const std::u16string& w = texts_.emplace_back(line.substr(0, eq));
        const std::u16string& o = texts_.emplace_back(
            eq == std::u16string::npos ? std::u16string() : line.substr(eq + 1));
        table.records.push_back({w.c_str(), o.c_str(), 0, {}});
    }
}

// The leading TAB ties the match to the start of a column, but not to its end: the key "12" also
// finds a column "123". The first column has no TAB before it and is not matched. With upper set,
// the key must already be upper-cased. Callers turn away empty keys, which would match the first
// line with a TAB.
int32_t TWideDirectory::lineWithColumn(std::u16string_view key, bool upper) const {
    const std::u16string needle = u"\t" + std::u16string(key);
    const TStrings& lines = list_->Lines();
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const std::u16string& line = lines.Strings(i);
        if ((upper ? toUpperPl(line) : line).find(needle) != std::u16string::npos)
            return i;
    }
    return -1;
}

std::optional<TUSRec> TWideDirectory::parsedLine(int32_t index) const {
    // Takes the -1 of lineWithColumn, so callers can pass its result straight in.
    if (index < 0)
        return std::nullopt;
    TUSRec rec;
    ParseRowWide(list_->Lines().Strings(index), format_, rec);
    return rec;
}

std::u16string TWideDirectory::byAccount(std::u16string_view konto, bool head) const {
    const std::u16string key = digitsOf(konto);
    // An account without a single digit names no office (the header entry has an empty value).
    if (key.empty())
        return {};
    // A key of 26 digits is looked for in every column after the first, so it can hit accounts
    // other than konto1. A row found this way decides the answer, even if the wanted field is
    // empty. Other keys, and those not found, go on to the table, which holds konto1 alone and
    // must match in full.
    if (key.size() == 26)
        if (auto rec = parsedLine(lineWithColumn(key, false)))
            return head ? rec->naczelnik : rec->nazwa;
    const Table& table = head ? headAccounts_ : accounts_;
    for (size_t i = 1; i < table.records.size(); ++i)
        if (key == table.records[i].w)
            return table.records[i].o;
    return {};
}

std::u16string TWideDirectory::NameByAccount(std::u16string_view konto) const {
    return byAccount(konto, false);
}

std::u16string TWideDirectory::HeadByAccount(std::u16string_view konto) const {
    return byAccount(konto, true);
}

std::u16string TWideDirectory::byCode(const TStringList_& list, std::u16string_view kod) const {
    const TStrings& lines = list.Lines();
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const std::u16string& line = lines.Strings(i);
        // Asking for '=' keeps an empty code from matching a line that has no value part.
        if (line.find(u'=') != std::u16string::npos && valuePart(line) == kod)
            return std::u16string(namePart(line));
    }
    return {};
}

std::u16string TWideDirectory::NameByCode(std::u16string_view kod) const {
    return byCode(*codes_, kod);
}

std::u16string TWideDirectory::HeadByCode(std::u16string_view kod) const {
    return byCode(*heads_, kod);
}

// Works in two steps: first a row with a column that begins with the name, then a table text that
// the name itself begins with. The second step accepts a name followed by more words: "ABC DEF"
// finds the entry "ABC". Case is ignored in both.
std::u16string TWideDirectory::accountBy(std::u16string_view nazwa, const Table& table) const {
    const std::u16string key = toUpperPl(trimmed(nazwa));
    if (key.empty())
        return {};
    if (auto rec = parsedLine(lineWithColumn(key, true)))
        return rec->konto1;
    for (size_t i = 1; i < table.records.size(); ++i) {
        const std::u16string o = toUpperPl(table.records[i].o);
        // Every string starts with the empty one, so an entry without text would match any name.
        if (!o.empty() && key.starts_with(o))
            return table.records[i].w;
    }
    return {};
}

std::u16string TWideDirectory::AccountByName(std::u16string_view nazwa) const {
    return accountBy(nazwa, accounts_);
}

std::u16string TWideDirectory::AccountByHead(std::u16string_view nazwa) const {
    return accountBy(nazwa, headAccounts_);
}

std::u16string TWideDirectory::AccountsByName(std::u16string_view nazwa) const {
    const std::u16string key = toUpperPl(trimmed(nazwa));
    if (key.empty())
        return {};
    int32_t line = lineWithColumn(key, true);
    // No column begins with the name, so it is turned into an office code by the looser match of
    // CodeByName, and the row is then found by that code.
    if (line < 0) {
        const std::u16string code = CodeByName(key);
        if (code.empty())
            return {};
        // The office is the row whose code column holds the code; an account elsewhere that
        // begins with the same four digits is not it.
        const TStrings& lines = list_->Lines();
        TUSRec rec;
        for (int32_t i = 1; i < lines.Count() && line < 0; ++i)
            if (ParseRowWide(lines.Strings(i), format_, rec) && rec.kodUS == code)
                line = i;
    }
    const std::optional<TUSRec> rec = parsedLine(line);
    if (!rec)
        return {};
    std::u16string out;
    for (const auto& [label, value] : AccountFields(*rec, false)) {
        if (value->empty())
            continue;
        // The break goes before each pair but the first, so the result does not end in CR LF.
        if (!out.empty())
            out += u"\r\n";
        out += utf8ToUtf16(label) + u"=" + *value;
    }
    return out;
}

std::u16string TWideDirectory::codeBy(const TStringList_& list, std::u16string_view nazwa,
                                      bool head) const {
    const TStrings& lines = list.Lines();
    // A full match of the name wins before the looser comparison is tried.
    if (const int32_t i = lines.IndexOfName(nazwa); i >= 0)
        return lines.ValueFromIndex(i);
    // Spaces and commas are dropped so that differences in spacing do not matter: "Ab c, d"
    // becomes "ABCD" and matches the list name "AB C", compared as "ABC".
    std::u16string key = withoutChar(toUpperPl(withoutChar(nazwa, u' ')), u',');
    // For a head, whatever stands before the first letter is cut off: "12. Ab Cd" is "12.ABCD" by
    // now and becomes "ABCD". Keys of four characters or fewer are left whole.
    if (head && key.size() > 4) {
        key = trimmed(key);
        const auto first = std::find_if(key.begin(), key.end(), isLetter);
        key.erase(key.begin(), first);
    }
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const std::u16string& line = lines.Strings(i);
        const std::u16string name = toUpperPl(withoutChar(namePart(line), u' '));
        // The key may be longer than the list name but not shorter, and the first such line wins
        // even if a later name would fit more of the key.
        if (key.starts_with(name))
            return std::u16string(valuePart(line));
    }
    return {};
}

std::u16string TWideDirectory::CodeByName(std::u16string_view nazwa) const {
    return codeBy(*codes_, nazwa, false);
}

std::u16string TWideDirectory::CodeByHeadName(std::u16string_view nazwa) const {
    return codeBy(*heads_, nazwa, true);
}

} // namespace vimo::taxoffices
