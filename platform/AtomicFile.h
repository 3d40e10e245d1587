#pragma once

#include <string>
#include <string_view>

namespace vimo {

// How long a temporary file of a writer must stay unchanged (and unlocked) to count as left
// by a killed one.
inline constexpr int kStaleTemporaryAge = 600; // seconds

// Replaces the file at `path` with `bytes` so that readers see either the old file or the whole
// new one: the bytes go to a temporary file in the same folder, are flushed to disk, and only
// then renamed over the target, and the folder is flushed so the rename survives a crash. On
// failure the temporary file is removed, the target is left byte-identical and false is returned
// with the reason in `error` (when given): the file that failed and why, in the user's words
// ("/dane/wynik.txt: brak miejsca na dysku"). A failure to flush the folder after the rename is
// reported the same way; the target then already holds the new bytes, but whether they survive
// a crash is not known. An existing target that is protected against writing (no write bit, or
// not writable for this process) is refused before anything is written: replacing it by a
// rename would pass over the protection.
//
// A symbolic link as `path` is written through: the file it points to (made when missing) is
// replaced, with its temporary file beside it, and the link stays a link. Temporary files are
// named `<target>.tmpXXXXXX` and locked while their writer lives; one that a killed writer left
// (the same target's pattern, a regular file of this user, not locked and unchanged for
// `kStaleTemporaryAge`) is removed when that target is next written. No other file is touched.
// A program that calls `RemoveOpenTemporariesOnSignals` loses no temporary file to SIGTERM or
// SIGINT either.
//
// Only a regular file is replaced (or a new one made). A character device or a FIFO at
// `path` is written straight through, as the shell's ">" writes it (a FIFO waits for its
// reader; a reader gone is a failure with its reason, not the end of the program); a folder,
// a disk device or a socket is refused with its reason. Such a target is never renamed over.
// A path that names a descriptor of this process (/dev/stdout, /dev/fd/N, /proc/self/fd/N,
// also through links) is written straight through that open descriptor, whatever stands behind
// it: a file opened for appending gets the bytes at its end, one a script writes to gets them
// where the script stands, a pipe or a socket gets them as they are. A descriptor the caller did
// not give, or one open only for reading, is refused (`descriptorOutputRefusal`).
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// The same replacement written piece by piece, for output too large to hold whole: Open makes
// the temporary file beside the target (refusing a protected target as above), Write appends,
// Commit flushes and renames. Without Commit the temporary file goes and the target stays. A
// failed Write is reported with its reason by Commit.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path, std::string* error = nullptr);
    // Open, but the temporary file has no name until Commit gives it the target's (where the
    // file system cannot make a file without a name, one with a name as Open makes): a kill
    // leaves nothing of it on disk.
    bool OpenUnnamed(const std::string& path, std::string* error = nullptr);
    bool Write(std::string_view bytes);
    // Puts the bytes before everything written so far: what was written moves up within its own
    // file, so the whole never stands on the disk twice. Not for a target written straight
    // through (a failure, told by Commit).
    bool Prepend(std::string_view bytes);
    bool Commit(std::string* error = nullptr);
    void Discard();
    // The target is written straight through (a device, a FIFO, a descriptor of this process):
    // nothing written can be taken back or put before.
    bool StraightThrough() const noexcept { return straight_; }

private:
    bool open(const std::string& path, std::string* error, bool unnamed);
    bool failWith(std::string* error, const std::string& what, int errnum);
    bool openStraightThrough(const std::string& target, std::string* error);
    bool openDescriptor(int descriptor, const std::string& path, std::string* error);
    bool nameUnnamed(std::string* error);

    std::string path_; // the file replaced (a link followed to its target)
    std::string temp_;
    int fd_ = -1;
    int tempSlot_ = -1;     // where the signal handler finds temp_
    int writeErrno_ = 0;    // the first failed write's reason
    bool straight_ = false; // fd_ is the target itself, a device or a FIFO
    bool pipe_ = false;     // ... a FIFO or a socket
    bool unnamed_ = false;  // fd_ is a file without a name in the target's folder
};

// Makes SIGTERM and SIGINT remove the temporary files of the writers still open before the
// signal ends the program as it would have (a kill still leaves them to the ten-minute rule).
// For a program's start: a signal ignored or handled already is left as it is. A library that
// may be unloaded must not call it.
void RemoveOpenTemporariesOnSignals();

// An unnamed scratch file in the folder of `path` (of the file a link there points to), open
// for reading and writing: for a body that must be gathered before the file it goes into can be
// written. For a device, a FIFO or a descriptor of this process at `path` it is made in the
// system's temporary folder. Nothing of it stays on disk once its descriptor is closed, a kill
// included. -1 with the reason in `error` when it cannot be made.
int openScratchFileBeside(const std::string& path, std::string* error = nullptr);

// The file a write to `path` replaces: `path` itself, or the file a symbolic link there points
// to (through every link of a chain). False for a loop of links.
bool resolveWriteTarget(const std::string& path, std::string& target);

// The descriptor of this process that `path` names, itself or through its links ("/dev/stdout",
// "/dev/fd/2", "/proc/self/fd/5"); -1 when it names none.
int ownDescriptorOf(const std::string& path);

// Why an output named `path`, a descriptor of this process, cannot be written through it: the
// descriptor is not open for writing, or is not one the caller gave the program
// (`callerGaveDescriptor`): "/dev/fd/1: deskryptor 1 nie jest otwarty do zapisu". Empty when it
// can, or when `path` names no descriptor.
std::string descriptorOutputRefusal(const std::string& path);

// Whether a write to `path` is written straight through (a character device, a FIFO, a
// descriptor of this process) rather than replacing a file.
bool writesStraightThrough(const std::string& path);

// Whether writing `output` would write into `file` or replace it: the same file by its own name,
// through a link or another name, or through a descriptor of this process open on it.
bool outputReaches(const std::string& output, const std::string& file);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

// True when the file exists and its permission bits allow nobody to write it (the read-only
// attribute of the files our containers and settings come from).
bool isReadOnlyFile(const std::string& path);

} // namespace vimo
