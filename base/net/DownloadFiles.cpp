/*
 * Fetches a list of files over HTTPS, on the caller's thread or on several workers, and reports
 * progress. AddFile fills the list, and Download cuts it into slices, one per worker; Execute runs
 * its slice in order with one client and holds each body in memory before it is written to disk. A
 * worker thread reports through progressStep, which posts DoProgress to the dispatcher and waits,
 * so the handler's break flags are set before the transfer goes on. Stopping and suspending act
 * between files, in mayContinue, and workerEnded joins each thread.
 */
#include "base/net/DownloadFiles.h"

#include "base/net/HttpsClient.h"
#include "platform/AtomicFile.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <future>

namespace vimo {
namespace {

using namespace std::chrono_literals;

// Progress is not reported before the server has begun a document, unless the answer takes
// this long.
constexpr auto kQuietStart = 4s;

std::u16string number(int64_t n) {
    return utf8ToUtf16(std::to_string(n));
}

} // namespace

// ---- file -----------------------------------------------------------------------------

TKuvoLIBDownloadFile::TKuvoLIBDownloadFile(std::u16string_view url, int64_t size,
                                           std::u16string_view destFileName,
                                           std::u16string_view settingsText)
    : URL(url), DestFileName(destFileName), FSize(size), FISettings(settingsText) {}

// Asks the server only while the size is unknown, and this blocks the calling thread. Only a
// positive answer is stored, so after a failure the next call asks again.
int64_t TKuvoLIBDownloadFile::GetSize() {
    const int64_t known = FSize.load();
    if (known > 0)
        return known;
    try {
        const int64_t size = CreateHTTPClient(FISettings, true)->ContentLength(URL);
        if (size > 0)
            FSize = size;
        return size;
    } catch (...) {
        return 0;
    }
}

// ---- worker ---------------------------------------------------------------------------

TKuvoLIBDownloadThread::TKuvoLIBDownloadThread(TKuvoLIBDownloadFiles& job, int32_t low,
                                               int32_t high, bool modal)
    : FLIndex(low), FHIndex(high), FModal(modal), job_(job) {}

void TKuvoLIBDownloadThread::progressStep(TMainElHTTPSClient* client) {
    // A modal worker is already on the caller's thread; to post and wait there could block the
    // very thread that has to run the post.
    if (FModal) {
        job_.DoProgress(*this, client);
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // The posted call holds its own reference to the job. It also uses client and done from this
    // thread's stack, so the wait below must not be left out.
    std::shared_ptr<TKuvoLIBDownloadFiles> job = job_.shared_from_this();
    job_.dispatcher_.post([job, this, client, &done] {
        try {
            job->DoProgress(*this, client);
        } catch (...) {
            // A handler's failure must not leave the worker waiting forever.
        }
        done.set_value();
    });
    finished.wait();
}

void TKuvoLIBDownloadThread::downloadFile(int32_t index, TMainElHTTPSClient& client) {
    // DoProgress sets FBreakFile at the end of every file, so without this reset the next transfer
    // would be cancelled at its first progress call.
    FEndDownload = false;
    FBreakFile = false;
    FBreakAll = false;
    FFileIndex = index;
    FErrorCode = 0;
    FErrorMessage.clear();
    FReaded = 0;
    FWorkCountMax = 0;
    const std::shared_ptr<TKuvoLIBDownloadFile> file = job_.FDownloadFileList[size_t(index)];
    std::string buffer;
    try {
        const int32_t status = client.Get(file->URL, buffer);
        FEndDownload = true;
        FReaded = static_cast<int64_t>(buffer.size());
        if (!FBreakAll) {
            const int64_t received = static_cast<int64_t>(buffer.size());
            // The size may have been replaced by the server's total during the transfer. If it is
            // still unknown, this call sends a request of its own.
            const int64_t expected = file->GetSize();
            const bool answered = status >= 200 && status < 300;
            // With a known size of 1000, a body of 900 bytes fails; with no known size, any body
            // that isn't empty passes. An empty body is a failure in both cases.
            const bool whole = expected > 0 ? received == expected : received > 0;
            if (answered && whole) {
                std::string error;
                // A failed write is thrown to the handler below, so it ends up as error code 1
                // like a failed transfer and the slice goes on with the next file.
                if (!writeFileAtomically(utf16ToUtf8(file->DestFileName), buffer, &error))
                    throw PolishError(u16("Nie udało się zapisać pliku ") + file->DestFileName);
            } else {
                FErrorCode = 1;
                FBreakFile = true;
                FErrorMessage =
                    answered && received > 0
                        ? u"Pliku " + file->URL + u16(" nie udało się pobrać w całości. Pobrano ") +
                              number(received) + u" B zamiast " + number(expected) + u" B"
                        : u"Pliku " + file->URL + u16(" nie udało się pobrać");
            }
        }
    } catch (const PolishError& e) {
        FErrorCode = 1;
        FBreakFile = true;
        FEndDownload = true;
        FErrorMessage = e.text();
    } catch (const std::exception& e) {
        FErrorCode = 1;
        FBreakFile = true;
        FEndDownload = true;
        FErrorMessage = utf8ToUtf16(e.what());
    }
    // Runs after success and failure alike, so that the file's end and its error reach the handler
    // even if no progress was reported before.
    progressStep(&client);
}

void TKuvoLIBDownloadThread::Execute() {
    FStartTime = std::chrono::steady_clock::now();
    const std::unique_ptr<TMainElHTTPSClient> client =
        CreateHTTPClient(job_.GetInternetSettings(), true);
    TMainElHTTPSClient* c = client.get();
    int64_t lastReceived = -1;
    c->OnDocumentBegin = [this] { FBeginDownload = true; };
    // The return value tells the client whether to cancel. The client calls this while Get is
    // running, so a slow handler holds up the transfer.
    c->OnProgress = [this, c, &lastReceived](int64_t total, int64_t received) {
        // A finished file is not cancelled by FBreakFile, because DoProgress sets that flag itself
        // once the end is reached.
        const bool cancel = FBreakAll || (FBreakFile && !FEndDownload);
        if (!FBeginDownload && std::chrono::steady_clock::now() - FStartTime < kQuietStart)
            return cancel;
        // Repeated calls with the same count are dropped, which spares a trip to the main thread.
        // The start value -1 lets a first count of 0 through.
        if (received == lastReceived)
            return cancel;
        lastReceived = received;
        FWorkCountMax = total;
        FReaded = received;
        // At 500 of 500 bytes the end is marked before the step, so the FBreakFile that DoProgress
        // then sets doesn't abort the completed transfer.
        if (total > 0 && received == total)
            FEndDownload = true;
        progressStep(c);
        return FBreakAll || (FBreakFile && !FEndDownload);
    };
    for (int32_t i = FLIndex; i <= FHIndex; ++i) {
        if (!job_.mayContinue())
            break;
        lastReceived = -1;
        FBeginDownload = false;
        downloadFile(i, *c);
        if (FBreakAll)
            break;
    }
    FFinished = true;
}

// ---- job ------------------------------------------------------------------------------

TKuvoLIBDownloadFiles::TKuvoLIBDownloadFiles(MainThreadDispatcher& dispatcher)
    : dispatcher_(dispatcher) {}

std::shared_ptr<TKuvoLIBDownloadFiles> TKuvoLIBDownloadFiles::Create(MainThreadDispatcher& d) {
    return std::shared_ptr<TKuvoLIBDownloadFiles>(new TKuvoLIBDownloadFiles(d));
}

// Clearing suspended_ and setting terminate_ under the lock lets paused workers wake and leave;
// otherwise the joins would wait forever. OnDestroy runs after the last join.
TKuvoLIBDownloadFiles::~TKuvoLIBDownloadFiles() {
    {
        const std::lock_guard lock(stateMutex_);
        terminate_ = true;
        suspended_ = false;
    }
    resumed_.notify_all();
    for (Worker& w : FDownloadThreadList)
        if (w.thread.joinable())
            w.thread.join();
    if (OnDestroy)
        OnDestroy();
}

// The file copies the settings text as it is now, so SetInternetSettings must come before AddFile
// to count for the size request.
int32_t TKuvoLIBDownloadFiles::AddFile(std::u16string_view url, int64_t fileSize,
                                       std::u16string_view destFileName) {
    FDownloadFileList.push_back(
        std::make_shared<TKuvoLIBDownloadFile>(url, fileSize, destFileName, FISettings));
    return GetFileCount() - 1;
}

// Both ends of a slice are inclusive. Ten files for three threads give a step of 3 and the slices
// 0-2, 3-5 and 6-9. With more threads than files the step would be 0, so Download lowers the
// thread count first.
std::vector<std::pair<int32_t, int32_t>> TKuvoLIBDownloadFiles::Slices(int32_t count,
                                                                       int32_t threads) {
    std::vector<std::pair<int32_t, int32_t>> slices;
    if (count <= 0 || threads <= 0)
        return slices;
    const int32_t step = count / threads;
    for (int32_t i = 0; i < threads; ++i)
        slices.emplace_back(i * step, i + 1 == threads ? count - 1 : (i + 1) * step - 1);
    return slices;
}

bool TKuvoLIBDownloadFiles::Download(bool modal) {
    try {
        {
            const std::lock_guard lock(stateMutex_);
            // A stop asked for by SetMaxThreadCount would otherwise end the new workers before
            // their first file.
            terminate_ = false;
        }
        if (modal) {
            TKuvoLIBDownloadThread worker(*this, 0, GetFileCount() - 1, true);
            worker.Execute();
            return true;
        }
        if (FMaxThreadCount <= 0)
            FMaxThreadCount = 1;
        // The lowered count is kept: 8 threads for 3 files leave 3 for later calls too. With no
        // files it becomes 0, which the next call raises to 1.
        if (GetFileCount() < FMaxThreadCount)
            FMaxThreadCount = GetFileCount();
        if (GetFileCount() == 0)
            return true;
        // The job holds itself while workers run, so the caller may drop its pointer; workerEnded
        // releases this reference.
        self_ = shared_from_this();
        for (const auto& [low, high] : Slices(GetFileCount(), FMaxThreadCount)) {
            Worker w;
            w.worker = std::make_unique<TKuvoLIBDownloadThread>(*this, low, high, false);
            // The worker object lives on the heap, so this pointer stays valid when w is moved
            // into the list and when the list grows.
            TKuvoLIBDownloadThread* worker = w.worker.get();
            std::shared_ptr<TKuvoLIBDownloadFiles> job = self_;
            w.thread = std::thread([job, worker] {
                worker->Execute();
                const std::thread::id id = std::this_thread::get_id();
                // A thread can't join itself, so its last act is to ask the main thread to do it.
                job->dispatcher_.post([job, id] { job->workerEnded(id); });
            });
            FDownloadThreadList.push_back(std::move(w));
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Posted by each worker as it ends. The join is short, as the thread has nothing left to do after
// the post. The last one brings the final OnProgress call with index -1, whose flags are not read
// back.
void TKuvoLIBDownloadFiles::workerEnded(std::thread::id id) {
    const auto it = std::find_if(FDownloadThreadList.begin(), FDownloadThreadList.end(),
                                 [id](const Worker& w) { return w.thread.get_id() == id; });
    if (it == FDownloadThreadList.end())
        return;
    it->thread.join();
    FDownloadThreadList.erase(it);
    if (!FDownloadThreadList.empty())
        return;
    bool breakFile = false;
    bool breakAll = true;
    if (OnProgress)
        OnProgress(*this, -1, breakFile, breakAll);
    // The last worker gone, nothing keeps the job alive but its users (AutoFree).
    self_.reset();
}

// Copies the worker's numbers into the file, then asks the handler whether to go on. It runs while
// the worker waits, or on the worker's own thread in modal mode, so the plain fields FErrorCode
// and FErrorMessage can be read without a lock.
void TKuvoLIBDownloadFiles::DoProgress(TKuvoLIBDownloadThread& worker, TMainElHTTPSClient* client) {
    const int32_t index = worker.FFileIndex;
    if (index < 0 || index >= GetFileCount())
        return;
    TKuvoLIBDownloadFile& file = *FDownloadFileList[size_t(index)];
    if (!file.LastError)
        file.LastError = std::make_shared<TKuvoLIBDownloadFilesError>();
    file.LastError->ErrorCode = worker.FErrorCode;
    file.LastError->ErrorMessage = worker.FErrorMessage;
    // The job shares the error object of the file that reported last, and its code may be 0.
    FLastError = file.LastError;
    if (worker.FWorkCountMax > 0)
        file.FSize = worker.FWorkCountMax.load();
    file.FProgressPosition = worker.FReaded.load();
    file.DownloadIsEnd = worker.FEndDownload;
    if (worker.FEndDownload)
        worker.FBreakFile = true;
    bool breakFile = worker.FBreakFile;
    bool breakAll = worker.FBreakAll;
    if (breakAll) {
        // After a break of all, the handler stays quiet until every file in the list has ended.
        const bool allEnded = std::all_of(FDownloadFileList.begin(), FDownloadFileList.end(),
                                          [](const auto& f) { return f->DownloadIsEnd; });
        if (allEnded && OnProgress)
            OnProgress(*this, index, breakFile, breakAll);
    } else if (OnProgress) {
        OnProgress(*this, index, breakFile, breakAll);
        // Disconnecting here ends the transfer at once, without waiting for the callback's return
        // value.
        if (breakAll && client)
            client->Disconnect();
    }
    // The answers go back to the worker, which reads them as soon as its wait is over.
    worker.FBreakFile = breakFile;
    worker.FBreakAll = breakAll;
}

std::shared_ptr<TKuvoLIBDownloadFile> TKuvoLIBDownloadFiles::GetFiles(int32_t index) const {
    if (index < 0 || index >= GetFileCount())
        return nullptr;
    return FDownloadFileList[size_t(index)];
}

// Also true when the list is empty, before a start and after the last worker was joined.
bool TKuvoLIBDownloadFiles::GetFinished() const {
    return std::all_of(FDownloadThreadList.begin(), FDownloadThreadList.end(),
                       [](const Worker& w) { return w.worker->FFinished.load(); });
}

void TKuvoLIBDownloadFiles::SetMaxThreadCount(int32_t count) {
    if (!FDownloadThreadList.empty()) {
        const std::lock_guard lock(stateMutex_);
        terminate_ = true;
    }
    // Wakes suspended workers too, so that they see the stop.
    resumed_.notify_all();
    FMaxThreadCount = count;
}

int64_t TKuvoLIBDownloadFiles::GetProgressAll() const {
    int64_t sum = 0;
    for (const auto& f : FDownloadFileList)
        sum += f->FProgressPosition;
    return sum;
}

// May send one request for each file of unknown size, so it can take long. Sizes that can't be
// learnt are left out, and the sum is then too low.
int64_t TKuvoLIBDownloadFiles::GetSizeAll() {
    int64_t sum = 0;
    for (const auto& f : FDownloadFileList) {
        const int64_t size = f->GetSize();
        if (size > 0)
            sum += size;
    }
    return sum;
}

// A running transfer goes on to its end; the worker stops at its next mayContinue. In modal mode
// that is the caller's own thread, so another thread must resume it.
void TKuvoLIBDownloadFiles::SuspendAll() {
    const std::lock_guard lock(stateMutex_);
    suspended_ = true;
}

void TKuvoLIBDownloadFiles::ResumeAll() {
    {
        const std::lock_guard lock(stateMutex_);
        suspended_ = false;
    }
    resumed_.notify_all();
}

bool TKuvoLIBDownloadFiles::mayContinue() {
    std::unique_lock lock(stateMutex_);
    // A stop wins over a suspension: the wait ends for either reason, and the result then depends
    // on terminate_ alone.
    resumed_.wait(lock, [this] { return !suspended_ || terminate_; });
    return !terminate_;
}

} // namespace vimo
