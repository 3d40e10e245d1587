/*
 * Turns the text of code tables into rows grouped by kind and serves them to callers. The built-in
 * tables are parsed on first use and then kept, so lookups hand out pointers into one shared map.
 * A second source, the program's TABWYB resources, is read afresh on every call and returns
 * finished lines instead of rows.
 */
#include "base/text/CodeTables.h"

#include "base/formats/TextLines.h"
#include "base/resources/ResourceMan.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <map>

namespace vimo {
namespace {

using TableMap = std::map<int32_t, std::vector<TCodeRow>>;

[[noreturn]] void damaged(const std::u16string& line) {
    throw PolishError("Uszkodzona tabela kodów: " + utf16ToUtf8(line));
}

// The kind of a "[kind]" line: decimal digits that fit the kind's 32 bits.
int32_t tableKind(const std::u16string& line) {
    const auto close = line.find(u']');
    // Refuses a missing bracket, an empty "[]" and anything after the bracket.
    if (close == std::u16string::npos || close == 1 || close + 1 != line.size())
        damaged(line);
    int32_t kind = 0;
    for (size_t i = 1; i < close; ++i) {
        const char16_t c = line[i];
        // The limit is tested before multiplying, so the sum cannot overflow. At 214748364 a
        // further "7" still fits, giving 2147483647, but "8" is refused because (INT32_MAX - 8) /
        // 10 is 214748363.
        if (c < u'0' || c > u'9' || kind > (INT32_MAX - (c - u'0')) / 10)
            damaged(line);
        kind = kind * 10 + (c - u'0');
    }
    return kind;
}

} // namespace

// "[kind]" starts a table; "flag|code|description" is a row; "#" lines are comments.
std::map<int32_t, std::vector<TCodeRow>> parseCodeTables(std::u16string_view text) {
    TableMap tables;
    // Stays valid while further tables are added, because std::map does not move its elements.
    std::vector<TCodeRow>* current = nullptr;
    for (const auto& line : splitLines(text)) {
        if (line.empty() || line[0] == u'#')
            continue;
        if (line[0] == u'[') {
            // A kind that appears again continues its earlier table, and a heading without rows
            // still creates an empty one.
            current = &tables[tableKind(line)];
            continue;
        }
        const auto bar1 = line.find(u'|');
        // Without any bar, bar1 + 1 wraps to 0 and this search fails as well; the check below then
        // refuses the line.
        const auto bar2 = line.find(u'|', bar1 + 1);
        if (!current || bar1 != 1 || bar2 == std::u16string::npos)
            damaged(line);
        // For "0|AB|Opis" bar2 is 4, so the code is the 2 characters from position 2. Further bars
        // belong to the description.
        current->push_back({line.substr(2, bar2 - 2), line.substr(bar2 + 1),
                            static_cast<uint8_t>(line[0] - u'0')});
    }
    return tables;
}

namespace {

const TableMap& tables() {
    // Should loading or parsing throw, the map stays uninitialised and the next call tries again.
    static const TableMap map = [] {
        std::string bytes;
        LoadResourceToStream(u"code_tables.txt", bytes, &builtinDataFiles());
        return parseCodeTables(utf8ToUtf16(bytes));
    }();
    return map;
}

} // namespace

const std::vector<TCodeRow>* builtinCodeTable(int32_t kind) {
    const auto it = tables().find(kind);
    // A table without rows is treated like a missing one.
    return it == tables().end() || it->second.empty() ? nullptr : &it->second;
}

std::vector<int32_t> builtinCodeTableKinds() {
    std::vector<int32_t> kinds;
    for (const auto& [kind, rows] : tables())
        kinds.push_back(kind);
    return kinds;
}

std::vector<std::u16string> resourceCodeLines(int32_t kind) {
    std::vector<std::u16string> lines;
    const std::u16string base = u"TABWYB" + utf8ToUtf16(std::to_string(kind));
    // Without the "_A" part the "_B" part is not even tried.
    if (!LoadResourceToStrings(base + u"_A", lines))
        return {};
    std::vector<std::u16string> more;
    if (LoadResourceToStrings(base + u"_B", more))
        lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::u16string codeRowLine(const TCodeRow& row) {
    std::u16string line = row.description + u"=";
    if (row.flag != 0)
        line += static_cast<char16_t>(row.flag);
    return line + row.code;
}

} // namespace vimo
