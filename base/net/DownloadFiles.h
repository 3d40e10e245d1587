#pragma once

#include "base/net/MainThreadDispatcher.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vimo {

// Why a file failed: ErrorCode 0 = no error, 1 = the file failed.
class TKuvoLIBDownloadFilesError {
public:
    int32_t GetErrorCode() const noexcept { return ErrorCode; }
    const std::u16string& GetErrorMessage() const noexcept { return ErrorMessage; }
    void SetErrorCode(int32_t code) noexcept { ErrorCode = code; }
    void SetErrorMessage(std::u16string_view message) { ErrorMessage = message; }

    int32_t ErrorCode = 0;
    std::u16string ErrorMessage;
};

// One file to fetch. Its size may be learnt on a worker thread, so size and progress are
// atomic; everything else changes on the main thread.
class TKuvoLIBDownloadFile {
public:
    TKuvoLIBDownloadFile(std::u16string_view url, int64_t size, std::u16string_view destFileName,
                         std::u16string_view settingsText);

    const std::u16string& GetDestFileName() const noexcept { return DestFileName; }
    bool GetDownloadIsEnd() const noexcept { return DownloadIsEnd; }
    std::shared_ptr<TKuvoLIBDownloadFilesError> GetLastError() const { return LastError; }
    int64_t GetProgressPosition() const noexcept { return FProgressPosition; }
    // The known size, else the server's "Content-Length" (HEAD over HTTPS, stored when
    // learnt); 0 when it cannot be learnt.
    int64_t GetSize();
    const std::u16string& GetURL() const noexcept { return URL; }
    const std::u16string& InternetSettings() const noexcept { return FISettings; }

    std::u16string URL;
    std::u16string DestFileName;
    std::atomic<int64_t> FSize{0};
    std::atomic<int64_t> FProgressPosition{0};
    bool DownloadIsEnd = false;
    std::shared_ptr<TKuvoLIBDownloadFilesError> LastError;

private:
    std::u16string FISettings;
};

class TKuvoLIBDownloadFiles;

// One worker: a slice of the job's files, its own HTTP client, settings and buffer.
class TKuvoLIBDownloadThread {
public:
    TKuvoLIBDownloadThread(TKuvoLIBDownloadFiles& job, int32_t low, int32_t high, bool modal);
    void Execute();

    const int32_t FLIndex;
    const int32_t FHIndex;
    const bool FModal;

    std::atomic<int32_t> FFileIndex{-1};
    std::atomic<bool> FBreakFile{false};
    std::atomic<bool> FBreakAll{false};
    std::atomic<bool> FEndDownload{false};
    int32_t FErrorCode = 0;
    std::u16string FErrorMessage;
    std::atomic<int64_t> FReaded{0};
    std::atomic<int64_t> FWorkCountMax{0};
    std::atomic<bool> FFinished{false};

private:
    void downloadFile(int32_t index, class TMainElHTTPSClient& client);
    // Runs the progress step on the main thread and waits for it.
    void progressStep(TMainElHTTPSClient* client);

    TKuvoLIBDownloadFiles& job_;
    std::chrono::steady_clock::time_point FStartTime;
    bool FBeginDownload = false;
};

// Downloads files on worker threads. Every change of shared state and every OnProgress
// call happens on the main thread, through the dispatcher, while the worker waits. Nothing
// downloaded is ever run.
class TKuvoLIBDownloadFiles : public std::enable_shared_from_this<TKuvoLIBDownloadFiles> {
public:
    // Sender, file index (-1: everything is over), in-out BreakFile and BreakAll.
    using TProgressEvent = std::function<void(TKuvoLIBDownloadFiles& sender, int32_t index,
                                              bool& breakFile, bool& breakAll)>;

    static std::shared_ptr<TKuvoLIBDownloadFiles> Create(MainThreadDispatcher& dispatcher);
    ~TKuvoLIBDownloadFiles();
    TKuvoLIBDownloadFiles(const TKuvoLIBDownloadFiles&) = delete;
    TKuvoLIBDownloadFiles& operator=(const TKuvoLIBDownloadFiles&) = delete;

    int32_t AddFile(std::u16string_view url, int64_t fileSize, std::u16string_view destFileName);
    // Modal: all files on the caller's thread, returning after the last. Otherwise the
    // workers start and the call returns at once. False when an error escaped.
    bool Download(bool modal);
    int32_t GetFileCount() const noexcept { return static_cast<int32_t>(FDownloadFileList.size()); }
    std::shared_ptr<TKuvoLIBDownloadFile> GetFiles(int32_t index) const;
    bool GetFinished() const;
    const std::u16string& GetInternetSettings() const noexcept { return FISettings; }
    void SetInternetSettings(std::u16string_view text) { FISettings = text; }
    std::shared_ptr<TKuvoLIBDownloadFilesError> GetLastError() const { return FLastError; }
    int32_t GetMaxThreadCount() const noexcept { return FMaxThreadCount; }
    // Running workers are asked to stop after their current file; the value applies to the
    // next Download.
    void SetMaxThreadCount(int32_t count);
    const TProgressEvent& GetOnProgress() const noexcept { return OnProgress; }
    void SetOnProgress(TProgressEvent handler) { OnProgress = std::move(handler); }
    int64_t GetProgressAll() const;
    int64_t GetSizeAll();
    // Workers pause between files while suspended.
    void SuspendAll();
    void ResumeAll();

    // The slices of file indexes that n workers take (the last takes the rest).
    static std::vector<std::pair<int32_t, int32_t>> Slices(int32_t count, int32_t threads);

    bool AutoFree = false;
    std::function<void()> OnDestroy;
    TProgressEvent OnProgress;

private:
    friend class TKuvoLIBDownloadThread;
    explicit TKuvoLIBDownloadFiles(MainThreadDispatcher& dispatcher);
    void DoProgress(TKuvoLIBDownloadThread& worker, TMainElHTTPSClient* client);
    void workerEnded(std::thread::id id);
    // Between files: false when the worker is to stop; waits while suspended.
    bool mayContinue();

    MainThreadDispatcher& dispatcher_;
    std::vector<std::shared_ptr<TKuvoLIBDownloadFile>> FDownloadFileList;
    struct Worker {
        std::unique_ptr<TKuvoLIBDownloadThread> worker;
        std::thread thread;
    };
    std::vector<Worker> FDownloadThreadList;
    int32_t FMaxThreadCount = 1;
    std::u16string FISettings;
    std::shared_ptr<TKuvoLIBDownloadFilesError> FLastError;
    std::shared_ptr<TKuvoLIBDownloadFiles> self_;
    std::mutex stateMutex_;
    std::condition_variable resumed_;
    bool suspended_ = false;
    bool terminate_ = false;
};

} // namespace vimo
