#pragma once

#include <string>
#include <string_view>

namespace vimo {

// Settings keep some long texts as the zlib stream (best compression) of their UTF-16LE
// bytes, in standard Base64 on one line. Empty text stays empty both ways.
std::string CompressStrToBase64(std::u16string_view text);
// Characters outside the Base64 alphabet (line breaks) are skipped. Damaged data, and data
// that unpacks to more than 16 MB, raise PolishError.
std::u16string DecompressStrFromBase64(std::string_view base64);

// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding), one line.
std::string EncodeBase64(std::string_view bytes);
// Skips every character outside the alphabet; stops at the first "=".
std::string DecodeBase64(std::string_view text);

} // namespace vimo
