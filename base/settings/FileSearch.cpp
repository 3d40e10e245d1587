/*
 * Walks a folder tree and collects the paths of files whose names fit a mask. FindFilesRecursive
 * turns the folder into a "/"-terminated prefix and hands it to search, which handles one level
 * and calls itself for the level below, building each path by appending to that prefix. The result
 * list and the callback are shared by all levels of the recursion. A callback that answers true
 * ends the walk through an exception that stays inside this file, and the paths gathered up to
 * then remain in the list.
 */
#include "base/settings/FileSearch.h"

#include "base/settings/PathNames.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <filesystem>

namespace vimo {
namespace {

namespace fs = std::filesystem;

// Thrown to leave every level of the recursion at once; it carries nothing because the results are
// already in the caller's list.
struct SearchAbandoned {};

// Matches without recursion by remembering only the latest "*" and retrying from it with one more
// character swallowed. With name "aab" and mask "*ab", the first try pairs "a" with "a", fails on
// "a" against "b", moves starName to 1 and then matches to the end.
bool matchFrom(std::u16string_view name, std::u16string_view mask) {
    size_t n = 0;
    size_t m = 0;
    size_t starMask = std::u16string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || toUpperPl(mask[m]) == toUpperPl(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::u16string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the mask match nothing, so "ab" still fits "ab*".
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

// Directory iteration has no defined order, so sorting makes the results repeatable. A folder that
// cannot be read gives an empty list instead of an exception.
std::vector<fs::directory_entry> sortedEntries(const fs::path& dir) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path() < b.path(); });
    return entries;
}

void search(const std::u16string& mask, const std::u16string& folder,
            std::vector<std::u16string>& list,
            const std::function<bool(const std::u16string&)>& abort) {
    const fs::path dir(utf16ToUtf8(folder));
    const auto entries = sortedEntries(dir);
    auto reached = [&](const std::u16string& path) {
        if (abort && abort(path))
            throw SearchAbandoned{};
    };
    for (const auto& e : entries) {
        const std::u16string name = utf8ToUtf16(e.path().filename().string());
        std::error_code ec;
        if (name.empty() || name[0] == u'.' || e.is_directory(ec))
            continue;
        const std::u16string path = folder + name;
        if (MatchesFileMask(name, mask))
            list.push_back(path);
        reached(path);
    }
    for (const auto& e : entries) {
        const std::u16string name = utf8ToUtf16(e.path().filename().string());
        std::error_code ec;
        // Skipping linked folders keeps a link that points back up the tree from recursing without
        // end.
        if (name.empty() || name[0] == u'.' || !e.is_directory(ec) || e.is_symlink(ec))
            continue;
        const std::u16string sub = folder + name + u"/";
        reached(sub);
        search(mask, sub, list, abort);
    }
}

} // namespace

bool MatchesFileMask(std::u16string_view name, std::u16string_view mask) {
    return matchFrom(name, mask);
}

void FindFilesRecursive(std::u16string_view mask, std::u16string_view folder,
                        std::vector<std::u16string>* list,
                        const std::function<bool(const std::u16string&)>& abort) {
    if (!list || mask.empty())
        return;
    std::u16string start = IncludePathDelimiter(folder);
    if (!start.empty() && start.back() == u'\\')
        start.back() = u'/';
    try {
        search(std::u16string(mask), start, *list, abort);
    } catch (const SearchAbandoned&) {
    }
}

} // namespace vimo
