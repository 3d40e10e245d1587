/*
 * Keeps named pointers to worker objects in the order they were added; removing an entry only
 * forgets it, and FreeAllThreads alone deletes the objects.
 */
#include "base/containers/ThreadList.h"

#include <algorithm>

namespace vimo::zoq {

int32_t TThreadList::Add(std::u16string_view threadName, TThreadObject* thread) {
    FItems.push_back({std::u16string(threadName), thread});
    return Count() - 1;
}

void TThreadList::FreeAllThreads() {
    std::vector<Entry> items;
    // The list is emptied before the first delete, so a destructor that calls back into it, say
    // through RemoveThread, finds no entries to disturb.
    items.swap(FItems);
    // One object listed twice is freed once.
    std::vector<TThreadObject*> freed;
    for (const Entry& e : items) {
        if (!e.thread || std::find(freed.begin(), freed.end(), e.thread) != freed.end())
            continue;
        freed.push_back(e.thread);
        delete e.thread;
    }
}

void TThreadList::RemoveThread(const TThreadObject* thread) {
    auto it = std::find_if(FItems.begin(), FItems.end(),
                           [thread](const Entry& e) { return e.thread == thread; });
    if (it != FItems.end())
        FItems.erase(it);
}

} // namespace vimo::zoq
