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

} // namespace vimo::app
