#pragma once

// The reading side of the data text that TDoc::SaveToStrings writes: a set is blocks of
// "[BEGINDATA]" ... "[ENDDATA]", each with its sections ("[Files]", "[PARAM]", "[FormulData]")
// of "key=value" lines. Every road that takes a data text apart (the batch road, a window's
// load, the clipboard and transfer texts, undo, the program's start) reads its markers, sections
// and keys here, so they all take the same texts:
// - markers, section names and keys compare with the case of ASCII letters aside ("[EndData]",
//   "projectsymbol=");
// - a line may end in a CR left by a reading that split at LF only ("[ENDDATA]\r");
// - nothing else is trimmed: a blank before a marker makes it a line like any other.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

// The line without the one CR a split at LF leaves at its end.
std::u16string_view DataTextLine(std::u16string_view line) noexcept;
// A data text's section names and keys compare in upper case, Latin letters only.
std::u16string DataTextKeyUpper(std::u16string_view s);
// "[BEGINDATA]", the first line of a document's block.
bool IsDataTextBegin(std::u16string_view line) noexcept;
// "[ENDDATA]", the last line of a document's block.
bool IsDataTextEnd(std::u16string_view line) noexcept;
// A section's heading ("[Files]"), markers included: a line that starts with "[".
bool IsDataTextSection(std::u16string_view line) noexcept;
// The heading in upper case ("[FILES]"); empty for a line that is no heading.
std::u16string DataTextSectionOf(std::u16string_view line);

// A data text's line "key=value": the key in upper case and the value as written (empty
// without "=").
struct TDataTextEntry {
    std::u16string Key;
    std::u16string Value;
};
TDataTextEntry DataTextEntryOf(std::u16string_view line);
// The value of the last line "key=..." of the lines, the key in either case (a key given
// twice counts as a field given twice does: the last line wins, as the document's reading takes
// it); found tells whether there was one.
std::u16string DataTextValue(const std::vector<std::u16string>& lines, std::u16string_view key,
                             bool* found = nullptr);

// One document's lines as the text holds them, from its first line up to its "[ENDDATA]".
struct TDataTextBlock {
    std::vector<std::u16string> Lines;
    // The 1-based number of its first line in the text.
    int32_t FirstLine = 0;
    // Whether it ends with "[ENDDATA]"; only the text's last block may not (a text cut off).
    bool Ended = false;
};
// The blocks of a text. Lines after the last "[ENDDATA]" make a last block that has not ended
// when any of them holds text; empty lines there are no block. firstLine is the number of
// lines[0] in the whole text (a text read in parts).
std::vector<TDataTextBlock> SplitDataTextBlocks(const std::vector<std::u16string>& lines,
                                                int32_t firstLine = 1);

// The sections the readers know: a block's markers, the writers' "[FILEINFO]" and "[FILES]",
// the document's "[PARAM]" and "[FORMULDATA]" (the heading in upper case, as DataTextSectionOf
// gives it). Any other is another writer's, which every reading skips.
bool IsKnownDataTextSection(std::u16string_view upperSection) noexcept;

// Outside every document of a set's text only empty lines and section headings (other writers'
// sections) may stand: a line of data there belongs to no document and no reading takes it.
// Outside are the lines of a block before its "[BEGINDATA]" (after the previous "[ENDDATA]", or
// at the text's start) and, in the text's last lines after an "[ENDDATA]" (lastAfterOthers: a
// block that has not ended after one that has) that hold no "[BEGINDATA]", every line. A text
// without "[BEGINDATA]" at all is one document's lines. The index in lines of the first such
// line of data, -1 when there is none; section gives the heading it stands under ("" for none).
int32_t FirstLineOutsideDocuments(const std::vector<std::u16string>& lines, bool lastAfterOthers,
                                  std::u16string* section = nullptr);

} // namespace vimo::app
