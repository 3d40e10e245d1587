/*
 * Packs UTF-16 text into Base64 for storage and unpacks it again. Packing goes from text to
 * little-endian bytes, then a zlib stream, then Base64; unpacking runs the same steps backwards.
 * The Base64 functions work on plain bytes and can be used alone.
 */
#include "base/text/CompressedText.h"

#include "base/resources/TextResources.h"
#include "platform/PolishError.h"

#include <zlib.h>

#include <cstdint>

namespace vimo {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// A settings text is a few kilobytes; what unpacks to more is refused.
constexpr size_t kMaxUnpackedText = 16u << 20;

[[noreturn]] void damaged() {
    throw PolishError(u"Uszkodzony skompresowany tekst.");
}

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // The exact output length, with each started group of three taking four characters: 4 bytes
    // need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t n =
            (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 0)
        return out;
    // The missing bytes count as zero bits. A single byte 0x4D gives "TQ==", two bytes give three
    // characters and one "=".
    uint32_t n = uint8_t(bytes[i]) << 16;
    if (rest == 2)
        n |= uint8_t(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
    return out;
}

std::string DecodeBase64(std::string_view text) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int d = base64Digit(c);
        if (d < 0)
            continue;
        // At most 12 bits are pending at a time, so older bits may run off the top of acc without
        // harming the result.
        acc = (acc << 6) | static_cast<uint32_t>(d);
        bits += 6;
        // Bits left over at the end are dropped: "TQ" brings 12 bits, of which 8 form a byte and 4
        // vanish.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

std::string CompressStrToBase64(std::u16string_view text) {
    if (text.empty())
        return {};
    std::string raw;
    raw.reserve(text.size() * 2);
    for (char16_t c : text) {
        // Splitting by hand puts the low byte first whatever the machine's byte order.
        raw += static_cast<char>(c & 0xFF);
        raw += static_cast<char>(c >> 8);
    }
    // Holds the worst-case size before the call and the real one after it, so the buffer must be
    // cut to it afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw PolishError(u"Nie udało się skompresować tekstu.");
    packed.resize(size);
    return EncodeBase64(packed);
}

std::u16string DecompressStrFromBase64(std::string_view base64) {
    if (base64.empty())
        return {};
    std::string raw;
    switch (inflateZlibStreamWithin(DecodeBase64(base64), raw, kMaxUnpackedText)) {
    case TInflateResult::Ok:
        break;
    case TInflateResult::TooLarge:
        throw PolishError(u"Skompresowany tekst po rozpakowaniu przekracza dopuszczalny rozmiar.");
    case TInflateResult::Damaged:
        damaged();
    }
    std::u16string out;
    out.reserve(raw.size() / 2);
    // An odd last byte has no partner and is ignored.
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        out += static_cast<char16_t>(uint8_t(raw[i]) | (uint8_t(raw[i + 1]) << 8));
    return out;
}

} // namespace vimo
