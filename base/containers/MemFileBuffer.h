#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// The bytes of one in-memory file with a read position.
struct TMemFileStream {
    std::vector<uint8_t> Data;
    size_t Position = 0;
};

// One named in-memory file with its use count.
class TRMemFileBuffer {
public:
    // Copies the stream from its position to its end (nothing for a null stream).
    TRMemFileBuffer(std::u16string_view fileName, const TMemFileStream* stream);
    int32_t Add() { return ++use; }
    int32_t Delete() { return use > 0 ? --use : use; }

    int32_t use = 1;
    std::u16string FileName;
    std::unique_ptr<TMemFileStream> Stream;
};

namespace zoq {

// Named in-memory files shared by their users: the content of the first Add stays until as
// many DeleteFile calls as Add calls were made for the name (compared without regard to case).
class TMemFileBuffer {
public:
    int32_t Add(std::u16string_view fileName, const TMemFileStream* stream);
    void DeleteFile(std::u16string_view fileName);
    // The stored stream, still owned by the buffer, or null.
    TMemFileStream* FileByName(std::u16string_view fileName);
    void Clear() { FItems.clear(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TRMemFileBuffer& GetRec(int32_t index) { return *FItems.at(static_cast<size_t>(index)); }

private:
    bool find(std::u16string_view fileName, size_t& index) const;

    std::vector<std::unique_ptr<TRMemFileBuffer>> FItems;
};

} // namespace zoq

// The process-wide buffer, created on first AddMemFile and freed at program end.
int32_t AddMemFile(std::u16string_view fileName, const TMemFileStream* stream);
// The stored stream rewound to position 0, or null.
TMemFileStream* GetMemFile(std::u16string_view fileName);
void DeleteMemFile(std::u16string_view fileName);

} // namespace vimo
