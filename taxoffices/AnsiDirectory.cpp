/*
 * Loads the 8-bit directory once, in the constructor, and answers account and name lookups from it
 * with linear scans. The text is split into lines, the first line picks the row format, and each
 * accepted row yields a record and entries for the choice tables. The table records hold raw
 * pointers into texts_, so that store has to outlive them and keep its strings in place. Lookups
 * by account or by description use the raw lines or the tables, while AccountsByName walks the
 * parsed records.
 */
#include "taxoffices/AnsiDirectory.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace vimo::taxoffices {

namespace {

// Lines end at every CR, a LF right after it skipped; text after the last CR is a last line.
std::vector<std::string> splitAtCR(std::string_view text) {
    // A CR at the very end adds no empty last line: "a\r\nb\r" gives "a" and "b", while "a\r\rb"
    // gives "a", an empty line and "b".
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace

std::string UpperAnsi(std::string_view s) {
    return utf16ToCp1250(toUpperPl(cp1250ToUtf16(s)));
}

void WriteShortString(unsigned char* out, std::string_view text) noexcept {
    // The length must fit in the single byte out[0]; with 255 characters the 256-byte buffer is
    // exactly full. Bytes after the text are left as they were.
    const size_t n = std::min<size_t>(text.size(), 255);
    std::memcpy(out + 1, text.data(), n);
    out[0] = static_cast<unsigned char>(n);
}

TAnsiDirectory::TAnsiDirectory(const TChunkSource& source)
    : lines_(splitAtCR(ReadDirectoryText(source))) {
    if (!lines_.empty())
        format_ = SelectRowFormat(std::string_view(lines_[0]));
    // records_ runs parallel to lines_: slot 0 (the header) and the slots of rejected rows stay
    // empty, so readers must test each slot.
    records_.resize(lines_.size());
    std::vector<std::string> names, accounts, headNames, headAccounts;
    for (size_t j = 1; j < lines_.size(); ++j) {
        TUSRecA rec;
        if (!ParseRowAnsi(lines_[j], format_, rec))
            continue;
        const std::string description = OfficeDescription(rec);
        names.push_back(description);
        accounts.push_back(rec.konto1 + "=" + description);
        // Offices without a head are left out of both head tables, so their positions do not line
        // up with those of the name and account tables.
        if (!rec.naczelnik.empty()) {
            headNames.push_back(rec.naczelnik);
            headAccounts.push_back(rec.konto1 + "=" + rec.naczelnik);
        }
        // The record is moved away last, after the table texts have been built from it.
        records_[j] = std::move(rec);
    }
    buildTable(names_, u"Urzędy skarbowe", names, false);
    buildTable(headNames_, u"Naczelnicy urzędów skarbowych", headNames, false);
    buildTable(accounts_, u"Konta urzędów skarbowych", accounts, true);
    buildTable(headAccounts_, u"Konta urzędów skarbowych", headAccounts, true);
}

void TAnsiDirectory::buildTable(Table& table, std::u16string_view caption,
                                const std::vector<std::string>& lines, bool split) {
    table.records.reserve(lines.size() + 1);
    // texts_ is a deque because adding at its end leaves existing strings where they are. In a
    // vector, growth would move them and could break the c_str() pointers already stored in the
    // tables.
    const std::string& empty = texts_.emplace_back();
    const std::string& title = texts_.emplace_back(utf16ToCp1250(caption));
    // Record 0 is the caption entry, which is why the searches in the tables start at index 1.
    table.records.push_back({empty.c_str(), title.c_str(), kHeaderEntry, {}});
    for (const std::string& line : lines) {
        if (!split) {
            const std::string& t = texts_.emplace_back(line);
            table.records.push_back({t.c_str(), t.c_str(), 0, {}});
            continue;
        }
        // The cut is at the first '=', so an '=' inside the description survives: "12=A=B" gives w
        // "12" and o "A=B".
        const size_t eq = line.find('=');
        const std::string& w = texts_.emplace_back(line.substr(0, eq));
        const std::string& o =
            texts_.emplace_back(eq == std::string::npos ? std::string() : line.substr(eq + 1));
        table.records.push_back({w.c_str(), o.c_str(), 0, {}});
    }
}

// Reduces the number to its digits first, so "12 34-56" is looked up as "123456". A full 26-digit
// number is searched for in the raw lines, which also finds accounts other than konto1; anything
// else, or a miss there, must equal the w text of a table entry.
std::string TAnsiDirectory::byAccount(std::string_view konto, bool head) const {
    std::string key;
    for (char c : konto)
        if (c >= '0' && c <= '9')
            key += c;
    if (key.empty())
        return {};
    if (key.size() == 26) {
        // The leading TAB ties the match to the start of a column, so digits in the middle of a
        // longer number do not match.
        const std::string needle = "\t" + key;
        for (const std::string& line : lines_) {
            if (line.find(needle) == std::string::npos)
                continue;
            TUSRecA rec;
            // The result is not checked, so a row without a four-digit code can answer too. This
            // path returns nazwa alone, whereas the table below holds the whole office
            // description.
            ParseRowAnsi(line, format_, rec);
            return head ? rec.naczelnik : rec.nazwa;
        }
    }
    const Table& table = head ? headAccounts_ : accounts_;
    for (size_t i = 1; i < table.records.size(); ++i)
        if (key == table.records[i].w)
            return table.records[i].o;
    return {};
}

std::string TAnsiDirectory::NameByAccount(std::string_view konto) const {
    return byAccount(konto, false);
}

std::string TAnsiDirectory::HeadByAccount(std::string_view konto) const {
    return byAccount(konto, true);
}

// Compares whole texts without regard to case and returns the account of the first match, so of
// two offices with equal texts the earlier row wins.
std::string TAnsiDirectory::accountBy(std::string_view key, const Table& table) const {
    const std::string upper = UpperAnsi(key);
    for (size_t i = 1; i < table.records.size(); ++i)
        if (UpperAnsi(table.records[i].o) == upper)
            return table.records[i].w;
    return {};
}

std::string TAnsiDirectory::AccountByName(std::string_view description) const {
    return accountBy(description, accounts_);
}

std::string TAnsiDirectory::AccountByHead(std::string_view head) const {
    return accountBy(head, headAccounts_);
}

// Finds the first office whose us_xsd equals the text, or whose town, street and name all occur
// somewhere in it, in any order and ignoring case. The result lists its filled account fields as
// "label=value" lines, with no line end after the last.
std::string TAnsiDirectory::AccountsByName(std::string_view nazwa) const {
    const std::string key = UpperAnsi(nazwa);
    auto contains = [&key](const std::string& part) {
        // An empty part has to fail here, because find() reports an empty string as present in any
        // text.
        return !part.empty() && key.find(UpperAnsi(part)) != std::string::npos;
    };
    for (const std::optional<TUSRecA>& rec : records_) {
        if (!rec)
            continue;
        const bool byXsd = !rec->us_xsd.empty() && UpperAnsi(rec->us_xsd) == key;
        if (!byXsd && !(contains(rec->miejsc) && contains(rec->ulica) && contains(rec->nazwa)))
            continue;
        std::string out;
        for (const auto& [label, value] : AccountFields(*rec, true)) {
            if (value->empty())
                continue;
            if (!out.empty())
                out += "\r\n";
            out += std::string(label) + "=" + *value;
        }
        return out;
    }
    return {};
}

} // namespace vimo::taxoffices
