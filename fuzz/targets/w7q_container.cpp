// The W7Q container reader: every block read as bytes and as lines, then the container copied
// block by block (Update in memory) and read back. A container that is refused says why: the
// data file's and the form project's readers name the block and the reason from it.
#include "base/formats/W7QFile.h"
#include "fuzz/FuzzSupport.h"

using namespace vimo;

namespace {

constexpr int kMaxBlocks = 256;
// The reader's own bound on what one block may inflate to.
constexpr size_t kHardCap = size_t{32} << 20;

size_t sizeOf(const std::string& s) {
    return s.size();
}
size_t sizeOf(const std::vector<std::u16string>& lines) {
    size_t n = 0;
    for (const auto& l : lines)
        n += l.size();
    return n;
}

// What the reader promises for every block it delivers: a binary or packed block only with a
// matching checksum, and never more than the inflate bound.
template <typename Sink> void readAll(TW7QFile& r) {
    for (int n = 0; n < kMaxBlocks && !r.Eof(); ++n) {
        Sink sink;
        r.LoadBlock(sink);
        const TInfoBlock& info = r.InfoBlock();
        if ((info.IsBin || info.isCompress || info.isCrypt) && r.Err() != 0)
            __builtin_trap();
        if (sizeOf(sink) > kHardCap)
            __builtin_trap();
    }
}

void refusedWithAReason(const EW7QError& e) {
    if (e.Reason.empty() || e.Code == 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(fuzz::bytesOf(data, size));
    try {
        TW7QFile r(&bytes, false);
        readAll<std::string>(r);
    } catch (const EW7QError& e) {
        refusedWithAReason(e);
    } catch (const PolishError&) {
    }
    try {
        TW7QFile r(&bytes, false);
        readAll<std::vector<std::u16string>>(r);
    } catch (const EW7QError& e) {
        refusedWithAReason(e);
    } catch (const PolishError&) {
    }
    try {
        TW7QFile r(&bytes, false);
        r.Update(r.FileName(), true, TW7QDefaultMode::dm_Text);
        readAll<std::string>(r);
    } catch (const EW7QError& e) {
        refusedWithAReason(e);
    } catch (const PolishError&) {
    }
    return 0;
}
