#pragma once

#include <memory>

namespace vimo {

// Process-wide service objects (the application object, the in-memory file buffer, the
// settings store ...) are handed here and freed, in the order they were added, when the
// program ends.
class FreeListEntry {
public:
    virtual ~FreeListEntry() = default;
};

void AddToFreeList(std::unique_ptr<FreeListEntry> entry);

template <typename T> T* AddToFreeList(std::unique_ptr<T> object) {
    struct Holder : FreeListEntry {
        std::unique_ptr<T> object;
    };
    if (!object)
        return nullptr;
    T* raw = object.get();
    auto holder = std::make_unique<Holder>();
    holder->object = std::move(object);
    AddToFreeList(std::unique_ptr<FreeListEntry>(std::move(holder)));
    return raw;
}

// Frees every listed object now, first added first; runs by itself at program end.
void ReleaseFreeList();

} // namespace vimo
