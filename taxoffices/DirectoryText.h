#pragma once

// The directory text as the library stores it: chunks named "URVAD_1", "URVAD_2", ... in its
// own resources, cut at any byte and joined with nothing between them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimo::taxoffices {

// Answers a chunk by name, or nothing when the library has no such chunk.
using TChunkSource = std::function<std::optional<std::string_view>(std::string_view name)>;

// The chunks from number 1 up to the first missing one, joined; a zero byte ends its chunk's
// part. The text is Windows-1250.
std::string ReadDirectoryText(const TChunkSource& source);

// The chunks built into the library.
std::optional<std::string_view> EmbeddedChunk(std::string_view name);

} // namespace vimo::taxoffices
