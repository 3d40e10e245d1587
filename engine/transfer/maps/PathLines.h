#pragma once

// The number text of every path a map registers, as views: of the rows' own texts, or of the
// few texts the listing makes (numbers written out, a bit set's path), which it keeps.

#include "engine/transfer/TextBlocks.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimo::transfer::maps {

struct FieldMap;

struct PathLine {
    std::u16string_view path;
    std::u16string_view text;
};

// Moved, never copied: a copy's lines would still view the texts of the original.
struct PathLines {
    PathLines() = default;
    PathLines(PathLines&&) = default;
    PathLines& operator=(PathLines&&) = default;
    PathLines(const PathLines&) = delete;
    PathLines& operator=(const PathLines&) = delete;

    std::vector<PathLine> lines;
    // The texts made for the lines, in blocks that never move.
    TextBlocks made;
};

// The lines of PathNumbersOf (FieldMap.h), in the same order, without a copy of every path.
PathLines PathLinesOf(const FieldMap& map);

} // namespace vimo::transfer::maps
