#include "base/net/MainThreadDispatcher.h"

namespace vimo {

void QueueDispatcher::post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    ready_.notify_all();
}

int QueueDispatcher::pump(std::chrono::milliseconds wait) {
    std::deque<std::function<void()>> tasks;
    {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, wait, [this] { return !tasks_.empty(); });
        tasks.swap(tasks_);
    }
    for (auto& t : tasks)
        t();
    return static_cast<int>(tasks.size());
}

} // namespace vimo
