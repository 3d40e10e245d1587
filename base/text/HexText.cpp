/*
 * Converts between hexadecimal text and integers, raw bytes or UTF-8 text. The decoders share
 * hexValue, whose -1 marks a character that is no digit, but each treats that mark differently:
 * TryHexToInt64 skips the character, HexToBuffer stops there and UTF8HexToStr counts it as zero.
 * The text encoders turn their input into UTF-8 first and leave the digits to BufferToHex.
 */
#include "base/text/HexText.h"

#include "platform/TextCodec.h"

#include <charconv>

namespace vimo {
namespace {

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

bool TryHexToInt64(std::u16string_view text, int64_t& value) {
    uint64_t v = 0;
    bool ok = true;
    for (char16_t c : text) {
        const int d = hexValue(c);
        if (d < 0) {
            ok = false;
            continue;
        }
        // Unsigned arithmetic lets long input wrap, so only the last 16 digits count. "1G2" gives
        // 18 (0x12) with a false result.
        v = v * 16 + static_cast<uint64_t>(d);
    }
    value = static_cast<int64_t>(v);
    return ok;
}

bool TryStrToIntOrHex(std::u16string_view text, int32_t& value) {
    if (!text.empty() && text[0] == u'#') {
        int64_t v = 0;
        const bool ok = TryHexToInt64(text.substr(1), v);
        // Written even when the result is false. The low 32 bits are kept as they stand, so
        // "#FFFFFFFF" gives -1.
        value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
        return ok;
    }
    const std::string ascii = utf16ToUtf8(text);
    const char* b = ascii.data();
    const char* e = b + ascii.size();
    // from_chars takes a minus sign but no plus, so the plus is stepped over here.
    if (b != e && *b == '+')
        ++b;
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(b, e, v);
    // Requiring ptr to reach the end rejects trailing characters such as in "12a"; value then
    // stays untouched.
    if (b == e || ec != std::errc() || ptr != e)
        return false;
    value = v;
    return true;
}

std::string BufferToHex(const void* buffer, int64_t size) {
    static const char digits[] = "0123456789ABCDEF";
    if (!buffer || size <= 0)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    std::string out;
    out.reserve(static_cast<size_t>(size) * 2);
    for (int64_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string HexToBuffer(std::string_view hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // An odd last digit has no partner and is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexValue(static_cast<unsigned char>(hex[i]));
        const int lo = hexValue(static_cast<unsigned char>(hex[i + 1]));
        if (hi < 0 || lo < 0)
            break;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return bytes;
}

std::string EncodeUTF8(std::u16string_view text) {
    return utf16ToUtf8(text);
}

std::string StrToUTF8Hex(std::u16string_view text) {
    const std::string utf8 = utf16ToUtf8(text);
    return BufferToHex(utf8.data(), static_cast<int64_t>(utf8.size()));
}

std::string AnsiStrToUTF8Hex(std::string_view cp1250Text) {
    return StrToUTF8Hex(cp1250ToUtf16(cp1250Text));
}

std::u16string UTF8HexToStr(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexValue(static_cast<unsigned char>(hex[i]));
        const int lo = hexValue(static_cast<unsigned char>(hex[i + 1]));
        // A bad digit becomes 0 instead of ending the loop, so the byte count depends on the
        // length alone.
        bytes += static_cast<char>(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo));
    }
    return utf8ToUtf16(bytes);
}

} // namespace vimo
