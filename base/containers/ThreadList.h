#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// The base of worker objects kept in a TThreadList; freeing one is its owner's decision.
class TThreadObject {
public:
    virtual ~TThreadObject() = default;
};

namespace zoq {

// A named, unsorted list of worker objects; duplicates allowed, nothing owned until
// FreeAllThreads.
class TThreadList {
public:
    int32_t Add(std::u16string_view threadName, TThreadObject* thread);
    // Forgets the entries without freeing anything.
    void Clear() { FItems.clear(); }
    // Frees every listed object, then forgets the entries.
    void FreeAllThreads();
    TThreadObject* GetThread(int32_t index) const {
        return FItems.at(static_cast<size_t>(index)).thread;
    }
    void SetThread(int32_t index, TThreadObject* thread) {
        FItems.at(static_cast<size_t>(index)).thread = thread;
    }
    const std::u16string& Names(int32_t index) const {
        return FItems.at(static_cast<size_t>(index)).name;
    }
    // Removes the first entry of that object without freeing it.
    void RemoveThread(const TThreadObject* thread);
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }

private:
    struct Entry {
        std::u16string name;
        TThreadObject* thread;
    };
    std::vector<Entry> FItems;
};

} // namespace zoq
} // namespace vimo
