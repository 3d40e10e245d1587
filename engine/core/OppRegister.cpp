/*
 * Loads the list of public-benefit organisations into memory and finds one by its KRS number. The
 * text is checked as UTF-8, cut into lines, and its header read for column positions; the
 * organisation lines then get a sorted index of numbers. A lookup searches that index and splits
 * the matching line into the current record, from which the column getters read. The engine shares
 * one register, so a caller should read the columns before anyone makes another lookup. Damage is
 * thrown as PolishError, which the shared instance catches and keeps as text.
 */
#include "engine/core/OppRegister.h"

#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace vimo {

namespace {

const char* const kRegisterName = "Wykaz organizacji pożytku publicznego";

[[noreturn]] void damaged(std::string_view source, size_t line, std::string_view what) {
    std::ostringstream text;
    text << kRegisterName << " (" << source << ") jest uszkodzony: " << what << " w wierszu "
         << line << ".";
    throw PolishError(text.str());
}

// The 1-based line of the first byte that is not valid UTF-8, or nothing.
std::optional<size_t> firstInvalidUtf8Line(std::string_view bytes) {
    // Counts line feeds as it goes, so the answer is the line on which the bad sequence starts.
    size_t line = 1;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n')
            ++line;
        size_t length = 1;
        char32_t code = b;
        if (b >= 0x80) {
            // Lead bytes C0 and C1 could only begin overlong forms, and those above F4 only codes
            // past U+10FFFF, so they fall through to the rejection.
            if (b >= 0xC2 && b <= 0xDF) {
                length = 2;
                code = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                length = 3;
                code = b & 0x0F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                length = 4;
                code = b & 0x07;
            } else {
                return line;
            }
            // A sequence cut off by the end of the text is invalid; this also keeps the loop below
            // within bounds.
            if (i + length > bytes.size())
                return line;
            for (size_t k = 1; k < length; ++k) {
                const auto c = static_cast<unsigned char>(bytes[i + k]);
                if ((c & 0xC0) != 0x80)
                    return line;
                // Each continuation byte adds six bits: C5 82 starts as 5 and becomes 0x142, the
                // letter ł.
                code = (code << 6) | (c & 0x3F);
            }
            // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, which is overlong,
            // and ED A0 80 to the surrogate D800.
            const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
            if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return line;
        }
        i += length;
    }
    return std::nullopt;
}

// Blank lines inside the text are kept so that indexes still match line numbers, while a final
// line feed adds no extra line. Quotes are not looked at, so a quoted field cannot run over a line
// break.
std::vector<std::u16string> splitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The KRS number of an organisation line: the digits in quotes after the first `,"`, ten of
// them exactly. The last character of the line is never part of it.
std::optional<std::u16string> krsOfLine(std::u16string_view line) {
    const size_t quote = line.find(u",\"");
    if (quote == std::u16string_view::npos)
        return std::nullopt;
    std::u16string collected;
    for (size_t i = quote + 2; i + 1 < line.size(); ++i) {
        if (!isDigit(line[i]) && line[i] != u'"')
            break;
        collected += line[i];
    }
    // The closing quote is collected too, so ten digits make eleven characters: for
    // `"1","0000012345","X"` the text gathered is `0000012345"`, and the quote is then dropped.
    if (collected.size() != 11 || collected.back() != u'"')
        return std::nullopt;
    collected.pop_back();
    return collected;
}

} // namespace

bool SplitRegisterLine(std::u16string_view line, std::vector<std::u16string>& fields) {
    fields.clear();
    // An empty line is well formed and has no fields at all, not one empty field.
    if (line.empty())
        return true;
    bool wellFormed = true;
    size_t i = 0;
    // Each pass reads one field. For `"A ""B"", C",x` the fields are `A "B", C` and `x`.
    while (true) {
        std::u16string field;
        bool quoted = false;
        if (i < line.size() && line[i] == u'"') {
            quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] != u'"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed) {
                // The unfinished field is still handed over, running to the end of the line.
                fields.push_back(std::move(field));
                return false;
            }
        }
        // Unquoted text up to the next comma; after a closing quote anything but a comma means
        // the quotes do not pair up (the text is kept all the same).
        for (; i < line.size() && line[i] != u','; ++i) {
            wellFormed = wellFormed && !quoted;
            field += line[i];
        }
        fields.push_back(std::move(field));
        if (i >= line.size())
            return wellFormed;
        // After a trailing comma the next pass adds an empty last field, so `a,` gives two fields.
        ++i; // the comma
    }
}

TBazaKRS::TBazaKRS(const std::string& path) {
    // Binary mode leaves line ends as they are in the file; splitLines drops the carriage returns.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PolishError(std::string("Nie można odczytać pliku: ") + kRegisterName + " (" + path +
                          ").");
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (file.bad())
        throw PolishError(std::string("Błąd odczytu pliku: ") + kRegisterName + " (" + path + ").");
    *this = FromText(bytes, path);
}

TBazaKRS TBazaKRS::FromText(std::string_view utf8, std::string_view source) {
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3);
    // Checked before the conversion, while the line of the bad byte can still be named.
    if (const auto bad = firstInvalidUtf8Line(utf8))
        damaged(source, *bad, "niepoprawny tekst UTF-8");

    TBazaKRS base;
    base.FList = splitLines(utf8ToUtf16(utf8));
    // A register of at most one line (a title alone) holds no organisations.
    if (base.FList.size() <= 1) {
        base.FList.clear();
        return base;
    }
    std::vector<std::u16string> header;
    if (!SplitRegisterLine(base.FList[1], header))
        damaged(source, 2, "niesparowany cudzysłów");
    // The number's column is fixed, not searched for: iKRS is 1 and krsOfLine reads the second
    // field, so the header must agree.
    if (header.size() < 2 || header[1] != u"NR KR")
        damaged(source, 2, "brak kolumny \"NR KR\" w nagłówku");
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == u"NAZWA")
            base.iNazwa = static_cast<int>(i);
        if (header[i] == u"MIEJSCOWOSC")
            base.iMiejscowosc = static_cast<int>(i);
    }
    base.FList.erase(base.FList.begin(), base.FList.begin() + 2);

    std::vector<std::u16string> fields;
    for (size_t n = 0; n < base.FList.size(); ++n) {
        // The fields are split only to check the line and are then discarded; a record is split
        // again when it becomes current.
        if (!SplitRegisterLine(base.FList[n], fields))
            damaged(source, n + 3, "niesparowany cudzysłów");
        // A line without a ten-digit number stays reachable by index, but FindOPP will not find
        // it.
        if (auto krs = krsOfLine(base.FList[n]))
            base.FSortKRS.emplace_back(std::move(*krs), static_cast<int>(n));
    }
    // Stability matters for repeated numbers: with the same number at indexes 4 and 9, the lookup
    // lands on 4.
    std::stable_sort(base.FSortKRS.begin(), base.FSortKRS.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return base;
}

bool TBazaKRS::FindOPP(std::u16string_view krs) {
    // The search needs the same text order as the sort in FromText.
    const auto found = std::lower_bound(
        FSortKRS.begin(), FSortKRS.end(), krs,
        [](const auto& entry, std::u16string_view key) { return entry.first < key; });
    // The search stops at the first number not below the key, which may be a different one.
    if (found == FSortKRS.end() || found->first != krs)
        return false;
    SetCurrentIndex(found->second);
    return true;
}

void TBazaKRS::SetCurrentIndex(int n) {
    // The range is tested before anything changes, so a throw leaves the current record intact.
    if (n < 0 || n >= Count())
        throw PolishError("Indeks wiersza wykazu OPP poza zakresem: " + std::to_string(n));
    FCurrentIndex = n;
    SplitRegisterLine(FList[static_cast<size_t>(n)], FCurrentRecord);
}

std::u16string TBazaKRS::column(int index) const {
    // Covers lines shorter than the header and the time before any record is current; both give
    // empty text.
    if (index < 0 || static_cast<size_t>(index) >= FCurrentRecord.size())
        return {};
    return FCurrentRecord[static_cast<size_t>(index)];
}

std::string OppRegisterPath() {
    // The function's own address identifies the module holding this code, so the path follows the
    // engine and not the program that loaded it.
    return moduleFolderOf(reinterpret_cast<const void*>(&OppRegisterPath)) +
           "/resources/opp/WYKAZ_OPP.csv";
}

namespace {

struct EngineRegister {
    TBazaKRS base;
    std::u16string error;

    EngineRegister() {
        try {
            // The assignment happens only after a complete load, so on failure base stays the
            // empty register and lookups answer false.
            base = TBazaKRS(OppRegisterPath());
        } catch (const PolishError& e) {
            error = e.text();
        }
    }
};

EngineRegister& engineRegister() {
    // Built on the first call and kept for the life of the process, so a failed read is not tried
    // again.
    static EngineRegister instance;
    return instance;
}

} // namespace

TBazaKRS& DajBazeKRS() {
    return engineRegister().base;
}

const std::u16string& DajBladBazyKRS() {
    // Asking for the error also triggers the load, so it may be called before DajBazeKRS.
    return engineRegister().error;
}

} // namespace vimo
