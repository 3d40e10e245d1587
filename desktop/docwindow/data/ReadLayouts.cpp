#include "desktop/docwindow/data/ReadLayouts.h"

#include "base/containers/FreeList.h"
#include "desktop/formdoc/model/DigLayout.h"

#include <algorithm>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace vimo::docwindow {

namespace {

struct TKeptLayout {
    size_t Hash = 0;
    formdoc::TDigReadScope Scope = formdoc::TDigReadScope::Whole;
    std::string Bytes;
    // False for a fields-only reading seen once: its elements are kept from its second reading.
    bool Kept = false;
    formdoc::TSourceElementList Elements;
};

struct TKeptProject {
    size_t Hash = 0;
    std::string Bytes;
    std::shared_ptr<const TProjectBlocks> Blocks;
};

struct TKeptLayouts {
    std::mutex Lock;
    std::list<TKeptLayout> Items; // the most recently used first
    size_t Readings = 0;
    std::list<TKeptProject> Projects; // the most recently used first
};

// The hash a kept reading is found by: of the size and of the first and last few kilobytes
// (a layout of a hundred kilobytes need not be hashed whole to be told from the others; equal
// hashes are compared byte for byte).
size_t keptLayoutHash(std::string_view bytes) {
    constexpr size_t kPart = 4096;
    const std::hash<std::string_view> hash;
    if (bytes.size() <= 2 * kPart)
        return hash(bytes);
    return hash(bytes.substr(0, kPart)) ^ (hash(bytes.substr(bytes.size() - kPart)) * 31) ^
           bytes.size();
}

// Freed with the program's other services at its end (or when a host unloads the library).
TKeptLayouts& keptLayouts() {
    static TKeptLayouts* kept = AddToFreeList(std::make_unique<TKeptLayouts>());
    return *kept;
}

} // namespace

void ReadLayoutElements(std::string_view bytes, formdoc::TSourceElementList& into,
                        formdoc::TDigReadScope scope) {
    const size_t hash = keptLayoutHash(bytes);
    TKeptLayouts& kept = keptLayouts();
    bool seen = false;
    {
        std::lock_guard lock(kept.Lock);
        for (auto it = kept.Items.begin(); it != kept.Items.end(); ++it)
            if (it->Hash == hash && it->Scope == scope && it->Bytes == bytes) {
                kept.Items.splice(kept.Items.begin(), kept.Items, it);
                if (!it->Kept) {
                    seen = true;
                    break;
                }
                into.AddSharedOf(it->Elements);
                return;
            }
    }
    formdoc::TSourceElementList read;
    formdoc::ReadDigLayoutBytes(bytes, read, 1, scope);
    {
        std::lock_guard lock(kept.Lock);
        ++kept.Readings;
        auto it = kept.Items.begin();
        while (it != kept.Items.end() &&
               !(it->Hash == hash && it->Scope == scope && it->Bytes == bytes))
            ++it;
        if (it == kept.Items.end()) {
            it = kept.Items.emplace(kept.Items.begin());
            it->Hash = hash;
            it->Scope = scope;
            it->Bytes = std::string(bytes);
        } else {
            kept.Items.splice(kept.Items.begin(), kept.Items, it);
        }
        // The batch road reads for the fields only, and one set of it reads each layout once:
        // such a reading is kept when its bytes come a second time. A whole reading is for a
        // window, which opens the same forms again and again.
        if (!it->Kept && (seen || scope == formdoc::TDigReadScope::Whole)) {
            it->Elements.Clear();
            it->Elements.AddSharedOf(read);
            it->Kept = true;
        }
        while (kept.Items.size() > kKeptLayouts)
            kept.Items.pop_back();
    }
    into.TakeAll(read);
}

bool WholeLayoutKept(std::string_view bytes) {
    const size_t hash = keptLayoutHash(bytes);
    TKeptLayouts& kept = keptLayouts();
    std::lock_guard lock(kept.Lock);
    return std::any_of(kept.Items.begin(), kept.Items.end(), [&](const TKeptLayout& k) {
        return k.Kept && k.Hash == hash && k.Scope == formdoc::TDigReadScope::Whole &&
               k.Bytes == bytes;
    });
}

std::shared_ptr<const TProjectBlocks> KeptProjectBlocks(std::string_view container) {
    const size_t hash = keptLayoutHash(container);
    TKeptLayouts& kept = keptLayouts();
    std::lock_guard lock(kept.Lock);
    for (auto it = kept.Projects.begin(); it != kept.Projects.end(); ++it)
        if (it->Hash == hash && it->Bytes == container) {
            kept.Projects.splice(kept.Projects.begin(), kept.Projects, it);
            return it->Blocks;
        }
    return nullptr;
}

void KeepProjectBlocks(std::string_view container, TProjectBlocks blocks) {
    auto shared = std::make_shared<const TProjectBlocks>(std::move(blocks));
    const size_t hash = keptLayoutHash(container);
    TKeptLayouts& kept = keptLayouts();
    std::lock_guard lock(kept.Lock);
    for (auto it = kept.Projects.begin(); it != kept.Projects.end(); ++it)
        if (it->Hash == hash && it->Bytes == container) {
            kept.Projects.erase(it);
            break;
        }
    kept.Projects.push_front({hash, std::string(container), std::move(shared)});
    while (kept.Projects.size() > kKeptLayouts)
        kept.Projects.pop_back();
}

size_t KeptLayoutCount() {
    std::lock_guard lock(keptLayouts().Lock);
    return keptLayouts().Items.size();
}

void ForgetKeptLayouts() {
    std::lock_guard lock(keptLayouts().Lock);
    keptLayouts().Items.clear();
}

size_t LayoutReadingCount() {
    std::lock_guard lock(keptLayouts().Lock);
    return keptLayouts().Readings;
}

} // namespace vimo::docwindow
