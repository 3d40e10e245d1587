/*
 * Keeps named in-memory files in a vector sorted by upper-cased name, each with a use count.
 * Adding a known name only raises its count, and the record goes away when the count falls to
 * zero. The free functions at the end work on one shared buffer, which is created on demand and
 * owned by the free list.
 */
#include "base/containers/MemFileBuffer.h"

#include "base/containers/FreeList.h"
#include "platform/TextCodec.h"

namespace vimo {

TRMemFileBuffer::TRMemFileBuffer(std::u16string_view fileName, const TMemFileStream* stream)
    : FileName(fileName), Stream(std::make_unique<TMemFileStream>()) {
    if (stream && stream->Position < stream->Data.size())
        Stream->Data.assign(stream->Data.begin() + static_cast<std::ptrdiff_t>(stream->Position),
                            stream->Data.end());
}

namespace zoq {

// Lower-bound bisection: index receives the matching record or, when there is none, the place
// where the name must be inserted to keep the order.
bool TMemFileBuffer::find(std::u16string_view fileName, size_t& index) const {
    const std::u16string key = toUpperPl(fileName);
    size_t low = 0;
    size_t high = FItems.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (toUpperPl(FItems[middle]->FileName) < key)
            low = middle + 1;
        else
            high = middle;
    }
    index = low;
    return low < FItems.size() && toUpperPl(FItems[low]->FileName) == key;
}

// Returns the record's position, or -1 for an empty name. Later insertions and removals can shift
// positions, so keep the name rather than the index.
int32_t TMemFileBuffer::Add(std::u16string_view fileName, const TMemFileStream* stream) {
    if (fileName.empty())
        return -1;
    size_t index = 0;
    if (find(fileName, index)) {
        // The given stream is ignored here; the content stored first stays.
        FItems[index]->Add();
        return static_cast<int32_t>(index);
    }
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(index),
                  std::make_unique<TRMemFileBuffer>(fileName, stream));
    return static_cast<int32_t>(index);
}

void TMemFileBuffer::DeleteFile(std::u16string_view fileName) {
    size_t index = 0;
    if (!find(fileName, index))
        return;
    if (FItems[index]->Delete() == 0)
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index));
}

// Records are held by pointer, so the stream's address survives growth of the vector and is valid
// until its record is erased.
TMemFileStream* TMemFileBuffer::FileByName(std::u16string_view fileName) {
    size_t index = 0;
    return find(fileName, index) ? FItems[index]->Stream.get() : nullptr;
}

} // namespace zoq

namespace {

zoq::TMemFileBuffer*& sharedBuffer() {
    static zoq::TMemFileBuffer* buffer = nullptr;
    return buffer;
}

} // namespace

int32_t AddMemFile(std::u16string_view fileName, const TMemFileStream* stream) {
    auto& buffer = sharedBuffer();
    if (!buffer) {
        // The free list owns the buffer; forget it when it is freed at program end.
        struct OwnedBuffer : zoq::TMemFileBuffer {
            ~OwnedBuffer() { sharedBuffer() = nullptr; }
        };
        // The free list's holder keeps the object as OwnedBuffer, so the destructor above runs
        // although the base has no virtual one. After a release GetMemFile finds null, and the
        // next AddMemFile makes a new buffer.
        buffer = AddToFreeList(std::make_unique<OwnedBuffer>());
    }
    return buffer->Add(fileName, stream);
}

// All callers share the one stream and its position, so a second call for a name rewinds it for
// the first caller too.
TMemFileStream* GetMemFile(std::u16string_view fileName) {
    auto* buffer = sharedBuffer();
    if (!buffer)
        return nullptr;
    TMemFileStream* s = buffer->FileByName(fileName);
    if (s)
        s->Position = 0;
    return s;
}

void DeleteMemFile(std::u16string_view fileName) {
    if (auto* buffer = sharedBuffer())
        buffer->DeleteFile(fileName);
}

} // namespace vimo
