#pragma once

// Outline entries (bookmarks) added to a written PDF file: one flat list, each entry opening
// its page fitted in the window. Titles are PDF text strings, so Polish letters survive.
// PdfOutline.cpp is the only unit that includes the PDF library's headers.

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

// Width and height of a page's media box, in points.
struct TPdfPageSize {
    double Width = 0;
    double Height = 0;
};
// The size of every page of the file, in order; throws PolishError when it cannot be read.
std::vector<TPdfPageSize> ReadPdfPageSizes(const std::u16string& fileName);

} // namespace vimo::docwindow
