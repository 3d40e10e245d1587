// The batch road's own reading of a data text: the file read line by line
// (`TDataTextFileReader`: byte-order mark, Windows-1250, UTF-8 or UTF-16) and followed by the
// scan of its documents (`TDataTextScan`), through `ReadCheckedDataText` as the start-up reads
// a data text. What was read is written back as UTF-8 and read again: the same lines and
// documents, so the reader decodes every text one way only.
#include "desktop/app/DataTextFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

namespace {

struct Reading {
    bool ok = false;
    std::vector<std::u16string> lines;
    std::vector<TDataTextDocument> documents;
    std::u16string damage;
};

Reading read(const std::string& path) {
    Reading r;
    r.ok = ReadCheckedDataText(path, u"dane.txt", r.lines, r.documents, r.damage);
    // A reading either gives documents or says why not, never both or neither.
    if (r.ok != r.damage.empty() || r.ok != !r.documents.empty())
        __builtin_trap();
    int32_t previous = 0;
    for (const auto& d : r.documents) {
        if (d.Symbol.empty() || d.FirstLine <= previous ||
            d.FirstLine > static_cast<int32_t>(r.lines.size()))
            __builtin_trap();
        previous = d.FirstLine;
    }
    return r;
}

// A text that UTF-8 holds as it is: no NUL (a NUL byte is binary) and no lone surrogate.
bool plainText(const std::vector<std::u16string>& lines) {
    for (const auto& l : lines)
        for (size_t i = 0; i < l.size(); ++i) {
            const char16_t c = l[i];
            if (c == 0)
                return false;
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (i + 1 == l.size() || l[i + 1] < 0xDC00 || l[i + 1] > 0xDFFF)
                    return false;
                ++i;
            } else if (c >= 0xDC00 && c <= 0xDFFF) {
                return false;
            }
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::scratchFolder() + "/dane.txt";
    fuzz::putFile(path, fuzz::bytesOf(data, size));
    const Reading first = read(path);
    if (!first.ok || !plainText(first.lines))
        return 0;

    // The scan alone, fed the lines as the batch road feeds them, finds the same documents.
    TDataTextScan scan(u"dane.txt");
    for (size_t i = 0; i < first.lines.size(); ++i)
        if (!scan.Line(first.lines[i], static_cast<int32_t>(i + 1)))
            __builtin_trap();
    if (!scan.End(static_cast<int32_t>(first.lines.size())) ||
        scan.Documents().size() != first.documents.size())
        __builtin_trap();

    std::string again = "\xEF\xBB\xBF";
    for (const auto& l : first.lines)
        again += utf16ToUtf8(l) + "\n";
    fuzz::putFile(path, again);
    const Reading second = read(path);
    if (!second.ok || second.lines != first.lines ||
        second.documents.size() != first.documents.size())
        __builtin_trap();
    for (size_t i = 0; i < first.documents.size(); ++i)
        if (second.documents[i].Symbol != first.documents[i].Symbol ||
            second.documents[i].Id != first.documents[i].Id ||
            second.documents[i].FirstLine != first.documents[i].FirstLine)
            __builtin_trap();
    return 0;
}
