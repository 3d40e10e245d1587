#pragma once

#include <string>
#include <string_view>

namespace vimo {

// Replaces the file at `path` with `bytes` so that readers see either the old file or the whole
// new one: the bytes go to a temporary file in the same folder, are flushed to disk, and only
// then renamed over the target, and the folder is flushed so the rename survives a crash. On
// failure the temporary file is removed, the target is left byte-identical and false is returned
// with the reason in `error` (when given). A failure to flush the folder after the rename is
// reported the same way; the target then already holds the new bytes, but whether they survive
// a crash is not known.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

// True when the file exists and its permission bits allow nobody to write it (the read-only
// attribute of the files our containers and settings come from).
bool isReadOnlyFile(const std::string& path);

} // namespace vimo
