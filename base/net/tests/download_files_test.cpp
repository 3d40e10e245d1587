/*
 * Tests a download job that shares a list of files among worker threads, against the local HTTPS
 * server. Each test adds files to job_, starts it and judges the result by the files' error
 * objects, the files on disk and reports_. Progress reports travel through dispatcher_, so after
 * Download(false) they arrive only while runToEnd or pump empties the queue. The report with index
 * -1 marks the end of the job.
 */
#include "base/net/DownloadFiles.h"

#include "base/net/InternetSettings.h"
#include "platform/TextCodec.h"
#include "test_server.h"

using namespace vimo;
using namespace std::chrono_literals;

TEST(DownloadSlices, WorkersTakeEqualSlicesAndTheLastTheRest) {
    using S = std::vector<std::pair<int32_t, int32_t>>;
    // 10 / 3 gives three files to a worker, and the last one also takes the file left over. Both
    // ends of a slice are included.
    EXPECT_EQ(TKuvoLIBDownloadFiles::Slices(10, 3), (S{{0, 2}, {3, 5}, {6, 9}}));
    EXPECT_EQ(TKuvoLIBDownloadFiles::Slices(3, 2), (S{{0, 0}, {1, 2}}));
    EXPECT_EQ(TKuvoLIBDownloadFiles::Slices(0, 2), S{});
}

// Gives each test its own job, report list and directory; the server is shared and outlives the
// suite, so the teardown only drops the pointer.
class Download : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = &sharedTestHttpsServer();
        ASSERT_GT(server_->port(), 0);
    }
    static void TearDownTestSuite() { server_ = nullptr; }
    void SetUp() override {
        // The process id and the test name keep parallel runs out of each other's directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("vimo-dl-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        job_ = TKuvoLIBDownloadFiles::Create(dispatcher_);
        TKuvoLIBInternetSettings s;
        // Proxy variables in the environment must not divert requests meant for 127.0.0.1.
        s.FIgnoreProxy = true;
        s.CAFile = server_->caFile();
        job_->SetInternetSettings(s.asString());
        job_->SetOnProgress([this](TKuvoLIBDownloadFiles&, int32_t index, bool&, bool& breakAll) {
            // Every report comes on the main thread.
            EXPECT_EQ(std::this_thread::get_id(), dispatcher_.mainThread());
            // The vector has no lock, which holds only while reports come on the main thread, as
            // checked above.
            reports_.push_back(index);
            // The end report, index -1, does not ask for a break.
            if (breakAtFirst_ && index >= 0)
                breakAll = true;
        });
    }
    void TearDown() override {
        job_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::u16string dest(const std::string& name) const {
        return utf8ToUtf16((dir_ / name).string());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    // Pumps the main-thread queue until the end report.
    void runToEnd() {
        // The deadline turns a job that never ends into a failure instead of a hang. Each pump
        // waits 50 ms at most, so the loop gets to check it.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while ((reports_.empty() || reports_.back() != -1) &&
               std::chrono::steady_clock::now() < deadline)
            dispatcher_.pump(50ms);
        ASSERT_FALSE(reports_.empty());
        ASSERT_EQ(reports_.back(), -1);
        EXPECT_TRUE(job_->GetFinished());
    }
    std::u16string message(int32_t index) const {
        const auto error = job_->GetFiles(index)->GetLastError();
        return error ? error->ErrorMessage : u"<none>";
    }

    static TestHttpsServer* server_;
    QueueDispatcher dispatcher_;
    std::shared_ptr<TKuvoLIBDownloadFiles> job_;
    std::filesystem::path dir_;
    std::vector<int32_t> reports_;
    bool breakAtFirst_ = false;
};

TestHttpsServer* Download::server_ = nullptr;

TEST_F(Download, FilesOnThreeWorkersArriveWhole) {
    // The number in the path is the size of the body, so every file has its own size and a mix-up
    // would show. Odd files state their size to AddFile, even ones pass 0.
    for (int i = 0; i < 10; ++i)
        job_->AddFile(server_->url("/files/" + std::to_string(1000 + i)), i % 2 ? 1000 + i : 0,
                      dest("f" + std::to_string(i)));
    job_->SetMaxThreadCount(3);
    ASSERT_TRUE(job_->Download(false));
    runToEnd();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::filesystem::file_size(dir_ / ("f" + std::to_string(i))), 1000u + i);
        EXPECT_EQ(job_->GetFiles(i)->GetLastError()->ErrorCode, 0);
        EXPECT_TRUE(job_->GetFiles(i)->GetDownloadIsEnd());
    }
    EXPECT_EQ(job_->GetProgressAll(), job_->GetSizeAll());
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), -1), 1);
}

TEST_F(Download, OneFileStartsOneWorker) {
    job_->AddFile(server_->url("/files/5"), 0, dest("one"));
    job_->SetMaxThreadCount(4);
    ASSERT_TRUE(job_->Download(false));
    // Four workers were allowed, but one file is work for only one.
    EXPECT_EQ(job_->GetMaxThreadCount(), 1);
    runToEnd();
    EXPECT_TRUE(exists("one"));
}

TEST_F(Download, FailedFilesAreNotWritten) {
    job_->AddFile(server_->url("/announce/1000"), 0, dest("short"));
    job_->AddFile(server_->url("/missing"), 0, dest("missing"));
    job_->AddFile(server_->url("/empty"), 0, dest("empty"));
    // The outcomes are checked right after this call, without pumping, so Download(true) must
    // return with them settled.
    ASSERT_TRUE(job_->Download(true));
    // The server announces 1000 bytes and delivers 600; the message must give both numbers, and
    // the partial file must not stay on disk.
    EXPECT_EQ(message(0), u"Pliku " + server_->url("/announce/1000") +
                              u16(" nie udało się pobrać w całości. Pobrano 600 B zamiast 1000 B"));
    EXPECT_EQ(message(1), u"Pliku " + server_->url("/missing") + u16(" nie udało się pobrać"));
    EXPECT_EQ(message(2), u"Pliku " + server_->url("/empty") + u16(" nie udało się pobrać"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(job_->GetFiles(i)->GetLastError()->ErrorCode, 1);
    EXPECT_FALSE(exists("short"));
    EXPECT_FALSE(exists("missing"));
    EXPECT_FALSE(exists("empty"));
    // The job's own error must be that of the last file added.
    EXPECT_EQ(job_->GetLastError(), job_->GetFiles(2)->GetLastError());
}

TEST_F(Download, BreakAllStopsTheTransferAndTheEndIsReported) {
    // The first report, for file 0, asks to stop. The job must then abandon that transfer, skip
    // the second file and still send its -1.
    breakAtFirst_ = true;
    job_->AddFile(server_->url("/slow"), 0, dest("slow"));
    job_->AddFile(server_->url("/files/10"), 0, dest("next"));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(job_->Download(false));
    runToEnd();
    // The 1 MiB transfer takes five seconds when nobody stops it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4500ms);
    EXPECT_FALSE(exists("slow"));
    EXPECT_FALSE(exists("next"));
    EXPECT_EQ(reports_.front(), 0);
}

TEST_F(Download, NoFilesNoWorkers) {
    ASSERT_TRUE(job_->Download(false));
    EXPECT_TRUE(job_->GetFinished());
    // With no files there is no end report either, so runToEnd would wait out its 60 seconds here
    // and fail.
    EXPECT_EQ(dispatcher_.pump(100ms), 0);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(Download, SuspendedWorkersWaitBetweenFiles) {
    job_->AddFile(server_->url("/files/10"), 0, dest("a"));
    job_->AddFile(server_->url("/files/20"), 0, dest("b"));
    // Suspended before the start, so that no worker can take a file first.
    job_->SuspendAll();
    ASSERT_TRUE(job_->Download(false));
    dispatcher_.pump(300ms);
    EXPECT_FALSE(exists("a"));
    EXPECT_TRUE(reports_.empty());
    job_->ResumeAll();
    runToEnd();
    EXPECT_TRUE(exists("a"));
    EXPECT_TRUE(exists("b"));
}
