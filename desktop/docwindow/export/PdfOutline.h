#pragma once

// Outline entries (bookmarks) added to a written PDF file: one flat list, each entry opening
// its page fitted in the window. Titles are PDF text strings, so Polish letters survive.

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::docwindow {

struct TPdfOutlineEntry {
    std::u16string Title;
    int32_t PageIndex = 0; // 0-based
};

// Rewrites the file with the entries; throws PolishError when it cannot be read or written.
void AddPdfOutline(const std::u16string& fileName, const std::vector<TPdfOutlineEntry>& entries);
// The titles of the file's top-level outline entries, in order.
std::vector<std::u16string> ReadPdfOutline(const std::u16string& fileName);

} // namespace vimo::docwindow
