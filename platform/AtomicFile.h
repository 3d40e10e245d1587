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
// a crash is not known. An existing target that is protected against writing (no write bit, or
// not writable for this process) is refused before anything is written: replacing it by a
// rename would pass over the protection.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// The same replacement written piece by piece, for output too large to hold whole: Open makes
// the temporary file beside the target (refusing a protected target as above), Write appends,
// Commit flushes and renames. Without Commit the temporary file goes and the target stays.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path, std::string* error = nullptr);
    bool Write(std::string_view bytes);
    bool Commit(std::string* error = nullptr);
    void Discard();

private:
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
};

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

// True when the file exists and its permission bits allow nobody to write it (the read-only
// attribute of the files our containers and settings come from).
bool isReadOnlyFile(const std::string& path);

} // namespace vimo
