/*
 * Supplies code tables from two sources: a built-in text, parsed once into rows grouped by kind,
 * and the TABWYB resources, read anew on each call. The first built-in lookup triggers the
 * parsing, and a malformed row makes it throw; the map then stays unset and the next lookup parses
 * again.
 */
#include "desktop/lib/CodeTables.h"

#include "desktop/lib/ResourceMan.h"
#include "desktop/lib/formats/TextLines.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <map>

namespace vimo {
namespace {

using TableMap = std::map<int32_t, std::vector<TCodeRow>>;

// "[kind]" starts a table; "flag|code|description" is a row; "#" lines are comments.
TableMap parseTables(std::u16string_view text) {
    TableMap tables;
    // Points into the map, whose elements keep their addresses while further tables are added.
    std::vector<TCodeRow>* current = nullptr;
    for (const auto& line : splitLines(text)) {
        if (line.empty() || line[0] == u'#')
            continue;
        if (line[0] == u'[') {
            // In "[12]" the bracket closes at index 3, so two characters are taken from index 1. A
            // kind that appears twice goes on filling the same table.
            current = &tables[std::stoi(utf16ToUtf8(line.substr(1, line.find(u']') - 1)))];
            continue;
        }
        const auto bar1 = line.find(u'|');
        const auto bar2 = line.find(u'|', bar1 + 1);
        // The flag is one character, so the first bar must be at index 1. "1|AB|Text" has its
        // second bar at 4 and gives code "AB"; further bars stay in the description.
        if (!current || bar1 != 1 || bar2 == std::u16string::npos)
            throw PolishError("Uszkodzona tabela kodów: " + utf16ToUtf8(line));
        current->push_back({line.substr(2, bar2 - 2), line.substr(bar2 + 1),
                            static_cast<uint8_t>(line[0] - u'0')});
    }
    return tables;
}

const TableMap& tables() {
    static const TableMap map = [] {
        std::string bytes;
        LoadResourceToStream(u"code_tables.txt", bytes, &builtinDataFiles());
        return parseTables(utf8ToUtf16(bytes));
    }();
    return map;
}

} // namespace

// The rows belong to the static map, so the pointer stays valid while the program runs. A kind
// with a heading but no rows answers null, although builtinCodeTableKinds lists it.
const std::vector<TCodeRow>* builtinCodeTable(int32_t kind) {
    const auto it = tables().find(kind);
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
    // The "_A" part is required: without it the answer is empty even if "_B" exists.
    if (!LoadResourceToStrings(base + u"_A", lines))
        return {};
    std::vector<std::u16string> more;
    if (LoadResourceToStrings(base + u"_B", more))
        lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::u16string codeRowLine(const TCodeRow& row) {
    std::u16string line = row.description + u"=";
    // The flag goes in as the character with that code, not as a digit: flag 1 puts U+0001 before
    // the code.
    if (row.flag != 0)
        line += static_cast<char16_t>(row.flag);
    return line + row.code;
}

} // namespace vimo
