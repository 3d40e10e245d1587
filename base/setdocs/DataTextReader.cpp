/*
 * Takes apart data texts made of marked blocks with sections of "key=value" lines. Small tests on
 * single lines recognise markers, headings and entries, and the functions over whole texts are
 * built on them: one looks up a key, one cuts a text into blocks, one finds data standing outside
 * the documents. Nothing is kept between calls. Results given as views point into the caller's
 * text and last only as long as it does.
 */
#include "base/setdocs/DataTextReader.h"

#include "platform/TextCodec.h"

namespace vimo::app {

namespace {

// Only a to z change; accented letters keep their case, so keys that differ in the case of such a
// letter stay different.
char16_t upperAscii(char16_t c) noexcept {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// The line (its CR aside) is the marker, the case of its letters aside.
bool isMarker(std::u16string_view line, std::u16string_view marker) noexcept {
    return sameTextAscii(DataTextLine(line), marker);
}

} // namespace

std::u16string_view DataTextLine(std::u16string_view line) noexcept {
    // Drops one CR at most: "x\r\r" keeps its first.
    if (!line.empty() && line.back() == u'\r')
        line.remove_suffix(1);
    return line;
}

std::u16string DataTextKeyUpper(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        c = upperAscii(c);
    return out;
}

bool IsDataTextBegin(std::u16string_view line) noexcept {
    return isMarker(line, u"[BEGINDATA]");
}

bool IsDataTextEnd(std::u16string_view line) noexcept {
    return isMarker(line, u"[ENDDATA]");
}

// The first character alone decides; a closing bracket is not asked for, and a blank before the
// "[" makes the line no heading.
bool IsDataTextSection(std::u16string_view line) noexcept {
    return !line.empty() && line.front() == u'[';
}

std::u16string DataTextSectionOf(std::u16string_view line) {
    if (!IsDataTextSection(line))
        return {};
    return DataTextKeyUpper(DataTextLine(line));
}

TDataTextEntry DataTextEntryOf(std::u16string_view line) {
    line = DataTextLine(line);
    // The first "=" divides, so "Name=a=b" is the key NAME with the value "a=b".
    const size_t eq = line.find(u'=');
    if (eq == std::u16string_view::npos)
        return {DataTextKeyUpper(line), {}};
    return {DataTextKeyUpper(line.substr(0, eq)), std::u16string(line.substr(eq + 1))};
}

std::u16string DataTextValue(const std::vector<std::u16string>& lines, std::u16string_view key,
                             bool* found) {
    // Where the keys of a document's heading live; a line of another section (a field of
    // "[FormulData]" named so) is none of them. Lines before any section still count.
    static constexpr struct {
        std::u16string_view key, section;
    } homes[] = {{u"PROJECTSYMBOL", u"[FILES]"}, {u"PROJECTFILENAME", u"[FILES]"},
                 {u"DEDICATIONID", u"[FILES]"},  {u"DEDICATIONNAME", u"[FILES]"},
                 {u"USESYMBOLS", u"[FILEINFO]"}, {u"ID", u"[PARAM]"}};
    // Stays empty for a key not in the table, which is then accepted under any section.
    std::u16string_view home;
    for (const auto& h : homes)
        if (sameTextAscii(key, h.key))
            home = h.section;
    std::u16string section;
    std::u16string_view value;
    bool any = false;
    for (const std::u16string& l : lines) {
        const std::u16string_view line = DataTextLine(l);
        if (IsDataTextSection(line)) {
            // A block's marker ends the section before it, so lines between "[BEGINDATA]" and the
            // first heading count as standing before any section.
            section = IsDataTextBegin(line) || IsDataTextEnd(line) ? std::u16string()
                                                                   : DataTextSectionOf(line);
            continue;
        }
        // The length test comes first because it makes line[key.size()] a valid index. Asking for
        // "=" right there keeps the key ID from matching "IDX=5".
        if (line.size() <= key.size() || line[key.size()] != u'=' ||
            !sameTextAscii(line.substr(0, key.size()), key))
            continue;
        if (!home.empty() && !section.empty() && section != home)
            continue;
        // Kept apart from the value so that "KEY=" reports a key found with an empty value. There
        // is no early exit, as a later line replaces an earlier one.
        any = true;
        value = line.substr(key.size() + 1);
    }
    if (found)
        *found = any;
    return std::u16string(value);
}

// Each block takes its lines unchanged, CRs included. With firstLine 1 and "[ENDDATA]" as the
// third line, the next block's FirstLine is 4.
std::vector<TDataTextBlock> SplitDataTextBlocks(const std::vector<std::u16string>& lines,
                                                int32_t firstLine) {
    std::vector<TDataTextBlock> blocks;
    TDataTextBlock current;
    current.FirstLine = firstLine;
    bool anyText = false;
    int32_t number = firstLine;
    for (const std::u16string& line : lines) {
        current.Lines.push_back(line);
        anyText = anyText || !DataTextLine(line).empty();
        ++number;
        if (!IsDataTextEnd(line))
            continue;
        current.Ended = true;
        blocks.push_back(std::move(current));
        // The block was moved from, so a fresh one replaces it before more lines are added.
        current = TDataTextBlock{};
        current.FirstLine = number;
        anyText = false;
    }
    if (anyText)
        blocks.push_back(std::move(current));
    return blocks;
}

// Compares exactly, so the heading must already be in upper case and without its CR.
bool IsKnownDataTextSection(std::u16string_view upperSection) noexcept {
    for (std::u16string_view known :
         {u"[BEGINDATA]", u"[ENDDATA]", u"[FILEINFO]", u"[FILES]", u"[PARAM]", u"[FORMULDATA]"})
        if (upperSection == known)
            return true;
    return false;
}

int32_t FirstLineOutsideDocuments(const std::vector<std::u16string>& lines, bool lastAfterOthers,
                                  std::u16string* section) {
    // The size of lines stands for "no marker found". A marker at index 0 leaves nothing before it
    // to check, and the result is -1.
    size_t begin = lines.size();
    for (size_t i = 0; i < lines.size() && begin == lines.size(); ++i)
        if (IsDataTextBegin(lines[i]))
            begin = i;
    const bool ended = !lines.empty() && IsDataTextEnd(lines.back());
    // A block without its own "[BEGINDATA]" is a document's lines, unless it is what follows the
    // last document.
    if (begin == lines.size() && (ended || !lastAfterOthers))
        return -1;
    std::u16string_view heading;
    for (size_t i = 0; i < begin; ++i) {
        const std::u16string_view line = DataTextLine(lines[i]);
        if (IsDataTextSection(line)) {
            heading = line;
            continue;
        }
        if (line.empty())
            continue;
        // The heading is given as written, not in upper case, and section is left alone when the
        // result is -1. For "[Other]", "", "x=1", "[BEGINDATA]" the result is 2 with "[Other]".
        if (section)
            section->assign(heading);
        return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace vimo::app
