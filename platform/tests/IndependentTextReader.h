#pragma once

#include <zlib.h>

#include <optional>
#include <string>
#include <string_view>

// Reads a packed text the way an outside reader that shares no code with the program would:
// standard Base64, then a zlib stream, then UTF-16LE. In the test process itself, so a check of
// the layout starts no interpreter.

// The bytes under the Base64 text and the zlib stream; nothing when either is not well formed.
inline std::optional<std::string> InflateBase64Independently(std::string_view base64) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string packed;
    unsigned long bits = 0;
    int count = 0;
    for (const char c : base64) {
        if (c == '=')
            break;
        const size_t v = alphabet.find(c);
        if (v == std::string_view::npos)
            return std::nullopt;
        bits = ((bits << 6) | v) & 0xFFFFFF;
        count += 6;
        if (count >= 8) {
            count -= 8;
            packed += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    std::string bytes;
    char buf[1 << 14];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        bytes.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return bytes;
}

// UTF-16LE bytes as text; nothing for an odd count.
inline std::optional<std::u16string> Utf16LeIndependently(std::string_view bytes) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string text;
    for (size_t i = 0; i < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}
