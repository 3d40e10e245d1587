#pragma once

// Share-aware opening of an INI file with retries. Reading holds the file shared (others may
// read, nobody may write); writing holds it alone. An open that another holder blocks is
// retried every step until the timeout; the clock and the wait are given, so that tests run
// without waiting.

#include <chrono>
#include <functional>
#include <string>

namespace vimo::fastini {

struct TFileWaitPolicy {
    using Clock = std::chrono::steady_clock;
    // Real time and a real sleep when left empty.
    std::function<Clock::time_point()> now;
    std::function<void(std::chrono::milliseconds)> wait;
    std::chrono::milliseconds step{100};
    std::chrono::milliseconds timeout{5000};

    Clock::time_point Now() const { return now ? now() : Clock::now(); }
    void Wait() const;
};

// An open file with its lock; closing releases both.
class TLockedFile {
public:
    TLockedFile() = default;
    ~TLockedFile() { Close(); }
    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

    // Reading: a missing file counts as opened without a stream (true, !IsOpen()). Tries
    // read-write, then read-only, each shared; false when the timeout passed.
    bool OpenForReading(const std::string& path, const TFileWaitPolicy& policy);
    // Writing: an existing file is opened read-write and held alone; a missing one is created
    // (with its folder). False with ErrNum/ErrText set when that fails: -10 for a folder that
    // cannot be made, -20 when the timeout passed.
    bool OpenForWriting(const std::string& path, const TFileWaitPolicy& policy);
    void Close();

    bool IsOpen() const noexcept { return FFd >= 0; }
    int Fd() const noexcept { return FFd; }
    int ErrNum() const noexcept { return FErrNum; }
    const std::u16string& ErrText() const noexcept { return FErrText; }

private:
    int FFd = -1;
    int FErrNum = 0;
    std::u16string FErrText;
};

} // namespace vimo::fastini
