#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vimo {

// Hands work from worker threads to the main thread: the program posts to its event loop,
// tests pump a queue.
class MainThreadDispatcher {
public:
    virtual ~MainThreadDispatcher() = default;
    virtual void post(std::function<void()> task) = 0;
};

// A queue the main thread empties with pump; the thread that creates it is the main one.
class QueueDispatcher : public MainThreadDispatcher {
public:
    void post(std::function<void()> task) override;
    // Runs what is queued, waiting up to the timeout for the first task; the number run.
    int pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    std::thread::id mainThread() const noexcept { return main_; }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::thread::id main_ = std::this_thread::get_id();
};

} // namespace vimo
