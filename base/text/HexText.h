#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

// Reads hexadecimal digits left to right (64-bit, no overflow check); any other character
// is skipped and makes the result false. Empty text: true and 0.
bool TryHexToInt64(std::u16string_view text, int64_t& value);
// "#RRGGBB"-style text as hexadecimal (low 32 bits), anything else as a decimal integer.
bool TryStrToIntOrHex(std::u16string_view text, int32_t& value);
// Two upper-case digits per byte; empty for a size of 0 or less.
std::string BufferToHex(const void* buffer, int64_t size);
// The bytes of pairs of hexadecimal digits (either case), up to the first pair that is not.
std::string HexToBuffer(std::string_view hex);

std::string EncodeUTF8(std::u16string_view text);
std::string StrToUTF8Hex(std::u16string_view text);
// An 8-bit text of code page 1250.
std::string AnsiStrToUTF8Hex(std::string_view cp1250Text);
// Pairs of hexadecimal digits to bytes (length/2 bytes), read as UTF-8.
std::u16string UTF8HexToStr(std::string_view hex);
inline std::u16string UTF8HexToWideStr(std::string_view hex) {
    return UTF8HexToStr(hex);
}

} // namespace vimo
