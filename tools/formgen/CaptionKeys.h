#pragma once

// What tells the boxes of one section apart. Boxes whose captions would read the same take
// the part the engine's path of each names (the person, the repeated block, the column, the
// rate, the month, the identifier) in the form's own words; every caption then has its
// distinguishing words, where it differs from the captions of the section that start as it
// does. Shortening a caption to fit its box keeps those words in sight.

#include "tools/formgen/EngineForm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::formgen {

struct SectionCaption {
    const EngineItem* item = nullptr; // null for a document-only position
    std::u16string caption;
    std::u16string key;        // given by the description
    std::u16string appended;   // what this unit appended to tell it from same captions
    std::vector<uint8_t> keep; // per word: 2 the key, 1 where it parts from another, 0 neither
};

// Appends the engine's distinguishing part to captions that read the same in one section and
// marks in every caption the words that tell it apart: its key, and where it parts from each
// caption of the section that starts as it does (the whole differing part when short, else
// its first word).
void DistinguishCaptions(std::vector<SectionCaption>& section);

// The caption broken at blanks into at most maxLines lines of `perLine` characters. When it
// does not fit, words not marked in `keep` give way from the end, then those where it parts
// from another caption, never the key; each run left out is shown by an ellipsis. `cut` tells
// whether anything was left out.
std::vector<std::u16string> FitCaption(std::u16string_view caption,
                                       const std::vector<uint8_t>& keep, size_t perLine,
                                       size_t maxLines, bool& cut);

// Where two captions differ, in words of the first: false when they do not start with the
// same word or the first has no words of its own.
bool DifferingWords(std::u16string_view caption, std::u16string_view other, size_t& from,
                    size_t& to);

// The lines of `text` at `perLine` characters, broken at blanks; the last of maxLines ends in
// an ellipsis (and cut is set) when they do not hold it all.
std::vector<std::u16string> BreakLines(std::u16string_view text, size_t perLine, size_t maxLines,
                                       bool& cut);

} // namespace vimo::formgen
