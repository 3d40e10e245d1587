// The changes a form keeps while its items are not made, against a plain list: each node number
// and each item once, in first-come order, through the table's growth and after clearing.

#include "engine/transfer/DataTransferForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vimo::transfer {
namespace {

struct Plain {
    std::vector<TPendingCalcChanges::Entry> entries;
    void add(TDataTransferItem* item, int32_t node) {
        auto same = [&](const TPendingCalcChanges::Entry& e) {
            return e.item == item && (item || e.nodeId == node);
        };
        if (std::none_of(entries.begin(), entries.end(), same))
            entries.push_back({item, item ? 0 : node});
    }
};

void expectSame(const TPendingCalcChanges& pending, const Plain& plain) {
    ASSERT_EQ(pending.entries().size(), plain.entries.size());
    for (size_t i = 0; i < plain.entries.size(); ++i) {
        EXPECT_EQ(pending.entries()[i].item, plain.entries[i].item) << i;
        EXPECT_EQ(pending.entries()[i].nodeId, plain.entries[i].nodeId) << i;
    }
    EXPECT_EQ(pending.empty(), plain.entries.empty());
}

TEST(PendingCalcChanges, KeepsEachNodeAndItemOnceInFirstComeOrder) {
    // Items are only compared by address here; none is read.
    std::vector<char> storage(4096);
    auto itemAt = [&](size_t k) {
        return reinterpret_cast<TDataTransferItem*>(storage.data() + 8 * (k % 512));
    };
    struct Run {
        const char* name;
        int32_t firstNode;
        int32_t step;
        int count;
    };
    // Numbers near zero, negative ones, the extremes, and more entries than the first table.
    const Run runs[] = {{"small", 1, 1, 40},
                        {"negative", -5, -3, 300},
                        {"extremes", INT32_MIN, 1, 70},
                        {"spread", 7, 104729, 3000}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        TPendingCalcChanges pending;
        Plain plain;
        uint64_t state = 12345;
        for (int k = 0; k < r.count; ++k) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const int32_t node = static_cast<int32_t>(
                r.firstNode + r.step * static_cast<int32_t>((state >> 33) % (r.count / 2 + 1)));
            pending.addNode(node);
            plain.add(nullptr, node);
            if (k % 5 == 0) {
                TDataTransferItem* item = itemAt(state >> 40);
                pending.addItem(item);
                plain.add(item, 0);
            }
        }
        expectSame(pending, plain);
        pending.clear();
        EXPECT_TRUE(pending.empty());
        // After clearing, everything counts as new again.
        pending.addNode(r.firstNode);
        pending.addItem(itemAt(0));
        pending.addNode(r.firstNode);
        Plain again;
        again.add(nullptr, r.firstNode);
        again.add(itemAt(0), 0);
        expectSame(pending, again);
    }
}

} // namespace
} // namespace vimo::transfer
