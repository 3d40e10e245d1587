#include "base/containers/FreeList.h"

#include <vector>

namespace vimo {
namespace {

class FreeList {
public:
    ~FreeList() { release(); }

    void add(std::unique_ptr<FreeListEntry> entry) { entries_.push_back(std::move(entry)); }

    void release() {
        // An object freed here may still add to the list; take the entries out first.
        while (!entries_.empty()) {
            std::vector<std::unique_ptr<FreeListEntry>> batch;
            batch.swap(entries_);
            for (auto& e : batch)
                e.reset();
        }
    }

private:
    std::vector<std::unique_ptr<FreeListEntry>> entries_;
};

FreeList& freeList() {
    static FreeList list;
    return list;
}

} // namespace

void AddToFreeList(std::unique_ptr<FreeListEntry> entry) {
    if (entry)
        freeList().add(std::move(entry));
}

void ReleaseFreeList() {
    freeList().release();
}

} // namespace vimo
