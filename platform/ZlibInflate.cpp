/*
 * Unpacks a zlib stream held in memory through a fixed buffer, checking the size limit between
 * chunks. One function does the work; the other two turn its result into a bool or an exception
 * with a Polish message.
 */
#include "platform/ZlibInflate.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <zlib.h>

namespace vimo {

TInflateResult inflateZlibStreamWithin(std::string_view packed, std::string& out, size_t maxSize) {
    // zlib counts its input in 32-bit pieces: a longer stream is not one we make or read.
    if (packed.size() > std::numeric_limits<uInt>::max())
        return TInflateResult::TooLarge;
    // Zeroed allocator fields make zlib use its default allocation.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return TInflateResult::Damaged;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string result;
    char buf[16384];
    int rc = Z_OK;
    // The limit is tested after each chunk, so result outgrows maxSize by at most one buffer,
    // 16384 bytes.
    while (rc == Z_OK && result.size() <= maxSize) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        result.append(buf, sizeof buf - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    // Size is judged first: a stream stopped at the limit has not reached Z_STREAM_END and would
    // otherwise pass for damaged.
    if (result.size() > maxSize)
        return TInflateResult::TooLarge;
    if (rc != Z_STREAM_END)
        return TInflateResult::Damaged;
    out = std::move(result);
    return TInflateResult::Ok;
}

bool inflateZlibStream(std::string_view packed, std::string& out, size_t maxSize) {
    return inflateZlibStreamWithin(packed, out, maxSize) == TInflateResult::Ok;
}

std::string inflateZlibStreamOrThrow(std::string_view packed, size_t maxSize,
                                     std::u16string_view what) {
    std::string out;
    switch (inflateZlibStreamWithin(packed, out, maxSize)) {
    case TInflateResult::Ok:
        return out;
    case TInflateResult::TooLarge:
        // The limit is rounded up to whole megabytes: 1572864 bytes are shown as 2 MB.
        throw PolishError(std::u16string(what) +
                          u" po rozpakowaniu przekracza dopuszczalny rozmiar " +
                          utf8ToUtf16(std::to_string((maxSize + (1u << 20) - 1) >> 20)) +
                          u" MB i nie zostanie odczytana.");
    case TInflateResult::Damaged:
        break;
    }
    throw PolishError(std::u16string(what) + u" jest uszkodzona (błędne dane spakowane).");
}

} // namespace vimo
